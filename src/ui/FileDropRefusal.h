// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QLineEdit;

// Keeps dropped file addresses out of a text box: a file dragged over it shows
// the no-drop pointer and leaves its text as it was. Dropped plain text is
// still taken.
class FileDropRefusal : public QObject
{
public:
    explicit FileDropRefusal(QLineEdit& box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
