// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/GuardedCommand.h"

#include "platform/PlatformError.h"

void ThrowPlatformError(int errorNumber)
{
    throw CommandError(PlatformErrorText(errorNumber));
}

// Reports under m_step, which guard sets before running the step, so the failure carries the
// number of the step that threw.
void GuardedCommand::fail(const QString& description, FailureKind kind)
{
    m_reporter.reportFailure(StepFailure { m_step, description, kind });
}
