// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/InputPreparer.h"
#include "engine/StreamedRemoval.h"

#include <QByteArray>
#include <QString>

#include <functional>

class GuardedCommand;
class MiddleList;
class Utf8Stream;
class ResultWriter;
class RunReport;
class StreamedResult;
struct FileBytes;
struct BatchResult;
struct PreparedFile;
struct RunState;

// One listed file's way through the run once it is read: checked for X and
// Y, its middles collected, rewritten, and its result written or handed to
// the host. Each step is numbered; a failed one ends the file there.
class FilePipeline
{
public:
    FilePipeline(RunState& state, RunReport& report, ResultWriter& writer)
        : m_state(state)
        , m_report(report)
        , m_writer(writer)
    {
    }

    void process(GuardedCommand& cmd, PreparedFile& file, const QString& path, const InputRoute& route);

private:
    // What the rewriting made of a file rewritten where it lies.
    template <class Buffer> struct Rewritten {
        Buffer result;
        QByteArray original; // the bytes as read, for a host that takes the result
        qsizetype stretches = 0;
    };
    // Steps 116 to 138 on a file's bytes or UTF-16 units (`buffer`, which the
    // rewriting takes); false when the file ends there.
    template <class Removal, class Buffer>
    bool rewriteWhereItLies(GuardedCommand& cmd, PreparedFile& file, const QString& path,
        const Removal& removal, Buffer& buffer, Rewritten<Buffer>& out, qsizetype collectedFrom);
    // `collectedFrom`: the file's middles are in the run's list already, from
    // there on (a file left unread and read whole after all).
    void processBytes(
        GuardedCommand& cmd, PreparedFile& file, const QString& path, qsizetype collectedFrom = -1);
    // A file left unread, processed as it is read in pieces.
    void processStreamed(GuardedCommand& cmd, PreparedFile& file, const QString& path);
    // Steps 138 to 162 for a file left unread whose middles are collected:
    // piece by piece, else by the literal passes, streamed either way.
    void rewriteStreamed(GuardedCommand& cmd, PreparedFile& file, const QString& path,
        const StreamedRemoval& removal, bool crlf, qsizetype collectedFrom);
    // The biggest file left unread that is read whole where its pieces
    // cannot stand alone; -1 when unknown.
    qint64 holdLimit() const;
    bool holdsWhole(const PreparedFile& file) const;
    // Bytes of middles beyond which a file left unread may be read whole
    // after all (StreamedRemoval::collect).
    std::size_t wholeOnceMiddles(const PreparedFile& file) const;
    // Steps 114 on for a file left unread that is read whole after all.
    void processHeld(
        GuardedCommand& cmd, PreparedFile& file, const QString& path, qsizetype collectedFrom = -1);
    // Step 158 on for a file left unread; what became of its rewriting.
    StreamedRemoval::Outcome writeStreamed(
        GuardedCommand& cmd, PreparedFile& file, const QString& path, StreamedResult& result);
    // Thrown by a reader that finds the file in hand given up.
    struct GivenUp {
    };
    // Reads the file in hand, giving up between reads when asked to; the
    // bytes read in order from the start go to `utf8` too, when given.
    StreamedRemoval::ReadAt readerStopping(const FileBytes& file, Utf8Stream* utf8 = nullptr);
    // A file whose encoding was pending, decided now: from `utf8` when that
    // took all of it, else in a pass of its own (step 114). The removal
    // follows, and the middles collected are relabelled with it; false, and
    // none collected, when the file failed or was given up meanwhile.
    bool decideFormat(GuardedCommand& cmd, PreparedFile& file, const Utf8Stream* utf8, MiddleList& collected);
    // The file's removal for its decided encoding.
    static void followFormat(PreparedFile& file, MiddleList* collected);
    void processUnits(
        GuardedCommand& cmd, PreparedFile& file, const QString& path, qsizetype collectedFrom = -1);
    void processText(GuardedCommand& cmd, PreparedFile& file, const QString& path);
    // Step 116: true (after the report) when the file lacks X or Y.
    bool reportedNotFound(GuardedCommand& cmd, const QString& path, const std::function<bool()>& lacks);
    void deliver(GuardedCommand& cmd, const BatchResult& result);

    RunState& m_state;
    RunReport& m_report;
    ResultWriter& m_writer;
    InputRoute m_route; // of the file in hand
};
