#include "WebDriver.h"

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>

#include "ConverterLook.h"
#include "XSession.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

// Long enough for chromium to start a page on a loaded machine; a loop that
// says nothing for this long has hung.
constexpr auto kAnswerTime = 60s;

// An argument as one word of the page's query.
std::string PercentEncoded(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string PointWords(Point at) { return std::to_string(at.X) + " " + std::to_string(at.Y); }

}  // namespace

std::string WebDriver::Missing()
{
    const char* chromium = std::getenv("DRAVOLIN_CHROMIUM");
    const std::string browser = chromium && *chromium ? chromium : "/usr/bin/chromium";
    if (access(WEB_SITE "/index.html", R_OK) != 0)
        return "the site is not built in " WEB_SITE ": make web builds it there (or configure the browser build's folder "
               "with -DDRAVOLIN_WEB_SITE=FOLDER/shell/web/site)";
    if (access(browser.c_str(), X_OK) != 0) return "no browser at " + browser + ": install Debian's chromium";
    return "";
}

WebDriver::WebDriver(std::string log, int pixelRatio) : FLog(std::move(log)), FPixelRatio(pixelRatio)
{
    // A loop that ended must fail the test with what it wrote, not end the
    // test program through a write to its closed stdin.
    std::signal(SIGPIPE, SIG_IGN);
    int commands[2], answers[2];
    if (pipe2(commands, O_CLOEXEC) != 0 || pipe2(answers, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make the pipes to the browser's loop");
    const std::vector<std::string> argv{NODE, WEB_COMMAND_LOOP, WEB_SITE, std::to_string(pixelRatio)};
    std::vector<std::string> env{"NODE_PATH=" WEB_NODE_MODULES};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "NODE_PATH=", 10) != 0) env.push_back(*e);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, commands[0], 0);
    posix_spawn_file_actions_adddup2(&actions, answers[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, FLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int error = SpawnFromCleanSignals(FPid, argv, env, actions);
    posix_spawn_file_actions_destroy(&actions);
    close(commands[0]);
    close(answers[1]);
    FCommands = commands[1];
    FAnswers = answers[0];
    if (error) {
        close(FCommands);
        close(FAnswers);
        throw std::runtime_error(std::string("cannot start node: ") + std::strerror(error));
    }
}

// The end of its stdin ends the loop, which closes chromium and the server.
// A loop that hangs is told to end: playwright closes the browser it
// started (in a process group of its own) on SIGTERM, not on SIGKILL.
WebDriver::~WebDriver()
{
    close(FCommands);
    close(FAnswers);
    int status = 0;
    const auto ended = [&] { return waitpid(FPid, &status, WNOHANG) == FPid; };
    if (WaitFor(ended, 10s)) return;
    kill(FPid, SIGTERM);
    if (WaitFor(ended, 10s)) return;
    kill(FPid, SIGKILL);
    waitpid(FPid, &status, 0);
}

std::string WebDriver::ReadBytes(std::size_t count) const
{
    std::string bytes;
    const auto end = std::chrono::steady_clock::now() + kAnswerTime;
    while (bytes.size() < count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd answer{FAnswers, POLLIN, 0};
        if (left.count() <= 0 || poll(&answer, 1, static_cast<int>(left.count())) == 0)
            throw std::runtime_error("the browser's loop gave no answer in time");
        char buffer[65536];
        const ssize_t got = read(FAnswers, buffer, std::min(sizeof buffer, count - bytes.size()));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) throw std::runtime_error("the browser's loop ended");
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

std::string WebDriver::ReadLine() const
{
    std::string line;
    for (;;) {
        const std::string c = ReadBytes(1);
        if (c == "\n") return line;
        line += c;
    }
}

std::string WebDriver::Ask(const std::string& command) const
{
    const std::string line = command + "\n";
    if (write(FCommands, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        throw std::runtime_error("the browser's loop takes no command");
    const std::string answer = ReadLine();
    if (answer == "ok") return "";
    if (answer.rfind("ok ", 0) == 0) return answer.substr(3);
    if (answer.rfind("data ", 0) == 0) return ReadBytes(std::stoul(answer.substr(5)));
    throw std::runtime_error("the browser's loop, asked \"" + command + "\": " + answer);
}

bool WebDriver::Start(const std::vector<std::string>& args)
{
    std::string command = "start";
    for (const auto& arg : args) command += " " + PercentEncoded(arg);
    FExitCode = -1;
    try {
        Ask(command);
    } catch (const std::runtime_error& error) {
        FError = error.what();
        return false;
    }
    return true;
}

bool WebDriver::Start(const std::string& site, const std::vector<std::string>& args)
{
    Ask("serve " + PercentEncoded(site));
    return Start(args);
}

Driver::Area WebDriver::ClientArea() const
{
    Area area{};
    if (std::sscanf(Ask("area").c_str(), "%d %d %d %d", &area.X, &area.Y, &area.Width, &area.Height) != 4)
        throw std::runtime_error("the browser's loop gave no client area");
    return area;
}

Image WebDriver::Client() const { return ReadPpm(Ask("shot")); }

void WebDriver::Click(Point at, int button, int count)
{
    Ask("click " + PointWords(at) + " " + std::to_string(button) + " " + std::to_string(count));
}

void WebDriver::Press(Point at, int button) { Ask("press " + PointWords(at) + " " + std::to_string(button)); }

void WebDriver::Release(Point at, int button) { Ask("release " + PointWords(at) + " " + std::to_string(button)); }

void WebDriver::Key(const std::string& keys) { Ask("key " + keys); }

namespace {

// One step as the browser's loop reads it (JSON: numbers and xdotool's
// names, which need no escaping).
std::string StepJson(const Input& step)
{
    const std::string button = ",\"button\":" + std::to_string(step.Button);
    switch (step.What) {
    case Input::Kind::Click:
        return "{\"click\":[" + std::to_string(step.At.X) + "," + std::to_string(step.At.Y) + "]" + button +
               ",\"count\":" + std::to_string(step.Count) +
               (step.Held.empty() ? std::string() : ",\"held\":\"" + step.Held + "\"") + "}";
    case Input::Kind::Drag:
        return "{\"drag\":[" + std::to_string(step.At.X) + "," + std::to_string(step.At.Y) + "," +
               std::to_string(step.To.X) + "," + std::to_string(step.To.Y) + "]" + button + "}";
    case Input::Kind::Key:
        return "{\"key\":\"" + step.Keys + "\"}";
    }
    return "{}";
}

}  // namespace

void WebDriver::Play(const std::vector<Input>& input)
{
    // Parts small enough to be played well within one answer's time.
    constexpr std::size_t kPart = 50;
    for (std::size_t first = 0; first < input.size(); first += kPart) {
        std::string batch;
        for (std::size_t i = first; i < std::min(input.size(), first + kPart); ++i)
            batch += (batch.empty() ? "[" : ",") + StepJson(input[i]);
        Ask("play " + batch + "]");
    }
}

// The labels' lines inside the two panels, where their texts lie.
bool WebDriver::PressReachesTheProgramAt(Point at) const
{
    for (const PanelLine& line : kLines) {
        const int top = line.Panel.Top + 1 + line.Caption.Top;
        if (at.X >= line.Panel.Left + 1 && at.X < line.Panel.Left + line.Panel.Width - 1 && at.Y >= top &&
            at.Y < top + line.Caption.Height)
            return false;
    }
    return true;
}

const Image& WebDriver::Text(const std::string& text)
{
    if (text.find('\n') != std::string::npos) throw std::invalid_argument("a text of one line");
    if (const auto found = FTexts.find(text); found != FTexts.end()) return found->second;
    return FTexts.emplace(text, ReadPpm(Ask("text " + text))).first->second;
}

void WebDriver::Close() { Ask("close"); }

// The page's end is asked once; after that the same code, as a process's.
int WebDriver::WaitForExit(std::chrono::milliseconds timeout)
{
    if (FExitCode == -1) FExitCode = std::stoi(Ask("exit " + std::to_string(timeout.count())));
    return FExitCode;
}

// What the page logged, then what node and chromium wrote.
std::string WebDriver::Output() const
{
    std::string output;
    try {
        output = Ask("output");
    } catch (const std::runtime_error&) {
        // The loop is gone: its own log says why.
    }
    return output + (FError.empty() ? "" : FError + "\n") + ReadTextFile(FLog);
}
