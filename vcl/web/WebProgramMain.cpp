// The program's main in the browser: the page's own widgetset.

#include "WebPlatform.h"

int main()
{
    return RunPlatform([] { return std::make_unique<TWebWidgetset>(); });
}
