#include "report/core/counts/summary.h"
#include "report/core/output/washcsv.h"

#include "tests/report/support/counterfiles.h"
#include "tests/report/support/days.h"
#include "tests/support/printers.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {


Zapis typed(const char *worker, const char *service)
{
    return wash(Golf, worker, service, "1.12.2026.");
}

// "marko" typed most often; "Pranje spolja" in three spellings.
const std::vector<Zapis> Typed{
    Golf,
    typed("Marko", "Pranje spolja"),
    typed("marko", "pranje  spolja"),
    typed("marko ", "Pranje spolja"),
    typed(" MARKO", "PRANJE SPOLJA "),
    typed("marko", "Pranje spolja"),
    typed("Ana", "Usisavanje"),
};

TEST(Spellings, OfOneNameCountAsOneUnderTheMostFrequent)
{
    CounterFiles files;
    const WashIndex index = indexOf({files.write(u"blistana.txt"_qs, Typed)});
    const Summary summary = summarize(index, Dec1, Dec1);

    std::vector<std::pair<QString, std::uint64_t>> workers;
    for (const Summary::Named &row : summary.perWorker)
        workers.emplace_back(row.name, row.washes);
    // Marko, marko twice, "marko " and " MARKO" make the 5 washes. Plain marko leads with 2, so it
    // names the row.
    EXPECT_EQ(workers, (std::vector<std::pair<QString, std::uint64_t>>{{u"marko"_qs, 5}, {u"Ana"_qs, 1}}));

    std::vector<std::pair<QString, std::uint64_t>> services;
    for (const Summary::Named &row : summary.perService)
        services.emplace_back(row.name, row.washes);
    EXPECT_EQ(services, (std::vector<std::pair<QString, std::uint64_t>>{{u"Pranje spolja"_qs, 5}, {u"Usisavanje"_qs, 1}}));

    std::vector<std::tuple<QString, QString, std::uint64_t>> both;
    for (const Summary::WorkerService &row : summary.perWorkerService)
        both.emplace_back(row.worker, row.service, row.washes);
    // Exactly this pair was typed only once, yet its row has all 5 washes: each half takes the
    // leading spelling of its own name.
    EXPECT_EQ(both, (std::vector<std::tuple<QString, QString, std::uint64_t>>{
                        {u"marko"_qs, u"Pranje spolja"_qs, 5}, {u"Ana"_qs, u"Usisavanje"_qs, 1}}));
}

TEST(Spellings, StayAsTypedInTheCsv)
{
    CounterFiles files;
    const WashIndex index = indexOf({files.write(u"blistana.txt"_qs, Typed)});
    QBuffer csv;
    csv.open(QIODevice::WriteOnly);
    ASSERT_TRUE(writeWashesCsv(csv, index, Dec1, Dec1));
    const QList<QByteArray> lines = csv.data().split('\n');
    ASSERT_GE(lines.size(), 5);
    // Index 0 is the header, so index 4 is the fourth wash. Splitting at \n leaves the \r in
    // place.
    EXPECT_EQ(lines[4], "2026-12-01;BG001AA;A;Golf; MARKO;PRANJE SPOLJA \r");
}

TEST(Spellings, OfEqualWashesAreOrderedTheSerbianWay)
{
    std::vector<Zapis> records{Golf};
    // Added in the reverse of the expected order. By code point, U+010C would come after Z; in
    // Serbian it follows C.
    for (const QString &worker : {u"\u017Darko"_qs, u"Zoran"_qs, u"\u010Cedomir"_qs, u"Cvijan"_qs}) {
        records.push_back(typed("", "Pranje"));
        // typed takes plain char strings, so these names are set as QString afterwards.
        records.back().Radnik = worker;
    }
    CounterFiles files;
    const Summary summary = summarize(indexOf({files.write(u"blistana.txt"_qs, records)}), Dec1, Dec1);
    QStringList workers;
    for (const Summary::Named &row : summary.perWorker)
        workers.append(row.name);
    EXPECT_EQ(workers, (QStringList{u"Cvijan"_qs, u"\u010Cedomir"_qs, u"Zoran"_qs, u"\u017Darko"_qs}));
}

} // namespace
