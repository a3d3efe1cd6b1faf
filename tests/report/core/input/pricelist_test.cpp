#include "report/core/counts/pricebook.h"
#include "report/core/input/pricelist.h"

#include "tests/report/support/counterfiles.h"
#include "tests/support/printers.h"

#include <QDir>

#include <gtest/gtest.h>

// Outside the anonymous namespace, where the printer of named rows finds them.
struct HistoryCase
{
    const char *name;
    QString service;
    QDate day;
    // Empty when the service has no price on that day, which differs from a price of 0.
    std::optional<Para> price;
};

struct EncodingCase
{
    const char *name;
    QByteArray bytes;
    TextEncoding encoding;
};

struct BadFileCase
{
    const char *name;
    QByteArray bytes;
    QString problem; // after "Cenovnik PATH"
};

namespace {

const QDate July1(2026, 7, 1);

// Pranje always 1.000, from 1 July 1.200; Voskiranje only from 1 July;
// Spoljno pranje always 500.
const PriceList Prices{{{u"Pranje"_qs, 100000, {}}, {u"pranje"_qs, 120000, July1}, {u"Voskiranje"_qs, 80000, July1},
                       {u"Spoljno pranje"_qs, 50000, {}}},
                      {},
                      {}};

class PriceHistories : public testing::TestWithParam<HistoryCase>
{
};

TEST_P(PriceHistories, PriceAWashByTheLatestRowOnOrBeforeItsDay)
{
    EXPECT_EQ(PriceBook(Prices).price(GetParam().service, GetParam().day), GetParam().price);
}

// A row without a date holds from the beginning, so Pranje costs 100000 in 1990 and on 30 June
// 2026, and 120000 from 1 July on, that day included. Voskiranje has no such row and so no price
// on 30 June. A wash whose date cannot be read gets no price, even for a service with an undated
// row.
INSTANTIATE_TEST_SUITE_P(
    Days, PriceHistories,
    testing::Values(HistoryCase{"before_a_change", u"Pranje"_qs, QDate(2026, 6, 30), 100000},
                    HistoryCase{"on_the_day_of_the_change", u"Pranje"_qs, July1, 120000},
                    HistoryCase{"long_after_the_change", u"Pranje"_qs, QDate(2030, 1, 1), 120000},
                    HistoryCase{"long_before_any_day", u"Pranje"_qs, QDate(1990, 1, 1), 100000},
                    HistoryCase{"no_row_yet", u"Voskiranje"_qs, QDate(2026, 6, 30), std::nullopt},
                    HistoryCase{"first_row_on_its_day", u"Voskiranje"_qs, July1, 80000},
                    HistoryCase{"case_and_blanks_ignored", u"  PRANJE "_qs, July1, 120000},
                    HistoryCase{"blanks_inside_ignored", u"Spoljno   PRANJE"_qs, July1, 50000},
                    HistoryCase{"not_in_the_list", u"Usisavanje"_qs, July1, std::nullopt},
                    HistoryCase{"unreadable_date", u"Pranje"_qs, QDate(), std::nullopt}),
    [](const testing::TestParamInfo<HistoryCase> &info) { return std::string(info.param.name); });

TEST(PriceBook, GivesAWorkerTheirOwnShareElseEveryones)
{
    PriceList list;
    // With neither an own share nor one for everyone, the share is 0.
    EXPECT_EQ(PriceBook(list).share(u"Marko"_qs), 0);
    list.everyonesShare = 4000;
    list.workerShares = {{u"Jovan"_qs, 5000}};
    EXPECT_EQ(PriceBook(list).share(u"Marko"_qs), 4000);
    // Workers' names are matched without regard to case and outer blanks, as services are.
    EXPECT_EQ(PriceBook(list).share(u" JOVAN"_qs), 5000);
}

// Flattens a list into tuples that can be compared in one go. The return type is deduced, so this
// must stand above the tests that call it.
auto rows(const PriceList &list)
{
    std::vector<std::tuple<QString, Para, QDate>> prices;
    for (const PriceList::Price &row : list.prices)
        prices.emplace_back(row.service, row.price, row.from);
    std::vector<std::pair<QString, qint64>> shares;
    for (const PriceList::Share &row : list.workerShares)
        shares.emplace_back(row.worker, row.percent);
    return std::tuple(prices, list.everyonesShare, shares);
}

TEST(PriceListFile, IsReadBackAsSaved)
{
    CounterFiles files;
    const QString path = files.path(u"podesavanja/cenovnik.csv"_qs); // its folder is made
    PriceList list = Prices;
    // The separator, the quotes and the trailing blank in this name must all survive the file.
    list.prices.push_back({u"Pranje; \"super\" "_qs, 5, QDate(2027, 1, 1)});
    list.prices.push_back({u"Dubinsko čišćenje"_qs, 123456789, {}});
    list.everyonesShare = 4000;
    // An own share of 0 is a setting like any other and must come back as a row, or Dušan would
    // get everyone's 40 %.
    list.workerShares = {{u"Jovan"_qs, 1250}, {u"Dušan"_qs, 0}};
    // An empty text means the file was saved.
    ASSERT_EQ(writePriceList(path, list), QString());
    const PriceListRead read = readPriceList(path);
    EXPECT_EQ(read.problem, QString());
    EXPECT_EQ(rows(read.list), rows(list));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Fixes the exact bytes: a UTF-8 byte order mark, \r\n line ends, prices without a thousands
    // dot, ISO dates, and an empty last field for a price that always holds.
    EXPECT_TRUE(file.readAll().startsWith("\xEF\xBB\xBF" "Usluga;Cena;Od\r\nPranje;1000,00;\r\npranje;1200,00;2026-07-01\r\n"));
}

TEST(PriceListFile, ReadsWhatTheOwnerWritesByHand)
{
    CounterFiles files;
    // Reading is looser than writing: a header in lower case, bare \n, a thousands dot, a price
    // without decimals, a Serbian date and a blank line are all accepted. 1.200,50 becomes 120050
    // and 1300 becomes 130000.
    const QString path = files.write(u"cenovnik.csv"_qs, QByteArray("usluga;cena;od\n"
                                                                    "Pranje;1.200,50;\n"
                                                                    "Pranje;1300;1.7.2026.\n"
                                                                    "\n"));
    const PriceListRead read = readPriceList(path);
    EXPECT_EQ(read.problem, QString());
    EXPECT_EQ(rows(read.list), rows(PriceList{{{u"Pranje"_qs, 120050, {}}, {u"Pranje"_qs, 130000, July1}}, {}, {}}));
}

class BadPriceLists : public testing::TestWithParam<BadFileCase>
{
};

TEST_P(BadPriceLists, AreNotUsedAndSayWhereAndWhy)
{
    CounterFiles files;
    const QString path = files.write(u"cenovnik.csv"_qs, GetParam().bytes);
    const PriceListRead read = readPriceList(path);
    EXPECT_EQ(read.problem, u"Cenovnik "_qs + QDir::toNativeSeparators(path) + GetParam().problem);
    EXPECT_TRUE(read.list.prices.empty());
}

// Rows are counted from 1 with the header and blank lines included, so the share in bad_percent is
// in row 4. Repeated services and workers are found after names and dates are evened out: "PRANJE
// " from 1.7.2026. clashes with Pranje from 2026-07-01. Those messages give the later spelling as
// typed and no row number. A share with an empty name is everyone's, and a second one is reported
// with its row.
INSTANTIATE_TEST_SUITE_P(
    Files, BadPriceLists,
    testing::Values(BadFileCase{"no_header", "Pranje;1000;\r\n", u", red 1: prvi red nije Usluga;Cena;Od"_qs},
                    BadFileCase{"empty", "", u", red 1: prvi red nije Usluga;Cena;Od"_qs},
                    BadFileCase{"bad_price", "Usluga;Cena;Od\r\nPranje;1000;\r\nVosak;12a;\r\n",
                                u", red 3: Cena: nije broj oblika 1200, 1200,50 ili 1.200,50: 12a"_qs},
                    BadFileCase{"negative_price", "Usluga;Cena;Od\r\nPranje;-5;\r\n", u", red 2: Cena: ne moze biti negativno: -5"_qs},
                    BadFileCase{"bad_day", "Usluga;Cena;Od\r\nPranje;1000;2026-02-30\r\n",
                                u", red 2: Od: nije datum oblika 2026-12-31 ili 31.12.2026.: 2026-02-30"_qs},
                    BadFileCase{"two_fields", "Usluga;Cena;Od\r\nPranje;1000\r\n", u", red 2: treba tri polja, Usluga;Cena;Od"_qs},
                    BadFileCase{"no_service", "Usluga;Cena;Od\r\n ;1000;\r\n", u", red 2: Usluga: prazno"_qs},
                    BadFileCase{"two_prices_from_one_day", "Usluga;Cena;Od\r\nPranje;1000;2026-07-01\r\nPRANJE ;1100;1.7.2026.\r\n",
                                u": usluga \"PRANJE \" ima dve cene od 2026-07-01"_qs},
                    BadFileCase{"two_prices_for_always", "Usluga;Cena;Od\r\nPranje;1000;\r\npranje;1100;\r\n",
                                u": usluga \"pranje\" ima dve cene bez datuma"_qs},
                    BadFileCase{"bad_percent", "Usluga;Cena;Od\r\n\r\nRadnik;Procenat\r\nMarko;140\r\n",
                                u", red 4: Procenat: preveliko: 140"_qs},
                    BadFileCase{"two_shares_for_everyone", "Usluga;Cena;Od\r\nRadnik;Procenat\r\n;40\r\n;50\r\n",
                                u", red 4: dva procenta za sve radnike"_qs},
                    BadFileCase{"two_shares_of_a_worker", "Usluga;Cena;Od\r\nRadnik;Procenat\r\nMarko;40\r\nmarko;50\r\n",
                                u": radnik \"marko\" ima dva procenta"_qs}),
    [](const testing::TestParamInfo<BadFileCase> &info) { return std::string(info.param.name); });

class PriceListEncodings : public testing::TestWithParam<EncodingCase>
{
};

// Šaban's share and Čišćenje's price, as a spreadsheet saves them.
TEST_P(PriceListEncodings, AreReadAndToldApart)
{
    CounterFiles files;
    const PriceListRead read = readPriceList(files.write(u"cenovnik.csv"_qs, GetParam().bytes));
    EXPECT_EQ(read.problem, QString());
    EXPECT_EQ(read.encoding, GetParam().encoding);
    ASSERT_EQ(read.list.prices.size(), 1u);
    EXPECT_EQ(read.list.prices[0].service, u"Čišćenje");
    ASSERT_EQ(read.list.workerShares.size(), 1u);
    EXPECT_EQ(read.list.workerShares[0].worker, u"Šaban");
    EXPECT_TRUE(startsAsPriceList(files.path(u"cenovnik.csv"_qs)));
}

INSTANTIATE_TEST_SUITE_P(
    Files, PriceListEncodings,
    testing::Values(EncodingCase{"utf8_with_bom", "\xEF\xBB\xBF" "Usluga;Cena;Od\r\n\xC4\x8Ci\xC5\xA1\xC4\x87" "enje;800;\r\n\r\n"
                                                  "Radnik;Procenat\r\n\xC5\xA0" "aban;50\r\n",
                                 TextEncoding::Utf8},
                    EncodingCase{"utf8", "Usluga;Cena;Od\r\n\xC4\x8Ci\xC5\xA1\xC4\x87" "enje;800;\r\n\r\nRadnik;Procenat\r\n\xC5\xA0" "aban;50\r\n",
                                 TextEncoding::Utf8},
                    EncodingCase{"windows_1250", "Usluga;Cena;Od\r\n\xC8i\x9A\xE6" "enje;800;\r\n\r\nRadnik;Procenat\r\n\x8A" "aban;50\r\n",
                                 TextEncoding::Windows1250}),
    [](const testing::TestParamInfo<EncodingCase> &info) { return std::string(info.param.name); });

TEST(PriceListFile, BeginsAsAPriceListOnlyWithItsHeader)
{
    CounterFiles files;
    EXPECT_TRUE(startsAsPriceList(files.write(u"los.csv"_qs, QByteArray("usluga;cena;od\nPranje;12a;\n"))));
    EXPECT_FALSE(startsAsPriceList(files.write(u"blistana.txt"_qs, EarlyDecember)));
    EXPECT_FALSE(startsAsPriceList(files.write(u"prazan.csv"_qs, QByteArray())));
    EXPECT_FALSE(startsAsPriceList(files.path(u"nema.csv"_qs)));
}

TEST(PriceListFile, SaysWhenThereIsNone)
{
    CounterFiles files;
    EXPECT_EQ(readPriceList(files.path(u"nema.csv"_qs)).problem, u"Cenovnik %1 ne postoji."_qs.arg(QDir::toNativeSeparators(files.path(u"nema.csv"_qs))));
}

} // namespace
