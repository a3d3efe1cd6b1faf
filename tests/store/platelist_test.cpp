/*
 * Checks that a PlateList shows each non-empty plate of a store once, in the order of first
 * appearance, with the right row selected. OsveziTablice does the update under test, and
 * rebuildFromScratch is a slow, plain model of the same result. Fixed cases hold both to written
 * expectations, and a random run then compares them with each other after each round of appends.
 */
#include "store/platelist.h"

#include <QStringList>

#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The list as plain values, for comparing; selected is a row from 0, or -1 for none.
struct Rows
{
    QStringList rows;
    qsizetype selected = -1;
    bool operator==(const Rows &) const = default;
};

// GoogleTest finds this by the argument's namespace and uses it to show the rows when a comparison
// fails.
void PrintTo(const Rows &r, std::ostream *os)
{
    *os << "[" << r.rows.join(u'|').toStdString() << "] selected " << r.selected;
}

// The rebuild as the list box does it: from scratch, every row selected and
// read for each slot, so the row selected last is what remains selected.
Rows rebuildFromScratch(const Zapisi &store)
{
    Rows list;
    for (Zapisi::Slot slot = 1; slot <= store.lastSlot(); ++slot) {
        const QString plate = store.at(slot).Tablica;
        if (plate.isEmpty())
            continue;
        bool found = false;
        // The loop does not stop at a match, so it ends on the last row there was before this
        // slot's plate is added. For A, B the second slot selects row 0 and then adds B, leaving
        // 0; a further A finds two rows and leaves 1. Slots with an empty plate are skipped and
        // change nothing.
        for (qsizetype row = 0; row < list.rows.size(); ++row) {
            list.selected = row;
            if (list.rows.at(row) == plate)
                found = true;
        }
        if (!found)
            list.rows.append(plate);
    }
    return list;
}

Rows rowsOf(const Zapisi &store, const PlateList &plates)
{
    Rows list;
    // A row holds a key that only the store can turn into text, so the list must be read with the
    // store it was updated from.
    for (qsizetype row = 0; row < plates.rowCount(); ++row)
        list.rows.append(store.plateText(plates.row(row)).toString());
    list.selected = plates.selectedRow();
    return list;
}

Zapis record(const QString &plate)
{
    return {plate, {}, {}, {}, {}, {}};
}

} // namespace

struct PlateListCase
{
    const char *name;
    QStringList plates; // of slots 1 to N
    Rows expected;
};

class PlateListRebuild : public testing::TestWithParam<PlateListCase>
{
};

TEST_P(PlateListRebuild, GivesEachPlateOnceInFirstSlotOrder)
{
    Zapisi store;
    for (const QString &plate : GetParam().plates)
        store.append(record(plate));
    PlateList plates;
    OsveziTablice(store, plates);
    EXPECT_EQ(rowsOf(store, plates), GetParam().expected);
    // The model is held to the same expectation, since the random test below relies on it.
    EXPECT_EQ(rebuildFromScratch(store), GetParam().expected);
}

// A single plate leaves the selection at -1, because there was no row yet when its slot was read.
// Plates are compared exactly: "A", "a" and "A " are three rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlateListRebuild,
    testing::Values(PlateListCase{"empty_store", {}, {{}, -1}},
                    PlateListCase{"one_plate", {u"A"_qs}, {{u"A"_qs}, -1}},
                    PlateListCase{"card_and_washes_one_row", {u"A"_qs, u"A"_qs, u"A"_qs}, {{u"A"_qs}, 0}},
                    PlateListCase{"new_plate_last", {u"A"_qs, u"B"_qs}, {{u"A"_qs, u"B"_qs}, 0}},
                    PlateListCase{"known_plate_last", {u"A"_qs, u"B"_qs, u"A"_qs}, {{u"A"_qs, u"B"_qs}, 1}},
                    PlateListCase{"case_and_blank_differ",
                                  {u"A"_qs, u"a"_qs, u"A "_qs},
                                  {{u"A"_qs, u"a"_qs, u"A "_qs}, 1}},
                    PlateListCase{"empty_plates_give_no_row",
                                  {u""_qs, u"B"_qs, u""_qs, u"A"_qs, u""_qs},
                                  {{u"B"_qs, u"A"_qs}, 0}},
                    PlateListCase{"only_empty_plates", {u""_qs, u""_qs}, {{}, -1}}),
    [](const auto &info) { return std::string(info.param.name); });

// Each call reads only the slots added since the last one; the rows and the
// selection must still be those of a rebuild from scratch.
TEST(PlateList, UpdatingAfterAppendsEqualsRebuildingFromScratch)
{
    std::mt19937 random(7);
    // With so few plates most appends repeat a known one, and the empty plate, the other case and
    // the trailing blank stay in play.
    const QString plates[] = {u""_qs, u"A"_qs, u"B"_qs, u"C"_qs, u"a"_qs, u"D "_qs};
    Zapisi store;
    PlateList list;
    for (int step = 0; step < 400; ++step) {
        // From none to three records are added, so some updates find nothing new and must leave
        // rows and selection as they were.
        for (unsigned n = random() % 4; n > 0; --n)
            store.append(record(plates[random() % std::size(plates)]));
        OsveziTablice(store, list);
        ASSERT_EQ(rowsOf(store, list), rebuildFromScratch(store)) << "step " << step;
    }
}
