#pragma once

#include <QString>

namespace toolkit {

// The one place where the program tells or asks the operator something.
// Windows get it passed in, so tests can answer in the operator's place.
class Messages
{
public:
    enum class SaveFailedChoice { TryAgain, QuitWithoutSaving };
    enum class LoadFailedChoice { GoOn, Quit };

    virtual ~Messages() = default;
    virtual SaveFailedChoice saveFailed(const QString &text) = 0;
    virtual LoadFailedChoice loadFailed(const QString &text) = 0;
    // Tells something that leaves no choice.
    virtual void tell(const QString &text) = 0;
};

// The real thing: message boxes.
class MessageBoxes : public Messages
{
public:
    SaveFailedChoice saveFailed(const QString &text) override;
    LoadFailedChoice loadFailed(const QString &text) override;
    void tell(const QString &text) override;
};

} // namespace toolkit
