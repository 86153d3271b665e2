// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/GuardedCommand.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace
{

// Keeps every reported failure in the order it arrived, for the tests to inspect.
class RecordingReporter : public FailureReporter
{
public:
    void reportFailure(const StepFailure& failure) override { failures.push_back(failure); }
    std::vector<StepFailure> failures;
};

// Throws the CommandError a failing step raises, with the given platform-style description.
[[noreturn]] void failWith(const char* description)
{
    throw CommandError(QString::fromLatin1(description));
}

// A small command in the numbered style of the push-button handlers: it records
// which steps ran so the resume-next rules can be checked step by step.
struct SampleCommand {
    RecordingReporter reporter;
    // Declared after reporter, so the reporter already exists when the command is built around it.
    GuardedCommand cmd { reporter };
    QStringList trace;
};

} // namespace

TEST(GuardedCommand, failedPlainStep_reportsItsNumberAndResumesWithNext)
{
    SampleCommand c;
    c.cmd.run(100, [&] { c.trace << "100"; });
    // The failure is reported with step 102 and its description, and control goes on to the next
    // step.
    c.cmd.run(102, [&] { failWith("Permission denied"); });
    c.cmd.run(104, [&] { c.trace << "104"; });

    ASSERT_EQ(c.reporter.failures.size(), 1u);
    EXPECT_EQ(c.reporter.failures[0].step, 102);
    EXPECT_EQ(c.reporter.failures[0].description, "Permission denied");
    EXPECT_EQ(c.trace, QStringList({ "100", "104" }));
}

TEST(GuardedCommand, failedStep_leavesTheValueItWasToProduceUnchanged)
{
    SampleCommand c;
    QString folder = "old";
    QString fresh;
    // The step throws before the assignment happens, so folder keeps "old".
    c.cmd.run(100, [&] { folder = []() -> QString { failWith("Invalid argument"); }(); });
    c.cmd.run(102, [&] { fresh = []() -> QString { failWith("Invalid argument"); }(); });
    EXPECT_EQ(folder, "old");
    EXPECT_TRUE(fresh.isEmpty());
}

TEST(GuardedCommand, failedOneLineConditional_skipsItsAction)
{
    SampleCommand c;
    // A condition that fails counts as false here, so the one-line action is skipped.
    if (c.cmd.check(102, [&]() -> bool { failWith("Type mismatch"); }))
        c.trace << "action";
    c.cmd.run(104, [&] { c.trace << "104"; });
    EXPECT_EQ(c.trace, QStringList({ "104" }));
    ASSERT_EQ(c.reporter.failures.size(), 1u);
    EXPECT_EQ(c.reporter.failures[0].step, 102);
}

TEST(GuardedCommand, failedBlockTest_entersTheThenBranch)
{
    SampleCommand c;
    // Unlike check, a failed block test counts as true, so the then branch runs and the else
    // branch does not.
    if (c.cmd.branch(104, [&]() -> bool { failWith("Invalid argument"); })) {
        c.cmd.run(106, [&] { c.trace << "then"; });
    } else {
        c.cmd.run(108, [&] { c.trace << "else"; });
    }
    EXPECT_EQ(c.trace, QStringList({ "then" }));
}

TEST(GuardedCommand, conditionsThatDoNotFail_decideAsWritten)
{
    SampleCommand c;
    EXPECT_FALSE(c.cmd.branch(100, [] { return false; }));
    EXPECT_TRUE(c.cmd.branch(102, [] { return true; }));
    EXPECT_FALSE(c.cmd.check(104, [] { return false; }));
    EXPECT_TRUE(c.cmd.check(106, [] { return true; }));
    EXPECT_TRUE(c.reporter.failures.empty());
}

TEST(GuardedCommand, failureAsLastStepOfBranch_goesOnAfterTheConditional)
{
    SampleCommand c;
    if (c.cmd.branch(100, [] { return true; })) {
        c.cmd.run(102, [&] { c.trace << "102"; });
        // The failing last step of the then branch does not lead into the else branch; control
        // resumes after the conditional.
        c.cmd.run(104, [&] { failWith("Bad file number"); });
    } else {
        c.cmd.run(106, [&] { c.trace << "106"; });
    }
    c.cmd.run(108, [&] { c.trace << "108"; });
    EXPECT_EQ(c.trace, QStringList({ "102", "108" }));
}

TEST(GuardedCommand, failureInsideLoop_runsRestOfBodyAndKeepsLooping)
{
    SampleCommand c;
    for (int i = 1; i <= 3; ++i) {
        // The failure in iteration 2 ends only that step; step 112 still runs, and the loop goes
        // on to iteration 3.
        c.cmd.run(110, [&] {
            if (i == 2)
                failWith("File not found");
            c.trace << QString("read%1").arg(i);
        });
        c.cmd.run(112, [&] { c.trace << QString("write%1").arg(i); });
    }
    EXPECT_EQ(c.trace, QStringList({ "read1", "write1", "write2", "read3", "write3" }));
    ASSERT_EQ(c.reporter.failures.size(), 1u);
    EXPECT_EQ(c.reporter.failures[0].step, 110);
}

TEST(GuardedCommand, everyFailureIsReportedInTurn_includingOutOfMemory)
{
    SampleCommand c;
    c.cmd.run(158, [&] { failWith("No such file or directory"); });
    // A bad_alloc is reported like any other failure, with its step number and the "Out of memory"
    // description.
    c.cmd.run(160, [&] { throw std::bad_alloc(); });
    ASSERT_EQ(c.reporter.failures.size(), 2u);
    EXPECT_EQ(c.reporter.failures[0].step, 158);
    EXPECT_EQ(c.reporter.failures[1].step, 160);
    EXPECT_EQ(c.reporter.failures[1].description, "Out of memory");
}
