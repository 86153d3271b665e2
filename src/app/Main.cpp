#include "Main.h"

#include "PlatformUi.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QWidget>

#include <algorithm>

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

QPoint centeredPosition(const QSize& screen, const QSize& window)
{
    return QPoint(std::max(0, (screen.width() - window.width()) / 2),
        std::max(0, (screen.height() - window.height()) / 2));
}

void CenterOnScreen(QWidget& window, const QSize& screen)
{
    window.move(centeredPosition(screen, window.frameGeometry().size()));
}

QString ProgramFolder()
{
    return QCoreApplication::applicationDirPath();
}

} // namespace Main
