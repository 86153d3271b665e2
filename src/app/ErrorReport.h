// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/GuardedCommand.h"
#include "ui/PlatformUi.h"

#include <QString>

#include <functional>

// The common failure report of the push-button commands: one "Application
// Error" box per failed step, naming the failure, the handler and the step.
// A command arms it for its whole body:
//
//     ErrorReport report(m_ui, QStringLiteral("PushButton4_Click"));
//     GuardedCommand command(report);
//     command.run(100, [&] { ... });
class ErrorReport : public FailureReporter
{
public:
    static constexpr PlatformUi::Buttons Buttons = PlatformUi::Buttons::OkWithWarning;
    static const QString Title;
    static const QString SupportAddress;
    // The one handler whose report also names the output file it was working on.
    static const QString BatchRunHandler;

    ErrorReport(PlatformUi& ui, QString handler);

    // The batch run feeds the output path it is working on; its reports end
    // with " outfile: " and that path (empty before the first path is formed).
    void setOutfileSource(std::function<QString()> source) { m_outfile = std::move(source); }

    void reportFailure(const StepFailure& failure) override;
    // The same box with a check box `silence` under the text; true when it was ticked.
    bool reportFailureOfferingSilence(const StepFailure& failure, const QString& silence);

    // The prompt of the box for a failure in handler.
    static QString prompt(
        const QString& handler, const StepFailure& failure, const QString& outfile = QString());

private:
    QString promptFor(const StepFailure& failure) const;
    static QString title();

    PlatformUi& m_ui;
    QString m_handler;
    std::function<QString()> m_outfile;
};
