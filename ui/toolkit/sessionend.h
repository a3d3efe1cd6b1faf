#pragma once

#include <functional>

class QObject;

namespace toolkit {

// Calls `end` when the desktop session ends (logoff or shutdown), whose
// session manager asks the program to save, and, on Unix, at SIGTERM or
// SIGHUP, which is how a shutdown ends a program that did not end itself.
void onSessionEnd(QObject *context, std::function<void()> end);

} // namespace toolkit
