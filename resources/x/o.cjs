/* Vellumine skin: a Qt style sheet, applied to the main window when this file
   stands beside the program. Colours come from the desktop palette, so the
   window follows light and dark themes alike; the sheet only adds shape:
   rounded corners, even padding and a clear focus and hover accent. */

QPushButton {
    color: palette(button-text);
    background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,
                                      stop: 0 palette(light), stop: 1 palette(button));
    border: 1px solid palette(mid);
    border-radius: 4px;
    padding: 2px 4px;
}
QPushButton:hover {
    border-color: palette(highlight);
}
QPushButton:pressed {
    background-color: palette(mid);
}
QPushButton:focus {
    border: 1px solid palette(highlight);
}
QPushButton:disabled {
    color: palette(mid);
}

QGroupBox {
    border: 1px solid palette(mid);
    border-radius: 6px;
    margin-top: 8px;
}
QGroupBox::title {
    subcontrol-origin: margin;
    subcontrol-position: top left;
    left: 8px;
    padding: 0 4px;
    color: palette(window-text);
}

QLineEdit {
    color: palette(text);
    background-color: palette(base);
    border: 1px solid palette(mid);
    border-radius: 3px;
    padding: 1px 4px;
    selection-color: palette(highlighted-text);
    selection-background-color: palette(highlight);
}
QLineEdit:focus {
    border-color: palette(highlight);
}

QTreeView, QListView {
    color: palette(text);
    background-color: palette(base);
    alternate-background-color: palette(alternate-base);
    border: 1px solid palette(mid);
    border-radius: 3px;
    selection-color: palette(highlighted-text);
    selection-background-color: palette(highlight);
}
QHeaderView {
    background-color: palette(base);
}
QHeaderView::section {
    color: palette(button-text);
    background-color: palette(button);
    border: none;
    border-right: 1px solid palette(mid);
    border-bottom: 1px solid palette(mid);
    padding: 3px 6px;
}

QCheckBox, QRadioButton {
    spacing: 6px;
}
