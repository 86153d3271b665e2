// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/BatchRunConfig.h"
#include "engine/EncodedRemoval.h"
#include "engine/Utf16Removal.h"

#include <chrono>
#include <functional>
#include <optional>

class BatchRunHost;
struct PreparedFile;

// Where one listed input comes from and where its result goes, as the front
// end said once for the whole run.
struct InputRoute {
    bool hostReads = false; // the host's own stream (standard input)
    bool hostTakes = false; // the result goes to the host, not to a file
};

// Reads a listed input and does everything with it that needs no middle of
// the run: decoding, or for a file rewritten on its bytes, the search for X
// and Y. Fixed once the run starts, so the thread that reads ahead uses it
// beside the run's own.
class InputPreparer
{
public:
    InputPreparer(BatchRunHost& host, const BatchRunConfig& config, const RemovalOptions& options);

    InputRoute routeOf(const QString& path) const;
    // Reads the file (locked, waiting up to `wait` for another run, when
    // its result takes its place), then decodes it or finds X and Y in its
    // bytes; a failure is kept in the file with its step. The host's stream
    // is read only on the run's own thread. Deciding a big file's encoding
    // asks `givenUp` (when given) as it goes, and leaves the file `givenUp`.
    // Where X, Y and R are the same bytes in UTF-8 and Windows-1252, it is
    // left to the pipeline, which reads the file anyway.
    void prepare(const QString& path, PreparedFile& file, std::chrono::milliseconds wait,
        const std::function<bool()>& givenUp = {}) const;

private:
    void read(const QString& path, const InputRoute& route, PreparedFile& file,
        std::chrono::milliseconds wait, const std::function<bool()>& givenUp) const;
    void makeReady(const InputRoute& route, PreparedFile& file, int& step) const;
    // True when the file's result would take its place: only such a file is
    // locked (a writer waits for another writer; a reader waits for nobody).
    bool replacesInput(const QString& path, const InputRoute& route) const;
    // The removal on the bytes of a file in this encoding, when the fast engine
    // runs and the encoding holds X, Y and R exactly.
    const EncodedRemoval* encodedRemovalFor(const TextFormat& format) const;

    BatchRunHost& m_host;
    const BatchRunConfig& m_config;
    QString m_resultsFolder;
    std::optional<EncodedRemoval> m_utf8Removal;
    std::optional<EncodedRemoval> m_windows1252Removal;
    // Both removals have the same bytes: a big file's encoding may wait.
    bool m_encodingMayWait = false;
    Utf16Removal m_utf16Removal;
};
