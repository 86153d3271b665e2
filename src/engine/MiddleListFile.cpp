// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/MiddleListFile.h"

#include "engine/GuardedCommand.h"
#include "engine/MiddleList.h"
#include "platform/FileNameCodec.h"
#include "platform/Utf8Validator.h"

#include <QCoreApplication>
#include <QFile>
#include <QtEndian>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace
{

// Translates under the "MiddleListFile" context, the same context the QT_TRANSLATE_NOOP reasons
// below are marked with, so those marked strings are found at run time.
QString tr(const char* text)
{
    return QCoreApplication::translate("MiddleListFile", text);
}

// Throws a CommandError with the translated reason and never returns, so a failed check needs no
// code after it.
[[noreturn]] void refuse(const char* why)
{
    throw CommandError(tr(why));
}

// One reason shared by every check on lengths, counts, encoding and checksum: the message does not
// say which of them failed.
[[noreturn]] void refuseDamaged()
{
    refuse(QT_TRANSLATE_NOOP("MiddleListFile", "the list of middles is cut short or damaged"));
}

// Reads the numbers and pieces of a list in order; anything reaching past
// its end is damage.
class Cursor
{
public:
    // Holds a view, not a copy: the bytes must outlive the cursor, and every piece it returns
    // points into them.
    explicit Cursor(QByteArrayView bytes)
        : m_bytes(bytes)
    {
    }
    template <class T> T number()
    {
        // need runs before the read, so a number cut off at the end throws rather than reading
        // past the view.
        need(sizeof(T));
        const T value = qFromLittleEndian<T>(m_bytes.data() + m_at);
        m_at += qsizetype(sizeof(T));
        return value;
    }
    QByteArrayView take(quint64 size)
    {
        // The size is checked as 64 bits before it is narrowed to qsizetype, so a huge length from
        // a damaged list throws instead of wrapping.
        need(size);
        const QByteArrayView piece = m_bytes.sliced(m_at, qsizetype(size));
        m_at += qsizetype(size);
        return piece;
    }
    QString units()
    {
        const quint64 count = number<quint64>();
        // Each unit takes two bytes, so a count above half the list cannot be whole; this keeps
        // count * 2 from overflowing and a damaged count from allocating a huge string. In a
        // 100-byte list, a count of 51 throws here.
        if (count > quint64(m_bytes.size()) / 2)
            refuseDamaged();
        QString text(qsizetype(count), Qt::Uninitialized);
        qFromLittleEndian<quint16>(take(count * 2).data(), qsizetype(count), text.data());
        return text;
    }
    // True only when every byte has been used; read relies on it to refuse bytes after the count.
    bool atEnd() const { return m_at == m_bytes.size(); }

private:
    void need(quint64 size) const
    {
        // m_at never passes the size, so the difference is not negative; comparing sizes, not m_at
        // + size, cannot overflow.
        if (size > quint64(m_bytes.size() - m_at))
            refuseDamaged();
    }

    QByteArrayView m_bytes;
    qsizetype m_at = 0;
};

// One block's middles, pointing into the list read (UTF-8), or into units
// put in the machine's order (UTF-16).
struct Block {
    // Selects which vectors are filled: bytes for Utf8, units and unitViews for Utf16LE.
    MiddleListFile::Form form = MiddleListFile::Utf8;
    std::vector<std::string_view> bytes;
    std::vector<char16_t> units; // not a string: moving one keeps its units where they are
    std::vector<std::u16string_view> unitViews;
};

void readBlock(Cursor& in, MiddleListFile::Form form, Block& block)
{
    const quint64 count = in.number<quint64>();
    // Each middle has a length of 8 bytes: a bigger count cannot be whole.
    std::vector<quint64> lengths;
    // The reserve is capped at 2^20 entries, so a damaged count cannot allocate far ahead of the
    // bytes; the reads in the loop throw once the lengths run out.
    lengths.reserve(std::size_t(std::min<quint64>(count, 1u << 20)));
    quint64 total = 0;
    for (quint64 i = 0; i < count; ++i) {
        lengths.push_back(in.number<quint64>());
        total += lengths.back();
        // Unsigned addition wraps; a total below the length just added means it did. Lengths 2^64
        // - 1 and 2 sum to 1, which is below 2.
        if (total < lengths.back())
            refuseDamaged();
    }
    block.form = form;
    if (form == MiddleListFile::Utf8) {
        // The middles lie back to back, so one take and one validation cover them all; each view
        // then starts at the sum of the lengths before it.
        const QByteArrayView data = in.take(total);
        if (!Utf8Validator::isValid(data.data(), data.size()))
            refuseDamaged();
        std::size_t at = 0;
        for (const quint64 length : lengths) {
            block.bytes.emplace_back(data.data() + at, std::size_t(length));
            at += std::size_t(length);
        }
        return;
    }
    // Keeps total * 2 and the later narrowing to qsizetype and size_t from overflowing.
    if (total > quint64(PTRDIFF_MAX) / 2)
        refuseDamaged();
    const QByteArrayView data = in.take(total * 2);
    // The units are copied into the block and put in the machine's order, since the list holds
    // them little-endian.
    block.units.resize(std::size_t(total));
    qFromLittleEndian<quint16>(data.data(), qsizetype(total), block.units.data());
    std::size_t at = 0;
    for (const quint64 length : lengths) {
        // The views point into block.units, which is not resized after this, so they stay valid
        // when the blocks vector moves its blocks.
        block.unitViews.emplace_back(block.units.data() + at, std::size_t(length));
        at += std::size_t(length);
    }
}

// The header up to X and Y: what says whether this list belongs to the run.
void checkHeader(Cursor& in, const QString& x, const QString& y)
{
    const quint32 rulesSize = in.number<quint32>();
    // The rules text must match kRules byte for byte; a different length already makes the views
    // differ.
    if (in.take(rulesSize) != MiddleListFile::kRules)
        refuse(QT_TRANSLATE_NOOP("MiddleListFile",
            "the middles were collected under other rules (by another version of vellumine-cli)"));
    const QString listX = in.units();
    const QString listY = in.units();
    // X and Y are compared unit for unit, as they were written.
    if (listX != x || listY != y)
        refuse(QT_TRANSLATE_NOOP("MiddleListFile",
            "the middles were collected with another start or end string (-x, -y) than this run's"));
}

} // namespace

void MiddleListFile::read(QByteArrayView content, const QString& x, const QString& y, MiddleList& into)
{
    if (!content.startsWith(kMagic))
        refuse(QT_TRANSLATE_NOOP("MiddleListFile", "not a list of middles (as --collect-middles writes)"));
    const qsizetype versionAt = kMagic.size();
    if (content.size() < versionAt + 4)
        refuseDamaged();
    const quint32 version = qFromLittleEndian<quint32>(content.data() + versionAt);
    // Another version is refused by its number before the checksum is checked, so the message
    // names the format instead of calling the list damaged.
    if (version != kVersion)
        throw CommandError(tr("the list of middles is of format %1; this vellumine-cli reads format %2")
                               .arg(version)
                               .arg(kVersion));
    if (content.size() < versionAt + 4 + kChecksumSize)
        refuseDamaged();
    // The checksum covers everything before it, magic and version included, while the cursor below
    // starts after them.
    const QByteArrayView body = content.first(content.size() - kChecksumSize);
    if (QCryptographicHash::hash(body, kChecksum) != content.last(kChecksumSize))
        refuseDamaged();
    Cursor in(body.sliced(versionAt + 4));
    checkHeader(in, x, y);
    // Every block is read before any middle is appended: a damaged list adds none.
    std::vector<Block> blocks;
    quint64 count = 0;
    for (;;) {
        const auto form = in.number<quint8>();
        if (form == End)
            break;
        if (form != Utf8 && form != Utf16LE)
            refuseDamaged();
        // The block is added before it is read; if readBlock throws, the partly filled block goes
        // with the vector.
        readBlock(in, Form(form), blocks.emplace_back());
        count += blocks.back().form == Utf8 ? blocks.back().bytes.size() : blocks.back().unitViews.size();
    }
    // The stored count must equal the middles read, and nothing may follow it before the checksum.
    if (in.number<quint64>() != count || !in.atEnd())
        refuseDamaged();
    // Blocks are appended in file order, so the middles keep the order they were collected in.
    for (const Block& block : blocks) {
        if (block.form == Utf8)
            into.appendEncoded(block.bytes, TextEncoding::Utf8);
        else
            into.appendUnits(block.unitViews);
    }
}

void MiddleListFile::readFile(const QString& path, const QString& x, const QString& y, MiddleList& into)
{
    const int fd = ::open(FileNameCodec::encode(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        ThrowPlatformError(errno);
    QFile file;
    // Once open succeeds, QFile owns the descriptor and closes it; only on failure is it closed
    // here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw CommandError(file.errorString());
    }
    // Mapped rather than read: a list of millions of middles is read once.
    const qint64 size = file.size();
    // A size of 0 skips mapping; that and a failed map both fall through to reading, and an empty
    // list is then refused by read.
    if (const uchar* mapped = size > 0 ? file.map(0, size) : nullptr) {
        read(QByteArrayView(mapped, size), x, y, into);
        return;
    }
    const QByteArray content = file.readAll();
    // readAll alone does not tell a read error from a short file, so the device's error is
    // checked.
    if (file.error() != QFileDevice::NoError)
        throw CommandError(file.errorString());
    read(content, x, y, into);
}
