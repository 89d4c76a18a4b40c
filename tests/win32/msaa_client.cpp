// A screen reader's view of Dravolin.exe through MSAA, from another process
// as a reader has it: msaa_client DUMP_FILE TREE_FILE. Reads the window's
// accessible tree (names, roles, states, places), writes it to DUMP_FILE and
// checks it against TREE_FILE (tests/window.tsv, which every platform's
// check reads), presses a
// bar and the options through their default actions, moves the focus, and
// listens to the WinEvents the program sends (hooked for every process, as
// Wine delivers nothing to a hook that names one, and filtered by window).
// Prints one line per failed check; exits 0 when every check held.

#include <windows.h>

#include <oleacc.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Spelt out: mingw's import library gives IID_IAccessible as the address
// of an import thunk rather than the identifier.
constexpr IID kIAccessible{0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// Raised by Check alone; it decides the exit code at the end of main. The early returns there
// print their own line and give their code directly.
int gFailures = 0;
// Heard filters by this window, so it has to be found before the event hook is set.
HWND gForm = nullptr;
// Open only while main runs Dump.
FILE* gDump = nullptr;

std::string Utf8(const std::wstring& text)
{
    if (text.empty()) return {};
    // With length -1 the terminating null is converted and counted too: two ASCII letters give a
    // size of 3, and pop_back below drops the null to leave 2.
    std::string out(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), static_cast<int>(out.size()), nullptr, nullptr);
    out.pop_back();
    return out;
}

void Check(bool held, const std::string& what)
{
    if (held) return;
    ++gFailures;
    std::printf("FAIL: %s\n", what.c_str());
    // Flushed at once, so that the failures already found are seen even if a later call hangs or
    // ends the process.
    std::fflush(stdout);
}

VARIANT Self()
{
    // Only the type and the number are set: VT_I4 owns nothing, so these variants need no
    // VariantClear.
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = CHILDID_SELF;
    return v;
}

VARIANT Child(long id)
{
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// One node of the tree: an object and a child id in it.
struct Node {
    // A plain pointer that copies of the node share without counting references. For a simple
    // element it is the parent's object, which therefore has to outlive the node.
    IAccessible* Object;
    // CHILDID_SELF when Object is the node itself, otherwise the element's number within Object,
    // counted from 1.
    long Id;

    VARIANT Var() const { return Child(Id); }
    std::string Name() const { return Text(&IAccessible::get_accName); }
    long Role() const
    {
        VARIANT role;
        VariantInit(&role);
        // A role may also come back as a string; only a number can be compared with the
        // ROLE_SYSTEM constants, so anything else reads as -1.
        return Object->get_accRole(Var(), &role) == S_OK && role.vt == VT_I4 ? role.lVal : -1;
    }
    long State() const
    {
        VARIANT state;
        VariantInit(&state);
        return Object->get_accState(Var(), &state) == S_OK && state.vt == VT_I4 ? state.lVal : -1;
    }
    RECT Place() const
    {
        // MSAA gives a corner and a size in screen pixels. They become edges here, the right and
        // bottom ones exclusive: 10, 20, 30, 40 gives {10, 20, 40, 60}.
        long x = 0, y = 0, w = 0, h = 0;
        Object->accLocation(&x, &y, &w, &h, Var());
        return {x, y, x + w, y + h};
    }
    std::string DefaultAction() const { return Text(&IAccessible::get_accDefaultAction); }

    // A text property of the node, empty where it has none.
    std::string Text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) const
    {
        BSTR text = nullptr;
        std::string result;
        // One call through the member pointer serves both the name and the default action, as the
        // two getters have the same signature. A getter without a value answers S_FALSE, which
        // leaves the result empty.
        if ((Object->*get)(Var(), &text) == S_OK && text) result = Utf8(text);
        // The caller owns the returned string; SysFreeString accepts null, so the case without
        // text needs no branch.
        SysFreeString(text);
        return result;
    }
};

// The children of an object: objects of their own where it gives one,
// else simple elements by id.
std::vector<Node> Children(IAccessible* object)
{
    long count = 0;
    object->get_accChildCount(&count);
    std::vector<Node> children;
    // Child ids begin at 1, as 0 is CHILDID_SELF. The node with id n therefore lands at index n -
    // 1 of the result.
    for (long id = 1; id <= count; ++id) {
        IDispatch* dispatch = nullptr;
        IAccessible* child = nullptr;
        if (object->get_accChild(Child(id), &dispatch) == S_OK && dispatch &&
            SUCCEEDED(dispatch->QueryInterface(kIAccessible, reinterpret_cast<void**>(&child)))) {
            // QueryInterface gave child a reference of its own, so the one held through dispatch
            // is given back here.
            dispatch->Release();
            children.push_back({child, CHILDID_SELF});
        } else {
            // No object for this id: the node keeps the parent's pointer, and the id tells the
            // parent which element is meant.
            children.push_back({object, id});
        }
    }
    return children;
}

std::string RoleText(long role)
{
    wchar_t text[128] = L"";
    GetRoleTextW(static_cast<DWORD>(role), text, 128);
    return Utf8(text);
}

std::string StateText(long state)
{
    std::string text;
    // long has 32 bits on Windows, so the bit is shifted out at the top after 32 rounds and the
    // loop ends at zero. GetStateTextW names one state at a time, hence a call for each bit that
    // is set.
    for (long bit = 1; bit; bit <<= 1) {
        if (!(state & bit)) continue;
        wchar_t name[128] = L"";
        GetStateTextW(static_cast<DWORD>(bit), name, 128);
        text += (text.empty() ? "" : ", ") + Utf8(name);
    }
    return text;
}

void Dump(const Node& node, int depth)
{
    const RECT r = node.Place();
    // The empty string padded to depth * 2 makes the indentation: a label at depth 2 stands four
    // spaces in.
    std::fprintf(gDump, "%*s[%s] '%s' at %ld,%ld %ldx%ld", depth * 2, "", RoleText(node.Role()).c_str(),
                 node.Name().c_str(), r.left, r.top, r.right - r.left, r.bottom - r.top);
    if (const std::string states = StateText(node.State()); !states.empty())
        std::fprintf(gDump, " (%s)", states.c_str());
    if (const std::string action = node.DefaultAction(); !action.empty())
        std::fprintf(gDump, " action=%s", action.c_str());
    std::fprintf(gDump, "\n");
    // A simple element carries its parent's object. Asking that for children would list the
    // element's own siblings again, without end, so only nodes that are objects are descended
    // into.
    if (node.Id == CHILDID_SELF)
        for (const Node& child : Children(node.Object)) Dump(child, depth + 1);
}

// ---- the events ----

struct Event {
    DWORD Kind;
    HWND Window;
    LONG Object, Child;
};
// Filled by Heard while messages are handled on this thread, so it needs no lock. It is cleared
// before an action whose events are to be checked; otherwise an older event could satisfy
// HeardEvent.
std::vector<Event> gEvents;

void CALLBACK Heard(HWINEVENTHOOK, DWORD kind, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    // IsChild is false for the form itself, hence the separate comparison. Events that belong to
    // no window come with a null handle and are dropped.
    if (window && (window == gForm || IsChild(gForm, window))) gEvents.push_back({kind, window, object, child});
}

// Runs the messages (the hook's events among them) until the condition
// holds, for up to five seconds.
bool Pump(const std::function<bool()>& condition)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is tested before the deadline, so one that already holds returns at once
    // without handling a message.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        // The hook's events are delivered through this thread's message queue; without this loop
        // Heard would not be called while waiting.
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        Sleep(10);
    }
    return true;
}

bool HeardEvent(DWORD kind, HWND window, LONG child)
{
    // The object must be the client area: events about other parts of the same window, such as its
    // caret or frame, do not count.
    for (const Event& e : gEvents)
        if (e.Kind == kind && e.Window == window && e.Object == OBJID_CLIENT && e.Child == child) return true;
    return false;
}

HWND WindowOf(IAccessible* object)
{
    HWND window = nullptr;
    WindowFromAccessibleObject(object, &window);
    return window;
}

// One line of the shared tree: the library's role, in MSAA's terms here.
struct Expected {
    // 0 for the form, 1 for its direct children, 2 for a label in the panel listed before it.
    int Level;
    std::string Role, Name;
    RECT Place;  // in the client area; a label's in its panel's client area
    // Words separated by spaces, looked up with Has.
    std::string States;
};

std::vector<Expected> ReadTree(const char* path)
{
    // A file that cannot be opened leaves this empty, which main reports as missing or empty.
    std::vector<Expected> tree;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::stringstream split(line);
        for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
        // Level, role, name, left, top, width and height are required. The states are optional,
        // also because getline yields no last field for a line that ends in a tab.
        if (fields.size() < 7) continue;
        // The file holds sizes, the rectangle edges: left 10 with width 30 gives right 40.
        // std::stoi throws if one of these fields does not start with a number.
        const int left = std::stoi(fields[3]), top = std::stoi(fields[4]);
        tree.push_back({std::stoi(fields[0]), fields[1], fields[2],
                        {left, top, left + std::stoi(fields[5]), top + std::stoi(fields[6])},
                        fields.size() > 7 ? fields[7] : ""});
    }
    return tree;
}

long MsaaRole(const std::string& role)
{
    if (role == "toggle") return ROLE_SYSTEM_CHECKBUTTON;
    if (role == "radio") return ROLE_SYSTEM_RADIOBUTTON;
    if (role == "grouping") return ROLE_SYSTEM_GROUPING;
    if (role == "text") return ROLE_SYSTEM_STATICTEXT;
    return -1;
}

bool Has(const std::string& states, const std::string& state)
{
    // Both sides are padded with spaces so that only whole words match: "checked" is not found in
    // "unchecked", yet is found at either end of the list.
    return (" " + states + " ").find(" " + state + " ") != std::string::npos;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::printf("usage: msaa_client DUMP_FILE TREE_FILE\n");
        return 2;
    }
    std::vector<Expected> tree = ReadTree(argv[2]);
    if (tree.empty() || tree.front().Level != 0) {
        std::printf("FAIL: %s is missing, empty or does not begin with the form\n", argv[2]);
        return 1;
    }
    // The form itself (its caption and its client area's size), then its controls.
    const Expected expectedForm = tree.front();
    // The form was copied out first, because erasing moves the remaining lines down. From here on
    // tree must stay unchanged, as topLevel points into it.
    tree.erase(tree.begin());
    CoInitialize(nullptr);
    // The caption is plain ASCII.
    gForm = FindWindowW(L"TForm", std::wstring(expectedForm.Name.begin(), expectedForm.Name.end()).c_str());
    if (!gForm) {
        std::printf("FAIL: no Dravolin window\n");
        return 1;
    }
    IAccessible* client = nullptr;
    const HRESULT got = AccessibleObjectFromWindow(gForm, static_cast<DWORD>(OBJID_CLIENT), kIAccessible,
                                                   reinterpret_cast<void**>(&client));
    if (FAILED(got) || !client) {
        std::printf("FAIL: AccessibleObjectFromWindow gave 0x%08lx\n", static_cast<unsigned long>(got));
        return 1;
    }
    gDump = std::fopen(argv[1], "w");
    if (!gDump) return 1;
    // Written and closed before the checks, so the dump is there to read even when one of them
    // ends the program early.
    Dump({client, CHILDID_SELF}, 0);
    std::fclose(gDump);

    // ---- the tree ----
    const Node form{client, CHILDID_SELF};
    Check(form.Name() == expectedForm.Name && form.Role() == ROLE_SYSTEM_CLIENT,
          "the client is '" + expectedForm.Name + "', a client");
    // MSAA places are in screen pixels and the tree file's are in the client area; this point
    // converts between them.
    POINT origin{0, 0};
    ClientToScreen(gForm, &origin);
    const RECT formPlace = form.Place();
    const long clientWidth = expectedForm.Place.right - expectedForm.Place.left;
    const long clientHeight = expectedForm.Place.bottom - expectedForm.Place.top;
    Check(formPlace.left == origin.x && formPlace.top == origin.y && formPlace.right - formPlace.left == clientWidth &&
              formPlace.bottom - formPlace.top == clientHeight,
          "the client is " + std::to_string(clientWidth) + "x" + std::to_string(clientHeight) +
              " at the window's client origin");
    const std::vector<Node> children = Children(client);
    std::vector<const Expected*> topLevel;
    for (const Expected& e : tree)
        if (e.Level == 1) topLevel.push_back(&e);
    Check(children.size() == topLevel.size(), std::to_string(topLevel.size()) + " children: the bars, the options and the panels");
    // The loop below takes one child for each line of level 1, so with unequal counts it would
    // pair the wrong nodes or run past the end.
    if (children.size() != topLevel.size()) return 1;
    std::vector<Node> labels;
    RECT panelClient{};
    size_t top = 0, inPanel = 0;
    // The flat list is walked in step with the real tree: top advances through the form's
    // children, inPanel through the labels of the latest panel. A panel's line must therefore come
    // before those of its labels.
    for (const Expected& e : tree) {
        const bool label = e.Level == 2;
        if (label && inPanel >= labels.size()) {
            Check(false, "'" + e.Name + "' is in its panel");
            continue;
        }
        const Node& node = label ? labels[inPanel++] : children[top++];
        const RECT place = node.Place();
        const std::string what = "'" + e.Name + "'";
        Check(node.Name() == e.Name, what + " is named so (it reads '" + node.Name() + "')");
        Check(node.Role() == MsaaRole(e.Role), what + " has the role " + RoleText(MsaaRole(e.Role)));
        // A panel's object is its client area, inside its one-pixel border,
        // where its labels' places are measured from.
        const int inset = e.Role == "grouping" ? 1 : 0;
        // With the origin at 100,50, a panel designed as {10, 20, 110, 70} is expected at {111,
        // 71, 209, 119}. A label designed at 5,5 in it then belongs at 116,76.
        const POINT at = label ? POINT{panelClient.left, panelClient.top} : origin;
        Check(place.left == at.x + e.Place.left + inset && place.top == at.y + e.Place.top + inset &&
                  place.right == at.x + e.Place.right - inset && place.bottom == at.y + e.Place.bottom - inset,
              what + " is at its designed place");
        const long state = node.State();
        Check(static_cast<bool>(state & STATE_SYSTEM_CHECKED) == Has(e.States, "checked"),
              what + (Has(e.States, "checked") ? " is" : " is not") + " checked");
        Check(static_cast<bool>(state & STATE_SYSTEM_FOCUSABLE) == Has(e.States, "focusable"),
              what + (Has(e.States, "focusable") ? " takes" : " does not take") + " the focus");
        Check(static_cast<bool>(state & STATE_SYSTEM_READONLY) == Has(e.States, "read-only"),
              what + (Has(e.States, "read-only") ? " is" : " is not") + " read-only");
        if (e.Role == "toggle" || e.Role == "radio")
            Check(node.DefaultAction() == "Check", what + "'s default action is Check");
        if (e.Role == "grouping") {
            // Reloaded at each panel, so the label lines that follow are matched against this
            // panel and counted from its first label again.
            labels = Children(node.Object);
            panelClient = place;
            inPanel = 0;
        }
    }

    // The fixed numbers used from here on rely on the file's order: bars at 0 to 6, options at 7
    // to 10 (BIN 7, OCT 8, HEX 10), then the cathode and anode panels. In each panel, label 1 is
    // the line with the code.
    std::vector<Node> cathode = Children(children[11].Object), anode = Children(children[12].Object);

    // ---- hit testing ----
    VARIANT hit;
    // accHitTest may return an object that the caller must release, so the variant is initialised
    // once and cleared after each of the three hits.
    VariantInit(&hit);
    client->accHitTest(origin.x + 104, origin.y + 32, &hit);
    // A bar is a simple element, so the answer is its number. An option has an object of its own
    // and comes back as VT_DISPATCH below.
    Check(hit.vt == VT_I4 && hit.lVal == 1, "the middle of bar a hits child 1");
    VariantClear(&hit);
    client->accHitTest(origin.x + 30, origin.y + 224, &hit);
    Check(hit.vt == VT_DISPATCH && hit.pdispVal, "an option's place hits the option's object");
    VariantClear(&hit);
    client->accHitTest(origin.x + 5, origin.y + 5, &hit);
    Check(hit.vt == VT_I4 && hit.lVal == CHILDID_SELF, "an empty place hits the client itself");
    VariantClear(&hit);

    // ---- pressing and listening ----
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_NAMECHANGE, nullptr, Heard, 0, 0,
                                         WINEVENT_OUTOFCONTEXT);
    // The range from CREATE to NAMECHANGE includes the focus and state changes awaited below.
    // Being out of context, the hook calls Heard in this process.
    Check(hook != nullptr, "the WinEvent hook is set");
    // Labels are simple elements of their panel, so their name changes are announced with the
    // panel's window and the label's number.
    const HWND cathodePanel = WindowOf(children[11].Object), anodePanel = WindowOf(children[12].Object);
    const Node& barC = children[2];
    std::printf("form %p, panels %p and %p\n", static_cast<void*>(gForm), static_cast<void*>(cathodePanel),
                static_cast<void*>(anodePanel));
    for (const auto& [lit, cathodeCode, anodeCode] :
         {std::make_tuple(true, "00000100", "11111011"), std::make_tuple(false, "00000000", "11111111")}) {
        // Without this, the second round could be satisfied by the events of the first.
        gEvents.clear();
        Check(client->accDoDefaultAction(barC.Var()) == S_OK, "bar c's default action is taken");
        const bool changed = Pump([&] { return ((barC.State() & STATE_SYSTEM_CHECKED) != 0) == lit; });
        Check(changed, std::string("bar c is ") + (lit ? "checked" : "unchecked") + " after its default action");
        // Bar c alone sets bit 2, giving 00000100; the anode code is its complement, 11111011. The
        // second press puts the bar out and returns both to their starting values.
        Check(Pump([&] { return cathode[1].Name() == cathodeCode && anode[1].Name() == anodeCode; }),
              std::string("the codes read ") + cathodeCode + " and " + anodeCode);
        // Bar c is index 2 and so child 3. Bars have no window of their own, so the event carries
        // the form's.
        Check(Pump([&] { return HeardEvent(EVENT_OBJECT_STATECHANGE, gForm, 3); }),
              "a state change is announced for bar c");
        Check(Pump([&] { return HeardEvent(EVENT_OBJECT_NAMECHANGE, cathodePanel, 2) &&
                                HeardEvent(EVENT_OBJECT_NAMECHANGE, anodePanel, 2); }),
              "a name change is announced for both code lines");
        for (int other : {0, 1, 3, 4, 5, 6})
            Check(!(children[other].State() & STATE_SYSTEM_CHECKED), "no other bar is checked");
    }
    // Bar c again, then HEX: the codes in hexadecimal.
    client->accDoDefaultAction(barC.Var());
    // The outcome is not checked here: with the bar unlit the codes would not read 04 and fb, and
    // the check on them below would fail.
    Pump([&] { return (barC.State() & STATE_SYSTEM_CHECKED) != 0; });
    const Node& hex = children[10];
    const HWND hexWindow = WindowOf(hex.Object);
    gEvents.clear();
    Check(hex.Object->accDoDefaultAction(Self()) == S_OK, "HEX's default action is taken");
    Check(Pump([&] { return (hex.State() & STATE_SYSTEM_CHECKED) != 0; }), "HEX is checked");
    // The options exclude one another. BIN was the one chosen until now, as the codes above read
    // in binary.
    Check(!(children[7].State() & STATE_SYSTEM_CHECKED), "BIN is no longer checked");
    // The same values as before in another base: 00000100 is 04 and 11111011 is fb.
    Check(Pump([&] { return cathode[1].Name() == "04" && anode[1].Name() == "fb"; }), "the codes read 04 and fb");
    Check(Pump([&] { return HeardEvent(EVENT_OBJECT_STATECHANGE, hexWindow, CHILDID_SELF); }),
          "a state change is announced for HEX");
    // The focus, moved by the reader to OCT.
    const Node& oct = children[8];
    const HWND octWindow = WindowOf(oct.Object);
    gEvents.clear();
    Check(oct.Object->accSelect(SELFLAG_TAKEFOCUS, Self()) == S_OK, "OCT takes the focus when asked");
    Check(Pump([&] { return HeardEvent(EVENT_OBJECT_FOCUS, octWindow, CHILDID_SELF); }),
          "the focus is announced on OCT");
    Check(oct.State() & STATE_SYSTEM_FOCUSED, "OCT is focused");
    VARIANT focus;
    VariantInit(&focus);
    client->get_accFocus(&focus);
    IAccessible* focused = nullptr;
    if (focus.vt == VT_DISPATCH && focus.pdispVal)
        focus.pdispVal->QueryInterface(kIAccessible, reinterpret_cast<void**>(&focused));
    // Compared by window, since two interface pointers for the same control need not be equal.
    Check(focused && WindowOf(focused) == octWindow, "the client says OCT has the focus");
    // There are two references to give back: this one from QueryInterface and the one in the
    // variant, which VariantClear releases.
    if (focused) focused->Release();
    VariantClear(&focus);
    if (hook) UnhookWinEvent(hook);

    if (gFailures) {
        // The options' states help to explain a failure. The events printed after them are those
        // since the last clear, before the focus was moved to OCT.
        for (int i = 7; i < 11; ++i)
            std::printf("%s: %s\n", children[i].Name().c_str(), StateText(children[i].State()).c_str());
        std::printf("the events heard last, in the form's windows:\n");
        for (const Event& e : gEvents)
            std::printf("  0x%04lx window %p object %ld child %ld\n", static_cast<unsigned long>(e.Kind),
                        static_cast<void*>(e.Window), static_cast<long>(e.Object), static_cast<long>(e.Child));
    }
    std::printf("%s\n", gFailures ? "failed" : "every check held");
    // Released only after the last use of the bars' nodes, which share this pointer, and before
    // COM is shut down.
    client->Release();
    CoUninitialize();
    return gFailures ? 1 : 0;
}
