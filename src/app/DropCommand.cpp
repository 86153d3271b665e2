#include "DropCommand.h"

#include "FileListView.h"
#include "FolderScan.h"
#include "Form1.h"
#include "WindowWalkYield.h"

#include <QPointer>

DropCommand::DropCommand(Form1& form)
    : m_form(form)
{
}

void DropCommand::ListView1_OLEDragDrop(const QStringList& paths)
{
    const QPointer<Form1> form(&m_form);
    WindowWalkYield yield(m_form);
    const auto append = [&](const QStringList& entries) {
        if (form)
            form->ListView1->addItems(entries);
    };
    try {
        for (const QString& path : paths)
            FolderScan::droppedItem(
                path, [&] { yield(); }, append);
    } catch (const WalkStopped&) {
    }
}
