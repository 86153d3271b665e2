// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

// File permissions do not bind the superuser, and the tests run as root on CI.
// These run a piece of a test as it is for an ordinary user, or, for the
// superuser, in a forked child that has become "nobody" first.
namespace unprivileged
{

// True when the check held.
bool run(const std::function<bool()>& check);

// The text the action returned in the child (a marker text when the child failed).
QString text(const std::function<QString()>& action);

} // namespace unprivileged
