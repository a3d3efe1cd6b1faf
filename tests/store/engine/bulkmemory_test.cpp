// Blocks of every size and both lifetimes, taken and freed in a mixed order
// from two threads at once, never share a byte: each keeps what was written
// into it until it is freed, also next to parts of blocks given back early.

#include "store/engine/bulkmemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace {

struct Block
{
    unsigned char *memory;
    std::size_t size;
    std::size_t released; // the bytes from the start given back
    unsigned char mark;
};

bool keepsItsMark(const Block &block)
{
    for (std::size_t at = block.released; at < block.size; ++at)
        if (block.memory[at] != block.mark)
            return false;
    return true;
}

// Takes and frees blocks at random; false when a block lost its contents.
bool takeAndFree(unsigned seed, int rounds)
{
    std::mt19937 random(seed);
    const std::size_t sizes[] = {100, 40'000, 70'000, 300'000, 1'000'000, 2'000'000, 2 << 20, 5'000'000, 20'000'000};
    std::vector<Block> blocks;
    bool intact = true;
    const auto freeOne = [&](std::size_t at) {
        intact = intact && keepsItsMark(blocks[at]);
        freeBulk(blocks[at].memory, blocks[at].size);
        blocks.erase(blocks.begin() + std::ptrdiff_t(at));
    };
    for (int round = 0; round < rounds; ++round) {
        if (blocks.size() < 12 && random() % 3 != 0) {
            const std::size_t size = sizes[random() % std::size(sizes)] + random() % 5000;
            const BulkLife life = random() % 2 ? BulkLife::Long : BulkLife::Short;
            auto *memory = static_cast<unsigned char *>(allocateBulk(size, life));
            const auto mark = static_cast<unsigned char>(1 + random() % 255);
            std::memset(memory, mark, size);
            blocks.push_back({memory, size, 0, mark});
            // Now and then the start of a block goes back, as a part's records do once appended.
            if (random() % 4 == 0) {
                blocks.back().released = size / 2;
                releaseBulk(memory, size / 2, size);
            }
        } else if (!blocks.empty()) {
            freeOne(random() % blocks.size());
        }
    }
    while (!blocks.empty())
        freeOne(blocks.size() - 1);
    return intact;
}

} // namespace

TEST(BulkMemory, BlocksNeverShareABytePerThreadOrAcrossThreads)
{
    bool otherIntact = false;
    std::thread other([&] { otherIntact = takeAndFree(2, 600); });
    const bool intact = takeAndFree(1, 600);
    other.join();
    EXPECT_TRUE(intact);
    EXPECT_TRUE(otherIntact);
}

TEST(BulkMemory, AGrowingTableKeepsItsContents)
{
    BulkVector<std::uint32_t> table;
    ShortBulkVector<std::uint32_t> other;
    for (std::uint32_t i = 0; i < 3'000'000; ++i) {
        table.push_back(i);
        other.push_back(~i);
    }
    for (std::uint32_t i = 0; i < 3'000'000; ++i) {
        ASSERT_EQ(table[i], i);
        ASSERT_EQ(other[i], ~i);
    }
}
