// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/QtPlatformUi.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>

QString QtPlatformUi::displayText(const QString& text)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QString QtPlatformUi::displayTitle(const QString& title)
{
    return title.isEmpty() ? ApplicationTitle : title;
}

QMessageBox::StandardButtons QtPlatformUi::standardButtons(Buttons buttons)
{
    return buttons == Buttons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok;
}

QMessageBox::Icon QtPlatformUi::icon(Buttons buttons)
{
    return buttons == Buttons::OkWithWarning ? QMessageBox::Warning : QMessageBox::NoIcon;
}

PlatformUi::Answer QtPlatformUi::answerOf(QMessageBox::StandardButton pressed)
{
    switch (pressed) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Ok;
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

PlatformUi::Answer QtPlatformUi::messageBox(const QString& prompt, Buttons buttons, const QString& title)
{
    bool ticked = false;
    return messageBoxWithCheck(prompt, buttons, title, QString(), ticked);
}

PlatformUi::Answer QtPlatformUi::messageBoxWithCheck(
    const QString& prompt, Buttons buttons, const QString& title, const QString& check, bool& ticked)
{
    logShown(displayTitle(title),
        displayText(prompt) + (check.isEmpty() ? QString() : QLatin1String("\n[ ] ") + check));
    QMessageBox box(icon(buttons), displayTitle(title), displayText(prompt), standardButtons(buttons),
        QApplication::activeWindow());
    // Paths and file contents may hold "<"; they are text, never markup.
    box.setTextFormat(Qt::PlainText);
    if (!check.isEmpty())
        box.setCheckBox(new QCheckBox(check, &box));
    box.exec();
    ticked = box.checkBox() && box.checkBox()->isChecked();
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

// A name typed into the dialog comes back whether or not such a file exists:
// the run reports it like any file it cannot find. Qt's "existing files" mode,
// and the desktops' own dialogs, refuse such a name, so this is Qt's widget
// dialog in the mode that accepts any name, with the several-files selection
// that mode turns off given back to its views.
QStringList QtPlatformUi::openFiles(QWidget* owner, const QString& title, const QString& filter)
{
    QFileDialog dialog(owner, title, QString(), filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::AnyFile);
    const auto views
        = dialog.findChildren<QAbstractItemView*>(QRegularExpression(QStringLiteral("^(list|tree)View$")));
    for (QAbstractItemView* view : views)
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    QStringList selected = dialog.selectedFiles();
    if (views.isEmpty())
        return selected;
    // The dialog answers from the files it selected for the typed names, which
    // leaves out a name that names no file; without a selection it reads the
    // names as typed. Those win when they hold every selected file and more (a
    // file whose name holds a quote is read right only from the selection).
    views.first()->selectionModel()->clearSelection();
    const QStringList typed = dialog.selectedFiles();
    const bool moreTyped = typed.size() > selected.size()
        && std::all_of(
            selected.begin(), selected.end(), [&](const QString& file) { return typed.contains(file); });
    return moreTyped ? typed : selected;
}

QString QtPlatformUi::chooseFolder(QWidget* owner, const QString& title)
{
    // Titles come from PlatformUi's own texts, marked for translation there.
    return QFileDialog::getExistingDirectory(
        owner, QCoreApplication::translate("PlatformUi", title.toUtf8()));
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
