// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/StreamedResult.h"

#include "engine/FileText.h"
#include "engine/GuardedCommand.h"
#include "engine/ResultFile.h"

#include <algorithm>

namespace
{

// Ends the rewriting when the sink refuses a piece.
struct Refused {
};

} // namespace

StreamedRemoval::Reader UnreadFileReader(const FileBytes& file)
{
    return StreamedRemoval::inOrder([&file](char* into, std::size_t capacity, std::size_t at) {
        return ReadUnreadAt(file, into, capacity, qint64(at));
    });
}

bool StreamedResult::produce(const TextCodec::Sink& sink)
{
    if (m_outcome != StreamedRemoval::Outcome::Written)
        return false;
    const auto write = [&](std::string_view piece) {
        // A megabyte at a time: the kernel copies a block still in the
        // processor's cache faster, and a comparison holds no more.
        constexpr std::size_t call = std::size_t(1) << 20;
        for (std::size_t done = 0; done < piece.size(); done += call) {
            const std::string_view part = piece.substr(done, call);
            if (!sink(QByteArrayView(part.data(), qsizetype(part.size()))))
                throw Refused();
        }
    };
    try {
        m_outcome = m_make(write);
    } catch (const Refused&) {
        return false;
    }
    // Read three times, the file must have stayed one text throughout.
    if (m_outcome == StreamedRemoval::Outcome::Written && !UnreadUnchanged(m_file))
        throw CommandError(ResultFile::changedText());
    return m_outcome == StreamedRemoval::Outcome::Written;
}
