/*
 * Makes up car and wash records and writes them to a device as encoded text, six lines to a
 * record. One run first splits the record count among the cars, then gives each car its days and
 * sorts all visits by day, and only then writes, choosing the worker and service of a wash as it
 * goes. A single seeded engine runs through all these steps, so the number and order of its draws
 * are part of the output: a draw added, dropped or moved shifts those after it and changes the
 * bytes for a given seed.
 */
#include "tools/generate/sampledata.h"

#include "store/datafile/codepage.h"

#include <QByteArray>
#include <QDate>
#include <QIODevice>
#include <QSet>
#include <QString>

#include <algorithm>
#include <random>
#include <vector>

namespace {

const char16_t *const Cities[] = {u"BG", u"NS", u"NI", u"KG", u"SU", u"ČA", u"ŠA", u"KŠ", u"PŽ", u"ĆU",
                                  u"ZR", u"PA", u"SM", u"VA", u"UE", u"KV", u"LE", u"SO", u"JA", u"ŠI"};
const QStringView PlateLetters = u"ABCČĆDĐEFGHIJKLMNOPRSŠTUVZŽ";
// One character, as the new card dialog's group box takes it.
const char16_t *const Groups[] = {u"A", u"B", u"C", u"D", u"E"};
const char16_t *const Models[] = {
    u"Golf",     u"Polo",        u"Passat",      u"Škoda Octavia", u"Škoda Fabia", u"Yugo 45",        u"Zastava 101",
    u"Zastava 128", u"Punto",    u"Stilo",       u"Clio",          u"Mégane",      u"Logan",          u"Sandero",
    u"Duster",   u"Astra",       u"Corsa",       u"Focus",         u"Fiesta",      u"Corolla",        u"Yaris",
    u"Civic",    u"Peugeot 206", u"Peugeot 307", u"Citroën C3",    u"Ibiza",       u"Leon",           u"Kia Rio",
    u"Ceed",     u"i30",         u"Tucson",      u"Qashqai",       u"Micra",       u"Lada Niva",      u"Audi A4",
    u"BMW 320d", u"Sprinter",    u"Transporter", u"Mercedes C 200",
};
const char16_t *const Workers[] = {u"Pera", u"Mića", u"Žika", u"Đorđe", u"Miloš", u"Ćira", u"Božo"};
const char16_t *const Services[] = {u"Komplet", u"Spoljno", u"Unutrašnje", u"Dubinsko", u"Točkovi", u"Voskiranje"};

// The busiest cars, by their washes. They are in the file only while all of
// them together stay within a quarter of its records.
constexpr std::uint32_t BusyCarWashes[] = {10000, 5000, 3000, 2000, 1000};
constexpr std::uint32_t WashesPerDay = 100;
constexpr qsizetype BlockSize = qsizetype(1) << 20;

// std::mt19937 gives the same numbers on every platform, the standard
// distributions do not; so ranges are cut here.
class Random
{
public:
    explicit Random(std::uint32_t seed)
        : m_engine(seed)
    {
    }
    // Scales a 32-bit draw to 0..n-1 by taking the high half of a 64-bit product: for n = 10, a
    // draw of 2147483648 gives 5. Each call uses up exactly one draw.
    std::uint32_t below(std::uint32_t n) { return std::uint32_t((std::uint64_t(m_engine()) * n) >> 32); }
    // The first few choices come up most often, as a few models, workers
    // and services do at a real counter.
    std::uint32_t skewedBelow(std::uint32_t n) { return std::min(below(n), below(n)); }

private:
    std::mt19937 m_engine;
};

QByteArray encoded(QStringView text)
{
    // One byte is set aside for each UTF-16 unit; encode returns the end of what it wrote, and the
    // rest is cut off.
    QByteArray bytes(text.size(), '\0');
    bytes.truncate(CodePage::dataFile().encode(text, bytes.data()) - bytes.data());
    return bytes;
}

template<std::size_t N>
std::vector<QByteArray> encodedAll(const char16_t *const (&texts)[N])
{
    std::vector<QByteArray> all;
    for (const char16_t *text : texts)
        all.push_back(encoded(QStringView(text)));
    return all;
}

// The group and model are indices into Groups and Models, not text. A car takes up washes + 1
// records, the extra one being its card.
struct Car
{
    QByteArray plate;
    std::uint32_t group;
    std::uint32_t model;
    std::uint32_t washes;
    bool busy;
};

struct Visit
{
    std::uint32_t day;
    std::uint32_t car;
    bool card;
};

QByteArray newPlate(Random &random, QSet<QByteArray> &taken)
{
    for (;;) {
        QString plate = QString::fromUtf16(Cities[random.below(std::size(Cities))]);
        plate += QString::number(random.below(8) == 0 ? 1000 + random.below(9000) : 100 + random.below(900));
        plate += PlateLetters[random.below(std::uint32_t(PlateLetters.size()))];
        plate += PlateLetters[random.below(std::uint32_t(PlateLetters.size()))];
        QByteArray bytes = encoded(plate);
        // Compared as encoded bytes, the form the file holds, so no two cars share a plate there;
        // a repeat is drawn afresh.
        if (!taken.contains(bytes)) {
            taken.insert(bytes);
            return bytes;
        }
    }
}

std::vector<Car> makeCars(Random &random, std::uint32_t records)
{
    std::vector<Car> cars;
    QSet<QByteArray> taken;
    std::uint32_t left = records;
    std::uint32_t busyRecords = 0;
    auto add = [&](std::uint32_t washes, bool busy) {
        // One record is held back for the card, so the last car is cut to fit and the total comes
        // out exact: with 4 left, 9 washes become 3. Needs left to be at least 1.
        washes = std::min(washes, left - 1);
        // A braced list is evaluated left to right, which fixes the order of the draws for plate,
        // group and model.
        cars.push_back({newPlate(random, taken), random.skewedBelow(std::size(Groups)),
                        random.skewedBelow(std::size(Models)), washes, busy});
        left -= washes + 1;
    };
    for (const std::uint32_t washes : BusyCarWashes) {
        // A car that does not fit is passed over, as a smaller one still may: 20000 records allow
        // 5000, so 10001 and 5001 are refused, 3001 is taken, 2001 would make 5002, and 1001
        // brings the sum to 4002.
        if (busyRecords + washes + 1 > records / 4)
            continue;
        busyRecords += washes + 1;
        add(washes, true);
    }
    while (left > 0) {
        std::uint32_t washes = 0; // about nine on average
        while (random.below(10) != 0)
            ++washes;
        add(washes, false);
    }
    // Cars come to the counter in no particular order.
    for (std::size_t i = cars.size(); i > 1; --i)
        std::swap(cars[i - 1], cars[random.below(std::uint32_t(i))]);
    return cars;
}

// Every visit of every car, in the order of the days; a car's card comes on
// its first day, before its washes.
std::vector<Visit> makeVisits(Random &random, const std::vector<Car> &cars, std::uint32_t records)
{
    const std::uint32_t washes = records - std::uint32_t(cars.size());
    // At least one day, so that there is a day to draw even without washes; 9000 washes make 91
    // days.
    const std::uint32_t days = washes / WashesPerDay + 1;
    std::vector<Visit> visits;
    visits.reserve(records);
    std::vector<std::uint32_t> washDays;
    for (std::uint32_t c = 0; c < cars.size(); ++c) {
        const Car &car = cars[c];
        const std::uint32_t first = car.busy ? random.below(days / 10 + 1) : random.below(days);
        visits.push_back({first, c, true});
        // The first day is below days for busy cars too, so the span is at least 1 and no wash day
        // reaches days.
        const std::uint32_t span = days - first;
        washDays.clear();
        // A busy car's washes are spaced evenly over the span, multiplied in 64 bits because w *
        // span can pass 32. Another car's fall at random in a window that grows with their number:
        // 50 days for 1 wash, 290 for 9, cut to the span.
        for (std::uint32_t w = 0; w < car.washes; ++w) {
            // A busy car comes nearly every day; the others now and then,
            // about once a month while they are customers.
            washDays.push_back(car.busy ? first + std::uint32_t(std::uint64_t(w) * span / car.washes)
                                        : first + random.below(std::min(span, 20 + 30 * car.washes)));
        }
        std::sort(washDays.begin(), washDays.end());
        for (const std::uint32_t day : washDays)
            visits.push_back({day, c, false});
    }
    // Must be stable: a card was pushed before its car's washes, and a wash on the same day has to
    // stay behind it.
    std::stable_sort(visits.begin(), visits.end(), [](const Visit &a, const Visit &b) { return a.day < b.day; });
    return visits;
}

QByteArray dateText(std::uint32_t day)
{
    // Day 0 gives 1.3.2001. and day 31 gives 1.4.2001., without leading zeros.
    const QDate date = QDate(2001, 3, 1).addDays(day);
    return encoded(QStringLiteral("%1.%2.%3.").arg(date.day()).arg(date.month()).arg(date.year()));
}

} // namespace

bool writeSampleData(QIODevice &out, std::uint32_t records, std::uint32_t seed)
{
    if (records == 0)
        return true;
    Random random(seed);
    const std::vector<Car> cars = makeCars(random, records);
    const std::vector<Visit> visits = makeVisits(random, cars, records);
    // The encoded lists keep the order of their tables, so the indices drawn in makeCars fit them.
    const std::vector<QByteArray> groups = encodedAll(Groups);
    const std::vector<QByteArray> models = encodedAll(Models);
    const std::vector<QByteArray> workers = encodedAll(Workers);
    const std::vector<QByteArray> services = encodedAll(Services);
    std::vector<QByteArray> dates;

    QByteArray block;
    block.reserve(BlockSize + 1024);
    const auto line = [&block](const QByteArray &text) {
        block += text;
        block += "\r\n";
    };
    for (const Visit &visit : visits) {
        const Car &car = cars[visit.car];
        line(car.plate);
        line(groups[car.group]);
        line(models[car.model]);
        if (visit.card) {
            // A card is a record whose worker, service and date lines are empty.
            block += "\r\n\r\n\r\n";
        } else {
            // Filled up to this day without gaps, as the index is the day number; days that had
            // only cards are made up here too.
            while (dates.size() <= visit.day)
                dates.push_back(dateText(std::uint32_t(dates.size())));
            line(workers[random.skewedBelow(std::uint32_t(workers.size()))]);
            line(services[random.skewedBelow(std::uint32_t(services.size()))]);
            line(dates[visit.day]);
        }
        if (block.size() >= BlockSize) {
            if (out.write(block) != block.size())
                return false;
            // Unlike clear(), resize(0) keeps the reserved memory for the next block.
            block.resize(0);
        }
    }
    return out.write(block) == block.size();
}
