// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "splash/CenterOnScreen.h"

#include <QPoint>
#include <QSize>
#include <QUrl>

#include <functional>

class PlatformUi;
class SettingsStore;
class QWidget;

// Start-up helpers of the desktop program.
namespace Main
{

// Draws a whole number from 1 to 100, uniformly.
using RandomDraw = std::function<int()>;
RandomDraw systemRandomDraw();

// The maker's home page, opened at about one start in a hundred.
QUrl homePage();
// False when the user's store turns the chance opening off: HomePageAtStart
// (under [General]) set to 0 or false. On when the key is missing.
bool homePageAtStart(const SettingsStore& settings);
// Opens the home page when the draw gives 7; start-up goes on at once either way.
void OpenHomePageByChance(PlatformUi& ui, const RandomDraw& draw);

// The one centring routine, shared with the start-up picture window.
using ::CenteredPosition;
using ::CenterOnScreen;

} // namespace Main
