#include "store/copies/copynames.h"

#include "store/safekeeping/companionfiles.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>

#include <algorithm>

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

bool digitsOnly(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A day written as 2027-01-03, and nothing else.
std::optional<QDate> dayIn(QStringView text)
{
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-' || !digitsOnly(text.first(4))
        || !digitsOnly(text.sliced(5, 2)) || !digitsOnly(text.sliced(8, 2)))
        return std::nullopt;
    const QDate day(text.first(4).toInt(), text.sliced(5, 2).toInt(), text.sliced(8, 2).toInt());
    return day.isValid() ? std::optional(day) : std::nullopt;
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
    return QStringLiteral("%1-%2-%3")
        .arg(day.year(), 4, 10, QChar(u'0'))
        .arg(day.month(), 2, 10, QChar(u'0'))
        .arg(day.day(), 2, 10, QChar(u'0'));
}

QDate copyDayFrom(const QString &text)
{
    return dayIn(text).value_or(QDate());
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
    // By hand rather than by a regular expression, whose matching keeps a
    // stack for each thread: the copies are listed on threads of their own,
    // and Qt for Windows built with MinGW fails to free that stack at a
    // thread's end.
    const QFileInfo info(dataFile);
    const QString start = info.completeBaseName() + u'-';
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    if (fileName.size() < start.size() + suffix.size() + 10 || !fileName.startsWith(start) || !fileName.endsWith(suffix))
        return std::nullopt;
    const QStringView middle = QStringView(fileName).sliced(start.size(), fileName.size() - start.size() - suffix.size());
    const std::optional<QDate> day = dayIn(middle.first(10));
    if (!day)
        return std::nullopt;
    QStringView rest = middle.sliced(10);
    if (rest.isEmpty())
        return CopyName{*day, false};
    if (!rest.startsWith(BeforeRestore))
        return std::nullopt;
    rest = rest.sliced(BeforeRestore.size());
    // "-2", "-3", ...: the n-th kept on one day.
    if (!rest.isEmpty() && (rest.size() < 2 || rest[0] != u'-' || rest[1] == u'0' || !digitsOnly(rest.sliced(1))))
        return std::nullopt;
    return CopyName{*day, true};
}
