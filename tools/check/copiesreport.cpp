/*
 * Prints a report on the dated copies of one data file, first for the folder here, then for the
 * second folder when one is set. Listing a folder checks each copy as it is printed, and the
 * verdicts of the listings are combined with the overdue check of the second folder into the exit
 * code.
 */
#include "tools/check/copiesreport.h"

#include "store/copies/copylist.h"
#include "store/copies/copysettings.h"
#include "store/copies/datedcopies.h"
#include "tools/common/tooltexts.h"

#include <QDir>

namespace {

// Lists the copies in one folder; false when one does not read whole.
bool listCopies(const QString &folder, const QString &dataFile)
{
    // An empty folder leaves this true: having no copies is not a failed read.
    bool allWhole = true;
    const std::vector<CopyFile> copies = copiesIn(folder, dataFile);
    if (copies.empty())
        out(QStringLiteral("  no copies"));
    for (const CopyFile &copy : copies) {
        const CopyCheck check = checkCopy(copy.path);
        // Joined rather than returned at once, so one copy that is not whole does not keep the
        // later ones off the list.
        allWhole &= check.whole;
        out(QStringLiteral("  %1  %2 bytes  %3 records  last wash %4  %5")
                .arg(QDir::toNativeSeparators(copy.path))
                .arg(copy.size)
                .arg(check.records)
                .arg(check.lastWash.isEmpty() ? QStringLiteral("none") : check.lastWash,
                     check.whole ? QStringLiteral("read to its end") : QStringLiteral("not whole: ") + check.problem));
    }
    return allWhole;
}

QString lastGood(QDate day, QDate today)
{
    // An invalid date stands for no good copy; otherwise a copy of the 13th reported on the 15th
    // gives "2 days ago".
    return day.isValid() ? QStringLiteral("%1 (%2 days ago)").arg(copyDayText(day)).arg(day.daysTo(today))
                         : QStringLiteral("none");
}

} // namespace

int reportCopies(const QString &dataFile, QDate today)
{
    const CopyPlaces places = copyPlaces(dataFile, secondCopyFolder());
    const LastGoodCopies last = lastGoodCopies(places);
    out(QStringLiteral("copies of %1").arg(QDir::toNativeSeparators(dataFile)));
    out(QStringLiteral("here: %1").arg(QDir::toNativeSeparators(places.here)));
    bool allWhole = listCopies(places.here, dataFile);
    out(QStringLiteral("  last good copy: %1").arg(lastGood(last.here, today)));
    if (!last.hereFailure.isEmpty())
        out(QStringLiteral("  last copy failed: %1").arg(last.hereFailure));
    if (places.second.isEmpty()) {
        out(QStringLiteral("second folder: none set (%1, [kopije] drugi_folder)").arg(QDir::toNativeSeparators(configFile())));
    } else {
        out(QStringLiteral("second folder: %1").arg(QDir::toNativeSeparators(places.second)));
        allWhole &= listCopies(places.second, dataFile);
        out(QStringLiteral("  last good copy: %1").arg(lastGood(last.second, today)));
        if (!last.secondFailure.isEmpty())
            out(QStringLiteral("  last copy failed: %1").arg(last.secondFailure));
    }
    const bool overdue = secondCopyOverdue(last, today);
    if (overdue)
        out(QStringLiteral("overdue: the second folder has no good copy of the last 2 days"));
    // A failure of the last copy is printed above but does not by itself change the code here.
    return overdue || !allWhole ? Findings : Clean;
}
