// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/SettingsStore.h"

#include <QSize>
#include <QString>
#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;

// The start-up picture window: a borderless white window with a picture from the
// program folder's "Splash" folder and a box to switch the greeting off.
// SplashShow decides by itself whether anything is shown.
class Splash : public QWidget
{
    Q_OBJECT

public:
    // programFolder: the folder that holds "Splash/".
    explicit Splash(const QString& programFolder, QWidget* parent = nullptr);
    // With the settings store that holds "ShowAgain" (the user's own by default).
    Splash(SettingsStore settings, const QString& programFolder, QWidget* parent = nullptr);

    // The screen the window is centred on, in device-independent pixels; by
    // default the primary screen at the time SplashShow runs.
    void setScreenSize(const QSize& screen) { m_screen = screen; }
    // How long the picture stays up; 4 seconds unless changed.
    void setHoldSeconds(double seconds) { m_holdSeconds = seconds; }

    // Shows the picture, holds it while window events keep running, and hides
    // it again; returns at once when the greeting is switched off or there is
    // no readable picture.
    void SplashShow();
    // Whether SplashShow put the picture on the screen in this run.
    bool wasShown() const { return m_wasShown; }

    QLabel* const Image1;
    QCheckBox* const Check1;
    QWidget* const Line1;
    QWidget* const Line2;
    QWidget* const Line3;
    QWidget* const Line4;

private:
    void Check1_Click();
    bool greetingSwitchedOn() const;
    QSize screenSize() const;

    SettingsStore m_settings;
    QString m_programFolder;
    QSize m_screen;
    double m_holdSeconds = 4.0;
    bool m_wasShown = false;
};
