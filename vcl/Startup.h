#pragma once
// Start-up and shut-down, the same on every platform. The platform sets up
// its toolkit, hands over its widgetset and calls the program's entry: the
// widgetset is installed and Application made (title, icon) before the
// entry runs. On the desktop RunApplication does all of it, and both are
// gone once the entry returns, whatever it throws. Where the platform's own
// loop keeps running after the entry has returned (a browser page), the
// platform keeps a TRunningApplication for as long as the program lives.

#include <functional>
#include <memory>
#include <string>

class TWidgetset;

// The widgetset installed and Application made, for this object's life.
class TRunningApplication {
public:
    TRunningApplication(std::unique_ptr<TWidgetset> widgetset, const std::string& exeName);
    // Frees Application, then uninstalls and frees the widgetset.
    ~TRunningApplication();
    TRunningApplication(const TRunningApplication&) = delete;
    TRunningApplication& operator=(const TRunningApplication&) = delete;

private:
    std::unique_ptr<TWidgetset> FWidgetset;
};

// The exit code rule: the work's result, or 0 when something escapes it
// (the error report itself failing), said in one line naming the program.
int ExitCodeOf(const std::string& exeName, const std::function<int()>& work);

// The desktop's whole run: start-up, the entry, shut-down, under ExitCodeOf.
int RunApplication(std::unique_ptr<TWidgetset> widgetset, const std::string& exeName,
                   const std::function<int()>& entry);
