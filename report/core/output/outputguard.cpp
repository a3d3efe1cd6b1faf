#include "report/core/output/outputguard.h"

#include "report/core/input/pricelist.h"
#include "report/core/input/samefile.h"
#include "store/moddeklaracije.h"
#include "store/safekeeping/companionfiles.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace {

// A file of a register's, and what it is to the operator.
struct RegisterFile
{
    QString path;
    QString what;
};

// Backups are numbered on from "<base>.bak": "<base>.bak2", "<base>.bak3"...
bool isBackupName(const QString &place, const QString &base)
{
    const QString first = placeOf(base) + QStringLiteral(".bak");
    if (!place.startsWith(first))
        return false;
    const QStringView number = QStringView(place).mid(first.size());
    return std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The backups there are now, by their names.
QStringList backupsOf(const QString &base)
{
    const QFileInfo info(base);
    const QDir folder = info.absoluteDir();
    QStringList backups;
    for (const QString &name : folder.entryList({info.fileName() + QStringLiteral(".bak*")},
                                                QDir::Files | QDir::Hidden | QDir::System))
        if (isBackupName(placeOf(folder.filePath(name)), base))
            backups.append(folder.filePath(name));
    return backups;
}

std::vector<RegisterFile> registerFilesOf(const QString &dataFile, const QString &what)
{
    const QString data = resolvedPath(dataFile);
    const QString name = QDir::toNativeSeparators(dataFile);
    const CompanionFiles beside = journalPlaces(data, recoveryFolder()).beside;
    std::vector<RegisterFile> files{
        {dataFile, what},
        {beside.journal, QStringLiteral("dnevnik fajla %1").arg(name)},
        {beside.committed, QStringLiteral("sacuvani dnevnik fajla %1").arg(name)},
        {beside.pending, QStringLiteral("nedovrseno cuvanje fajla %1").arg(name)},
        {beside.lock, QStringLiteral("zakljucavanje fajla %1").arg(name)},
    };
    for (const QString &base : {beside.backup, beside.journal})
        for (const QString &backup : backupsOf(base))
            files.push_back({backup, QStringLiteral("rezervna kopija fajla %1").arg(name)});
    return files;
}

QString refused(const QString &output, const QString &what)
{
    return QStringLiteral("%1 nije upisan: to je %2, a izvestaj ga ne menja. Izaberite drugi izlazni fajl.")
        .arg(QDir::toNativeSeparators(output), what);
}

// Why `output` is a file of a register's, a file read, the price list given
// (none when empty), a folder or a device, which nothing of the report may
// write; empty when it is none of them.
QString registerFileProblem(const QString &output, const QStringList &inputs, const QString &priceList)
{
    if (QFileInfo(output).isDir())
        return refused(output, QStringLiteral("fascikla"));
    // An output is written beside and renamed over the old one: over a pipe
    // or a device, where the user may write (root in /dev), that would put
    // a plain file in its place and say that all was written.
    if (const QFileInfo info(output); info.exists() && !info.isFile() && !info.isDir())
        return refused(output, QStringLiteral("poseban fajl (uredjaj ili cev)"));
    std::vector<RegisterFile> files;
    for (const QString &input : inputs)
        for (RegisterFile &file : registerFilesOf(input, QStringLiteral("fajl koji izvestaj cita")))
            files.push_back(std::move(file));
    for (RegisterFile &file : registerFilesOf(dataFilePath(), QStringLiteral("fajl sa podacima kase")))
        files.push_back(std::move(file));

    if (!priceList.isEmpty())
        files.push_back({priceList, QStringLiteral("cenovnik izvestaja")});

    const QString place = placeOf(output);
    for (const RegisterFile &file : files)
        if (sameFile(output, file.path))
            return refused(output, file.what);
    // Backups not made yet: the next save of a file the register could not
    // read to its end takes the first free name.
    for (const QString &input : inputs + QStringList{dataFilePath()}) {
        const CompanionFiles beside = journalPlaces(resolvedPath(input), recoveryFolder()).beside;
        if (isBackupName(place, beside.backup) || isBackupName(place, beside.journal))
            return refused(output, QStringLiteral("rezervna kopija fajla %1").arg(QDir::toNativeSeparators(input)));
    }

    const QString recovery = placeOf(recoveryFolder());
    const QDir recoveryDir(recovery);
    bool inRecovery = place.startsWith(recovery + u'/');
    for (const QString &name : recoveryDir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        inRecovery = inRecovery || sameFile(output, recoveryDir.filePath(name));
    if (inRecovery)
        return refused(output, QStringLiteral("fajl u folderu za oporavak kase (%1)").arg(QDir::toNativeSeparators(recovery)));
    return {};
}

} // namespace

QString outputProblem(const QString &output, const QStringList &inputs, const QString &priceList)
{
    if (const QString problem = registerFileProblem(output, inputs, priceList); !problem.isEmpty())
        return problem;
    return sameFile(output, defaultPriceListPath()) ? refused(output, QStringLiteral("cenovnik izvestaja")) : QString();
}

QString priceListSaveProblem(const QString &path, const QStringList &inputs)
{
    if (const QString problem = registerFileProblem(path, inputs, {}); !problem.isEmpty())
        return problem;
    if (QFileInfo::exists(path) && !startsAsPriceList(path))
        return QStringLiteral("Cenovnik %1 nije sacuvan: taj fajl nije cenovnik (prvi red nije Usluga;Cena;Od), a izvestaj ga ne menja.")
            .arg(QDir::toNativeSeparators(path));
    return {};
}
