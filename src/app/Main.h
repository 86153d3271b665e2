#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QUrl>

#include <functional>

class PlatformUi;
class QWidget;

// Start-up helpers of the desktop program.
namespace Main
{

// Draws a whole number from 1 to 100, uniformly.
using RandomDraw = std::function<int()>;
RandomDraw systemRandomDraw();

// The maker's home page, opened at about one start in a hundred.
QUrl homePage();
// Opens the home page when the draw gives 7; start-up goes on at once either way.
void OpenHomePageByChance(PlatformUi& ui, const RandomDraw& draw);

// Where a window of the given size sits in the middle of the whole screen
// (never above or left of the screen's corner, so its title bar stays reachable).
QPoint centeredPosition(const QSize& screen, const QSize& window);
void CenterOnScreen(QWidget& window, const QSize& screen);

// The folder that holds the program file; files delivered beside the program
// are found from it.
QString ProgramFolder();

} // namespace Main
