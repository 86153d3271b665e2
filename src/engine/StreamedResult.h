// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/StreamedRemoval.h"
#include "engine/TextCodec.h"

#include <functional>

struct FileBytes;

// The result of a file left unread (too big to hold), made as the file is
// read again in pieces and handed on a piece at a time: to a ResultFile's
// temporary file, or to its check whether the target holds it already.
class StreamedResult
{
public:
    // Makes the result from the file's start into a writer: piece by piece
    // (StreamedRemoval) or by literal passes (StreamedLiteralPasses).
    using Making = std::function<StreamedRemoval::Outcome(const StreamedRemoval::Writer&)>;

    StreamedResult(const FileBytes& file, Making make)
        : m_file(file)
        , m_make(std::move(make))
    {
    }

    // Rewrites the file from its start into `sink`; false when the sink
    // refused a piece or no result came (outcome() says why; then every
    // later call is false at once). Throws CommandError when the file cannot
    // be read, or changed since it was opened.
    bool produce(const TextCodec::Sink& sink);
    StreamedRemoval::Outcome outcome() const { return m_outcome; }

private:
    const FileBytes& m_file;
    Making m_make;
    StreamedRemoval::Outcome m_outcome = StreamedRemoval::Outcome::Written;
};

// Reads a file left unread from its start, a call at a time.
StreamedRemoval::Reader UnreadFileReader(const FileBytes& file);
