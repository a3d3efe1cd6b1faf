#pragma once

#include <QString>

namespace toolkit {

// The one place where the program asks the operator something. Windows get it
// passed in, so tests can answer in the operator's place.
class Messages
{
public:
    enum class SaveFailedChoice { TryAgain, QuitWithoutSaving };

    virtual ~Messages() = default;
    virtual SaveFailedChoice saveFailed(const QString &text) = 0;
};

// The real thing: message boxes.
class MessageBoxes : public Messages
{
public:
    SaveFailedChoice saveFailed(const QString &text) override;
};

} // namespace toolkit
