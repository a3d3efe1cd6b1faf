#include "store/copies/copynames.h"

#include "store/safekeeping/companionfiles.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>

namespace {

const QString BeforeRestore = QStringLiteral("-pre-vracanja");

QString withDay(const QString &dataFile, const QString &middle)
{
    const QFileInfo info(dataFile);
    const QString suffix = info.suffix();
    return info.completeBaseName() + u'-' + middle + (suffix.isEmpty() ? QString() : u'.' + suffix);
}

bool refusedInName(char32_t c)
{
    return c < 0x20 || c == 0x7f || QStringView(u"<>:\"/\\|?*%").contains(QChar(c));
}

// CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9, with any extension.
bool deviceName(const QString &name)
{
    static const QRegularExpression devices(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\\..*)?$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return devices.match(name).hasMatch();
}

QString escaped(const QString &character)
{
    QString out;
    for (const char byte : character.toUtf8())
        out += u'%' + QStringLiteral("%1").arg(uchar(byte), 2, 16, QChar(u'0')).toUpper();
    return out;
}

} // namespace

CopyPlaces copyPlaces(const QString &dataFile, const QString &secondFolder, const QString &recovery,
                      const QString &computer)
{
    // The recovery files' own name keeps apart data files of one name in different folders.
    const QString named = QFileInfo(journalPlaces(resolvedPath(dataFile), recovery).recovery.backup).fileName();
    CopyPlaces places{recovery + QStringLiteral("/kopije/") + named, {}, secondFolder};
    if (!secondFolder.isEmpty())
        places.second = secondFolder + u'/' + computerFolderName(computer);
    return places;
}

CopyPlaces copyPlaces(const QString &dataFile, const QString &secondFolder)
{
    return copyPlaces(dataFile, secondFolder, recoveryFolder(), QSysInfo::machineHostName());
}

QString computerFolderName(const QString &computer)
{
    if (computer.isEmpty())
        return QStringLiteral("racunar");
    const QList<uint> characters = computer.toUcs4();
    QString name;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const auto c = char32_t(characters[i]);
        const QString character = QString::fromUcs4(&c, 1);
        // Windows drops a name's trailing dots and blanks; a leading dot hides it elsewhere.
        const bool atEdge = (i == 0 && c == U'.') || (i == characters.size() - 1 && (c == U'.' || c == U' '));
        name += refusedInName(c) || atEdge ? escaped(character) : character;
    }
    if (deviceName(name))
        name = escaped(name.left(1)) + name.mid(1);
    return name;
}

QString copyDayText(QDate day)
{
    return day.toString(u"yyyy-MM-dd");
}

QDate copyDayFrom(const QString &text)
{
    return QDate::fromString(text, u"yyyy-MM-dd");
}

QString datedCopyName(const QString &dataFile, QDate day)
{
    return withDay(dataFile, copyDayText(day));
}

QString keptBeforeRestoreName(const QString &dataFile, QDate day, int n)
{
    return withDay(dataFile, copyDayText(day) + BeforeRestore
                                 + (n > 1 ? u'-' + QString::number(n) : QString()));
}

std::optional<CopyName> copyNamed(const QString &dataFile, const QString &fileName)
{
    const QFileInfo info(dataFile);
    const QString suffix = info.suffix();
    const QRegularExpression pattern(
        u'^' + QRegularExpression::escape(info.completeBaseName())
        + QStringLiteral("-(\\d{4}-\\d{2}-\\d{2})(%1(-[1-9][0-9]*)?)?").arg(BeforeRestore)
        + (suffix.isEmpty() ? QString() : QRegularExpression::escape(u'.' + suffix)) + u'$');
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate day = copyDayFrom(match.captured(1));
    if (!day.isValid())
        return std::nullopt;
    return CopyName{day, match.hasCaptured(2)};
}
