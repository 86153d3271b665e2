// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Main.h"

#include "settings/SettingsStore.h"
#include "ui/PlatformUi.h"

#include <QRandomGenerator>
#include <QVariant>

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

bool homePageAtStart(const SettingsStore& settings)
{
    // QVariant's reading of a text: "0", "false" (any case) and "" are off.
    return QVariant(settings.read(QStringLiteral("HomePageAtStart"), QStringLiteral("1"))).toBool();
}

void OpenHomePageByChance(PlatformUi& ui, const RandomDraw& draw)
{
    if (draw() == 7)
        ui.openUrl(homePage());
}

} // namespace Main
