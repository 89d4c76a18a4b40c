// The shared scenarios (Scenarios.cpp) in the browser: the browser build's
// page in headless chromium at device pixel ratio 1 and 2, through
// WebDriver.

#include "Scenarios.h"
#include "WebDriver.h"

namespace {

Platform ChromiumAtRatio(int ratio)
{
    return {ratio == 1 ? "Chromium" : "ChromiumDpr" + std::to_string(ratio),
            [ratio] { return std::make_unique<WebDriver>(TestLog("dravolin-web"), ratio); }, {}, &WebDriver::Missing,
            WEB_FAULTY_SITE};
}

INSTANTIATE_TEST_SUITE_P(Web, Scenario, ::testing::Values(ChromiumAtRatio(1), ChromiumAtRatio(2)), PlatformName);

}  // namespace
