// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/PlatformUi.h"

#include <QMessageBox>

// PlatformUi on the real desktop: Qt's own dialogs, the desktop's
// URL handler and the primary screen.
class QtPlatformUi : public PlatformUi
{
public:
    Answer messageBox(
        const QString& prompt, Buttons buttons = Buttons::OkOnly, const QString& title = QString()) override;
    Answer messageBoxWithCheck(const QString& prompt, Buttons buttons, const QString& title,
        const QString& check, bool& ticked) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& proposed) override;
    QStringList openFiles(QWidget* owner, const QString& title, const QString& filter) override;
    QString chooseFolder(QWidget* owner, const QString& title) override;
    bool openUrl(const QUrl& url) override;
    QSize screenSize() const override;

    // A message text as the box shows it: CR LF and a lone CR both break the line.
    static QString displayText(const QString& text);
    // The title a box shows: its own, or the application title when it has none.
    static QString displayTitle(const QString& title);
    // The Qt buttons and icon of a box, and the answer for a pressed button.
    static QMessageBox::StandardButtons standardButtons(Buttons buttons);
    static QMessageBox::Icon icon(Buttons buttons);
    static Answer answerOf(QMessageBox::StandardButton pressed);
    // Appends a shown box or an opened address to the file named by
    // VELLUMINE_UI_LOG, when set.
    static void logShown(const QString& title, const QString& text);
};
