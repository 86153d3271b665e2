// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Utf8Stream.h"

#include "platform/Utf8Validator.h"

#include <cstring>

namespace
{

bool isContinuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Where the last character of the `size` bytes starts: their last byte that
// is no continuation byte, among the last four; -1 when there is none (four
// continuation bytes in a row are never valid).
qsizetype lastCharacterStart(const char* bytes, qsizetype size)
{
    for (qsizetype at = size - 1; at >= 0 && at >= size - 4; --at) {
        if (!isContinuation(bytes[at]))
            return at;
    }
    return -1;
}

} // namespace

void Utf8Stream::take(const char* bytes, qsizetype size)
{
    m_taken += size;
    if (!m_valid || size == 0)
        return;
    // Continuation bytes first belong to the character carried over (as
    // many as the carry holds: more make it invalid anyway).
    qsizetype lead = 0;
    while (lead < size && isContinuation(bytes[lead]) && m_carried + lead < qsizetype(sizeof m_carry))
        ++lead;
    std::memcpy(m_carry + m_carried, bytes, std::size_t(lead));
    m_carried += lead;
    if (lead == size)
        return;
    if (m_carried > 0 && !Utf8Validator::isValidVectorised(m_carry, m_carried)) {
        m_valid = false;
        return;
    }
    const char* const rest = bytes + lead;
    const qsizetype cut = lastCharacterStart(rest, size - lead);
    m_valid = cut >= 0 && Utf8Validator::isValidVectorised(rest, cut);
    m_carried = size - lead - cut;
    if (m_valid)
        std::memcpy(m_carry, rest + cut, std::size_t(m_carried));
}

bool Utf8Stream::validToEnd() const
{
    return m_valid && (m_carried == 0 || Utf8Validator::isValidVectorised(m_carry, m_carried));
}
