// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/BatchRunHost.h"
#include "engine/GuardedCommand.h"

class ResultFile;
struct RunState;

// The run's one way up to its host for what the user sees: messages and
// failures, each after the waiting results are put in place, so that
// reports keep the order of the list; and the counts of the run's summary.
class RunReport : public FailureReporter
{
public:
    RunReport(BatchRunHost& host, RunState& state)
        : m_host(host)
        , m_state(state)
    {
    }

    void show(BatchMessage kind, const QString& text);
    // A failed step of the file in hand.
    void reportFailure(const StepFailure& failure) override;
    // Now: every waiting result is in place when it returns. Later: those
    // sent ahead before are; the waiting ones are sent ahead.
    enum class GroupCommit { Now, Later };
    void commitGroup(GroupCommit when = GroupCommit::Now);
    // A result took its place (or left its unchanged file as it was).
    void resultInPlace(const ResultFile& output);
    // True when the file in hand is to be given up on a stop request; the
    // run then ends after it.
    bool givenUp();

private:
    void countFailure(qsizetype item);

    BatchRunHost& m_host;
    RunState& m_state;
    qsizetype m_lastFailedItem = -1;
};
