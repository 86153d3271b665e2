// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StartupCheck.h"

#include "app/Form1.h"
#include "splash/Splash.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>

namespace
{

QString found(bool yes, const char* what, const char* otherwise)
{
    return QString::fromLatin1(yes ? what : otherwise);
}

} // namespace

bool StartupCheck::requested()
{
    return !qEnvironmentVariableIsEmpty("VELLUMINE_STARTUP_CHECK");
}

bool StartupCheck::homePageBarred()
{
    return !qEnvironmentVariableIsEmpty("VELLUMINE_NO_HOME_PAGE");
}

Main::RandomDraw StartupCheck::homePageDraw()
{
    return [] { return 1; };
}

void StartupCheck::prepare(Form1& form)
{
    form.splash().setHoldSeconds(0);
}

int StartupCheck::finish(Form1& form)
{
    QCoreApplication::processEvents();
    QTextStream(stdout) << report(form);
    return form.isVisible() ? 0 : 1;
}

QString StartupCheck::report(Form1& form)
{
    return QStringLiteral("data folder: %1\nskin: %2\nhand pointer: %3\nstart-up picture: %4\nwindow: %5\n"
                          "start string: %6\nend string: %7\nresults folder: %8\nstart button: %9\n")
        .arg(form.programFolder(), found(!form.styleSheet().isEmpty(), "applied", "none"),
            found(form.hasMouseIcon(), "loaded", "none"), found(form.splash().wasShown(), "shown", "none"),
            found(form.isVisible(), "shown", "hidden"), form.Text1->text(), form.Text2->text(),
            form.Text3->text(), form.PushButton8->text());
}
