// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ErrorReport.h"

#include <QCoreApplication>

#include "ui/PlatformUi.h"

const QString ErrorReport::Title = QStringLiteral(QT_TRANSLATE_NOOP("ErrorReport", "Application Error"));
const QString ErrorReport::SupportAddress = QStringLiteral("support@quillmark.example");
const QString ErrorReport::BatchRunHandler = QStringLiteral("PushButton8_Click");

ErrorReport::ErrorReport(PlatformUi& ui, QString handler)
    : m_ui(ui)
    , m_handler(std::move(handler))
{
}

QString ErrorReport::prompt(const QString& handler, const StepFailure& failure, const QString& outfile)
{
    QString text = failure.description + QStringLiteral("\r\n") + QStringLiteral("in Krandel11/7/2013.Form1.")
        + handler + QLatin1Char(' ') + QStringLiteral("at line ") + QString::number(failure.step)
        + QStringLiteral("\r\r") + QStringLiteral("Please email screenshot of this message to ")
        + SupportAddress;
    // Only the batch-run handler gets the output file appended, and an empty path still adds the "
    // outfile: " label.
    if (handler == BatchRunHandler)
        text += QStringLiteral(" outfile: ") + outfile;
    return text;
}

QString ErrorReport::title()
{
    return QCoreApplication::translate("ErrorReport", Title.toUtf8());
}

QString ErrorReport::promptFor(const StepFailure& failure) const
{
    // With no outfile source set, the outfile passed is empty.
    return prompt(m_handler, failure, m_outfile ? m_outfile() : QString());
}

void ErrorReport::reportFailure(const StepFailure& failure)
{
    m_ui.messageBox(promptFor(failure), Buttons, title());
}

bool ErrorReport::reportFailureOfferingSilence(const StepFailure& failure, const QString& silence)
{
    // It starts false and only the box can set it, so a box closed unticked returns false.
    bool ticked = false;
    m_ui.messageBoxWithCheck(promptFor(failure), Buttons, title(), silence, ticked);
    return ticked;
}
