// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;

// Everything the window takes from the desktop: modal boxes, file and
// folder dialogs, opening addresses, the screen. Commands talk only to this
// interface, so tests drive them with a scripted double and never block.
class PlatformUi
{
public:
    // A message box's buttons, and the warning icon of a failure's box.
    enum class Buttons { OkOnly, YesNo, OkWithWarning };
    // The button that closed a box; a box closed any other way answers Ok.
    enum class Answer { Ok, Yes, No };
    // The title of the main window, of its other windows and of every box given
    // no title of its own.
    static inline const QString ApplicationTitle = QStringLiteral("Vellumine");
    // The title of every folder chooser the program shows.
    static inline const QString FolderTitle
        = QStringLiteral(QT_TRANSLATE_NOOP("PlatformUi", "Please select folder:"));

    virtual ~PlatformUi() = default;

    // A modal message box; an empty title shows ApplicationTitle.
    virtual Answer messageBox(
        const QString& prompt, Buttons buttons = Buttons::OkOnly, const QString& title = QString())
        = 0;
    // The same box with a check box `check` under its text, unticked at first;
    // `ticked` tells whether it was ticked when the box closed.
    virtual Answer messageBoxWithCheck(
        const QString& prompt, Buttons buttons, const QString& title, const QString& check, bool& ticked)
    {
        Q_UNUSED(check);
        ticked = false;
        return messageBox(prompt, buttons, title);
    }
    // Returns the typed text; Cancel gives the empty text.
    virtual QString inputBox(const QString& prompt, const QString& title, const QString& proposed) = 0;
    // Multi-select open dialog; the full paths in the dialog's order, empty on Cancel.
    // A typed name is returned as a path whether or not such a file exists.
    virtual QStringList openFiles(QWidget* owner, const QString& title, const QString& filter) = 0;
    // Folder chooser; the chosen folder's path, or the empty text on Cancel.
    virtual QString chooseFolder(QWidget* owner, const QString& title) = 0;
    // Opens a web address or a folder in the desktop's own application.
    virtual bool openUrl(const QUrl& url) = 0;
    // The whole screen in device-independent pixels.
    virtual QSize screenSize() const = 0;
};
