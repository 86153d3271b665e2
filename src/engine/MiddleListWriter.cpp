// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/MiddleListWriter.h"

#include "engine/GuardedCommand.h"
#include "engine/MiddleList.h"
#include "engine/MiddleListFile.h"
#include "engine/TextCodec.h"

#include <QIODevice>
#include <QtEndian>

#include <string>

namespace
{

// Writes T's bytes little-endian on any machine, as Cursor::number reads them.
template <class T> void appendNumber(QByteArray& out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian<T>(value, bytes);
    out.append(bytes, qsizetype(sizeof(T)));
}

void appendUnits(QByteArray& out, QStringView text)
{
    // Grows out by two bytes per unit and writes the units little-endian into the new tail.
    const qsizetype at = out.size();
    out.resize(at + text.size() * 2);
    qToLittleEndian<quint16>(text.utf16(), text.size(), out.data() + at);
}

// The block's lengths and middles as UTF-8, or false when some middle is
// not valid text there (a lone surrogate).
bool encodeUtf8(const MiddleList& middles, QByteArray& lengths, QByteArray& data)
{
    std::string encoded;
    for (const QStringView middle : middles) {
        // Returns at the first middle with no exact UTF-8 form, leaving lengths and data partly
        // filled; add clears them.
        if (!TextCodec::encodeLossless(middle, TextEncoding::Utf8, encoded))
            return false;
        appendNumber<quint64>(lengths, encoded.size());
        data.append(encoded.data(), qsizetype(encoded.size()));
    }
    return true;
}

} // namespace

// The checksum starts with the algorithm read checks, and the header goes through put, so it is
// hashed too.
MiddleListWriter::MiddleListWriter(QIODevice& device, const QString& x, const QString& y)
    : m_device(device)
    , m_hash(MiddleListFile::kChecksum)
{
    QByteArray header(MiddleListFile::kMagic.data(), MiddleListFile::kMagic.size());
    appendNumber<quint32>(header, MiddleListFile::kVersion);
    appendNumber<quint32>(header, quint32(MiddleListFile::kRules.size()));
    header.append(MiddleListFile::kRules);
    // Each of X and Y is written as its unit count and then its units, the form Cursor::units
    // reads.
    for (const QString& text : { x, y }) {
        appendNumber<quint64>(header, quint64(text.size()));
        appendUnits(header, text);
    }
    put(header);
}

void MiddleListWriter::add(const MiddleList& middles)
{
    if (middles.isEmpty())
        return;
    QByteArray block;
    appendNumber<quint64>(block, quint64(middles.size()));
    QByteArray lengths;
    QByteArray data;
    MiddleListFile::Form form = MiddleListFile::Utf8;
    // One middle without an exact UTF-8 form makes the whole block UTF-16LE.
    if (!encodeUtf8(middles, lengths, data)) {
        form = MiddleListFile::Utf16LE;
        lengths.clear();
        data.clear();
        for (const QStringView middle : middles) {
            appendNumber<quint64>(lengths, quint64(middle.size()));
            appendUnits(data, middle);
        }
    }
    // The form byte goes before the count, giving the order read expects: form, count, lengths,
    // middles.
    block.prepend(char(form));
    put(block);
    put(lengths);
    put(data);
    // The sum over all blocks, which finish writes and read compares with the middles it finds.
    m_count += quint64(middles.size());
}

void MiddleListWriter::finish()
{
    QByteArray end(1, char(MiddleListFile::End));
    appendNumber<quint64>(end, m_count);
    put(end);
    // Written directly rather than through put, so the checksum is not hashed itself.
    const QByteArray checksum = m_hash.result();
    if (m_device.write(checksum) != checksum.size())
        throw CommandError(m_device.errorString());
}

void MiddleListWriter::put(QByteArrayView bytes)
{
    // Hashed before writing, so the checksum covers exactly the bytes handed to the device; a
    // short write throws.
    m_hash.addData(bytes);
    if (m_device.write(bytes.data(), bytes.size()) != bytes.size())
        throw CommandError(m_device.errorString());
}
