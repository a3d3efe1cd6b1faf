/*
 * Compares the CSV of washes byte for byte with what a period should give, from data files through
 * the index to writeWashesCsv. The expected bytes fix the UTF-8 mark at the start, the semicolons,
 * the CR LF line ends and the header, whose columns depend on the input: Cena appears with a price
 * list and Kasa with more than one file. One test takes counterNames alone, which tells how
 * counters are named from their paths. Another builds the expected rows field by field through
 * csvField, to check that reusing encoded texts changes nothing.
 */
#include "report/core/output/washcsv.h"
#include "report/core/input/counternames.h"

#include "report/core/output/csvfield.h"

#include "tests/report/support/counterfiles.h"
#include "tests/support/printers.h"

#include <QBuffer>

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Without a price list the null pointer is passed on, and the CSV has no Cena column. The buffer
// is open for writing alone; its bytes are read from data() afterwards.
QByteArray csvOf(const WashIndex &index, QDate from, QDate to, const PriceBook *prices = nullptr)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(writeWashesCsv(buffer, index, from, to, prices));
    return buffer.data();
}

TEST(WashesCsv, WritesTheWashesOfThePeriodByDay)
{
    CounterFiles files;
    const WashIndex index = indexOf({files.write(u"blistana.txt"_qs, EarlyDecember)});
    // Both ends of the period are included: the rows run from 1 to 3 December. Within a day the
    // washes of one file stay together in a fixed order, which the byte comparison also checks.
    EXPECT_EQ(csvOf(index, QDate(2026, 12, 1), QDate(2026, 12, 3)),
              QByteArray("\xEF\xBB\xBF"
                         "Datum;Tablica;Grupa;Model;Radnik;Usluga\r\n"
                         "2026-12-01;BG001AA;A;Golf;Marko;Pranje\r\n"
                         "2026-12-01;BG002BB;B;Astra;Jovan;Pranje\r\n"
                         "2026-12-02;BG001AA;A;Golf;Marko;Usisavanje\r\n"
                         "2026-12-03;BG001AA;A;Golf;Jovan;Pranje\r\n"
                         "2026-12-03;BG003CC;C;Clio;Marko;Pranje\r\n"));
}

TEST(WashesCsv, WritesADaysWashesFileByFileInTheOrderGiven)
{
    CounterFiles files;
    const QString first = files.write(u"kasa1.txt"_qs, EarlyDecember);
    const QString second = files.write(u"kasa2.txt"_qs, SecondCounter);
    // Both in one folder: each counter named by its path, as the system writes it.
    const QByteArray header("\xEF\xBB\xBF" "Datum;Tablica;Grupa;Model;Radnik;Usluga;Kasa\r\n");
    const QByteArray ofFirst("2026-12-02;BG001AA;A;Golf;Marko;Usisavanje;" + QDir::toNativeSeparators(first).toUtf8() + "\r\n");
    const QByteArray ofSecond("2026-12-02;BG001AA;A;Golf;Petar;Pranje;" + QDir::toNativeSeparators(second).toUtf8() + "\r\n");
    // Both files have a wash of the same car on this day, so neither day nor plate can settle the
    // order of the rows.
    const QDate day(2026, 12, 2);
    EXPECT_EQ(csvOf(indexOf({first, second}), day, day), header + ofFirst + ofSecond);
    // The same files the other way round must turn the rows round, which an order by path or by
    // counter would not do.
    EXPECT_EQ(csvOf(indexOf({second, first}), day, day), header + ofSecond + ofFirst);
}

// Each counter writes blistana.txt in a folder of its own.
TEST(WashesCsv, NamesEachWashsCounterByItsFolder)
{
    CounterFiles files;
    // The folders are made before the files are written into them.
    ASSERT_TRUE(QDir(files.folder()).mkpath(u"kasa1"_qs));
    ASSERT_TRUE(QDir(files.folder()).mkpath(u"kasa2"_qs));
    const WashIndex index = indexOf({files.write(u"kasa1/blistana.txt"_qs, EarlyDecember),
                                     files.write(u"kasa2/blistana.txt"_qs, SecondCounter)});
    // Prices are in hundredths: 100000 is written as 1000,00. Usisavanje has no price, so its
    // field stays empty but keeps its semicolon, and Kasa remains the last column.
    const PriceBook prices(PriceList{{{u"Pranje"_qs, 100000, {}}}, {}, {}});
    const QDate day(2026, 12, 2);
    EXPECT_EQ(csvOf(index, day, day, &prices), QByteArray("\xEF\xBB\xBF"
                                                          "Datum;Tablica;Grupa;Model;Radnik;Usluga;Cena;Kasa\r\n"
                                                          "2026-12-02;BG001AA;A;Golf;Marko;Usisavanje;;kasa1\r\n"
                                                          "2026-12-02;BG001AA;A;Golf;Petar;Pranje;1000,00;kasa2\r\n"));
}

TEST(CounterNames, AreTheFoldersOrWhereTheyRepeatThePaths)
{
    // The folder's name is enough while it tells the counters apart. Below, two folders are called
    // kasa, so those two counters go by their whole paths, while centar is unique and keeps its
    // short name.
    EXPECT_EQ(counterNames(QStringList{u"/srv/kasa1/blistana.txt"_qs, u"/srv/kasa2/blistana.txt"_qs}),
              (QStringList{u"kasa1"_qs, u"kasa2"_qs}));
    // The paths as the system writes them, as every path the report shows.
    EXPECT_EQ(counterNames(QStringList{u"/a/kasa/blistana.txt"_qs, u"/b/kasa/blistana.txt"_qs, u"/c/centar/blistana.txt"_qs}),
              (QStringList{QDir::toNativeSeparators(u"/a/kasa/blistana.txt"_qs), QDir::toNativeSeparators(u"/b/kasa/blistana.txt"_qs),
                           u"centar"_qs}));
}

TEST(WashesCsv, GivenAPriceListWritesEachWashsPriceOrNothing)
{
    CounterFiles files;
    const WashIndex index = indexOf({files.write(u"blistana.txt"_qs, EarlyDecember)});
    // The two entries differ in case but are one service to the price list. The undated price
    // holds on 1 and 2 December, and the dated one from 3 December on, that day included: 120050
    // becomes 1200,50.
    const PriceBook prices(PriceList{{{u"Pranje"_qs, 100000, {}}, {u"pranje"_qs, 120050, QDate(2026, 12, 3)}}, {}, {}});
    EXPECT_EQ(csvOf(index, QDate(2026, 12, 1), QDate(2026, 12, 3), &prices),
              QByteArray("\xEF\xBB\xBF"
                         "Datum;Tablica;Grupa;Model;Radnik;Usluga;Cena\r\n"
                         "2026-12-01;BG001AA;A;Golf;Marko;Pranje;1000,00\r\n"
                         "2026-12-01;BG002BB;B;Astra;Jovan;Pranje;1000,00\r\n"
                         "2026-12-02;BG001AA;A;Golf;Marko;Usisavanje;\r\n"
                         "2026-12-03;BG001AA;A;Golf;Jovan;Pranje;1200,50\r\n"
                         "2026-12-03;BG003CC;C;Clio;Marko;Pranje;1200,50\r\n"));
}

TEST(WashesCsv, WritesTheHeaderAloneForAPeriodWithoutWashes)
{
    CounterFiles files;
    const WashIndex index = indexOf({files.write(u"blistana.txt"_qs, EarlyDecember)});
    // No wash falls on 4 December. The header is still written, and the writer still reports
    // success to csvOf.
    EXPECT_EQ(csvOf(index, QDate(2026, 12, 4), QDate(2026, 12, 4)),
              QByteArray("\xEF\xBB\xBF" "Datum;Tablica;Grupa;Model;Radnik;Usluga\r\n"));
}

TEST(WashesCsv, WritesTextsAsUtf8AndQuotesWhatNeedsIt)
{
    // Windows-1250 in the data file: 0x9A is s with caron, 0xE8 c with caron.
    CounterFiles files;
    // The literals are split after an escape because a hex escape takes in every hex digit that
    // follows: "\xE8" and "01" in one piece would be read as a single number.
    const WashIndex index = indexOf({files.write(u"blistana.txt"_qs, QByteArray("BG\xE8" "01\r\nA\r\nGolf; GTI\r\nDu\x9A" "an\r\n"
                                                                                  "\"Super\" pranje\r\n1.12.2026.\r\n"))});
    // The semicolon and the quotes each bring quotes around the field, and a quote inside is
    // doubled. The two letters become two bytes each, C4 8D and C5 A1.
    EXPECT_EQ(csvOf(index, QDate(2026, 12, 1), QDate(2026, 12, 1)),
              QByteArray("\xEF\xBB\xBF"
                         "Datum;Tablica;Grupa;Model;Radnik;Usluga\r\n"
                         "2026-12-01;BG\xC4\x8D" "01;A;\"Golf; GTI\";Du\xC5\xA1" "an;\"\"\"Super\"\" pranje\"\r\n"));
}

// Each distinct text is encoded once and then reused: the rows must be what
// encoding every field afresh gives, whatever the text holds, wherever it
// recurs, and whichever file's store it comes from.
TEST(WashesCsv, WritesARecurringTextAsEncodingItAfreshWould)
{
    // A lone CR or LF would end the data file's line, so the file never
    // gives one to a field.
    const std::vector<QString> texts{u"Golf"_qs, u"a;b"_qs,  u"1,6 TDI"_qs, u"\"Super\" pranje"_qs, u"=1+1"_qs,
                                     u"-5"_qs,   u"@x"_qs,   u"\tx"_qs,     u"Šić"_qs,                u"Đorđe; Čačak"_qs,
                                     u"'a"_qs,   u""_qs};
    std::vector<Zapis> first;
    std::vector<Zapis> second;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const QString &text = texts[i];
        // Five places further round the twelve texts: row 0 pairs "Golf" with "-5", and row 9
        // wraps to "1,6 TDI". Each text so meets a different one and appears in several columns.
        const QString &other = texts[(i + 5) % texts.size()];
        // The row's number makes the plates differ, and the text after it puts the special
        // characters into the plate as well.
        const QString plate = u"BG%1"_qs.arg(i) + text;
        // The dates go round 1, 2 and 3 December, the whole of the period asked for below.
        const QString date = u"%1.12.2026."_qs.arg(1 + i % 3);
        // The card names group and model; some washes leave them to it, in
        // both files.
        first.push_back({plate, text, other, {}, {}, {}});
        // Written twice, so that each text recurs within a file as well as across the two.
        for (int again = 0; again < 2; ++again) {
            first.push_back({plate, {}, {}, text, other, date});
            first.push_back({plate, other, text, other, text, date});
            second.push_back({plate, {}, {}, other, text, date});
            second.push_back({plate, text, other, text, other, date});
        }
    }
    CounterFiles files;
    const WashIndex index = indexOf({files.write(u"kasa1.txt"_qs, first), files.write(u"kasa2.txt"_qs, second)});
    const QDate from(2026, 12, 1);
    const QDate to(2026, 12, 3);
    QByteArray afresh("\xEF\xBB\xBF" "Datum;Tablica;Grupa;Model;Radnik;Usluga;Kasa\r\n");
    // The rows are taken in the order the index gives them, so the CSV must keep that order too.
    for (const WashIndex::Wash &wash : index.between(from, to)) {
        afresh += QDate::fromJulianDay(wash.day).toString(Qt::ISODate).toUtf8();
        for (const Field field : {Field::Tablica, Field::Grupa, Field::Model, Field::Radnik, Field::Usluga})
            afresh += ';' + csvField(index.field(wash, field)).toUtf8();
        // Both files lie in one folder, so the counter is named by its path, which goes through
        // the same marking as other fields.
        afresh += ';' + csvField(QDir::toNativeSeparators(index.files()[wash.file]->path)).toUtf8() + "\r\n";
    }
    // Four washes a round, two rounds and twelve texts make 96; the cards have no date and are not
    // counted. Without this, two outputs with the header alone would compare equal.
    ASSERT_EQ(index.between(from, to).size(), 4 * 2 * texts.size());
    EXPECT_EQ(csvOf(index, from, to), afresh);
}

} // namespace
