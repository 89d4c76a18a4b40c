#include "Startup.h"

#include <cstdio>
#include <exception>

#include "Forms.h"
#include "Widgetset.h"

namespace {

class TInstalledWidgetset {
public:
    explicit TInstalledWidgetset(TWidgetset& widgetset) { SetWidgetset(&widgetset); }
    ~TInstalledWidgetset() { SetWidgetset(nullptr); }
    TInstalledWidgetset(const TInstalledWidgetset&) = delete;
    TInstalledWidgetset& operator=(const TInstalledWidgetset&) = delete;
};

class TApplicationInstance {
public:
    explicit TApplicationInstance(const std::string& exeName) { Application = new TApplication(nullptr, exeName); }
    ~TApplicationInstance() { Free(Application); }  // which clears Application
    TApplicationInstance(const TApplicationInstance&) = delete;
    TApplicationInstance& operator=(const TApplicationInstance&) = delete;
};

}  // namespace

int RunApplication(std::unique_ptr<TWidgetset> widgetset, const std::string& exeName,
                   const std::function<int()>& entry)
{
    try {
        const TInstalledWidgetset installed(*widgetset);
        const TApplicationInstance application(exeName);
        return entry();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: the error report failed: %s\n", exeName.c_str(), error.what());
    } catch (...) {
        std::fprintf(stderr, "%s: the error report failed\n", exeName.c_str());
    }
    return 0;
}
