/*
 * Brackets a program's run: a TRunningApplication installs the widgetset before it makes
 * Application and undoes both in reverse, while ExitCodeOf turns an escaping exception into a line
 * on stderr.
 */
#include "Startup.h"

#include <cstdio>
#include <exception>

#include "Forms.h"
#include "Widgetset.h"

TRunningApplication::TRunningApplication(std::unique_ptr<TWidgetset> widgetset, const std::string& exeName)
    : FWidgetset(std::move(widgetset))
{
    SetWidgetset(FWidgetset.get());
    try {
        Application = new TApplication(nullptr, exeName);
    } catch (...) {
        // A constructor that throws gets no destructor call, so the global pointer is cleared
        // here, before FWidgetset frees the object.
        SetWidgetset(nullptr);
        throw;
    }
}

TRunningApplication::~TRunningApplication()
{
    Free(Application);  // which clears Application
    SetWidgetset(nullptr);
}

int ExitCodeOf(const std::string& exeName, const std::function<int()>& work)
{
    try {
        return work();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: the error report failed: %s\n", exeName.c_str(), error.what());
    } catch (...) {
        std::fprintf(stderr, "%s: the error report failed\n", exeName.c_str());
    }
    return 0;
}

int RunApplication(std::unique_ptr<TWidgetset> widgetset, const std::string& exeName,
                   const std::function<int()>& entry)
{
    return ExitCodeOf(exeName, [&] {
        // Local to the lambda, so shut-down has finished before ExitCodeOf's handlers print.
        const TRunningApplication running(std::move(widgetset), exeName);
        return entry();
    });
}
