#pragma once

#include "Form1Ui.h"
#include "Main.h"

#include <QCursor>
#include <QWidget>

#include <optional>

class PlatformUi;
class SettingsStore;

// The main window and start-up object. Its controls are members under their
// design names (Text1, Check10, ListView1, PushButton8, ...). There is one
// instance for the whole run; shared routines reach it through instance().
class Form1 : public QWidget, public Form1Ui
{
    Q_OBJECT
    Q_PROPERTY(int MousePointer READ MousePointer WRITE setMousePointer)

public:
    // Pointer shapes.
    static constexpr int Arrow = 0;
    static constexpr int Hourglass = 11;
    static constexpr int Custom = 99; // the MouseIcon image; the arrow while there is none

    Form1(PlatformUi& ui, SettingsStore& settings, Main::RandomDraw homePageDraw = Main::systemRandomDraw());
    ~Form1() override;

    // The one main window, or nullptr when none exists.
    static Form1* instance();

    // The start-up sequence; runs once, before the window is first shown.
    void Form_Load();

    PlatformUi& platformUi() { return m_ui; }
    SettingsStore& settings() { return m_settings; }

    int MousePointer() const { return m_mousePointer; }
    void setMousePointer(int shape);
    // The custom pointer image shown for MousePointer 99.
    void setMouseIcon(const QCursor& cursor);
    bool hasMouseIcon() const { return m_mouseIcon.has_value(); }

    // Change and click handlers: each writes its control's value to the store.
    void Text1_Change();
    void Text2_Change();
    void Text3_Change();
    void Text5_Change();
    void Check10_Click();
    void Check2_Click();

    // Commands; each lives in its own class.
    void PushButton3_Click();
    void PushButton4_Click();
    void PushButton5_Click();
    void ListView1_OLEDragDrop(const QStringList& paths);

protected:
    // Start-up steps whose bodies come with the skin, cursor and picture window.
    virtual void ApplySkin();
    virtual void LoadHandPointer();
    virtual void SplashShow();

    void closeEvent(QCloseEvent* event) override;

private:
    void connectInputHandlers();
    // The push-button commands connect here, each guarded by ErrorReport.
    void connectCommands();
    void RestoreInputs();
    void Form_Unload();
    void writeText(const char* key, const QString& text);
    void writeCheck(const char* key, QCheckBox& box);

    PlatformUi& m_ui;
    SettingsStore& m_settings;
    Main::RandomDraw m_homePageDraw;
    int m_mousePointer = Arrow;
    std::optional<QCursor> m_mouseIcon;
};
