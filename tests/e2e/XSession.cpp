#include "XSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <algorithm>
#include <csignal>
#include <sstream>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <spawn.h>
#include <stdexcept>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Starts a server that writes one line (its address) to the file
// descriptor named by `--flag=FD` or `-flag FD`, and returns that line;
// empty when the server ends without writing it.
static std::string StartAndReadLine(std::unique_ptr<Process>& server,
                                    const std::function<std::vector<std::string>(int fd)>& argv)
{
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    server = std::make_unique<Process>(argv(fds[1]), std::vector<std::string>{});
    close(fds[1]);
    std::string line;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') line += c;
    close(fds[0]);
    return line;
}

std::string StartXServer(std::unique_ptr<Process>& server, const std::string& screen)
{
    // -noreset: an X server otherwise starts afresh whenever its last
    // client leaves, dropping every property and atom, and turns away a
    // client that connects meanwhile. A session's first clients come and go
    // (each poll for the window manager is a client of its own), so openbox,
    // connecting just as one left, now and then got "Failed to open the
    // display" and ended: the window manager that never started, about one
    // start in thirty-five on two loaded cores.
    const std::string number = StartAndReadLine(server, [&](int fd) {
        return std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fd), "-screen", "0", screen,
                                        "-nolisten", "tcp", "-dpi", "96", "-noreset"};
    });
    if (number.empty()) throw std::runtime_error("Xvfb did not start");
    return ":" + number;
}

XSession::XSession(Bindings bindings, const std::string& screen, Bus bus)
{
    FDisplay = StartXServer(FServer, screen);
    if (bus == Bus::Private) {
        FBusAddress = StartAndReadLine(FBus, [](int fd) {
            return std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--nopidfile", "--nosyslog",
                                            "--print-address=" + std::to_string(fd)};
        });
        if (FBusAddress.empty()) throw std::runtime_error("dbus-daemon did not start a session bus");
    }
    char dir[] = "/tmp/xsession-XXXXXX";
    if (!mkdtemp(dir)) throw std::runtime_error("cannot make a folder for openbox's settings and log");
    FDir = dir;
    std::vector<std::string> openbox{"openbox", "--sm-disable"};
    if (bindings == Bindings::Off) {
        std::ofstream(FDir + "/rc.xml") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                           "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
                                           "  <keyboard></keyboard>\n  <mouse></mouse>\n"
                                           "</openbox_config>\n";
        openbox.insert(openbox.end(), {"--config-file", FDir + "/rc.xml"});
    }
    const std::string log = FDir + "/openbox.log";
    FWindowManager = std::make_unique<Process>(openbox, Env(), log);
    if (!WaitFor([&] {
            return !FWindowManager->Running() ||
                   Run("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos;
        }, std::chrono::seconds(20)))
        throw std::runtime_error("openbox did not take over the screen in 20 s; its output:\n" + ReadTextFile(log));
    if (!FWindowManager->Running())
        throw std::runtime_error("openbox ended as it started; its output:\n" + ReadTextFile(log));
    if (!ManagesAWindow(std::chrono::seconds(20)))
        throw std::runtime_error("openbox did not map a window in 20 s; its output:\n" + ReadTextFile(log));
}

// openbox announces itself on the root window (_NET_SUPPORTING_WM_CHECK)
// early in its start-up, and only then makes the rest of it. The events that
// reach it meanwhile, such as a program's request to map its window, are
// read off the connection then, but handled only when a later event wakes
// openbox's main loop: a window mapped in that gap stays unmapped, and
// unseen, until anything else happens on the display. That was the Qt
// window that once took over 10 s to show, and once never did, with the
// program idle in its event loop. To see it: start openbox and a program at
// the same moment in a fresh Xvfb; in two starts of three the window shows
// only once a root property is changed (xprop -root -set). So openbox has
// started when it has managed a window: a probe of ours, mapped, with a
// root property changed every 50 ms until openbox maps it, then destroyed
// and waited for until openbox has let it go. The probe never takes the
// focus: a focused probe, once destroyed, stayed openbox's active window,
// and openbox then activated no Wine window for xdotool.
bool XSession::ManagesAWindow(std::chrono::milliseconds timeout) const
{
    ::Display* display = XOpenDisplay(FDisplay.c_str());
    if (!display) throw std::runtime_error("cannot open the display " + FDisplay);
    const Window root = DefaultRootWindow(display);
    const Window probe = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, probe, StructureNotifyMask);
    XWMHints hints{};
    hints.flags = InputHint;
    hints.input = False;
    XSetWMHints(display, probe, &hints);
    const long never = 0;  // no user time: not to be focused when mapped
    XChangeProperty(display, probe, XInternAtom(display, "_NET_WM_USER_TIME", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&never), 1);
    XMapWindow(display, probe);
    const Atom poke = XInternAtom(display, "_DRAVOLIN_WAKE", False);
    const Atom clients = XInternAtom(display, "_NET_CLIENT_LIST", False);
    const auto end = std::chrono::steady_clock::now() + timeout;
    long count = 0;
    const auto wake = [&] {
        ++count;
        XChangeProperty(display, root, poke, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&count), 1);
        XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    };
    const auto listed = [&] {
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char* data = nullptr;
        bool found = false;
        if (XGetWindowProperty(display, root, clients, 0, 4096, False, XA_WINDOW, &type, &format, &items, &after,
                               &data) == Success &&
            data) {
            const auto* windows = reinterpret_cast<const Window*>(data);
            found = std::find(windows, windows + items, probe) != windows + items;
            XFree(data);
        }
        return found;
    };
    bool managed = false;
    while (!managed && std::chrono::steady_clock::now() < end) {
        wake();
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.window == probe) managed = true;
        }
    }
    XDestroyWindow(display, probe);
    XSync(display, False);
    while (managed && listed() && std::chrono::steady_clock::now() < end) wake();
    XDeleteProperty(display, root, poke);
    XCloseDisplay(display);
    return managed;
}

std::vector<std::string> XSession::Env() const
{
    return {"DISPLAY=" + FDisplay,
            FBusAddress.empty() ? "DBUS_SESSION_BUS_ADDRESS" : "DBUS_SESSION_BUS_ADDRESS=" + FBusAddress,
            "AT_SPI_BUS_ADDRESS"};
}

void XSession::EndServer()
{
    FGrab.reset();
    kill(FServer->Pid(), SIGTERM);
    FServer->Wait(std::chrono::seconds(10));
}

XSession::~XSession()
{
    FGrab.reset();
    FWindowManager.reset();
    FBus.reset();
    FServer.reset();
    if (!FDir.empty()) std::filesystem::remove_all(FDir);
}

std::string XSession::Run(const std::string& command) const
{
    const std::string full = "DISPLAY=" + FDisplay + " " + command + " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(full.c_str(), "r"), pclose);
    if (!pipe) throw std::runtime_error("cannot run " + command);
    std::string out;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0) out.append(buffer, n);
    return out;
}

std::string XSession::SaveScreen(const std::string& path) const
{
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    Run("import -window root '" + path + "'");
    if (!std::filesystem::exists(path)) return "the screen could not be saved to " + path + "\n";
    return "the screen: " + path + "\n";
}

// The session's screenshots, read in this process through one connection
// kept open: a tool run for each screenshot took about a tenth of a second
// of both cores, and a whole screen read with XGetImage about 45 ms of the
// server's and the reader's time at 1280x1024 (5 MiB through the socket).
// Through a shared memory segment the same read takes under a millisecond,
// so a poll for a window's first frame no longer slows the program it
// waits for. A server that cannot share memory with this process is read
// the plain way.
class XSession::ScreenGrab {
public:
    explicit ScreenGrab(const std::string& name) : FName(name), FDisplay(XOpenDisplay(name.c_str()))
    {
        if (!FDisplay) throw std::runtime_error("cannot open display " + name + " for a screenshot");
        fcntl(ConnectionNumber(FDisplay), F_SETFD, FD_CLOEXEC);
        XWindowAttributes attributes;
        XGetWindowAttributes(FDisplay, DefaultRootWindow(FDisplay), &attributes);
        FWidth = attributes.width;
        FHeight = attributes.height;
        if (XShmQueryExtension(FDisplay)) Share(attributes);
    }
    ~ScreenGrab()
    {
        if (FShared) {
            XShmDetach(FDisplay, &FSegment);
            XSync(FDisplay, False);
            XDestroyImage(FShared);  // the shared image's own destroy leaves its memory
            shmdt(FSegment.shmaddr);
        }
        XCloseDisplay(FDisplay);
    }
    ScreenGrab(const ScreenGrab&) = delete;
    ScreenGrab& operator=(const ScreenGrab&) = delete;

    Image Read()
    {
        const Window root = DefaultRootWindow(FDisplay);
        if (FShared) {
            if (!XShmGetImage(FDisplay, root, FShared, 0, 0, AllPlanes))
                throw std::runtime_error("cannot read the screen of display " + FName);
            return Convert(*FShared);
        }
        XImage* image = XGetImage(FDisplay, root, 0, 0, FWidth, FHeight, AllPlanes, ZPixmap);
        if (!image) throw std::runtime_error("cannot read the screen of display " + FName);
        Image screen = Convert(*image);
        XDestroyImage(image);
        return screen;
    }

private:
    // A segment the size of the screen, attached on both sides; left plain
    // if the server refuses it (a server on another machine).
    void Share(const XWindowAttributes& attributes)
    {
        XImage* image = XShmCreateImage(FDisplay, attributes.visual, attributes.depth, ZPixmap, nullptr, &FSegment,
                                        FWidth, FHeight);
        if (!image) return;
        const size_t bytes = static_cast<size_t>(image->bytes_per_line) * image->height;
        FSegment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (FSegment.shmid < 0) {
            XDestroyImage(image);
            return;
        }
        FSegment.shmaddr = image->data = static_cast<char*>(shmat(FSegment.shmid, nullptr, 0));
        // Freed once both sides have let go, however this process ends.
        shmctl(FSegment.shmid, IPC_RMID, nullptr);
        if (FSegment.shmaddr == reinterpret_cast<char*>(-1)) {
            image->data = nullptr;
            XDestroyImage(image);
            return;
        }
        FSegment.readOnly = False;
        static bool refused;
        refused = false;
        XSync(FDisplay, False);
        const auto previous = XSetErrorHandler([](::Display*, XErrorEvent*) {
            refused = true;
            return 0;
        });
        const bool attached = XShmAttach(FDisplay, &FSegment);
        XSync(FDisplay, False);
        XSetErrorHandler(previous);
        if (attached && !refused) {
            FShared = image;
            return;
        }
        XDestroyImage(image);
        shmdt(FSegment.shmaddr);
    }

    // The image's pixels as 8-bit RGB, whatever masks the server uses; the
    // usual 32-bit little-endian 0xRRGGBB copied byte by byte.
    static Image Convert(const XImage& image)
    {
        Image screen{image.width, image.height, {}};
        screen.Pixels.resize(static_cast<size_t>(image.width) * image.height * 3);
        unsigned char* out = screen.Pixels.data();
        const bool direct = image.bits_per_pixel == 32 && image.byte_order == LSBFirst;
        if (direct && image.red_mask == 0xff0000 && image.green_mask == 0xff00 && image.blue_mask == 0xff) {
            for (int y = 0; y < image.height; ++y) {
                const auto* in = reinterpret_cast<const unsigned char*>(image.data) + y * image.bytes_per_line;
                for (int x = 0; x < image.width; ++x, in += 4) {
                    *out++ = in[2];
                    *out++ = in[1];
                    *out++ = in[0];
                }
            }
            return screen;
        }
        // A channel's 8 bits from where its mask puts them.
        struct Channel {
            int Shift = 0;
            unsigned long Mask;
            unsigned char Of(unsigned long pixel) const
            {
                return static_cast<unsigned char>(((pixel >> Shift) & Mask) * 255 / (Mask ? Mask : 1));
            }
        };
        const auto channel = [](unsigned long mask) {
            Channel c{0, mask};
            while (c.Mask && !(c.Mask & 1)) c.Mask >>= 1, ++c.Shift;
            return c;
        };
        const Channel red = channel(image.red_mask), green = channel(image.green_mask), blue = channel(image.blue_mask);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                uint32_t word = 0;
                if (direct) std::memcpy(&word, image.data + y * image.bytes_per_line + x * 4, 4);
                const unsigned long pixel = direct ? word : XGetPixel(const_cast<XImage*>(&image), x, y);
                *out++ = red.Of(pixel);
                *out++ = green.Of(pixel);
                *out++ = blue.Of(pixel);
            }
        return screen;
    }

    std::string FName;
    ::Display* FDisplay;
    int FWidth = 0, FHeight = 0;
    XShmSegmentInfo FSegment{};
    XImage* FShared = nullptr;
};

Image XSession::Screenshot() const
{
    if (!FGrab) FGrab = std::make_unique<ScreenGrab>(FDisplay);
    return FGrab->Read();
}

void XSession::SetResources(const std::string& resources) const
{
    Run("xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER '" + resources + "'");
}

std::vector<unsigned long> XSession::Windows(const std::string& title) const
{
    std::vector<unsigned long> windows;
    const std::string out = Run("xdotool search --onlyvisible --name '^" + title + "$'");
    for (const char* p = out.c_str(); *p;) {
        char* end;
        const unsigned long id = std::strtoul(p, &end, 10);
        if (end == p) break;
        windows.push_back(id);
        p = end;
        while (*p == '\n') ++p;
    }
    return windows;
}

XSession::Geometry XSession::WindowGeometry(unsigned long window) const
{
    // xwininfo with no window waits for a click that picks one.
    if (window == 0) throw std::logic_error("no window to measure: the program's window was never found");
    const std::string out = Run("xwininfo -id " + std::to_string(window));
    Geometry g{};
    auto field = [&](const char* name) {
        const auto at = out.find(name);
        if (at == std::string::npos) throw std::runtime_error(std::string("xwininfo lacks ") + name);
        return std::atoi(out.c_str() + at + std::strlen(name));
    };
    g.X = field("Absolute upper-left X:");
    g.Y = field("Absolute upper-left Y:");
    g.Width = field("Width:");
    g.Height = field("Height:");
    return g;
}

XSession::Extents XSession::FrameExtents(unsigned long window) const
{
    const std::string out = Run("xprop -id " + std::to_string(window) + " _NET_FRAME_EXTENTS");
    Extents e{};
    if (std::sscanf(out.c_str(), "_NET_FRAME_EXTENTS(CARDINAL) = %d, %d, %d, %d", &e.Left, &e.Right, &e.Top,
                    &e.Bottom) != 4)
        throw std::runtime_error("no frame extents: " + out);
    return e;
}

// A request to the window manager about a window, as a pager sends it;
// `fill` writes the message's data.
static void SendToWindowManager(const std::string& displayName, unsigned long window, const char* message,
                                const std::function<void(::Display*, long* data)>& fill)
{
    ::Display* display = XOpenDisplay(displayName.c_str());
    if (!display) throw std::runtime_error("cannot open " + displayName);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, message, False);
    event.xclient.format = 32;
    fill(display, event.xclient.data.l);
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XCloseDisplay(display);
}

constexpr long kFromAPager = 2;

bool XSession::WindowManagerHoldsTheFocus() const
{
    ::Display* display = XOpenDisplay(FDisplay.c_str());
    if (!display) throw std::runtime_error("cannot open the display " + FDisplay);
    Window own = None, focus = None;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display),
                           XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False), 0, 1, False, XA_WINDOW, &type,
                           &format, &count, &after, &data) == Success &&
        data) {
        if (count == 1) own = *reinterpret_cast<Window*>(data);
        XFree(data);
    }
    int revertTo;
    XGetInputFocus(display, &focus, &revertTo);
    XCloseDisplay(display);
    return own != None && focus == own;
}

bool XSession::OfferFocus(unsigned long window) const
{
    ::Display* display = XOpenDisplay(FDisplay.c_str());
    if (!display) throw std::runtime_error("cannot open the display " + FDisplay);
    XEvent offer{};
    offer.xclient.type = ClientMessage;
    offer.xclient.window = window;
    offer.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    offer.xclient.format = 32;
    offer.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_TAKE_FOCUS", False));
    offer.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &offer);
    XFlush(display);
    const bool taken = WaitFor(
        [&] {
            Window focus = None;
            int revertTo;
            XGetInputFocus(display, &focus, &revertTo);
            return focus == window;
        },
        std::chrono::seconds(5));
    XCloseDisplay(display);
    return taken;
}

void XSession::RequestMaximised(unsigned long window, bool maximised) const
{
    SendToWindowManager(FDisplay, window, "_NET_WM_STATE", [&](::Display* display, long* data) {
        data[0] = maximised ? 1 : 0;  // _NET_WM_STATE_ADD or _REMOVE
        data[1] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
        data[2] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
        data[3] = kFromAPager;
    });
}

void XSession::RequestClose(unsigned long window) const
{
    SendToWindowManager(FDisplay, window, "_NET_CLOSE_WINDOW", [](::Display*, long* data) {
        data[0] = CurrentTime;
        data[1] = kFromAPager;
    });
}

// xdotool's --sync waits for a motion event, which never comes when the
// pointer is already there.
void XSession::MoveTo(Point at) const
{
    int x = -1, y = -1;
    std::sscanf(Run("xdotool getmouselocation").c_str(), "x:%d y:%d", &x, &y);
    if (x != at.X || y != at.Y)
        Run("xdotool mousemove --sync " + std::to_string(at.X) + " " + std::to_string(at.Y));
}

void XSession::Click(Point at, int button, int count) const
{
    MoveTo(at);
    Run("xdotool click --repeat " + std::to_string(count) + " --delay 40 " + std::to_string(button));
}

void XSession::Press(int button) const { Run("xdotool mousedown " + std::to_string(button)); }

void XSession::Release(int button) const { Run("xdotool mouseup " + std::to_string(button)); }

void XSession::Key(const std::string& keys) const { Run("xdotool key " + keys); }

void XSession::Play(const std::vector<Input>& input, Point origin, const std::string& script) const
{
    std::ofstream commands(script);  // one xdotool command a line
    const auto moveTo = [&](Point at) {
        commands << "mousemove " << origin.X + at.X << " " << origin.Y + at.Y << "\n";
    };
    for (const Input& step : input) switch (step.What) {
        case Input::Kind::Click:
            moveTo(step.At);
            if (!step.Held.empty()) commands << "keydown " << step.Held << "\n";
            commands << "click --repeat " << step.Count << " --delay 30 " << step.Button << "\n";
            if (!step.Held.empty()) commands << "keyup " << step.Held << "\n";
            break;
        case Input::Kind::Drag:
            moveTo(step.At);
            commands << "mousedown " << step.Button << "\n";
            moveTo(step.To);
            commands << "mouseup " << step.Button << "\n";
            break;
        case Input::Kind::Key:
            commands << "key " << step.Keys << "\n";
            break;
        }
    commands.close();
    if (!commands) throw std::runtime_error("cannot write the xdotool script " + script);
    Run("xdotool '" + script + "'");
}
