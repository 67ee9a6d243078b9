#pragma once

// Asks a client window whether its program still handles events, the way a window manager does
// (_NET_WM_PING). A Qt program answers from its GUI thread's event loop as it reads the ping from
// the server, after the events that reached it before: an answer shows that it has not hung and
// has read all input sent so far, which it handles right after, in the same pass of its event
// loop. No answer from a window that still exists means it hangs.
#include <QString>

typedef struct _XDisplay Display;

class Pinger {
public:
    // Opens a connection of its own to the display, so the answers it reads never mix with the
    // events of any other connection.
    explicit Pinger(const QString &displayName);
    ~Pinger();
    Pinger(const Pinger &) = delete;
    Pinger &operator=(const Pinger &) = delete;

    bool isOpen() const { return m_display != nullptr; }
    // Pings the top-level client window; true once its answer came within timeoutMs. A destroyed
    // window never answers.
    bool ping(unsigned long window, int timeoutMs);

private:
    Display *m_display = nullptr;
    unsigned long m_protocols = 0;
    unsigned long m_ping = 0;
    unsigned long m_serial = 0;
};
