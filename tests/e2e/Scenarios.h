#pragma once
// What a user does with the converter and sees, the same on every platform:
// the scenarios of Scenarios.cpp, written once against a Driver. A platform's
// test program runs them all with
//
//   INSTANTIATE_TEST_SUITE_P(Qt, Scenario, ::testing::Values(Platform{"X11", [] { ... }}),
//                            PlatformName);
//
// Each test gets a fresh driver; at its end the program is closed as a user
// closes it, and anything but exit code 0 fails the test. The helpers below
// serve the platforms' own tests too.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ConverterLook.h"
#include "Driver.h"

// Both code lines show these texts, as the platform draws them, and nothing after them.
bool ShowsTexts(Driver& app, const Image& client, const std::string& cathode, const std::string& anode);
// The first activation filled the code lines with the dark digit's codes,
// within the platform's start-up time.
bool ShowsTheFirstCodes(Driver& app);
// Closes the window as a user would until the program ends; its exit code,
// -1 when it never ended.
int EndAsAUserWould(Driver& app);
// For a failed end's message: what the program printed and, when it did
// not end (CODE -1), why (Driver::WhyItDidNotEnd).
std::string EndReport(Driver& app, int code);
// A bar's centre, in client coordinates.
inline Point Centre(const Bar& bar) { return {bar.Left + bar.Width / 2, bar.Top + bar.Height / 2}; }
// A log file for the current test in the scratch folder, named after it.
std::string TestLog(const std::string& prefix);

// A platform's driver, made on first use: a test that skips before it
// starts nothing (an X server, a compositor, a browser).
class DriverOnDemand {
public:
    explicit DriverOnDemand(std::function<std::unique_ptr<Driver>()> make) : FMake(std::move(make)) {}
    Driver* operator->() { return &Get(); }
    Driver& operator*() { return Get(); }
    // Another platform's driver from now on (the storm's).
    void MakeWith(std::function<std::unique_ptr<Driver>()> make)
    {
        FDriver.reset();
        FMake = std::move(make);
    }

private:
    Driver& Get()
    {
        if (!FDriver) FDriver = FMake();
        return *FDriver;
    }
    std::function<std::unique_ptr<Driver>()> FMake;
    std::unique_ptr<Driver> FDriver;
};

class Scenario : public ::testing::TestWithParam<Platform> {
protected:
    // No driver is made where the platform cannot run here: SetUp skips the test.
    Scenario() : App(GetParam().Make) {}
    void SetUp() override;
    void TearDown() override;
    std::string MissingHere() const { return GetParam().Missing ? GetParam().Missing() : ""; }

    // Starts the program and waits for its first activation to fill the code lines.
    void StartConverter(const std::vector<std::string>& args = {});
    // The same with the platform's test-only build (Platform::Faulty), whose
    // handlers fail and which takes the probe's arguments (ProbeWidgetset.h);
    // the test is skipped where the platform has none.
    void StartFaulty(const std::vector<std::string>& args = {});
    // Why a test-only build of the platform (Platform::Faulty, Formless or
    // Iconless; WHICH says what it is) cannot run here: the platform has
    // none, or it is not built. Empty when it can.
    std::string TestOnlyBuildMissing(const std::string& build, const std::string& which) const;
    bool ShowsTexts(const Image& client, const std::string& cathode, const std::string& anode)
    {
        return ::ShowsTexts(*App, client, cathode, anode);
    }

    DriverOnDemand App;
    bool Started = false;
};

// The test name's last part: the platform's name.
std::string PlatformName(const ::testing::TestParamInfo<Platform>& info);
