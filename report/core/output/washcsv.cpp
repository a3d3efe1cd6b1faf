#include "report/core/output/washcsv.h"

#include "report/core/input/counternames.h"
#include "report/core/output/csvfield.h"
#include "report/core/output/encodedonce.h"
#include "store/datafile/blockwriter.h"
#include "store/engine/prefetch.h"

#include <QIODevice>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// A wash's plate text and its combination's piece lie anywhere in the
// stores' tens of megabytes. They are asked for this many washes ahead, so
// that the rows between hide the wait.
constexpr std::size_t RowsAhead = 16;

} // namespace

bool writeWashesCsv(QIODevice &out, const WashIndex &index, QDate from, QDate to, const PriceBook *prices)
{
    // Every piece goes straight to the writer's block, which has the disk
    // take a whole period's tens of megabytes as they come, so that the flush
    // at the end waits for little.
    BlockWriter writer(out);
    const auto &files = index.files();
    // Each file's ";counter" once, of several files; nothing of one.
    std::vector<QByteArray> counters(files.size());
    if (files.size() > 1) {
        const QStringList names = counterNames(index);
        for (std::size_t at = 0; at < files.size(); ++at)
            appendCsvField(counters[at] = ";", names[qsizetype(at)]);
    }
    if (!writer.write("\xEF\xBB\xBF" "Datum;Tablica;Grupa;Model;Radnik;Usluga") || (prices && !writer.write(";Cena"))
        || (files.size() > 1 && !writer.write(";Kasa")) || !writer.write("\r\n"))
        return false;
    const std::optional<WashPrices> priced = prices ? std::optional<WashPrices>(std::in_place, index, *prices) : std::nullopt;
    EncodedOnce texts(files.size());
    EncodedOnce combos(files.size()); // ";group;model;worker;service"
    const auto textOf = [&](WashIndex::FieldId text) {
        const Zapisi &store = files[text.file]->store;
        return *texts.of(text.file, text.id, store.textCount() + 1, [&](QByteArray &bytes) {
            appendCsvField(bytes, store.text(text.id));
            return true;
        });
    };
    // Plates are mostly a car's own: each is made here as it comes. The room
    // is never empty, so that its data() is never null.
    std::vector<char> plateBytes(16);
    QByteArray markedPlate;
    const auto plateOf = [&](QStringView plate) {
        plateBytes.resize(std::max(plateBytes.size(), std::size_t(3 * plate.size())));
        if (const char *end = writePlainCsvField(plateBytes.data(), plate))
            return QByteArrayView(plateBytes.data(), end);
        markedPlate = csvField(plate).toUtf8();
        return QByteArrayView(markedPlate);
    };
    std::int32_t lastDay = 0;
    QByteArray dayText;
    const WashIndex::Washes washes = index.between(from, to);
    auto ahead = washes.begin();
    for (std::size_t i = 0; i < RowsAhead && ahead != washes.end(); ++i)
        ++ahead;
    for (const WashIndex::Wash &wash : washes) {
        if (ahead != washes.end()) {
            const WashIndex::Wash later = *ahead++;
            const Zapisi &store = index.store(later);
            const Zapisi::RecordIds &ids = store.idsAt(later.slot);
            prefetch(store.plateText(ids.plate).data());
            combos.prefetchSpan(later.file, ids.combo);
        }
        if (dayText.isEmpty() || wash.day != lastDay) {
            lastDay = wash.day;
            dayText = QDate::fromJulianDay(wash.day).toString(Qt::ISODate).toUtf8() + ';';
        }
        bool written = writer.write(dayText) && writer.write(plateOf(index.field(wash, Field::Tablica)));
        // Whether a wash takes a field from its car's card follows from its
        // combination alone: such a combination is marked once and has no piece.
        const Zapisi &store = index.store(wash);
        const ComboPool::Id combo = store.idsAt(wash.slot).combo;
        const auto piece = combos.of(wash.file, combo, store.comboCount(), [&](QByteArray &bytes) {
            if (!index.ownCombo(wash))
                return false;
            for (const Field field : CombinedFields) {
                bytes += ';';
                bytes += textOf({wash.file, store.combo(combo)[combinedIndex(field)]});
            }
            return true;
        });
        if (piece) {
            written = written && writer.write(*piece);
        } else {
            for (const Field field : CombinedFields)
                written = written && writer.write(";") && writer.write(textOf(index.fieldId(wash, field)));
        }
        if (priced) {
            written = written && writer.write(";");
            if (const std::optional<Para> price = priced->of(wash))
                written = written && writer.write(csvMoney(*price).toLatin1());
        }
        // An empty QByteArray's data() may be null, which the writer's copy must not be given.
        if (!written || (!counters[wash.file].isEmpty() && !writer.write(counters[wash.file])) || !writer.write("\r\n"))
            return false;
    }
    return writer.flush();
}
