#include "store/safekeeping/companionfiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

CompanionFiles companionsOf(const QString &base, bool inPlace)
{
    const QString journal = base + QStringLiteral(".journal");
    return {journal,
            journal + QStringLiteral(".saved"),
            base + QStringLiteral(".new"),
            base + QStringLiteral(".lock"),
            base,
            inPlace};
}

} // namespace

JournalPlaces journalPlaces(const QString &dataFile, const QString &recoveryFolder)
{
    // A short hash of the whole path keeps apart data files of one name in different folders.
    const QByteArray hash = QCryptographicHash::hash(dataFile.toUtf8(), QCryptographicHash::Sha1).toHex().left(10);
    const QString recoveryBase =
        recoveryFolder + u'/' + QString::fromLatin1(hash) + u'-' + QFileInfo(dataFile).fileName();
    return {companionsOf(dataFile, false), companionsOf(recoveryBase, true)};
}

QString recoveryFolder()
{
#ifdef Q_OS_WIN
    // %LOCALAPPDATA%, as the account's programs and its administrator know it.
    if (const QString local = qEnvironmentVariable("LOCALAPPDATA"); !local.isEmpty())
        return QDir::fromNativeSeparators(local) + QStringLiteral("/blistana");
#endif
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/blistana");
}

QString resolvedPath(const QString &path)
{
    QString resolved = QFileInfo(path).absoluteFilePath();
    // A link may lead to a file that is not there yet, which the first save makes.
    for (int hops = 0; hops < 40 && QFileInfo(resolved).isSymLink(); ++hops)
        resolved = QFileInfo(resolved).symLinkTarget();
    return QDir::cleanPath(resolved);
}

const CompanionFiles *placeInUse(const JournalPlaces &places)
{
    for (const CompanionFiles *place : {&places.beside, &places.recovery}) {
        for (const QString &file : {place->journal, place->committed, place->pending, place->lock}) {
            if (QFileInfo::exists(file))
                return place;
        }
    }
    return nullptr;
}
