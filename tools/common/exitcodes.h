#pragma once

// The exit codes of the command-line tools; when several apply, the largest
// is returned.
enum Exit : int {
    Clean = 0,      // read to its end, nothing to report
    Findings = 1,   // read, but with something to report
    BadUsage = 2,
    NotRead = 3,    // missing, not opened, or stopped at an I/O error
    SaveFailed = 4,
};
