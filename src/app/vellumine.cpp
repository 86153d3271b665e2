// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Form1.h"
#include "app/Main.h"
#include "app/SettingsWriteReport.h"
#include "app/StartupCheck.h"
#include "app/WindowCommandLine.h"
#include "engine/TranslationCatalogue.h"
#include "settings/SettingsStore.h"
#include "ui/QtPlatformUi.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Before QApplication, which needs a display.
    const auto action = WindowCommandLine::parse(argc, argv);
    if (action != WindowCommandLine::Action::OpenWindow) {
        // The help in the user's language: its catalogue needs an application object, not a display.
        QCoreApplication core(argc, argv);
        TranslationCatalogue::install(QStringLiteral("vellumine"));
        return WindowCommandLine::answer(action);
    }
    QApplication app(argc, argv);
    // Wayland matches a window to its desktop entry, and so to its name and
    // icon, by this id alone.
    QGuiApplication::setDesktopFileName(QStringLiteral(VELLUMINE_APP_ID));
    // The engine's messages come with vellumine-cli's catalogue.
    TranslationCatalogue::installQt();
    TranslationCatalogue::install(QStringLiteral("vellumine-cli"));
    TranslationCatalogue::install(QStringLiteral("vellumine"));
    QtPlatformUi ui;
    SettingsWriteReport settingsReport(ui);
    SettingsStore settings;
    settings.setWriteFailureHandler([&settingsReport](const QString& file, const QString& reason) {
        settingsReport.report(file, reason);
    });
    const bool check = StartupCheck::requested();
    const bool noHomePage = check || StartupCheck::homePageBarred() || !Main::homePageAtStart(settings);
    Form1 form(ui, settings, noHomePage ? StartupCheck::homePageDraw() : Main::systemRandomDraw());
    if (check)
        StartupCheck::prepare(form);
    form.Form_Load();
    form.show();
    if (check)
        return StartupCheck::finish(form);
    return app.exec();
}
