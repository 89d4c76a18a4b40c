// The page's start-up of its test-only build, with the probe widgetset: a
// platform that fails inside two handlers and writes each error box to the
// console before showing it, and takes the probe's arguments from the
// page's query.

#include <emscripten/emscripten.h>

#include "ProbeWidgetset.h"
#include "WebPlatform.h"
#include "WebWidgetset.h"

// The page's arguments: its address's query.
EM_JS(void, probe_query, (char* out, int size), { stringToUTF8(location.search, out, size); });

// A window's element as the page lays it out (WebPage.h: an outer element
// with its client element first inside): 0 when there is none, else 1 with
// OUT holding its parent window's number (0 for none), its place in the
// parent's client element in CSS pixels at the form's own scale, whether
// it is shown, enabled, a tab stop and checked, as its element carries them
// for the browser and for assistive technology, and its own client
// element's place in it.
EM_JS(int, probe_element, (int handle, int* out), {
    var outer = document.querySelector('[data-handle="' + handle + '"]');
    if (!outer) return 0;
    var parent = outer.parentElement && outer.parentElement.closest('[data-handle]');
    var values = [parent ? Number(parent.dataset.handle) : 0, 0, 0, 0, 0];
    if (parent) {
        var client = parent.firstElementChild;
        var box = client.getBoundingClientRect(), own = outer.getBoundingClientRect();
        var scale = client.offsetWidth ? box.width / client.offsetWidth : 1;
        values = [values[0], Math.round((own.left - box.left) / scale), Math.round((own.top - box.top) / scale),
                  Math.round(own.width / scale), Math.round(own.height / scale)];
    }
    values.push(outer.style.visibility === 'hidden' || outer.hidden ? 0 : 1,
                outer.getAttribute('aria-disabled') === 'true' ? 0 : 1, outer.tabIndex === 0 ? 1 : 0,
                outer.getAttribute('aria-checked') === 'true' ? 1 : 0);
    var frame = outer.getBoundingClientRect(), inner = outer.firstElementChild.getBoundingClientRect();
    var own = outer.offsetWidth ? frame.width / outer.offsetWidth : 1;
    values.push(Math.round((inner.left - frame.left) / own), Math.round((inner.top - frame.top) / own),
                Math.round(inner.width / own), Math.round(inner.height / own));
    values.forEach(function (value, i) { HEAP32[(out >> 2) + i] = value; });
    return 1;
});
// The windows' elements directly inside its client element: OUT takes up
// to SIZE numbers; their count.
EM_JS(int, probe_children, (int handle, int* out, int size), {
    var outer = document.querySelector('[data-handle="' + handle + '"]');
    var count = 0;
    if (outer)
        outer.querySelectorAll('[data-handle]').forEach(function (element) {
            if (element.parentElement.closest('[data-handle]') === outer && count < size)
                HEAP32[(out >> 2) + count++] = Number(element.dataset.handle);
        });
    return count;
});
// What it is read as: an option's caption.
EM_JS(void, probe_element_name, (int handle, char* out, int size), {
    var outer = document.querySelector('[data-handle="' + handle + '"]');
    stringToUTF8((outer && outer.getAttribute('aria-label')) || "", out, size);
});
EM_JS(void, probe_title, (char* out, int size), { stringToUTF8(document.title, out, size); });

namespace {

// The page's elements. An option's caption and check mark are painted on
// its canvas from the page's own state, which no element shows: what is
// read here is what its element carries for assistive technology. The
// painting of the form's own options is checked by the scenarios' pixels;
// that of the options made here is not.
class WebNativeWindows : public NativeWindowsOf<TWebWidgetset> {
public:
    using NativeWindowsOf::NativeWindowsOf;

    TNativeWindow Read(const TWinControl& control) override
    {
        TNativeWindow w;
        const int handle = FWidgets.Handle(control);
        int v[13] = {};
        if (!handle || !probe_element(handle, v)) return w;
        w.Exists = true;
        w.Parent = static_cast<std::uintptr_t>(v[0]);
        w.Bounds = Bounds(v[1], v[2], v[3], v[4]);
        w.Shown = v[5];
        w.Enabled = v[6];
        w.TabStop = v[7];
        w.Checked = v[8];
        w.Client = Bounds(v[9], v[10], v[11], v[12]);
        char name[256] = "";
        probe_element_name(handle, name, sizeof name);
        w.Text = name;
        return w;
    }

    std::vector<std::uintptr_t> Children(const TWinControl& control) override
    {
        int handles[64] = {};
        const int count = probe_children(FWidgets.Handle(control), handles, 64);
        return std::vector<std::uintptr_t>(handles, handles + count);
    }

    std::string Title(const TForm&) override
    {
        char title[256] = "";
        probe_title(title, sizeof title);
        return title;
    }
};

}  // namespace

std::unique_ptr<NativeWindows> ProbeNativeWindows(TWidgetset& widgets)
{
    return std::make_unique<WebNativeWindows>(static_cast<TWebWidgetset&>(widgets));
}

int main()
{
    char query[256] = "";
    probe_query(query, sizeof query);
    ProbeArguments(query);
    return RunPlatform([] { return std::make_unique<TProbeWidgetset<TWebWidgetset>>(); });
}
