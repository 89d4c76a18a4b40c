// The page's start-up of its test-only build, with the probe widgetset: a
// platform that fails inside two handlers and writes each error box to the
// console before showing it, and takes the probe's arguments from the
// page's query.

#include <emscripten/emscripten.h>

#include "ProbeWidgetset.h"
#include "WebPlatform.h"

// The page's arguments: its address's query.
EM_JS(void, probe_query, (char* out, int size), { stringToUTF8(location.search, out, size); });

int main()
{
    char query[256] = "";
    probe_query(query, sizeof query);
    ProbeArguments(query);
    return RunPlatform([] { return std::make_unique<TProbeWidgetset<TWebWidgetset>>(); });
}
