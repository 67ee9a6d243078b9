#include "pinger.h"

#include <QDeadlineTimer>

#include <X11/Xlib.h>

#include <poll.h>

Pinger::Pinger(const QString &displayName) {
    m_display = XOpenDisplay(displayName.toLatin1().constData());
    if (!m_display)
        return;
    m_protocols = XInternAtom(m_display, "WM_PROTOCOLS", False);
    m_ping = XInternAtom(m_display, "_NET_WM_PING", False);
    // Qt sends its answer to the root window for the clients selecting StructureNotify or
    // SubstructureRedirect (the window manager) there; selecting StructureNotify lets this
    // connection see it as well.
    XSelectInput(m_display, DefaultRootWindow(m_display), StructureNotifyMask);
    XSync(m_display, False);
}

Pinger::~Pinger() {
    if (m_display)
        XCloseDisplay(m_display);
}

bool Pinger::ping(unsigned long window, int timeoutMs) {
    // The timestamp field carries a serial number of our own, so a late answer to an earlier
    // ping (or one the window manager asked for) is never taken for this one.
    const unsigned long serial = ++m_serial & 0x7fffffff;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = m_protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(m_ping);
    event.xclient.data.l[1] = long(serial);
    event.xclient.data.l[2] = long(window);
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XFlush(m_display);

    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        while (XPending(m_display) > 0) {
            XEvent reply;
            XNextEvent(m_display, &reply);
            const XClientMessageEvent &message = reply.xclient;
            if (reply.type == ClientMessage && message.message_type == m_protocols &&
                (unsigned long)message.data.l[0] == m_ping &&
                (unsigned long)message.data.l[1] == serial &&
                (unsigned long)message.data.l[2] == window)
                return true;
        }
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            return false;
        pollfd readable{ConnectionNumber(m_display), POLLIN, 0};
        poll(&readable, 1, int(left));
    }
}
