// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/GuardedCommand.h"

void GuardedCommand::fail(const QString& description)
{
    ++m_failures;
    m_reporter.reportFailure(StepFailure { m_step, description });
}
