/*
 * Finds the configuration file and reads or sets the one value in it that names the second copy
 * folder. Both ways go through the whole text of the file, which counts as empty when it cannot be
 * opened, so an unset folder reads as empty. The path has native separators in the file and
 * forward slashes in the program.
 */
#include "store/copies/copysettings.h"

#include "store/copies/initext.h"
#include "store/disk/durable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString Section = QStringLiteral("kopije");
const QString SecondFolderKey = QStringLiteral("drugi_folder");

QByteArray configText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QString configFile()
{
#ifdef Q_OS_WIN
    // %APPDATA%: the account's settings roam with it, as its programs' do.
    if (const QString roaming = qEnvironmentVariable("APPDATA"); !roaming.isEmpty())
        return QDir::fromNativeSeparators(roaming) + QStringLiteral("/blistana/blistana.conf");
#endif
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/blistana/blistana.conf");
}

QString secondCopyFolder(const QString &config)
{
    return QDir::fromNativeSeparators(iniValue(configText(config), Section, SecondFolderKey));
}

QString setSecondCopyFolder(const QString &folder, const QString &config)
{
    if (!makeFolders(QFileInfo(config).absolutePath()))
        return QStringLiteral("%1 ne moze da se napravi").arg(QDir::toNativeSeparators(QFileInfo(config).absolutePath()));
    const QByteArray text = withIniValue(configText(config), Section, SecondFolderKey, QDir::toNativeSeparators(folder));
    // Beside the file it replaces, so that the rename stays within one file system.
    const QString temporary = config + QStringLiteral(".nov");
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || !writeAll(file, text) || !syncFile(file)) {
        // Taken before the close, which clears the device's error text.
        const QString reason = file.errorString();
        file.close();
        QFile::remove(temporary);
        return reason;
    }
    // Windows does not rename a file that is still open.
    file.close();
    return renameReplacing(temporary, config);
}
