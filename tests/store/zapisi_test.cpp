/*
 * Checks that a Zapisi store gives back what was appended and that its plate lookups, find and
 * washSlots, answer as a plain walk over the slots would. Small builders make cards and washes, a
 * test appends them in a known or random order, and the lookups are then compared with fixed
 * numbers, with the walk, or with both. The walk reads the store through at and lastSlot, so its
 * answers are only as good as those two, which the first tests check on their own.
 */
#include "store/zapisi.h"

#include "tests/support/printers.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The date stays empty, and that alone makes the record a card to the scan.
Zapis card(const QString &plate, const QString &group = {}, const QString &model = {})
{
    return {plate, group, model, {}, {}, {}};
}

Zapis wash(const QString &plate, const QString &date, const QString &worker = {}, const QString &service = {})
{
    return {plate, {}, {}, worker, service, date};
}

// The scans that the lookups stand for, written as plainly as possible.
struct Scan
{
    // Signed, so that -1 can mean "not found": slot 0 is a real answer, the one for the empty
    // plate.
    long firstSlot = -1;
    unsigned washes = 0;
    std::vector<Zapisi::Slot> washSlots;
};

Scan scan(const Zapisi &store, const QString &plate)
{
    Scan result;
    // Starts at the reserved slot 0, unlike a walk over the records, so the empty plate is found
    // even in a store with nothing appended.
    for (Zapisi::Slot slot = 0; slot <= store.lastSlot(); ++slot) {
        const Zapis r = store.at(slot);
        if (r.Tablica != plate)
            continue;
        if (result.firstSlot < 0)
            result.firstSlot = long(slot);
        // Any text in the date makes a wash, valid date or not; the count and the slot list grow
        // together here.
        if (!r.Datum.isEmpty()) {
            ++result.washes;
            result.washSlots.push_back(slot);
        }
    }
    return result;
}

void expectLookupMatchesScan(const Zapisi &store, const QString &plate)
{
    const Scan expected = scan(store, plate);
    const auto found = store.find(plate);
    // A failed ASSERT leaves only this helper, so the calling test goes on to its next plate.
    ASSERT_EQ(found.has_value(), expected.firstSlot >= 0) << plate.toStdString();
    if (found) {
        EXPECT_EQ(long(found->firstSlot), expected.firstSlot) << plate.toStdString();
        EXPECT_EQ(found->washes, expected.washes) << plate.toStdString();
    }
    EXPECT_EQ(store.washSlots(plate), expected.washSlots) << plate.toStdString();
}

} // namespace

TEST(Zapisi, StartsWithTheEmptyReservedSlotAlone)
{
    const Zapisi store;
    EXPECT_EQ(store.lastSlot(), 0u);
    EXPECT_EQ(store.at(0), Zapis{});
    const auto found = store.find(u"");
    // ASSERT, because the lines below dereference the optional.
    ASSERT_TRUE(found);
    EXPECT_EQ(found->firstSlot, 0u);
    EXPECT_EQ(found->washes, 0u);
}

TEST(Zapisi, AppendKeepsEveryTextExactlyAndUnsetFieldsEqualEmpty)
{
    Zapisi store;
    // Blanks around and inside the plate and letters beyond ASCII show that append neither trims
    // nor converts.
    const Zapis w{u" BG 1 "_qs, u"A"_qs, u"Golf šđčćž"_qs, u"Pera"_qs, u"Komplet"_qs, u"15.12.2026"_qs};
    EXPECT_EQ(store.append(card(u"BG1"_qs, u"B"_qs)), 1u);
    EXPECT_EQ(store.append(w), 2u);
    EXPECT_EQ(store.lastSlot(), 2u);
    EXPECT_EQ(store.at(2), w);
    const Zapis c = store.at(1);
    // Qt compares a null QString equal to an empty one, so these checks hold whichever of the two
    // the store returns.
    EXPECT_EQ(c.Radnik, QString());
    EXPECT_EQ(c.Usluga, u"");
    EXPECT_TRUE(c.Datum.isEmpty());
    EXPECT_EQ(store.view(1, Field::Grupa), u"B");
}

struct LookupCase
{
    const char *name;
    QString plate;
    long firstSlot; // -1: not found
    unsigned washes;
};

class ZapisiLookup : public testing::TestWithParam<LookupCase>
{
protected:
    // The slot numbers in the case table follow from this order, so a record put in between shifts
    // the expected first slots. For example, BG123AB stands in slots 1, 3, 6 and 8, of which 3 and
    // 8 have a date: first slot 1, two washes.
    static Zapisi sample()
    {
        Zapisi store;
        store.append(card(u"BG123AB"_qs, u"A"_qs, u"Golf"_qs)); // 1
        store.append(wash(u"NS1"_qs, u"1.1.2026"_qs));          // 2: a plate held by washes only
        store.append(wash(u"BG123AB"_qs, u"2.1.2026"_qs));      // 3
        store.append(card(u"bg123ab"_qs));                      // 4: differs in case
        store.append(card(u"BG123AB "_qs));                     // 5: differs by a blank
        store.append(card(u"BG123AB"_qs, u"B"_qs, u"Polo"_qs)); // 6: a second card for one plate
        store.append(wash(u"NS1"_qs, u"3.1.2026"_qs));          // 7
        store.append(wash(u"BG123AB"_qs, u"4.1.2026"_qs));      // 8
        store.append(wash(u""_qs, u"5.1.2026"_qs));             // 9: a wash with an empty plate
        return store;
    }
};

TEST_P(ZapisiLookup, AnswersLikeAScanFromSlotZero)
{
    const Zapisi store = sample();
    const LookupCase &c = GetParam();
    const auto found = store.find(c.plate);
    ASSERT_EQ(found.has_value(), c.firstSlot >= 0);
    if (found) {
        EXPECT_EQ(long(found->firstSlot), c.firstSlot);
        EXPECT_EQ(found->washes, c.washes);
    }
    // The table has no wash slots; the comparison with the scan covers them.
    expectLookupMatchesScan(store, c.plate);
}

// For the empty plate, slot 0 gives the first slot and the dated record in slot 9 gives the one
// wash.
INSTANTIATE_TEST_SUITE_P(Cases, ZapisiLookup,
                         testing::Values(LookupCase{"card_with_washes", u"BG123AB"_qs, 1, 2},
                                         LookupCase{"washes_only", u"NS1"_qs, 2, 2},
                                         LookupCase{"other_case", u"bg123ab"_qs, 4, 0},
                                         LookupCase{"trailing_blank", u"BG123AB "_qs, 5, 0},
                                         LookupCase{"leading_blank", u" BG123AB"_qs, -1, 0},
                                         LookupCase{"empty_plate_is_slot_zero", u""_qs, 0, 1},
                                         LookupCase{"unknown", u"KG999XX"_qs, -1, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Zapisi, WashSlotsComeInStoreOrder)
{
    Zapisi store;
    store.append(card(u"A"_qs));
    store.append(wash(u"B"_qs, u"1"_qs));
    store.append(wash(u"A"_qs, u"10.1.2026"_qs));
    store.append(wash(u"B"_qs, u"2"_qs));
    // An earlier date than slot 3 and the same record twice: sorting by date or dropping
    // duplicates would change the expected 3, 5, 6.
    store.append(wash(u"A"_qs, u"9.1.2026"_qs));
    store.append(wash(u"A"_qs, u"9.1.2026"_qs));
    EXPECT_EQ(store.washSlots(u"A"), (std::vector<Zapisi::Slot>{3, 5, 6}));
    EXPECT_EQ(store.washSlots(u"B"), (std::vector<Zapisi::Slot>{2, 4}));
    EXPECT_TRUE(store.washSlots(u"C").empty());
}

// Random stores over a small alphabet, so that plates collide often, and more
// records than a 16-bit index could count.
TEST(Zapisi, IndexAgreesWithScansOnRandomStores)
{
    // With a fixed seed the generator gives the same sequence on every run, so a failure can be
    // repeated.
    std::mt19937 random(20261215);
    const QString plates[] = {u""_qs, u"A"_qs, u"a"_qs, u"A "_qs, u"B"_qs, u"BG-1"_qs, u"č"_qs};
    for (int round = 0; round < 3; ++round) {
        Zapisi store;
        const int size = round == 2 ? 40000 : 300;
        for (int i = 0; i < size; ++i) {
            const QString &plate = plates[random() % std::size(plates)];
            // About two records in three are washes; their dates are "0" to "4", never empty, so
            // the scan counts each one.
            const bool isWash = random() % 3 != 0;
            store.append(isWash ? wash(plate, QString::number(random() % 5)) : card(plate, u"G"_qs));
        }
        EXPECT_EQ(store.lastSlot(), Zapisi::Slot(size));
        for (const QString &plate : plates)
            expectLookupMatchesScan(store, plate);
        expectLookupMatchesScan(store, u"missing"_qs);
    }
}
