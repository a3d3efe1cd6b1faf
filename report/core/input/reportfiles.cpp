/*
 * Loads the distinct files, parts those loadProblem() rejects from those it accepts, and hands the
 * accepted ones over to a WashIndex.
 */
#include "report/core/input/reportfiles.h"

ReportFiles readReportFiles(const QStringList &paths, const DatumReader &reader)
{
    DistinctFiles distinct = distinctFiles(paths);
    ReportFiles read;
    read.repeats = std::move(distinct.repeats);
    std::vector<std::unique_ptr<CounterFile>> files;
    for (std::unique_ptr<CounterFile> &file : loadCounterFiles(distinct.files)) {
        if (const QString problem = loadProblem(*file); !problem.isEmpty()) {
            read.problems.append(problem);
            read.leftOut.append(file->path);
        } else
            files.push_back(std::move(file));
    }
    // Built even when no file was accepted, so index is not null on return.
    read.index = std::make_unique<WashIndex>(std::move(files), reader);
    return read;
}
