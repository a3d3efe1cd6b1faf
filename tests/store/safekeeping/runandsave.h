#pragma once

#include "store/safekeeping/registerfiles.h"

#include <gtest/gtest.h>

// Opens, loads, adds one record, saves and ends a register on the file.
inline SaveResult runAndSave(const QString &dataFile, const QString &recovery, const Zapis &record)
{
    RegisterFiles files(dataFile, recovery);
    EXPECT_EQ(files.open().outcome, RegisterFiles::Opened::Outcome::Ready);
    Zapisi store;
    PlateList plates;
    files.load(store, plates);
    store.append(record);
    EXPECT_EQ(files.append(record), u"");
    return files.save(store);
}
