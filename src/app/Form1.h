// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Main.h"
#include "ui/Form1Ui.h"
#include "ui/skin/WindowPointer.h"

#include <QCursor>
#include <QWidget>

#include <memory>

class PlatformUi;
struct RemovalOptions;
class SettingsStore;
class Splash;
class StartRemovingCommand;

// The main window and start-up object. Its controls are members under their
// design names (Text1, Check10, ListView1, PushButton8, ...). The program
// makes one; each command it starts gets only the pieces it uses.
class Form1 : public QWidget, public Form1Ui
{
    Q_OBJECT
    Q_PROPERTY(int MousePointer READ MousePointer WRITE setMousePointer)

public:
    // Pointer shapes.
    static constexpr int Arrow = WindowPointer::Default;
    static constexpr int Hourglass = WindowPointer::Hourglass;
    static constexpr int Custom = WindowPointer::Custom; // the MouseIcon image; the arrow while there is none

    // `programFolder` holds "x/o.cjs", "HAND-M.CUR" and "Splash/" (the
    // program's data folder, see DataFolder); empty means that one.
    Form1(PlatformUi& ui, SettingsStore& settings, Main::RandomDraw homePageDraw = Main::systemRandomDraw(),
        const QString& programFolder = QString());
    ~Form1() override;

    // The start-up sequence; runs once, before the window is first shown.
    void Form_Load();

    // X, Y, replacement, the two options and the results folder as the window holds them.
    RemovalOptions removalInputs() const;
    // The window's pointer shape, for the commands that show the busy pointer.
    WindowPointer& pointer() { return *m_pointer; }

    // The folder whose "x/o.cjs", "HAND-M.CUR" and "Splash/" start-up uses.
    const QString& programFolder() const { return m_programFolder; }
    // The start-up picture window; it stays loaded, hidden, for the whole run.
    Splash& splash() { return *m_splash; }

    // 0 the arrow, 11 the busy pointer, 99 the MouseIcon image. Hovering the push
    // buttons switches to 99 and the window, frames and list to 0, except while 11 is on.
    int MousePointer() const;
    void setMousePointer(int shape);
    // The custom pointer image shown for MousePointer 99.
    void setMouseIcon(const QCursor& cursor);
    bool hasMouseIcon() const;

    // Change and click handlers: each writes its control's value to the store.
    void Text1_Change();
    void Text2_Change();
    void Text3_Change();
    void Text5_Change();
    void Check10_Click();
    void Check2_Click();

    // The push-button commands and the file list's events; each command lives in
    // its own class, and its handler hands it the pieces of the window it uses.
    void PushButton1_Click(); // "Add Files"
    void PushButton2_Click(); // "Help"
    void PushButton3_Click(); // "Load Sample/Example Files"
    void PushButton4_Click(); // "..."
    void PushButton5_Click(); // "Add All Files In Folder"
    void PushButton7_Click(); // "Clear List"
    void PushButton8_Click(); // "Start Removing"
    void ListView1_KeyDown(int key);
    void ListView1_DblClick();
    void ListView1_OLEDragDrop(const QStringList& paths);

protected:
    // Start-up steps 1, 3 and 5; virtual so that tests can watch their order.
    virtual void ApplySkin();
    virtual void LoadHandPointer();
    virtual void SplashShow();

    void closeEvent(QCloseEvent* event) override;

private:
    void connectInputHandlers();
    void connectHoverHandlers();
    // The push-button commands connect here, each guarded by ErrorReport.
    void connectCommands();
    void RestoreInputs();
    void Form_Unload();
    void writeText(const char* key, const QString& text);
    void writeCheck(const char* key, QCheckBox& box);

    PlatformUi& m_ui;
    SettingsStore& m_settings;
    Main::RandomDraw m_homePageDraw;
    QString m_programFolder;
    WindowPointer* m_pointer;
    std::unique_ptr<Splash> m_splash;
    // The run of "Start Removing" under way, which a close stops first.
    StartRemovingCommand* m_run = nullptr;
    bool m_closeAfterRun = false;
};
