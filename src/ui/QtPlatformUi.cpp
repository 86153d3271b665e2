#include "QtPlatformUi.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QScreen>

namespace
{

// Buttons-and-icon values: the low four bits pick the buttons, the next three the icon.
constexpr int ButtonMask = 0x0F;
constexpr int IconMask = 0x70;
constexpr int OkCancel = 1;
constexpr int YesNoCancel = 3;
constexpr int Critical = 16;
constexpr int Question = 32;
constexpr int Information = 64;
constexpr int Cancel = 2;

} // namespace

QString QtPlatformUi::displayText(const QString& text)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QString QtPlatformUi::displayTitle(const QString& title)
{
    return title.isEmpty() ? QStringLiteral("Vellumine") : title;
}

QMessageBox::StandardButtons QtPlatformUi::standardButtons(int buttons)
{
    switch (buttons & ButtonMask) {
    case OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

QMessageBox::Icon QtPlatformUi::icon(int buttons)
{
    switch (buttons & IconMask) {
    case Critical:
        return QMessageBox::Critical;
    case Question:
        return QMessageBox::Question;
    case Exclamation:
        return QMessageBox::Warning;
    case Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int QtPlatformUi::answerOf(QMessageBox::StandardButton pressed)
{
    switch (pressed) {
    case QMessageBox::Yes:
        return Yes;
    case QMessageBox::No:
        return No;
    case QMessageBox::Cancel:
        return Cancel;
    default:
        return Ok;
    }
}

// A test aid: with VELLUMINE_UI_LOG naming a file, every message box appends
// one line, "title: text" with each line break written as backslash and "n",
// and every address handed to the desktop one line "open: address", so a test
// driving the real window can read what the program showed and opened.
void QtPlatformUi::logShown(const QString& title, const QString& text)
{
    const QString path = qEnvironmentVariable("VELLUMINE_UI_LOG");
    if (path.isEmpty())
        return;
    QFile log(path);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    log.write((title + QLatin1String(": ") + line + QLatin1Char('\n')).toUtf8());
}

int QtPlatformUi::messageBox(const QString& prompt, int buttons, const QString& title)
{
    logShown(displayTitle(title), displayText(prompt));
    QMessageBox box(icon(buttons), displayTitle(title), displayText(prompt), standardButtons(buttons),
        QApplication::activeWindow());
    // Paths and file contents may hold "<"; they are text, never markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    return answerOf(clicked ? box.standardButton(clicked) : QMessageBox::NoButton);
}

QString QtPlatformUi::inputBox(const QString& prompt, const QString& title, const QString& proposed)
{
    bool accepted = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), displayTitle(title),
        displayText(prompt), QLineEdit::Normal, proposed, &accepted);
    return accepted ? text : QString();
}

QStringList QtPlatformUi::openFiles(QWidget* owner, const QString& title, const QString& filter)
{
    return QFileDialog::getOpenFileNames(owner, title, QString(), filter);
}

QString QtPlatformUi::chooseFolder(QWidget* owner, const QString& title)
{
    return QFileDialog::getExistingDirectory(owner, title);
}

bool QtPlatformUi::openUrl(const QUrl& url)
{
    logShown(QStringLiteral("open"), url.toString());
    return QDesktopServices::openUrl(url);
}

QSize QtPlatformUi::screenSize() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}
