// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/skin/SkinLoader.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace
{

// Only these kinds of control take the button face. Buttons, edits and lists keep their own
// palette background.
bool takesButtonFace(const QWidget* widget)
{
    return qobject_cast<const QGroupBox*>(widget) || qobject_cast<const QLabel*>(widget)
        || qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget);
}

void paintBackground(QWidget& widget, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
    // Without autofill, a child widget does not paint its palette's Window colour and shows its
    // parent's background instead.
    widget.setAutoFillBackground(true);
}

} // namespace

SkinLoader::SkinLoader(const QString& programFolder)
    : m_programFolder(programFolder)
{
}

QString SkinLoader::skinFile() const
{
    const QFileInfo info(m_programFolder + QStringLiteral("/x/o.cjs"));
    // A hidden file counts as absent, just like a folder or a missing file.
    return info.isFile() && !info.isHidden() ? info.filePath() : QString();
}

bool SkinLoader::ApplySkin(QWidget& form) const
{
    const QString path = skinFile();
    if (path.isEmpty())
        return false;
    QFile file(path);
    // Text mode turns CR LF line endings into LF before the sheet is parsed.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QString styleSheet = QString::fromUtf8(file.readAll());

    // The desktop's own button face, not the window's white layout colour.
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    paintBackground(form, buttonFace);
    // findChildren searches recursively, so controls nested inside frames are reached too.
    for (QWidget* child : form.findChildren<QWidget*>()) {
        if (takesButtonFace(child))
            paintBackground(*child, buttonFace);
        // A control's own sheet would outrank the skin's rules for it.
        if (!child->styleSheet().isEmpty())
            child->setStyleSheet(QString());
    }
    // The form's sheet is set last, after the children's sheets are cleared, and cascades to every
    // control below it.
    form.setStyleSheet(styleSheet);
    return true;
}
