// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CloseRequestWatch.h"

#include <QCoreApplication>
#include <QGuiApplication>

#if defined(VELLUMINE_HAVE_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace
{

// Looks an atom up without creating it, so the answer is 0 when no client has named it yet; a
// failed request also gives 0.
quint32 existingAtom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie
        = xcb_intern_atom(connection, 1, static_cast<quint16>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const quint32 atom = reply ? reply->atom : 0;
    std::free(reply);
    return atom;
}

} // namespace

CloseRequestWatch::CloseRequestWatch(QWidget& window, std::function<bool()> take)
    : m_window(&window)
    , m_take(std::move(take))
{
    // Without an X11 connection the filter is never installed and both atoms stay 0.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    m_protocols = existingAtom(x11->connection(), "WM_PROTOCOLS");
    m_deleteWindow = existingAtom(x11->connection(), "WM_DELETE_WINDOW");
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool CloseRequestWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result)
{
    Q_UNUSED(result);
    // A 0 atom means the constructor found no close protocol; a destroyed window leaves the
    // guarded pointer null, and nothing is matched either way.
    if (!m_deleteWindow || !m_window || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit of response_type marks an event sent by another client, as the window manager
    // sends this request, so it is masked off before the type is compared.
    if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    // Only a 32-bit WM_PROTOCOLS message whose first word is WM_DELETE_WINDOW and whose target is
    // this window counts as its close request.
    if (client->format != 32 || client->type != m_protocols || client->data.data32[0] != m_deleteWindow
        || client->window != m_window->winId())
        return false;
    // The callback decides whether Qt still handles the request: true swallows it.
    return m_take();
}

#else

CloseRequestWatch::CloseRequestWatch(QWidget& window, std::function<bool()> take)
    : m_window(&window)
    , m_take(std::move(take))
{
}

bool CloseRequestWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result)
{
    Q_UNUSED(eventType);
    Q_UNUSED(message);
    Q_UNUSED(result);
    return false;
}

#endif

CloseRequestWatch::~CloseRequestWatch()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}
