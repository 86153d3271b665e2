// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ErrorReport.h"
#include "ui/ScriptedPlatformUi.h"

#include <gtest/gtest.h>

TEST(ErrorReport, prompt_namesFailureHandlerAndStep_thenAsksForAScreenshot)
{
    // Layout: description, CR LF, "in" with the qualified handler name and " at line " plus the
    // step, two lone CRs, then the screenshot request.
    EXPECT_EQ(ErrorReport::prompt("PushButton4_Click", StepFailure { 104, "Path not found" }),
        "Path not found\r\nin Krandel11/7/2013.Form1.PushButton4_Click at line 104\r\rPlease email "
        "screenshot of this message to support@quillmark.example");
    // An empty description leaves the prompt starting with CR LF. The third argument does not
    // appear anywhere in the result.
    EXPECT_EQ(ErrorReport::prompt("PushButton1_Click", StepFailure { 100, "" }, "/ignored"),
        "\r\nin Krandel11/7/2013.Form1.PushButton1_Click at line 100\r\rPlease email screenshot of this "
        "message to support@quillmark.example");
}

TEST(ErrorReport, batchRunReport_endsWithTheOutputFileItWasWorkingOn)
{
    ScriptedPlatformUi ui;
    ErrorReport report(ui, "PushButton8_Click");
    // Reports from an ErrorReport always end with an "outfile: " label. Before a source is set,
    // nothing follows it.
    report.reportFailure({ 116, "Permission denied" });
    QString outfile = "/results/a b.txt";
    // The lambda captures outfile by reference, so its value is read when the failure is reported.
    report.setOutfileSource([&] { return outfile; });
    report.reportFailure({ 118, "Permission denied" });

    ASSERT_EQ(ui.messageBoxes.size(), 2u);
    const QString head = "Permission denied\r\nin Krandel11/7/2013.Form1.PushButton8_Click at line ";
    const QString request
        = "\r\rPlease email screenshot of this message to support@quillmark.example outfile: ";
    EXPECT_EQ(ui.messageBoxes[0].prompt, head + "116" + request);
    EXPECT_EQ(ui.messageBoxes[1].prompt, head + "118" + request + "/results/a b.txt");
    for (const auto& box : ui.messageBoxes) {
        EXPECT_EQ(box.buttons, PlatformUi::Buttons::OkWithWarning);
        EXPECT_EQ(box.title, "Application Error");
    }
}

namespace
{

[[noreturn]] void fail(const char* description)
{
    // The thrown CommandError is what GuardedCommand catches and reports with the step number it
    // was given.
    throw CommandError(QString::fromLatin1(description));
}

// A small command in the numbered style of the push-button handlers, with a
// failure planted at the steps listed in failing.
struct SampleCommand {
    ScriptedPlatformUi ui;
    QStringList trace;
    QString folder = "old";
    QString fresh;

    // branchHolds is what the test at step 104 returns when it does not fail.
    void run(const QList<int>& failing, bool branchHolds = false)
    {
        ErrorReport report(ui, "PushButton4_Click");
        GuardedCommand cmd(report);
        // A failing step throws before its number is appended, so the trace lists only steps that
        // completed.
        auto step = [&](int n) {
            if (failing.contains(n))
                fail("Invalid procedure call or argument");
            trace << QString::number(n);
        };
        // The assignment comes after the step, so a failure at 100 leaves folder as "old".
        cmd.run(100, [&] {
            step(100);
            folder = "new";
        });
        cmd.run(102, [&] {
            step(102);
            fresh = "made";
        });
        // Per the rules below, branch answers true when its test throws, so the then-branch runs.
        if (cmd.branch(104, [&] {
                step(104);
                return branchHolds;
            })) {
            cmd.run(106, [&] { step(106); });
            cmd.run(108, [&] { step(108); }); // last of the branch
        }
        // Three passes. Only the second pass calls step(110) and can fail; the others append "110"
        // directly.
        for (int i = 0; i < 3; ++i) {
            cmd.run(110, [&] {
                if (i == 1)
                    step(110);
                else
                    trace << "110";
            });
            cmd.run(112, [&] { trace << "112"; });
        }
        // check answers false when its test throws, so the action is skipped.
        if (cmd.check(114, [&] {
                step(114);
                return true;
            }))
            trace << "action";
        cmd.run(116, [&] { step(116); });
    }

    QList<int> reportedSteps() const
    {
        QList<int> steps;
        for (const auto& box : ui.messageBoxes)
            steps << box.prompt.section("at line ", 1).section('\r', 0, 0).toInt();
        return steps;
    }
};

} // namespace

TEST(ErrorReport, guardedCommand_withoutFailures_runsAsWrittenAndShowsNothing)
{
    SampleCommand c;
    c.run({}, true);
    // With no failures and the branch holding, each step appears once, and 110 and 112 appear once
    // per pass.
    EXPECT_EQ(c.trace.join(' '), "100 102 104 106 108 110 112 110 112 110 112 114 action 116");
    EXPECT_TRUE(c.ui.messageBoxes.empty());
}

TEST(ErrorReport, guardedCommand_failures_resumeNextByEveryRule)
{
    SampleCommand c;
    // 100 fails: its assignment is lost. 102 fails: its value stays unassigned.
    // 104 (block test) fails: the then-branch runs as if the test held. 108
    // (last of the branch) fails: execution goes on after the conditional.
    // 110 fails in the second pass: the rest of the loop body runs and the loop
    // goes on. 114 (one-line conditional) fails: its action is skipped.
    c.run({ 100, 102, 104, 108, 110, 114 });
    // Trace: 100, 102 and 104 fail, but the branch is taken, so 106 runs and 108 fails. The passes
    // give "110 112", "112" and "110 112". 114 fails, skipping the action, and then 116 runs.
    EXPECT_EQ(c.trace.join(' '), "106 110 112 112 110 112 116");
    EXPECT_EQ(c.folder, "old");
    EXPECT_TRUE(c.fresh.isEmpty());
    EXPECT_EQ(c.reportedSteps(), (QList<int> { 100, 102, 104, 108, 110, 114 }));
    for (const auto& box : c.ui.messageBoxes) {
        EXPECT_TRUE(box.prompt.startsWith("Invalid procedure call or argument\r\nin Krandel11/7/2013.Form1."
                                          "PushButton4_Click at line "));
        EXPECT_EQ(box.buttons, PlatformUi::Buttons::OkWithWarning);
        EXPECT_EQ(box.title, "Application Error");
    }
}

TEST(ErrorReport, firstStepFailure_isReportedAsStep100)
{
    SampleCommand c;
    // Even the very first step reports its own number, 100, and only one box is shown.
    c.run({ 100 });
    ASSERT_EQ(c.ui.messageBoxes.size(), 1u);
    EXPECT_EQ(c.ui.messageBoxes[0].prompt,
        "Invalid procedure call or argument\r\nin Krandel11/7/2013.Form1.PushButton4_Click at line 100\r\r"
        "Please email screenshot of this message to support@quillmark.example");
}
