#pragma once
// The browser build of Dravolin: its site served on 127.0.0.1 and opened
// in headless chromium at 100% zoom and a device pixel ratio, driven from
// node through playwright-core by tests/web/command-loop.js, which this
// driver starts and talks to over its stdin and stdout, one command a line.
// The page has no screen of its own: places are the page's, in CSS
// pixels, and the client area's pixels come back at that size, one pixel of
// each RATIO by RATIO block, as the Wayland driver reads a scaled screen.
// Reference texts are drawn by the browser's own canvas in the site's face.
// A page has no exit code: one its user closed counts as ended with 0.

#include <map>
#include <string>
#include <sys/types.h>

#include "Driver.h"

class WebDriver : public Driver {
public:
    // The program's page logs to LOG (with what node and chromium say).
    WebDriver(std::string log, int pixelRatio);
    // What this machine lacks for the page, as what to build or install, or "".
    static std::string Missing();
    ~WebDriver() override;
    WebDriver(const WebDriver&) = delete;
    WebDriver& operator=(const WebDriver&) = delete;

    // The arguments go into the page's address as its query.
    bool Start(const std::vector<std::string>& args = {}) override;
    // Another build's site, laid out as the shipped one, served from now on.
    bool Start(const std::string& site, const std::vector<std::string>& args) override;
    // The page's error box is an open dialog on the page.
    std::optional<bool> ErrorBoxUp() const override { return Ask("box") == "1"; }
    Area ClientArea() const override;
    // The page places the form (centred in the browser's viewport): there is
    // no window frame nor a place of the form's own.
    std::optional<Point> FramePlace() const override { return std::nullopt; }
    Image Client() const override;
    void Click(Point at, int button = 1, int count = 1) override;
    void Press(Point at, int button = 1) override;
    void Release(Point at, int button = 1) override;
    void Key(const std::string& keys) override;
    // A batch goes to the page in parts of a few score steps, each played
    // there with no wait between its steps.
    void Play(const std::vector<Input>& input) override;
    // The page plays batches at every device pixel ratio.
    std::string CannotPlay() const override { return ""; }
    // Tab from the form's last tab stop leaves it for the rest of the page.
    bool TabLeavesTheForm() const override { return true; }
    // A left press on a label's text is the browser's: it starts a selection.
    bool PressReachesTheProgramAt(Point at) const override;
    // Ctrl+Tab is the browser's: it goes to the next tab.
    bool KeyReachesTheProgram(const std::string& keys) const override { return keys != "ctrl+Tab"; }
    const Image& Text(const std::string& text) override;
    // The page's accessibility tree is read by its own tests (site.test.js).
    std::string CannotReadAsAScreenReader() const override
    {
        return "the page's tree is read through Chromium's accessibility tree by tests/web/site.test.js";
    }
    std::string CannotMaximise() const override { return "the page's form has no window to maximise"; }
    // Closes the page, as its user closes the tab.
    void Close() override;
    int WaitForExit(std::chrono::milliseconds timeout) override;
    std::string Output() const override;
    std::chrono::milliseconds StartUpTime() const override { return std::chrono::seconds(20); }

private:
    // Sends one command and reads its answer: the words after "ok", or the
    // bytes of "data N"; an "error" answer or a loop that ended throws.
    std::string Ask(const std::string& command) const;
    std::string ReadLine() const;
    std::string ReadBytes(std::size_t count) const;

    std::string FLog;
    int FPixelRatio;
    // Why the last start failed.
    std::string FError;
    pid_t FPid = -1;
    int FCommands = -1, FAnswers = -1;
    int FExitCode = -1;
    std::map<std::string, Image> FTexts;
};
