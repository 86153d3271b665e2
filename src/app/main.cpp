#include "Form1.h"
#include "QtPlatformUi.h"
#include "SettingsStore.h"
#include "StartupCheck.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QtPlatformUi ui;
    SettingsStore settings;
    const bool check = StartupCheck::requested();
    const bool noHomePage = check || StartupCheck::homePageBarred();
    Form1 form(ui, settings, noHomePage ? StartupCheck::homePageDraw() : Main::systemRandomDraw());
    if (check)
        StartupCheck::prepare(form);
    form.Form_Load();
    form.show();
    if (check)
        return StartupCheck::finish(form);
    return app.exec();
}
