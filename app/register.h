#pragma once

// The register as the program runs it: the program's look and texts, the
// main window on the data file in the home folder, with message boxes and
// the system clock, shown and run until "Izlaz" or the close box ends the
// program. Needs the QApplication made; returns the event loop's exit code.
int runRegister();
