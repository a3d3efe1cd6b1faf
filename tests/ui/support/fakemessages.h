/*
 * Stands in for the message boxes without blocking a test: each message goes into one list, in
 * order, and the answers come from members the test can set.
 */
#pragma once

#include "ui/toolkit/messages.h"

#include <QStringList>

#include <functional>

// Answers in the operator's place and keeps what the program said.
class FakeMessages : public toolkit::Messages
{
public:
    // Run anew for each failed save, after the text is kept, so the answer can change between
    // calls.
    std::function<SaveFailedChoice()> answer = [] { return SaveFailedChoice::QuitWithoutSaving; };
    LoadFailedChoice loadAnswer = LoadFailedChoice::GoOn;
    QStringList shown;

    SaveFailedChoice saveFailed(const QString &text) override
    {
        shown.append(text);
        return answer();
    }
    LoadFailedChoice loadFailed(const QString &text) override
    {
        shown.append(text);
        return loadAnswer;
    }
    void tell(const QString &text) override { shown.append(text); }
};
