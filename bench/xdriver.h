#pragma once

// The bench's hands and eyes on the X server: launching a program, seeing its windows mapped,
// keys through XTest, closing a window as a window manager would, and pixels read back.
// Plain Xlib, no toolkit, so that nothing in the measuring program competes with what it times.

#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point from, Clock::time_point to);
void sleepMs(double ms);

// A window that was mapped, with the time the bench learnt of its MapNotify.
struct Mapped {
    Window window = 0;
    std::string title;
    Clock::time_point at;
};

// Pixels of a rectangle of a window, row by row, 0x00RRGGBB.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> data;
    std::uint32_t at(int x, int y) const { return data[std::size_t(y * width + x)]; }
};

class XDriver {
public:
    // Opens the display named by DISPLAY and listens for every top-level window mapped there.
    XDriver();
    ~XDriver();
    XDriver(const XDriver &) = delete;
    XDriver &operator=(const XDriver &) = delete;

    bool ok() const { return display_ != nullptr; }

    // The next MapNotify of a top-level window titled `title` other than `except`, or nothing
    // after timeoutMs. Events of other windows are passed over.
    std::optional<Mapped> waitForMap(const std::string &title, int timeoutMs, Window except = 0);
    // Forgets events that came before now.
    void drain();

    // Gives the window the keyboard focus, as there is no window manager to do it.
    void focus(Window window);
    // One key pressed and released, with Alt held when `alt`.
    void key(unsigned long keysym, bool alt = false);
    // Sends presses and releases of one key without waiting for the server to answer.
    void keyTaps(unsigned long keysym, int count);
    void flush();
    // Asks the window to close through WM_DELETE_WINDOW, as a window manager's close button does.
    void requestClose(Window window);
    // Nothing when the window is not viewable.
    std::optional<Pixels> grab(Window window, int x, int y, int width, int height);

private:
    std::string titleOf(Window window);

    Display *display_ = nullptr;
    Window root_ = 0;
    Atom netWmName_ = 0;
    Atom utf8String_ = 0;
    Atom wmProtocols_ = 0;
    Atom wmDeleteWindow_ = 0;
};

// A program started by the bench, its output going to a log file.
class Child {
public:
    Child(const std::string &program, const std::string &logPath);
    ~Child(); // kills the program if it still runs
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;

    pid_t pid() const { return pid_; }
    // The time just before the fork that started it.
    Clock::time_point startedAt() const { return startedAt_; }
    // The exit code, or nothing if it still ran after timeoutMs (or died of a signal).
    std::optional<int> waitForExit(int timeoutMs);
    // utime + stime from /proc/PID/stat, in clock ticks.
    long cpuTicks() const;
    // VmHWM from /proc/PID/status, in KiB.
    long peakRssKiB() const;

private:
    pid_t pid_ = -1;
    bool reaped_ = false;
    Clock::time_point startedAt_;
};
