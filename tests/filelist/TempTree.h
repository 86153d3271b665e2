// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A folder tree built for one test in a temporary folder. Paths given to the
// helpers are relative to the tree's root and taken as raw bytes, so names can
// hold any byte a Linux name may hold.
class TempTree
{
public:
    TempTree();
    ~TempTree();

    QString root() const { return m_dir.path(); }
    QString path(const QByteArray& relative) const;

    void file(const QByteArray& relative, const QByteArray& content = "x");
    void folder(const QByteArray& relative);
    void link(const QByteArray& relative, const QByteArray& target);
    // Nests folders below `relative` past the longest path the system opens (a
    // walk reaches them but cannot read the deepest); `deepFile`, when given, is
    // created in the deepest one.
    void tooDeepBelow(const QByteArray& relative, const QByteArray& deepFile = QByteArray());

private:
    QByteArray absolute(const QByteArray& relative) const;

    QTemporaryDir m_dir;
};

// Order within one folder is the file system's own; tests compare such groups as sets.
QSet<QString> asSet(const QStringList& list);
