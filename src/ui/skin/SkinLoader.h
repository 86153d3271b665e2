// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// The optional skin beside the program: the style sheet "x/o.cjs".
class SkinLoader
{
public:
    explicit SkinLoader(const QString& programFolder);

    // The skin file when a regular, visible "x/o.cjs" stands in the program
    // folder; the empty text otherwise.
    QString skinFile() const;

    // With the skin file: gives the window and its frames, labels, check boxes
    // and option buttons the desktop's button-face colour and applies the file
    // as the window's style sheet, in place of the controls' own sheets.
    // Without it (or when it cannot be read) nothing changes. Returns whether
    // the skin was applied.
    bool ApplySkin(QWidget& form) const;

private:
    QString m_programFolder;
};
