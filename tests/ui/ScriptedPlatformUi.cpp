// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ScriptedPlatformUi.h"

#include <gtest/gtest.h>

namespace
{

// Takes the next scripted answer, or fails the test (without blocking) and
// gives the neutral answer when the test scripted none.
template <class T> T next(std::deque<T>& answers, const char* what, const QString& about, T neutral)
{
    // ADD_FAILURE marks the test failed but lets it continue, so the code under test goes on with
    // the neutral answer instead of waiting.
    if (answers.empty()) {
        ADD_FAILURE() << "no scripted answer for " << what << ": " << about.toStdString();
        return neutral;
    }
    // The answer is moved out first, because pop_front destroys the front element.
    T answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

} // namespace

PlatformUi::Answer ScriptedPlatformUi::messageBox(
    const QString& prompt, Buttons buttons, const QString& title)
{
    // Each call is recorded before any answer is looked up, so callOrder and the argument lists
    // are complete even when an answer is missing.
    callOrder << QStringLiteral("messageBox");
    messageBoxes.push_back({ prompt, buttons, title });
    // Only YesNo boxes consume a scripted answer; every other kind gives Ok without touching the
    // queue.
    if (buttons != Buttons::YesNo)
        return Answer::Ok;
    return next(messageBoxAnswers, "message box", prompt, Answer::Ok);
}

QString ScriptedPlatformUi::inputBox(const QString& prompt, const QString& title, const QString& proposed)
{
    callOrder << QStringLiteral("inputBox");
    inputBoxes.push_back({ prompt, title, proposed });
    return next(inputBoxAnswers, "input box", prompt, QString());
}

QStringList ScriptedPlatformUi::openFiles(QWidget* owner, const QString& title, const QString& filter)
{
    callOrder << QStringLiteral("openFiles");
    openFilesDialogs.push_back({ owner, title, filter });
    return next(openFilesAnswers, "file dialog", title, QStringList());
}

QString ScriptedPlatformUi::chooseFolder(QWidget* owner, const QString& title)
{
    callOrder << QStringLiteral("chooseFolder");
    // The folder chooser takes no filter, so an empty one is recorded in that field.
    folderChoosers.push_back({ owner, title, QString() });
    return next(chooseFolderAnswers, "folder chooser", title, QString());
}

bool ScriptedPlatformUi::openUrl(const QUrl& url)
{
    callOrder << QStringLiteral("openUrl");
    openedUrls.push_back(url);
    // Nothing is opened; the URL is only recorded and success is always reported.
    return true;
}
