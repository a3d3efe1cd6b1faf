#include "report/core/output/encodedonce.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Makes the bytes `text` for an id, or none where it is empty.
auto encodes(const QByteArray &text)
{
    return [text](QByteArray &bytes) {
        bytes += text;
        return !text.isEmpty();
    };
}

// The pieces of two files, of which every other one is also the other
// file's under another id: each must come back as made, and the equal ones of
// the two files must be one and the same copy, however many there are.
TEST(EncodedOnce, KeepsEqualPiecesOfSeveralFilesOnce)
{
    constexpr std::uint32_t Ids = 3000;
    EncodedOnce pieces(2);
    const auto textOf = [](std::uint16_t file, std::uint32_t id) {
        return id == 0 ? QByteArray() : QByteArray(";piece ") + QByteArray::number(id % 2 ? id : id * 1000 + file);
    };
    for (const std::uint16_t file : {0, 1}) {
        for (std::uint32_t id = 0; id < Ids; ++id) {
            // The second file numbers its ids apart from the first.
            const std::uint32_t own = file == 0 ? id : Ids - 1 - id;
            const std::optional<QByteArrayView> piece = pieces.of(file, own, Ids, encodes(textOf(file, id)));
            ASSERT_EQ(piece.has_value(), id != 0) << id;
            if (piece) {
                ASSERT_EQ(*piece, textOf(file, id)) << file << ' ' << id;
            }
        }
    }
    // Nothing is made now, so that both views stay valid together.
    for (std::uint32_t id = 1; id < Ids; ++id) {
        const auto unused = encodes(";never made");
        const QByteArrayView first = *pieces.of(0, id, Ids, unused);
        const QByteArrayView second = *pieces.of(1, Ids - 1 - id, Ids, unused);
        EXPECT_EQ(first, textOf(0, id));
        EXPECT_EQ(second, textOf(1, id));
        EXPECT_EQ(first.data() == second.data(), id % 2 == 1) << id;
    }
}

} // namespace
