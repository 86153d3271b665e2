// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/PlatformUi.h"

#include <QStringList>

#include <deque>
#include <vector>

// The platform interface for tests: records every call with its exact
// arguments and answers from queues filled by the test. A question whose answer
// was not scripted fails the running test at once instead of waiting for a user.
// A box with the OK button only needs no scripted answer: OK is its only answer.
class ScriptedPlatformUi : public PlatformUi
{
public:
    struct MessageBoxCall {
        QString prompt;
        Buttons buttons = Buttons::OkOnly;
        QString title;
    };
    struct InputBoxCall {
        QString prompt;
        QString title;
        QString proposed;
    };
    struct DialogCall {
        QWidget* owner = nullptr;
        QString title;
        QString filter; // empty for the folder chooser
    };

    Answer messageBox(
        const QString& prompt, Buttons buttons = Buttons::OkOnly, const QString& title = QString()) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& proposed) override;
    QStringList openFiles(QWidget* owner, const QString& title, const QString& filter) override;
    QString chooseFolder(QWidget* owner, const QString& title) override;
    bool openUrl(const QUrl& url) override;
    QSize screenSize() const override { return screen; }

    // Answers, taken in order.
    std::deque<Answer> messageBoxAnswers;
    std::deque<QString> inputBoxAnswers;
    std::deque<QStringList> openFilesAnswers;
    std::deque<QString> chooseFolderAnswers;
    QSize screen { 1280, 1024 };

    // What was asked, in order.
    std::vector<MessageBoxCall> messageBoxes;
    std::vector<InputBoxCall> inputBoxes;
    std::vector<DialogCall> openFilesDialogs;
    std::vector<DialogCall> folderChoosers;
    std::vector<QUrl> openedUrls;
    QStringList callOrder; // "messageBox", "inputBox", "openFiles", "chooseFolder", "openUrl"
};
