// SPDX-License-Identifier: GPL-3.0-or-later
#include "splash/Splash.h"

#include <QCoreApplication>

#include "settings/SettingsStore.h"
#include "splash/CenterOnScreen.h"
#include "splash/SplashLayout.h"
#include "splash/SplashPicture.h"
#include "splash/WaitSeconds.h"
#include "ui/PlatformUi.h"

#include <QCheckBox>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace
{

const QString ShowAgainKey = QStringLiteral("ShowAgain");

// The window is white whatever the desktop theme, so its text and lines are
// drawn in black to stay readable on a dark desktop.
QPalette whitePalette(QPalette palette)
{
    for (auto role : { QPalette::Window, QPalette::Base, QPalette::Button })
        palette.setColor(role, Qt::white);
    for (auto role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        palette.setColor(role, Qt::black);
    return palette;
}

QWidget* makeLine(QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setBackgroundRole(QPalette::WindowText);
    line->setAutoFillBackground(true);
    return line;
}

} // namespace

Splash::Splash(const QString& programFolder, QWidget* parent)
    : Splash(SettingsStore(), programFolder, parent)
{
}

Splash::Splash(SettingsStore settings, const QString& programFolder, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , Image1(new QLabel(this))
    , Check1(new QCheckBox(QCoreApplication::translate("Splash", "Hide this at next startup"), this))
    , Line1(makeLine(this))
    , Line2(makeLine(this))
    , Line3(makeLine(this))
    , Line4(makeLine(this))
    , m_settings(std::move(settings))
    , m_programFolder(programFolder)
{
    // Closing the greeting (a window manager may offer that) must never end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setPalette(whitePalette(palette()));
    setAutoFillBackground(true);
    resize(304, 202); // the design size, never seen: SplashShow sizes the window to its picture

    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setGeometry(8, 16, 81, 57);

    QFont font(QStringLiteral("Arial"), 9, QFont::Bold);
    Check1->setFont(font);
    Check1->setAutoFillBackground(true);
    Check1->setGeometry(8, 80, 281, 25);
    // Drawn over the picture and the lines.
    Check1->raise();
    connect(Check1, &QCheckBox::clicked, this, &Splash::Check1_Click);
}

void Splash::SplashShow()
{
    if (!greetingSwitchedOn())
        return;
    const QString path = SplashPicture::firstFile(m_programFolder + QStringLiteral("/Splash/"));
    if (path.isEmpty())
        return;
    const QPixmap picture = SplashPicture::load(path);
    if (picture.isNull())
        return;

    setWindowTitle(PlatformUi::ApplicationTitle);
    const SplashLayout layout(picture.size());
    Image1->setPixmap(picture);
    Image1->setGeometry(layout.image());
    resize(layout.window());
    Check1->setGeometry(layout.checkBox());
    const std::array<QWidget*, 4> lines { Line1, Line2, Line3, Line4 };
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i]->setGeometry(layout.lines()[i]);

    // Placed before showing as well, so the window never flashes in a corner.
    CenterOnScreen(*this, screenSize());
    show();
    m_wasShown = true;
    activateWindow();
    Check1->setFocus();
    CenterOnScreen(*this, screenSize());
    WaitSeconds(m_holdSeconds);
    hide();
}

void Splash::Check1_Click()
{
    m_settings.write(ShowAgainKey, Check1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// "ShowAgain" holds 1 once the user ticked "Hide this at next startup". Only a
// number equal to 0 (or no value at all) shows the greeting; anything that is
// not a number shows nothing, and start-up goes on.
bool Splash::greetingSwitchedOn() const
{
    bool isNumber = false;
    const double value = m_settings.read(ShowAgainKey, QStringLiteral("0")).toDouble(&isNumber);
    return isNumber && value == 0;
}

QSize Splash::screenSize() const
{
    if (m_screen.isValid())
        return m_screen;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}
