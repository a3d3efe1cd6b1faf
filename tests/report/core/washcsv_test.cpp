/*
 * Runs writeWashesCsv on small indexed data files and compares the complete bytes: byte order
 * mark, header, and a row for each wash in the period. Both the form without prices and the one
 * with a Cena column are covered, as are an empty period and texts that need converting or
 * quoting.
 */
#include "report/core/washcsv.h"

#include "tests/report/support/counterfiles.h"
#include "tests/support/printers.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// Passing no price book asks for the six columns without Cena.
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
    // Rows go by day, then in file order: on 3 December Jovan's wash stands before Marko's.
    EXPECT_EQ(csvOf(index, QDate(2026, 12, 1), QDate(2026, 12, 3)),
              QByteArray("\xEF\xBB\xBF"
                         "Datum;Tablica;Grupa;Model;Radnik;Usluga\r\n"
                         "2026-12-01;BG001AA;A;Golf;Marko;Pranje\r\n"
                         "2026-12-01;BG002BB;B;Astra;Jovan;Pranje\r\n"
                         "2026-12-02;BG001AA;A;Golf;Marko;Usisavanje\r\n"
                         "2026-12-03;BG001AA;A;Golf;Jovan;Pranje\r\n"
                         "2026-12-03;BG003CC;C;Clio;Marko;Pranje\r\n"));
}

TEST(WashesCsv, GivenAPriceListWritesEachWashsPriceOrNothing)
{
    CounterFiles files;
    const WashIndex index = indexOf({files.write(u"blistana.txt"_qs, EarlyDecember)});
    // The second entry replaces the first from 3 December on, so Pranje costs 1000,00 on the 1st
    // and 1200,50 on the 3rd. It is found although spelt with a small p.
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
    // A period without washes is no failure: the write still succeeds and gives a file with its
    // columns named.
    EXPECT_EQ(csvOf(index, QDate(2026, 12, 4), QDate(2026, 12, 4)),
              QByteArray("\xEF\xBB\xBF" "Datum;Tablica;Grupa;Model;Radnik;Usluga\r\n"));
}

TEST(WashesCsv, WritesTextsAsUtf8AndQuotesWhatNeedsIt)
{
    // Windows-1250 in the data file: 0x9A is s with caron, 0xE8 c with caron.
    CounterFiles files;
    const WashIndex index = indexOf({files.write(u"blistana.txt"_qs, QByteArray("BG\xE8" "01\r\nA\r\nGolf; GTI\r\nDu\x9A" "an\r\n"
                                                                                  "\"Super\" pranje\r\n1.12.2026.\r\n"))});
    // The semicolon puts the model in quotes; the service is quoted for its own quotes, which are
    // doubled. The letters with carons become two bytes each, 0xE8 turning into C4 8D, and need no
    // quotes.
    EXPECT_EQ(csvOf(index, QDate(2026, 12, 1), QDate(2026, 12, 1)),
              QByteArray("\xEF\xBB\xBF"
                         "Datum;Tablica;Grupa;Model;Radnik;Usluga\r\n"
                         "2026-12-01;BG\xC4\x8D" "01;A;\"Golf; GTI\";Du\xC5\xA1" "an;\"\"\"Super\"\" pranje\"\r\n"));
}

} // namespace
