// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/MiddleList.h"

#include "engine/MiddleIndexes.h"

namespace
{

// A text this long is on the heap, so moving its string keeps its units where
// they are; a shorter one may sit inside its string object and move with it,
// so its middles are copied as usual.
constexpr std::size_t kLendFromUnits = 16;

} // namespace

MiddleList::MiddleList() = default;
MiddleList::~MiddleList() = default;

MiddleList::MiddleList(const MiddleList& other)
{
    // Pending middles live only in the other list's indexes, which this copy does not take;
    // decoding them first gives the copy every middle as units and ends.
    other.decodePending();
    m_size = other.m_size;
    m_units = other.m_units;
    m_ends = other.m_ends;
}

MiddleList& MiddleList::operator=(const MiddleList& other)
{
    if (this != &other) {
        // Copied first and then moved in, so a copy that throws leaves this list unchanged.
        MiddleList copy(other);
        *this = std::move(copy);
    }
    return *this;
}

MiddleList::MiddleList(MiddleList&& other) noexcept = default;
MiddleList& MiddleList::operator=(MiddleList&& other) noexcept = default;

void MiddleList::append(QStringView middle)
{
    // Pending middles are decoded first so that m_units and m_ends stay in list order when this
    // one is added after them.
    decodePending();
    m_units.append(middle);
    m_ends.push_back(m_units.size());
    ++m_size;
}

void MiddleList::appendEncoded(const std::vector<std::string_view>& middles, TextEncoding encoding,
    std::string_view lender, const std::vector<std::uint64_t>& hashes, std::string_view y)
{
    if (middles.empty())
        return;
    // Pending middles all come from one encoding's index.
    if (encoding != m_pendingEncoding) {
        // decodePending reads every pending entry from a single index, so middles pending in
        // another encoding are decoded before this encoding takes over.
        decodePending();
        m_pendingEncoding = encoding;
    }
    // bytesIndex first catches the index up with every middle the list already holds, so the new
    // ones land at their own list positions.
    auto& index = bytesIndex(encoding);
    // Only texts of at least kLendFromUnits units lend; middles of shorter ones are copied into
    // the index's arena.
    if (lender.size() >= kLendFromUnits)
        index.lend(lender);
    index.appendAll(middles, hashes, y);
    m_size += qsizetype(middles.size());
}

void MiddleList::appendUnits(const std::vector<std::u16string_view>& middles, std::u16string_view lender)
{
    if (middles.empty())
        return;
    if (!TextCodec::isUtf16(TextFormat { m_pendingEncoding })) {
        decodePending();
        m_pendingEncoding = TextEncoding::Utf16LE;
    }
    // Caught up with the list first: it appends only.
    auto& index = utf16Index();
    if (lender.size() >= kLendFromUnits)
        index.lend(lender);
    index.appendAll(middles);
    m_size += qsizetype(middles.size());
}

void MiddleList::relabel(TextEncoding from, TextEncoding to)
{
    if (from == to || m_size == 0)
        return;
    MiddleIndexes& all = indexes();
    // As found: only `from`'s index holds them, and none is decoded yet.
    if (m_ends.empty() && m_pendingEncoding == from && all.bytes(to).size() == 0 && all.utf16().size() == 0) {
        all.swapBytes();
        m_pendingEncoding = to;
        return;
    }
    const auto& index = all.bytes(from);
    // Otherwise each middle's bytes are copied out in list order before clear drops the indexes
    // that own them, then appended again under `to`.
    std::vector<std::string> texts;
    texts.reserve(index.size());
    for (std::size_t i = 0; i < index.size(); ++i)
        texts.emplace_back(index.text(index.contentAt(i)));
    clear();
    appendEncoded(std::vector<std::string_view>(texts.begin(), texts.end()), to);
}

QStringView MiddleList::at(qsizetype i) const
{
    // Asking for an entry that is not yet decoded decodes every pending one at once.
    if (std::size_t(i) >= m_ends.size())
        decodePending();
    // m_ends holds each middle's end offset in m_units, so entry i starts at the previous end;
    // with ends 3 and 5, middle 1 is the 2 units from 3 to 5.
    const qsizetype start = i == 0 ? 0 : m_ends[std::size_t(i) - 1];
    return QStringView(m_units).mid(start, m_ends[std::size_t(i)] - start);
}

void MiddleList::decodePending() const
{
    // Nothing is pending when every list entry already has its end recorded.
    if (qsizetype(m_ends.size()) == m_size)
        return;
    if (TextCodec::isUtf16(TextFormat { m_pendingEncoding })) {
        const auto& units = m_indexes->utf16();
        for (auto i = m_ends.size(); i < std::size_t(m_size); ++i) {
            // Each entry goes through contentAt, so a repeated middle is decoded again at each of
            // its list positions.
            const std::u16string_view middle = units.text(units.contentAt(i));
            m_units.append(QStringView(middle.data(), qsizetype(middle.size())));
            m_ends.push_back(m_units.size());
        }
        return;
    }
    const auto& index = m_indexes->bytes(m_pendingEncoding);
    for (auto i = m_ends.size(); i < std::size_t(m_size); ++i) {
        const std::string_view bytes = index.text(index.contentAt(i));
        m_units.append(TextCodec::decodeAs(
            QByteArrayView(bytes.data(), qsizetype(bytes.size())), TextFormat { m_pendingEncoding }));
        m_ends.push_back(m_units.size());
    }
}

void MiddleList::clear()
{
    m_size = 0;
    m_units.clear();
    m_ends.clear();
    // Dropping the indexes also ends any lending, so a lent text no longer needs to stay as it is.
    m_indexes.reset();
}

MiddleIndexes& MiddleList::indexes() const
{
    // Indexes are made on first need, so a list built only by append and copies has none.
    if (!m_indexes)
        m_indexes = std::make_unique<MiddleIndexes>();
    return *m_indexes;
}

fastrewrite::MiddleIndex<char16_t>& MiddleList::utf16Index() const
{
    auto& index = indexes().utf16();
    // Entries are taken through at(), which decodes any pending middles first.
    for (auto i = qsizetype(index.size()); i < size(); ++i) {
        const QStringView middle = at(i);
        const std::u16string_view view(
            reinterpret_cast<const char16_t*>(middle.utf16()), std::size_t(middle.size()));
        index.append(&view);
    }
    return index;
}

fastrewrite::MiddleIndex<char>& MiddleList::bytesIndex(TextEncoding encoding) const
{
    auto& index = indexes().bytes(encoding);
    std::string encoded;
    for (auto i = qsizetype(index.size()); i < size(); ++i) {
        // A middle that cannot be encoded exactly becomes an absent entry, keeping index and list
        // positions aligned.
        if (TextCodec::encodeLossless(at(i), encoding, encoded)) {
            const std::string_view view(encoded);
            index.append(&view);
        } else {
            index.append(nullptr);
        }
    }
    return index;
}
