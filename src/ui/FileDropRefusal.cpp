// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FileDropRefusal.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>

// Parented to the box, so it is deleted along with it.
FileDropRefusal::FileDropRefusal(QLineEdit& box)
    : QObject(&box)
{
    box.installEventFilter(this);
}

bool FileDropRefusal::eventFilter(QObject* watched, QEvent* event)
{
    Q_UNUSED(watched);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // Only drags that carry addresses are refused; plain text goes on to the box's own
        // handling.
        if (!drop->mimeData() || !drop->mimeData()->hasUrls())
            return false;
        // Ignoring the drop and returning true keeps the box from inserting the addresses and
        // shows the no-drop pointer.
        drop->setDropAction(Qt::IgnoreAction);
        drop->ignore();
        return true;
    }
    default:
        return false;
    }
}
