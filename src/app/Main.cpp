// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Main.h"

#include "ui/PlatformUi.h"

#include <QRandomGenerator>

namespace Main
{

RandomDraw systemRandomDraw()
{
    return [] { return int(QRandomGenerator::global()->bounded(1, 101)); };
}

QUrl homePage()
{
    return QUrl(QStringLiteral("https://www.quillmark.example/"));
}

void OpenHomePageByChance(PlatformUi& ui, const RandomDraw& draw)
{
    if (draw() == 7)
        ui.openUrl(homePage());
}

} // namespace Main
