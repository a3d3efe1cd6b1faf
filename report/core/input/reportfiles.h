#pragma once

#include "report/core/index/washindex.h"
#include "report/core/input/samefile.h"

#include <QStringList>

#include <memory>
#include <vector>

// The files of a report, read: each file once however it is named, those
// that cannot be read left out with the reason, and the washes of the
// others by day. Touches no window, so it may run on a thread of its own.
struct ReportFiles
{
    std::vector<DistinctFiles::Repeat> repeats;
    QStringList problems; // one for each file left out, in the order given
    QStringList leftOut;  // those files' paths, likewise
    std::unique_ptr<WashIndex> index;
};
ReportFiles readReportFiles(const QStringList &paths, const DatumReader &reader);
