// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QCryptographicHash>
#include <QString>

class MiddleList;
class QIODevice;

// Writes a run's middles in the format MiddleListFile reads, block by block
// as they are collected, so no file's text or middles need be kept. Each
// call throws CommandError when the device fails.
class MiddleListWriter
{
public:
    // Writes the header at once.
    MiddleListWriter(QIODevice& device, const QString& x, const QString& y);

    // Appends the middles of `middles` as one block (nothing when it is empty).
    void add(const MiddleList& middles);
    // The count and the checksum: a list without them is refused as cut short.
    void finish();
    quint64 count() const { return m_count; }

private:
    void put(QByteArrayView bytes);

    QIODevice& m_device;
    QCryptographicHash m_hash;
    quint64 m_count = 0;
};
