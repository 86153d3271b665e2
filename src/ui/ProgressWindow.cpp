// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ProgressWindow.h"

#include <QCoreApplication>

#include "ui/QtPlatformUi.h"

#include <QFontMetrics>
#include <QProgressDialog>

namespace
{

// Wide enough for a usual path; the window keeps this width whatever the item.
constexpr int ItemWidthInChars = 56;

} // namespace

ProgressWindow::ProgressWindow(QWidget* over, QString heading, std::function<void()> stop)
    : m_dialog(new QProgressDialog(over))
    , m_heading(std::move(heading))
    , m_stop(std::move(stop))
{
    m_dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    m_dialog->setWindowTitle(PlatformUi::ApplicationTitle);
    // Not modal to Qt: the main window is kept from input by the command
    // itself, and its close box must still reach it.
    m_dialog->setWindowModality(Qt::NonModal);
    m_dialog->setAutoReset(false);
    m_dialog->setAutoClose(false);
    m_dialog->setMinimumDuration(0);
    m_dialog->setCancelButtonText(QCoreApplication::translate("ProgressWindow", "Stop"));
    const int width = QFontMetrics(m_dialog->font()).averageCharWidth() * ItemWidthInChars;
    m_dialog->setMinimumWidth(width + 40);
    QObject::connect(m_dialog, &QProgressDialog::canceled, m_dialog, [this] {
        if (m_stopped)
            return;
        m_stopped = true;
        m_stop();
    });
}

ProgressWindow::~ProgressWindow()
{
    delete m_dialog;
}

QString ProgressWindow::elided(const QString& item, const QWidget& window, int width)
{
    return QFontMetrics(window.font()).elidedText(item, Qt::ElideMiddle, width);
}

void ProgressWindow::update(int value, int maximum, const QString& count, const QString& item)
{
    if (!m_dialog || m_stopped)
        return;
    const int width = QFontMetrics(m_dialog->font()).averageCharWidth() * ItemWidthInChars;
    const QString text
        = m_heading + QLatin1Char('\n') + count + QLatin1Char('\n') + elided(item, *m_dialog, width);
    if (text == m_dialog->labelText() && m_dialog->isVisible())
        return;
    QtPlatformUi::logShown(QStringLiteral("progress"), text);
    m_dialog->setLabelText(text);
    if (m_dialog->maximum() != maximum)
        m_dialog->setRange(0, maximum);
    if (m_dialog->value() != value)
        m_dialog->setValue(value);
    if (!m_dialog->isVisible()) {
        m_dialog->show();
        // Esc reaches Stop only in the active window; the main window takes no keys meanwhile.
        m_dialog->activateWindow();
    }
}

bool ProgressWindow::isVisible() const
{
    return m_dialog && m_dialog->isVisible();
}

void ProgressWindow::hide()
{
    if (m_dialog)
        m_dialog->hide();
}
