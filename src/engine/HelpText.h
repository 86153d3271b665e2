// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The worked example that "Help" shows: one input text, the start and end
// strings typed for it, and what the removal (X and Y removed too, no
// replacement) leaves of it.
namespace HelpText
{

QString exampleInput();
QString exampleStart();
QString exampleEnd();
QString exampleResult();

// The whole message, its lines broken by single CR code units.
QString prompt();

} // namespace HelpText
