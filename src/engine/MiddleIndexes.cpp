// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/MiddleIndexes.h"

#include "engine/MiddleList.h"

fastrewrite::MiddleIndex<char16_t>& MiddleIndexes::utf16(const MiddleList& list)
{
    // Only entries past those the index already holds are appended, so repeated calls catch the
    // index up without adding any middle twice; the QStringView's UTF-16 units are viewed in place
    // as char16_t.
    for (auto i = qsizetype(m_utf16.size()); i < list.size(); ++i) {
        const QStringView middle = list.at(i);
        const std::u16string_view view(
            reinterpret_cast<const char16_t*>(middle.utf16()), std::size_t(middle.size()));
        m_utf16.append(&view);
    }
    return m_utf16;
}

fastrewrite::MiddleIndex<char>& MiddleIndexes::bytes(const MiddleList& list, TextEncoding encoding)
{
    auto& index = encoding == TextEncoding::Windows1252 ? m_windows1252 : m_utf8;
    std::string encoded;
    for (auto i = qsizetype(index.size()); i < list.size(); ++i) {
        // A middle that cannot be encoded exactly is appended as absent, which keeps each index
        // position equal to its list position.
        if (TextCodec::encodeLossless(list.at(i), encoding, encoded)) {
            const std::string_view view(encoded);
            index.append(&view);
        } else {
            index.append(nullptr);
        }
    }
    return index;
}
