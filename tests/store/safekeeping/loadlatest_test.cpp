/*
 * Checks that loadLatest gives a journal's records, in their order, when the data file is missing,
 * and that reading does not create that file.
 */
#include "store/safekeeping/loadlatest.h"

#include "store/safekeeping/companionfiles.h"
#include "tests/store/safekeeping/cars.h"
#include "tests/support/encoding.h"
#include "tests/support/files.h"
#include "tests/support/printers.h"
#include "tests/support/storerecords.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Before its first save a register has a journal and no data file yet.
TEST(LoadLatest, AJournalWithoutADataFileIsWhatTheRegisterHolds)
{
    const QTemporaryDir dir;
    const QString dataFile = dir.filePath(u"blistana.txt"_qs);
    const std::vector<Zapis> runRecords{wash("BG1"), card("NS2")};
    // The journal is written in the data file's format, without a first line, headers or
    // checksums; the reader must take that form too.
    writeFile(journalPlaces(dataFile, recoveryFolder()).beside.journal, dataFileBytes(runRecords));
    Zapisi store;
    PlateList plates;
    EXPECT_EQ(loadLatest(store, plates, dataFile).outcome, LoadResult::Outcome::Complete);
    EXPECT_EQ(recordsOf(store), runRecords);
    EXPECT_FALSE(QFileInfo::exists(dataFile));
}

