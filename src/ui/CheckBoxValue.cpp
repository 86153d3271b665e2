// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CheckBoxValue.h"

#include <QCheckBox>
#include <QString>

#include <cmath>

namespace CheckBoxValue
{

// Qt::Unchecked falls to the default, so 0 is returned for it and for any other state.
int of(const QCheckBox& box)
{
    switch (box.checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

// Only the grayed value turns on three states; 0 and 1 leave that mode as it was, and settle drops
// it once the box is no longer grayed.
void set(QCheckBox& box, int value)
{
    if (value == 2) {
        box.setTristate(true);
        box.setCheckState(Qt::PartiallyChecked);
        return;
    }
    box.setCheckState(value == 1 ? Qt::Checked : Qt::Unchecked);
}

void settle(QCheckBox& box)
{
    if (box.checkState() != Qt::PartiallyChecked)
        box.setTristate(false);
}

int fromText(const QString& text)
{
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return 0;
    // Round half to even, as a conversion to a whole number does.
    const double whole = std::nearbyint(number);
    // For example " 2.5 " gives 2, "1.5" gives 2, "0.5" gives 0, "3" gives 0 and "abc" gives 0.
    return (whole == 1 || whole == 2) ? int(whole) : 0;
}

} // namespace CheckBoxValue
