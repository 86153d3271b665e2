// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/StreamedRemoval.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <string_view>

class Utf16Removal;

// The literal rewriting of a file too big to hold, for when StreamedRemoval
// cannot write it piece by piece: one left-to-right, non-overlapping
// replace-all pass per middle of the run (and the line-break pass), exactly as
// LiteralRewrite, each streamed from the text as it stands into a scratch file
// in the result's folder. Two scratch files take turns, so the disk holds at
// most twice the text beside the file. A pass whose pattern the text does not
// hold is not run: which patterns the text holds is found as each pass writes
// it (or, for the file as read, by a first read). Resident memory stays near
// three pieces plus the run's middles, whatever the file's size.
class StreamedLiteralPasses
{
public:
    using Reader = StreamedRemoval::Reader;
    using Writer = StreamedRemoval::Writer;
    // A reader of the original file from its start; asked for at most twice.
    using Opener = std::function<Reader()>;
    enum class Outcome { Written, Stopped };

    // The scratch files go to `folder`: the result's own, so they take its
    // file system's room and need no copy across disks.
    StreamedLiteralPasses(const EncodedRemoval& removal, QString folder, StreamTuning tuning = {});
    // A UTF-16 file of byte order `byteOrder`, as StreamedRemoval's.
    StreamedLiteralPasses(
        const Utf16Removal& removal, TextEncoding byteOrder, QString folder, StreamTuning tuning = {});

    // Runs the passes for `middles` on the original and hands the text the
    // last one leaves to `write`, piece by piece (the original itself when no
    // pass applies). `crlf` is what StreamedRemoval::collect found. On a stop
    // (asked between pieces and passes) nothing more is written and the caller
    // discards what it got; failures throw CommandError. Either way no scratch
    // file is left. `passes`, when given, gets how many passes ran.
    Outcome run(const Opener& original, const Writer& write, const MiddleList& middles, bool crlf,
        FileStop* stop, std::size_t* passes = nullptr) const;

private:
    const EncodedRemoval* m_removal = nullptr;
    const Utf16Removal* m_utf16 = nullptr;
    TextFormat m_format;
    QString m_folder;
    StreamTuning m_tuning;
};
