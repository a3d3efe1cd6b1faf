// blistana-izvestaj [--cenovnik PRICES] [FILE...]: the owner's report window
// over the register's data files (the register's own when none is given).
// blistana-izvestaj --od YYYY-MM-DD --do YYYY-MM-DD [--csv OUT] [--pdf OUT]
// [--cenovnik PRICES] [FILE...]: the period's washes as CSV, the report as
// PDF, without a window.
#include "report/core/commandline.h"
#include "report/windowentry.h"
#include "tools/common/exitcodes.h"

#include <QCoreApplication>

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <string>
#endif

namespace {

// The window module, from beside the program (in the build) or where it is
// installed; null when it cannot be loaded. Named by its full path from the
// program's own place, not left to a run path: not every loader in between
// (a sanitizer's, say) looks up a run path for the program.
ReportWindowEntryFunction windowEntry()
{
#ifdef Q_OS_WIN
    const HMODULE module = LoadLibraryA(REPORT_WINDOW_MODULE ".dll");
    // Through void *: GetProcAddress gives every function one type.
    return module ? reinterpret_cast<ReportWindowEntryFunction>(
                        reinterpret_cast<void *>(GetProcAddress(module, REPORT_WINDOW_ENTRY)))
                  : nullptr;
#else
    std::string folder(PATH_MAX, '\0');
    const ssize_t size = ::readlink("/proc/self/exe", folder.data(), folder.size());
    folder.resize(std::size_t(std::max<ssize_t>(size, 0)));
    folder.erase(std::min(folder.size(), folder.rfind('/') + 1));
    const char *why = "";
    for (const std::string &place : {folder, folder + REPORT_MODULE_FROM_PROGRAM "/"}) {
        if (void *const module = dlopen((place + REPORT_WINDOW_MODULE ".so").c_str(), RTLD_NOW))
            return reinterpret_cast<ReportWindowEntryFunction>(dlsym(module, REPORT_WINDOW_ENTRY));
        why = dlerror();
    }
    std::fprintf(stderr, "blistana-izvestaj: %s\n", why);
    return nullptr;
#endif
}

// Started from the Start menu, the program gets a console of its own, which
// would stay empty behind the window: the window lets it go. Started from a
// console, it shares that one and keeps it.
void leaveOwnConsole()
{
#ifdef Q_OS_WIN
    DWORD processes[2];
    if (GetConsoleProcessList(processes, 2) == 1)
        FreeConsole();
#endif
}

} // namespace

int main(int argc, char *argv[])
{
    // Options are ASCII, so they can be told apart before Qt is set up; the
    // arguments are then taken from Qt, which on Windows has them whole from
    // the system rather than through the local 8-bit code page.
    QStringList options;
    for (int i = 0; i < argc; ++i)
        options.append(QString::fromLatin1(argv[i]));
    const bool commandLine = wantsCommandLine(options);
    if (commandLine && !wantsPdf(options)) {
        const QCoreApplication app(argc, argv);
        return runCommandLine(QCoreApplication::arguments());
    }
    const ReportWindowEntryFunction entry = windowEntry();
    if (!entry) {
        std::fputs("blistana-izvestaj: nedostaje deo programa za prozor i PDF (" REPORT_WINDOW_MODULE ")\n", stderr);
        return NotRead;
    }
    if (!commandLine)
        leaveOwnConsole();
    return entry(argc, argv, commandLine);
}
