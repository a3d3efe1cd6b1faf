/*
 * Checks crc32 against known CRC-32 values, with one run for each row of a table of byte strings
 * and sums. The rows cross the eight-byte step with 0, 1, 8 and 9 bytes, then two longer ones, the
 * last with each byte value once.
 */
#include "store/safekeeping/checksum.h"

#include "tests/support/printers.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <numeric>

namespace {

using ::PrintTo;

struct ChecksumCase
{
    const char *name;
    QByteArray bytes;
    quint32 crc; // as zlib computes it
};

class Checksum : public testing::TestWithParam<ChecksumCase>
{
};

QByteArray everyByteValue()
{
    QByteArray bytes(256, '\0');
    // Counts up from 0 and wraps past 127 where char is signed, so the bytes still run from 0x00
    // to 0xff.
    std::iota(bytes.begin(), bytes.end(), char(0));
    return bytes;
}

} // namespace

// Lengths below, at and past a step of eight bytes, and every byte value.
TEST_P(Checksum, IsZlibsCrc32)
{
    EXPECT_EQ(crc32(GetParam().bytes), GetParam().crc);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Checksum,
    testing::Values(ChecksumCase{"empty", "", 0},
                    ChecksumCase{"one_byte", "a", 0xe8b7be43u},
                    ChecksumCase{"one_step", "12345678", 0x9ae0daafu},
                    ChecksumCase{"one_step_and_a_byte", "123456789", 0xcbf43926u},
                    ChecksumCase{"sentence", "The quick brown fox jumps over the lazy dog", 0x414fa339u},
                    ChecksumCase{"every_byte_value", everyByteValue(), 0x29058c73u}),
    [](const auto &info) { return std::string(info.param.name); });
