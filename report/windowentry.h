#pragma once

// What blistana-izvestaj calls in its window module: the window, or with
// `commandLine` the command line that writes a PDF; the program's exit code.
// Named without C++'s decoration, so that the program finds it by name.
#define REPORT_WINDOW_MODULE "blistana-izvestaj-prozor"
#define REPORT_WINDOW_ENTRY "ReportWindowEntry"
extern "C" {
using ReportWindowEntryFunction = int (*)(int argc, char *argv[], bool commandLine);
}
