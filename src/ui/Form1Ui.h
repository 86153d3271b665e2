// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class FileListView;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The main window's controls, under their design names, and the layout that
// places them: captions, geometry (designed in twips), fonts, colours,
// containers and tab order. The window's behaviour lives with Form1.
class Form1Ui
{
public:
    static constexpr int ClientWidth = 536; // 8040 twips
    static constexpr int ClientHeight = 533; // 7995 twips

    // Creates every control on form and fixes the form's size and frame.
    void setupUi(QWidget* form);

    QPushButton* PushButton2 = nullptr; // "Help"
    FileListView* ListView1 = nullptr;
    QPushButton* PushButton1 = nullptr; // "Add Files"
    QPushButton* PushButton5 = nullptr; // "Add All Files In Folder"
    QPushButton* PushButton7 = nullptr; // "Clear List"
    QPushButton* PushButton3 = nullptr; // "Load Sample/Example Files"
    QGroupBox* Frame1 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Text1 = nullptr; // start string X
    QLabel* Label3 = nullptr;
    QLineEdit* Text2 = nullptr; // end string Y
    QGroupBox* Frame3 = nullptr;
    QCheckBox* Check2 = nullptr; // add a line break
    QCheckBox* Check10 = nullptr; // also remove X and Y
    QGroupBox* Frame2 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Text5 = nullptr; // replacement text
    QGroupBox* Frame4 = nullptr;
    QLineEdit* Text3 = nullptr; // results folder
    QPushButton* PushButton4 = nullptr; // "..."
    QPushButton* PushButton8 = nullptr; // "Start Removing"

private:
    void setupTopLevel(QWidget* form);
    void setupFrames(QWidget* form);
    void setupTabOrder();
};
