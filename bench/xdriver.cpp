/*
 * Launches a program under the bench, sees its windows mapped, sends it keys and a close request,
 * and reads its pixels back over one Xlib connection. XDriver's constructor opens the display,
 * makes failed requests non-fatal and listens for substructure events on the root, so waitForMap
 * sees each top-level map; the other methods need ok() to be true. Child forks and execs the
 * program with its output appended to a log, reaps it by polling, and reads its CPU time and peak
 * memory from /proc, which stops answering once the process is reaped.
 */
#include "xdriver.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

void sleepMs(double ms) {
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
}

namespace {

// Windows come and go while the bench looks at them: a request on one just unmapped or
// destroyed fails, and the caller sees that in its result instead of the process ending.
int ignoreErrors(Display *, XErrorEvent *) {
    // Returning 0 lets Xlib carry on, so a failed request shows only in its result, such as
    // XGetImage returning null.
    return 0;
}

} // namespace

XDriver::XDriver() {
    display_ = XOpenDisplay(nullptr);
    if (!display_)
        return;
    XSetErrorHandler(ignoreErrors);
    root_ = DefaultRootWindow(display_);
    netWmName_ = XInternAtom(display_, "_NET_WM_NAME", False);
    utf8String_ = XInternAtom(display_, "UTF8_STRING", False);
    wmProtocols_ = XInternAtom(display_, "WM_PROTOCOLS", False);
    wmDeleteWindow_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
    // With no window manager, top-level windows are the root's children: their MapNotify
    // reaches whoever listens for the root's substructure.
    XSelectInput(display_, root_, SubstructureNotifyMask);
    // The round trip puts the root's event selection into effect before the constructor returns,
    // so maps from then on are not missed.
    XSync(display_, False);
}

XDriver::~XDriver() {
    if (display_)
        XCloseDisplay(display_);
}

std::string XDriver::titleOf(Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    std::string title;
    // Reads at most 1024 32-bit units of _NET_WM_NAME and keeps it only as 8-bit UTF-8 data.
    if (XGetWindowProperty(display_, window, netWmName_, 0, 1024, False, utf8String_, &type,
                           &format, &count, &after, &data) == Success &&
        data && format == 8)
        title.assign(reinterpret_cast<const char *>(data), count);
    if (data)
        XFree(data);
    // An absent or empty _NET_WM_NAME falls back to WM_NAME.
    if (title.empty()) {
        char *name = nullptr;
        if (XFetchName(display_, window, &name) && name) {
            title = name;
            XFree(name);
        }
    }
    return title;
}

std::optional<Mapped> XDriver::waitForMap(const std::string &title, int timeoutMs, Window except) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            // The time is taken before anything else is asked of the server.
            const auto at = Clock::now();
            // Override-redirect windows and the window passed as `except` are passed over; their
            // events are still taken off the queue.
            if (event.type != MapNotify || event.xmap.override_redirect ||
                event.xmap.window == except)
                continue;
            // The title is read after `at` was taken, so this round trip does not delay the
            // recorded time.
            std::string mappedTitle = titleOf(event.xmap.window);
            if (mappedTitle == title)
                return Mapped{event.xmap.window, std::move(mappedTitle), at};
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // The deadline is checked only once the queue is empty, so an event already queued when
        // time runs out still matches.
        if (left.count() <= 0)
            return std::nullopt;
        pollfd wanted{ConnectionNumber(display_), POLLIN, 0};
        // duration_cast truncates: 1.9 ms left gives 1, and the +1 makes poll wait 2 ms rather
        // than wake early and spin.
        poll(&wanted, 1, int(left.count()) + 1);
    }
}

void XDriver::drain() {
    // The sync first brings in events caused by requests already sent, so they are dropped too.
    XSync(display_, False);
    while (XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
    }
}

void XDriver::focus(Window window) {
    XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
    XSync(display_, False);
}

void XDriver::key(unsigned long keysym, bool alt) {
    const KeyCode altCode = XKeysymToKeycode(display_, XK_Alt_L);
    const KeyCode code = XKeysymToKeycode(display_, KeySym(keysym));
    if (alt)
        XTestFakeKeyEvent(display_, altCode, True, 0);
    XTestFakeKeyEvent(display_, code, True, 0);
    XTestFakeKeyEvent(display_, code, False, 0);
    if (alt)
        XTestFakeKeyEvent(display_, altCode, False, 0);
    // The sync makes the server handle the key events before this returns.
    XSync(display_, False);
}

// No sync here; the caller sends the batch with flush(). A count of zero or less sends nothing.
void XDriver::keyTaps(unsigned long keysym, int count) {
    const KeyCode code = XKeysymToKeycode(display_, KeySym(keysym));
    for (int i = 0; i < count; ++i) {
        XTestFakeKeyEvent(display_, code, True, 0);
        XTestFakeKeyEvent(display_, code, False, 0);
    }
}

void XDriver::flush() {
    XFlush(display_);
}

void XDriver::requestClose(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = wmProtocols_;
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(wmDeleteWindow_);
    event.xclient.data.l[1] = CurrentTime;
    // Propagation off and no event mask send the message to the window's creator.
    XSendEvent(display_, window, False, NoEventMask, &event);
    XSync(display_, False);
}

std::optional<Pixels> XDriver::grab(Window window, int x, int y, int width, int height) {
    XImage *image =
        XGetImage(display_, window, x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    Pixels pixels{width, height, {}};
    pixels.data.reserve(std::size_t(width * height));
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            pixels.data.push_back(std::uint32_t(XGetPixel(image, col, row)) & 0xFFFFFFu);
    XDestroyImage(image);
    return pixels;
}

Child::Child(const std::string &program, const std::string &logPath) {
    // Taken before the fork, so the time to fork and exec counts toward start-up.
    startedAt_ = Clock::now();
    pid_ = fork();
    if (pid_ == 0) {
        // Appending lets several runs share one log; if it cannot be opened, output goes wherever
        // the bench's own goes.
        const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (log >= 0) {
            dup2(log, STDOUT_FILENO);
            dup2(log, STDERR_FILENO);
            close(log);
        }
        execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
        // Reached only when exec fails; waitForExit then reports 127.
        _exit(127);
    }
}

Child::~Child() {
    // Killing and reaping here leaves no zombie. A failed fork leaves pid_ at -1 and skips this.
    if (pid_ > 0 && !reaped_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

std::optional<int> Child::waitForExit(int timeoutMs) {
    if (pid_ <= 0 || reaped_)
        return std::nullopt;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            reaped_ = true;
            if (WIFEXITED(status))
                return WEXITSTATUS(status);
            // Death by a signal also reaps, so later calls return nothing too.
            return std::nullopt;
        }
        if (Clock::now() >= deadline)
            return std::nullopt;
        sleepMs(5);
    }
}

long Child::cpuTicks() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name in parentheses may hold blanks: the fields are counted after it.
    const auto close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long utime = -1, stime = -1;
    // Field 3 (state) is the first after the name; utime and stime are fields 14 and 15.
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number == 14)
            utime = std::stol(field);
        if (number == 15)
            stime = std::stol(field);
    }
    return utime < 0 || stime < 0 ? -1 : utime + stime;
}

long Child::peakRssKiB() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}
