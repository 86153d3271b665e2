// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>

#include <functional>

// Sees the desktop's request to close a window (its close box) even while a
// modal box blocks that window, when Qt would drop it: a close during long
// work is then never lost. On X11 only; elsewhere it sees nothing.
class CloseRequestWatch : public QAbstractNativeEventFilter
{
public:
    // `take` runs on the user-interface thread; true keeps Qt from handling the request.
    CloseRequestWatch(QWidget& window, std::function<bool()> take);
    ~CloseRequestWatch() override;
    CloseRequestWatch(const CloseRequestWatch&) = delete;
    CloseRequestWatch& operator=(const CloseRequestWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QPointer<QWidget> m_window;
    std::function<bool()> m_take;
    quint32 m_protocols = 0;
    quint32 m_deleteWindow = 0;
};
