#pragma once

#include "store/copies/copynames.h"

#include <QDate>
#include <QString>

// Puts a copy in the data file's place, as a save puts a new file there. The
// data file as it was is first kept among the copies here, so a restore of
// the wrong copy loses nothing. Only while no register runs on the file: its
// lock is taken for the whole restore, so none can start meanwhile.
struct Restored
{
    enum class Outcome {
        Restored,
        RegisterRunning, // a register holds the data file
        RunNotSaved,     // a run that ended without its save left its files, or its mark on the data file; its next start takes them up first
        CopyNotWhole,    // the copy does not read to its end
        Failed,
    };
    Outcome outcome = Outcome::Restored;
    QString keptAs; // where the data file as it was is kept; empty when there was none
    QString reason; // the system's words, for Failed; what is wrong with the copy, for CopyNotWhole
};
Restored restoreCopy(const QString &copy, const QString &dataFile, const CopyPlaces &places, QDate today,
                     const QString &recovery);
