// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCheckBox;
class QString;

// A check box's value as the rest of the program sees it: 0 unticked,
// 1 ticked, 2 grayed (partially checked, shown only when a stored value asks for it).
namespace CheckBoxValue
{

int of(const QCheckBox& box);
void set(QCheckBox& box, int value);
// Once the user moves a grayed box on, it goes back to two states.
void settle(QCheckBox& box);
// A stored value: a number 0, 1 or 2 (blanks around it and "1.0" allowed);
// any other text reads as 0.
int fromText(const QString& text);

} // namespace CheckBoxValue
