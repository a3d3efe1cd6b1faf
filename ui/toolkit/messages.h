#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

class QMessageBox;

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

    // The session ends: a box that shows is closed, and from now on every
    // question is answered at once with what ends the program soonest
    // (quit without saving, quit), as nobody is there to answer.
    void endSession();

private:
    // The button clicked, counted from 0; `onEscape` for Escape and the close
    // box; -1 when the session ended.
    int ask(const QString &text, std::initializer_list<std::pair<const char *, int>> buttons, int onEscape);

    QMessageBox *m_shown = nullptr;
    bool m_sessionEnded = false;
};

} // namespace toolkit
