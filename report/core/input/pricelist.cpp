/*
 * Reads, checks and writes the price list as semicolon-separated text. readPriceList() decodes the
 * bytes, splits them into lines and takes price rows until the share header, share rows after it;
 * the first bad row ends the read with its message and an empty list. conflictIn() then looks for
 * clashes that only the whole list shows. writePriceList() produces the same layout, with
 * joinFields() quoting what splitFields() would otherwise split or misread. Prices and percentages
 * are both held in hundredths.
 */
#include "report/core/input/pricelist.h"

#include "report/core/serbian/textfold.h"
#include "store/datafile/codepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>

#include <set>

namespace {

const QString PriceHeader = QStringLiteral("Usluga;Cena;Od");
const QString ShareHeader = QStringLiteral("Radnik;Procenat");

// One line's fields: ';' between them, a field in quotes may hold ';' and
// doubled quotes.
QStringList splitFields(QStringView line)
{
    // Starts with one empty field, so a line gives one field more than it has unquoted separators:
    // "Pranje;500;" gives three, the last one empty.
    QStringList fields{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // Tested before the closing quote, or the first of two doubled quotes would end the
        // quoting.
        if (quoted && c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
            fields.last() += c;
            ++i;
        } else if (c == u'"' && (quoted || fields.last().isEmpty())) {
            // A quote opens only while the field is still empty; later in an unquoted field it is
            // an ordinary character.
            quoted = !quoted;
        } else if (c == u';' && !quoted) {
            fields.append(QString());
        } else {
            fields.last() += c;
        }
    }
    return fields;
}

// UTF-8 when the bytes are, else Windows-1250, whose every byte is a character.
QString decoded(const QByteArray &bytes, TextEncoding &encoding)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    encoding = TextEncoding::Utf8;
    // One invalid sequence has the whole file decoded again, byte by byte: a lone 0x9A, the
    // Windows-1250 š, is not valid UTF-8.
    if (utf8.hasError()) {
        static const CodePage windows1250 = CodePage::windows1250();
        const char16_t *table = windows1250.decodeTable();
        text.resize(bytes.size());
        for (qsizetype at = 0; at < bytes.size(); ++at)
            text[at] = QChar(table[static_cast<unsigned char>(bytes[at])]);
        encoding = TextEncoding::Windows1250;
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

bool isPriceHeader(QStringView line)
{
    return line.trimmed().compare(PriceHeader, Qt::CaseInsensitive) == 0;
}

QString joinFields(const QStringList &fields)
{
    QStringList out;
    for (QString field : fields) {
        if (field.contains(u';') || field.contains(u'"') || field.startsWith(u' ') || field.endsWith(u' ')) {
            // Inner quotes are doubled before the outer pair goes on, or that pair would be
            // doubled too: A;"B" becomes "A;""B""".
            field.replace(u'"', QStringLiteral("\"\""));
            field = u'"' + field + u'"';
        }
        out.append(field);
    }
    return out.join(u';');
}

} // namespace

// An empty text succeeds with an invalid date, while a text that is no date gives nullopt: the
// optional tells whether the text was accepted, isValid() whether the price has a first day.
FromText readFrom(QStringView text)
{
    const QString trimmed = text.trimmed().toString();
    if (trimmed.isEmpty())
        return {QDate(), {}};
    for (const QString &format : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("d.M.yyyy."), QStringLiteral("d.M.yyyy")}) {
        const QDate day = QDate::fromString(trimmed, format);
        if (day.isValid())
            return {day, {}};
    }
    return {std::nullopt, QStringLiteral("Od: nije datum oblika 2026-12-31 ili 31.12.2026.: %1").arg(trimmed)};
}

QString conflictIn(const PriceList &list)
{
    // The key is the folded name with the Julian day, 0 standing for no date. The price is not
    // part of it, so two rows of one service and day clash even at the same price, while an
    // undated and a dated row do not.
    std::set<std::pair<QString, qint64>> prices;
    for (const PriceList::Price &row : list.prices)
        if (!prices.insert({foldedName(row.service), row.from.isValid() ? row.from.toJulianDay() : 0}).second)
            return row.from.isValid()
                       ? QStringLiteral("usluga \"%1\" ima dve cene od %2").arg(row.service, row.from.toString(Qt::ISODate))
                       : QStringLiteral("usluga \"%1\" ima dve cene bez datuma").arg(row.service);
    std::set<QString> workers;
    for (const PriceList::Share &row : list.workerShares)
        if (!workers.insert(foldedName(row.worker)).second)
            return QStringLiteral("radnik \"%1\" ima dva procenta").arg(row.worker);
    return {};
}

PriceListRead readPriceList(const QString &path)
{
    const QString name = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.exists())
        return {{}, QStringLiteral("Cenovnik %1 ne postoji.").arg(name)};
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("Cenovnik %1 ne moze da se otvori: %2").arg(name, file.errorString())};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {{}, QStringLiteral("Cenovnik %1 nije procitan: %2").arg(name, file.errorString())};
    TextEncoding encoding;
    const QStringList lines = decoded(bytes, encoding).split(QRegularExpression(QStringLiteral("\r?\n")));

    PriceList list;
    // Takes the line's index from 0 and shows it from 1, as an editor numbers lines.
    auto problem = [&](qsizetype line, const QString &why) {
        return PriceListRead{{}, QStringLiteral("Cenovnik %1, red %2: %3").arg(name).arg(line + 1).arg(why), encoding};
    };
    if (lines.isEmpty() || !isPriceHeader(lines[0]))
        return problem(0, QStringLiteral("prvi red nije %1").arg(PriceHeader));
    bool shares = false;
    for (qsizetype at = 1; at < lines.size(); ++at) {
        if (lines[at].trimmed().isEmpty())
            continue;
        // Only the first such line switches to shares, and nothing switches back, so the prices
        // must come first.
        if (!shares && lines[at].trimmed().compare(ShareHeader, Qt::CaseInsensitive) == 0) {
            shares = true;
            continue;
        }
        const QStringList fields = splitFields(lines[at]);
        if (shares) {
            if (fields.size() != 2)
                return problem(at, QStringLiteral("treba dva polja, Radnik;Procenat"));
            const AmountText percent = readPercent(fields[1]);
            if (!percent.hundredths)
                return problem(at, percent.problem);
            if (fields[0].trimmed().isEmpty()) {
                // Caught here because conflictIn() compares only the workers with names.
                if (list.everyonesShare)
                    return problem(at, QStringLiteral("dva procenta za sve radnike"));
                list.everyonesShare = percent.hundredths;
            } else {
                list.workerShares.push_back({fields[0], *percent.hundredths});
            }
            continue;
        }
        if (fields.size() != 3)
            return problem(at, QStringLiteral("treba tri polja, Usluga;Cena;Od"));
        if (fields[0].trimmed().isEmpty())
            return problem(at, QStringLiteral("Usluga: prazno"));
        const AmountText price = readPrice(fields[1]);
        if (!price.hundredths)
            return problem(at, price.problem);
        const FromText from = readFrom(fields[2]);
        if (!from.from)
            return problem(at, from.problem);
        list.prices.push_back({fields[0], *price.hundredths, *from.from});
    }
    // Needs all the rows, as the two that clash may lie far apart; this message therefore names no
    // line.
    if (const QString conflict = conflictIn(list); !conflict.isEmpty())
        return {{}, QStringLiteral("Cenovnik %1: %2").arg(name, conflict), encoding};
    return {list, {}, encoding};
}

bool startsAsPriceList(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The header's line is short: a large file of another kind is not read whole.
    TextEncoding encoding;
    // The section ends at the line feed and may keep a carriage return, which isPriceHeader()
    // trims.
    return isPriceHeader(decoded(file.read(256), encoding).section(u'\n', 0, 0));
}

QString encodingName(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1250");
}

QString writePriceList(const QString &path, const PriceList &list)
{
    QStringList lines{PriceHeader};
    for (const PriceList::Price &row : list.prices)
        lines.append(joinFields({row.service, csvMoney(row.price), row.from.isValid() ? row.from.toString(Qt::ISODate) : QString()}));
    // The share header is written even without shares; readPriceList() skips the empty line and
    // accepts a header with no rows after it.
    lines.append(QString());
    lines.append(ShareHeader);
    if (list.everyonesShare)
        lines.append(joinFields({QString(), csvMoney(*list.everyonesShare)}));
    for (const PriceList::Share &row : list.workerShares)
        lines.append(joinFields({row.worker, csvMoney(row.percent)}));

    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // The byte order mark lets spreadsheet programs recognise UTF-8; decoded() drops it again.
    const QByteArray bytes = "\xEF\xBB\xBF" + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
    // The steps run in this order and stop at the first failure. QSaveFile replaces the old file
    // only in commit(), so a short write leaves that file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("Cenovnik %1 nije sacuvan: %2").arg(QDir::toNativeSeparators(path), file.errorString());
    return {};
}

QString defaultPriceListPath()
{
#ifdef Q_OS_WIN
    // %APPDATA%, beside the register's settings: the owner's prices roam with the account, and the
    // account's programs and its administrator know the folder by that name.
    if (const QString roaming = qEnvironmentVariable("APPDATA"); !roaming.isEmpty())
        return QDir::fromNativeSeparators(roaming) + QStringLiteral("/blistana-izvestaj/cenovnik.csv");
#endif
    // Also the way on Windows when APPDATA is unset or empty.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).filePath(QStringLiteral("cenovnik.csv"));
}
