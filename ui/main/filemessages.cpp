/*
 * Builds the Serbian texts the main window shows when opening, loading, journalling or saving goes
 * wrong. The functions keep no state and do no I/O: each turns a result from the register's file
 * layer into one QString, and the caller decides what happens next. During load() the not-started
 * text comes first, then the stuck-journal text, then the list of load problems; the other two
 * belong to making a record and to saving. An empty result has a meaning only from
 * loadProblemsText, where it lets the start go on without a question.
 */
#include "ui/main/filemessages.h"

QString notStartedText(const QString &dataFile, const RegisterFiles::Opened &opened)
{
    // Called only when the outcome is not Ready. InUse and Unfinished have their own wording, and
    // whatever is left falls through to the general text at the end.
    if (opened.outcome == RegisterFiles::Opened::Outcome::InUse)
        return QStringLiteral("Datoteka %1 je vec otvorena u drugom prozoru registra.\n"
                              "Radite u tom prozoru; ovaj se zatvara.\n\n"
                              "Ako taj prozor ne vidite, registar je otvoren pod drugim korisnikom ovog "
                              "racunara: zatvorite ga tamo dugmetom Izlaz, pa pokrenite registar ponovo.")
            .arg(dataFile);
    // For this outcome `reason` holds no explanation: it fills the place that names the file where
    // the new data was kept.
    if (opened.outcome == RegisterFiles::Opened::Outcome::Unfinished)
        return QStringLiteral("Datoteka %1 nije do kraja snimljena: registar je prekinut dok ju je prepisivao, "
                              "pa u njoj nisu svi zapisi.\nNova datoteka je sacuvana kao %2.\n\n"
                              "Pokrenite registar pod korisnikom ciji je taj folder: on ce zavrsiti snimanje. "
                              "Ovaj se zatvara; nista nije promenjeno.")
            .arg(dataFile, opened.reason);
    return QStringLiteral("Registar ne moze da radi sa datotekom %1.\nRazlog: %2\n\n"
                          "Registar se zatvara; nista nije promenjeno.")
        .arg(dataFile, opened.reason);
}

QString journalInTheWayText(const QString &journal, const QString &reason)
{
    // After this text load() returns false with m_running still unset, so quit() returns early and
    // saves nothing.
    return QStringLiteral("Dnevnik %1 ne moze da se procita ceo, a ne moze ni da se skloni ni da se zapise ponovo.\nRazlog: %2\n\n"
                          "Registar se zatvara; nista nije promenjeno.")
        .arg(journal, reason);
}

// The checks are independent, so one load can report several problems, data file first and journal
// after it, each as its own paragraph.
QString loadProblemsText(const QString &dataFile, const QString &journal, const RegisterFiles::Loaded &loaded)
{
    QStringList problems;
    const LoadResult &data = loaded.dataFile;
    if (data.outcome == LoadResult::Outcome::NotOpened)
        problems << QStringLiteral("Datoteka %1 ne moze da se otvori.\nRazlog: %2").arg(dataFile, data.reason);
    // Each chained arg() fills the lowest-numbered place left, so the calls must stay in the order
    // file, count, reason.
    if (data.outcome == LoadResult::Outcome::ReadFailed)
        problems << QStringLiteral("Datoteka %1 nije procitana do kraja; ucitano je %2 zapisa.\nRazlog: %3")
                        .arg(dataFile)
                        .arg(data.records)
                        .arg(data.reason);
    if (data.leftRecordsUnread())
        problems << QStringLiteral("Ako nastavite, datoteka se pri snimanju prvo cuva kao rezervna kopija (.bak), "
                                   "pa se zapisi koje registar nije procitao ne gube.");
    // The string is both flag and reason: when it is not empty, it says why the earlier save could
    // not be finished.
    if (!loaded.pendingNotInstalled.isEmpty())
        problems << QStringLiteral("Prethodno snimanje datoteke %1 nije zavrseno, a ni sada ne moze da se zavrsi.\n"
                                   "Razlog: %2\nNjeni novi podaci su ucitani i bice snimljeni pri izlazu.")
                        .arg(dataFile, loaded.pendingNotInstalled);
    if (loaded.journal.outcome == JournalRead::Outcome::NotRead)
        problems << QStringLiteral("Dnevnik %1 ne moze da se procita.\nRazlog: %2\n"
                                   "Sacuvan je kao %3; njegovi zapisi nisu ucitani.")
                        .arg(journal, loaded.journal.reason, loaded.unreadJournalKeptAs);
    // The sentences add up in one paragraph. With a damaged first line, 2 unread entries and 1
    // repeated, it names the header, then the count 2, then the count 1, and ends with where the
    // journal was kept.
    if (loaded.journal.damaged()) {
        QString damage = QStringLiteral("Dnevnik %1 je ostecen.").arg(journal);
        // Only with no unread entries may the text say that nothing was lost; otherwise it names
        // the header alone and leaves the count to a later sentence.
        if (loaded.journal.firstLineDamaged)
            damage += loaded.journal.unreadEntries > 0
                          ? QStringLiteral(" Ostecen je njegov prvi red (zaglavlje).")
                          : QStringLiteral(" Ostecen je samo njegov prvi red (zaglavlje); nijedan zapis nije "
                                           "izgubljen, svi su ucitani.");
        if (loaded.journal.shiftedRecords)
            damage += QStringLiteral(" Zapisan je u ranijem obliku, a njegovi redovi nisu na svojim mestima "
                                     "(sesti red zapisa o pranju nije datum), pa njegovi zapisi nisu ucitani.");
        if (loaded.journal.unreadEntries > 0)
            damage += QStringLiteral(" Broj zapisa iz njega koji ne mogu da se procitaju: %1; ostali su ucitani.")
                          .arg(loaded.journal.unreadEntries);
        if (loaded.journal.repeatedEntries > 0)
            damage += QStringLiteral(" Broj zapisa koji su u njemu ponovljeni: %1; svaki je ucitan jednom.")
                          .arg(loaded.journal.repeatedEntries);
        if (loaded.journal.recoveredEntries > 0)
            damage += QStringLiteral(" Broj zapisa sa pogresnom duzinom koji su ipak procitani i ucitani: %1.")
                          .arg(loaded.journal.recoveredEntries);
        problems << damage + QStringLiteral("\nOsteceni dnevnik je sacuvan kao %1.").arg(loaded.unreadJournalKeptAs);
    }
    if (problems.isEmpty())
        return {};
    // Added after the empty check, since the closing choice alone would make a clean load look
    // like a problem and raise the question.
    problems << QStringLiteral("Nastavite rad, ili izadjite: tada se nista ne menja.");
    return problems.join(QStringLiteral("\n\n"));
}

QString notKeptText(const QString &reason)
{
    // The record is already in the store when the journal write fails, so a later successful save
    // still writes it.
    return QStringLiteral("Zapis nije upisan na disk.\nRazlog: %1\n\n"
                          "Zapis je u registru i bice snimljen pri izlazu, ali ako pre toga nestane struje "
                          "ili se program prekine, bice izgubljen.")
        .arg(reason);
}

QString saveFailedText(const QString &dataFile, const SaveResult &result, bool recordsKept)
{
    QString what;
    // Done adds no sentence; the caller asks for this text only after ok() was false.
    switch (result.failedAt) {
    case SaveResult::Stage::Backup:
        what = QStringLiteral("Prethodna datoteka ne moze da se sacuva kao %1.").arg(result.backupPath);
        break;
    case SaveResult::Stage::Open:
        what = QStringLiteral("Datoteka ne moze da se otvori za pisanje.");
        break;
    case SaveResult::Stage::Write:
        what = QStringLiteral("Upis u datoteku nije uspeo.");
        break;
    case SaveResult::Stage::Commit:
        what = QStringLiteral("Nova datoteka ne moze da se zavrsi.");
        break;
    case SaveResult::Stage::Replace:
        what = QStringLiteral("Nova datoteka ne moze da zameni staru.");
        break;
    case SaveResult::Stage::Done:
        break;
    }
    // Ends with a space because the next sentence follows its place directly; when empty, that
    // sentence starts the paragraph.
    const QString previous =
        result.previousFileWhole ? QStringLiteral("Prethodna datoteka je ostala cela. ") : QString();
    // Finishes the sentence after the colon, hence the small first letter.
    const QString ifQuit = recordsKept ? QStringLiteral("zapisi iz ovog rada ostaju sacuvani i vratice se "
                                                        "pri sledecem pokretanju.")
                                       : QStringLiteral("zapisi iz ovog rada koji nisu upisani na disk "
                                                        "bice izgubljeni.");
    // One arg() call fills all five places in a single pass, so a percent sign in a path or reason
    // is not taken for a place.
    return QStringLiteral("Podaci nisu snimljeni u datoteku %1.\n%2\nRazlog: %3\n\n"
                          "%4Otklonite uzrok i pokusajte ponovo, ili izadjite bez snimanja: %5")
        .arg(dataFile, what, result.reason, previous, ifQuit);
}
