// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// While it lives, a window and its controls take no mouse, key, wheel or drop
// input, as under a modal box, yet keep painting and still get close requests.
// Other windows (a progress window, the boxes over it) take input as usual.
class WindowInputBlock : public QObject
{
public:
    explicit WindowInputBlock(QWidget& window);
    ~WindowInputBlock() override;
    WindowInputBlock(const WindowInputBlock&) = delete;
    WindowInputBlock& operator=(const WindowInputBlock&) = delete;

    static bool isInput(const QEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
};
