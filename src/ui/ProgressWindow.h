// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>

#include <functional>

class QProgressDialog;
class QWidget;

// The small window a long command shows over the main window: a heading
// ("Removing…"), a count line, the item in hand cut to fit, a bar, and "Stop"
// (Esc presses it too). Stop, or closing the window, calls `stop` once; the
// command then ends when its current item is done.
class ProgressWindow
{
public:
    ProgressWindow(QWidget* over, QString heading, std::function<void()> stop);
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    // A maximum of 0 makes the bar a busy indicator (a count not known ahead).
    void update(int value, int maximum, const QString& count, const QString& item);
    bool isVisible() const;
    void hide();

    // The item as the window shows it: cut in the middle to `width` pixels.
    static QString elided(const QString& item, const QWidget& window, int width);

private:
    QPointer<QProgressDialog> m_dialog;
    QString m_heading;
    std::function<void()> m_stop;
    bool m_stopped = false;
};
