#include "Form1.h"
#include "QtPlatformUi.h"
#include "SettingsStore.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QtPlatformUi ui;
    SettingsStore settings;
    Form1 form(ui, settings);
    form.Form_Load();
    form.show();
    return app.exec();
}
