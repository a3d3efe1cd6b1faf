#include "store/engine/bulkmemory.h"

#include <QtGlobal>

#include <new>

// Under a sanitizer every block comes from the usual heap, where it checks
// each access against the block's bounds. GCC says so by a macro, Clang by
// a feature.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define BLISTANA_SANITIZED
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define BLISTANA_SANITIZED
#endif
#endif

#if defined(Q_OS_LINUX) && !defined(BLISTANA_SANITIZED)
#include <sys/mman.h>

#include <array>
#include <bit>
#include <cstdint>
#include <mutex>
#include <vector>

namespace {

constexpr std::size_t HugePage = std::size_t(2) << 20;
// Blocks from this size up share huge pages, in pieces of this size;
// smaller ones come from the usual heap, which reuses its room well.
constexpr std::size_t Piece = std::size_t(32) << 10;
// A bit of a word for each piece: one word, one huge page.
constexpr int PiecesPerPage = 64;
static_assert(HugePage / Piece == PiecesPerPage);

// Maps `size` bytes aligned to a huge page, where the system may back them
// with huge pages.
char *mapHuge(std::size_t size)
{
    void *mapped = mmap(nullptr, size + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto begin = std::uintptr_t(mapped);
    const std::uintptr_t aligned = (begin + HugePage - 1) & ~(HugePage - 1);
    if (aligned > begin)
        munmap(mapped, aligned - begin);
    munmap(reinterpret_cast<void *>(aligned + size), begin + HugePage - aligned);
    madvise(reinterpret_cast<void *>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<char *>(aligned);
}

std::size_t roundUp(std::size_t size)
{
    return (size + HugePage - 1) & ~(HugePage - 1);
}

// Stretches of huge pages that the store's tables share, each block in whole
// pieces. Tables pass through many sizes as they grow: in small pages each
// page of each size would cost a fault, and in huge pages of their own each
// would take a whole one.
//
// The process's memory is the pages it holds, so blocks are placed to hold
// as few as they can:
// - In the pages it holds first, a block in the tightest hole that fits it.
//   A page that no block uses any longer stays held for the next block: on
//   a virtual machine above all, a page new to the process costs far more
//   than one it has used. Only when a block needs pages new to the process
//   do the unused ones go back to the system.
// - Long-lived blocks from the low end of a stretch, short-lived ones from
//   the high end, in pages of their own kind: when the short-lived ones go,
//   they leave whole pages rather than holes between the long-lived ones.
// - A block of a huge page or more on a page's start, unless starting in the
//   unused end of a held page takes fewer new pages.
class SharedPages
{
public:
    static constexpr int Pages = 32;
    static constexpr std::size_t StretchSize = Pages * HugePage; // of address space; only pages in use take memory

    void *allocate(std::size_t size, BulkLife life)
    {
        const int count = int((size + Piece - 1) / Piece);
        // Small holes are soon filled again by blocks of any kind.
        if (count < SmallPieces)
            life = BulkLife::Long;
        const std::lock_guard lock(m_mutex);
        Stretch *stretch = nullptr;
        int at = -1;
        for (const bool inHeldPages : {true, false}) {
            for (Stretch &candidate : m_stretches) {
                at = inHeldPages ? candidate.heldRun(count, life) : candidate.newRun(count, life);
                if (at >= 0) {
                    stretch = &candidate;
                    break;
                }
            }
            if (stretch)
                break;
        }
        if (!stretch) {
            stretch = &m_stretches.emplace_back(mapHuge(StretchSize));
            at = stretch->newRun(count, life);
        }
        if (stretch->newPages(at, count) > 0) {
            for (Stretch &other : m_stretches)
                other.releaseUnused();
        }
        stretch->take(at, count, life);
        return stretch->begin + std::size_t(at) * Piece;
    }

    void free(void *memory, std::size_t size)
    {
        const std::lock_guard lock(m_mutex);
        Stretch &stretch = stretchOf(memory);
        stretch.give(int((static_cast<char *>(memory) - stretch.begin) / Piece), int((size + Piece - 1) / Piece));
    }

    void release(void *memory, std::size_t size)
    {
        const std::lock_guard lock(m_mutex);
        stretchOf(memory).release(static_cast<char *>(memory), size);
    }

private:
    static constexpr int SmallPieces = 8;
    static constexpr int Total = Pages * PiecesPerPage;

    struct Stretch
    {
        explicit Stretch(char *memory)
            : begin(memory)
        {
        }

        // Whether a piece is in use, or was given back to the system while
        // its page was held: taken again, it would cost small pages' faults.
        bool used(int piece) const
        {
            const std::size_t page = std::size_t(piece / PiecesPerPage);
            return ((pieces[page] | gone[page]) >> (piece % PiecesPerPage)) & 1;
        }
        bool isHeld(int page) const { return (held >> page) & 1; }
        bool isFree(int at, int count) const
        {
            for (int piece = at; piece < at + count; ++piece)
                if (used(piece))
                    return false;
            return true;
        }
        static std::uint32_t pagesOf(int at, int count)
        {
            const int first = at / PiecesPerPage;
            const int last = (at + count - 1) / PiecesPerPage;
            return std::uint32_t((std::uint64_t(2) << last) - (std::uint64_t(1) << first));
        }
        int newPages(int at, int count) const { return std::popcount(pagesOf(at, count) & ~held); }
        // Whether a block of `life` may take free pieces of a page: a held
        // page that blocks of its kind use, or that none does.
        bool takes(int page, BulkLife life) const
        {
            return isHeld(page) && (pieces[std::size_t(page)] == 0 || ((shortLived >> page) & 1) == (life == BulkLife::Short));
        }
        // The page starts of a stretch, from its end for short-lived blocks.
        static int pageStart(int i, BulkLife life)
        {
            return (life == BulkLife::Long ? i : Pages - 1 - i) * PiecesPerPage;
        }

        // The first piece of a place for `count` pieces in held pages, or -1.
        int heldRun(int count, BulkLife life) const
        {
            if (count >= PiecesPerPage) {
                for (int i = 0; i < Pages; ++i) {
                    const int at = pageStart(i, life);
                    if (at + count <= Total && isFree(at, count) && newPages(at, count) == 0)
                        return at;
                }
                return -1;
            }
            int best = -1;
            int bestRun = Total + 1;
            const auto open = [&](int piece) { return !used(piece) && takes(piece / PiecesPerPage, life); };
            for (int at = 0; at < Total;) {
                int run = 0;
                while (at + run < Total && open(at + run))
                    ++run;
                if (run >= count && (run < bestRun || (run == bestRun && life == BulkLife::Short))) {
                    best = life == BulkLife::Long ? at : at + run - count;
                    bestRun = run;
                }
                at += run > 0 ? run : 1;
            }
            return best;
        }

        // The first piece of a place for `count` pieces that takes new
        // pages, or -1.
        int newRun(int count, BulkLife life) const
        {
            if (count >= PiecesPerPage) {
                int best = -1;
                int fewest = Pages + 1;
                for (int i = 0; i < Pages && best < 0; ++i) {
                    const int at = pageStart(i, life);
                    if (at + count <= Total && isFree(at, count)) {
                        best = at;
                        fewest = newPages(at, count);
                    }
                }
                for (int page = 0; page < Pages; ++page) {
                    if (!isHeld(page) || used((page + 1) * PiecesPerPage - 1))
                        continue;
                    int at = (page + 1) * PiecesPerPage;
                    while (at > page * PiecesPerPage && !used(at - 1))
                        --at;
                    if (at + count <= Total && isFree(at, count) && newPages(at, count) < fewest) {
                        best = at;
                        fewest = newPages(at, count);
                    }
                }
                return best;
            }
            int run = 0;
            for (int i = 0; i < Total; ++i) {
                const int piece = life == BulkLife::Long ? i : Total - 1 - i;
                run = used(piece) ? 0 : run + 1;
                if (run == count)
                    return life == BulkLife::Long ? piece - count + 1 : piece;
            }
            return -1;
        }

        void take(int at, int count, BulkLife life)
        {
            for (int page = at / PiecesPerPage; page <= (at + count - 1) / PiecesPerPage; ++page) {
                if (pieces[std::size_t(page)] == 0) {
                    const std::uint32_t bit = std::uint32_t(1) << page;
                    shortLived = life == BulkLife::Short ? shortLived | bit : shortLived & ~bit;
                }
            }
            for (int piece = at; piece < at + count; ++piece)
                pieces[std::size_t(piece / PiecesPerPage)] |= std::uint64_t(1) << (piece % PiecesPerPage);
            held |= pagesOf(at, count);
        }

        void give(int at, int count)
        {
            for (int piece = at; piece < at + count; ++piece)
                pieces[std::size_t(piece / PiecesPerPage)] &= ~(std::uint64_t(1) << (piece % PiecesPerPage));
        }

        // Gives the system back the whole pieces within `size` bytes from
        // `at`, which their block will not use again.
        void release(char *at, std::size_t size)
        {
            const std::size_t first = std::size_t(at - begin + std::ptrdiff_t(Piece) - 1) / Piece;
            const std::size_t end = std::size_t(at + size - begin) / Piece;
            if (end <= first)
                return;
            madvise(begin + first * Piece, (end - first) * Piece, MADV_DONTNEED);
            for (std::size_t piece = first; piece < end; ++piece)
                gone[piece / PiecesPerPage] |= std::uint64_t(1) << (piece % PiecesPerPage);
        }

        // Gives the system back the held pages that no block uses.
        void releaseUnused()
        {
            for (int page = 0; page < Pages; ++page) {
                if (isHeld(page) && pieces[std::size_t(page)] == 0) {
                    madvise(begin + std::size_t(page) * HugePage, HugePage, MADV_DONTNEED);
                    held &= ~(std::uint32_t(1) << page);
                    gone[std::size_t(page)] = 0;
                }
            }
        }

        char *begin;
        std::array<std::uint64_t, Pages> pieces{}; // a bit for each piece in use
        std::array<std::uint64_t, Pages> gone{};   // a bit for each piece given back while its page is held
        std::uint32_t held = 0;                    // a bit for each page the process holds
        std::uint32_t shortLived = 0;              // a bit for each page of short-lived blocks
    };
    static_assert(Pages <= 32, "a page's bit in Stretch::held");

    Stretch &stretchOf(void *memory)
    {
        for (Stretch &stretch : m_stretches) {
            if (memory >= stretch.begin && memory < stretch.begin + StretchSize)
                return stretch;
        }
        Q_UNREACHABLE();
    }

    std::mutex m_mutex;
    std::vector<Stretch> m_stretches;
};

SharedPages &sharedPages()
{
    // Never destroyed: blocks may be freed by the destructors of other statics.
    static SharedPages *const pages = new SharedPages;
    return *pages;
}

// Larger blocks have huge pages of their own.
constexpr std::size_t Shared = SharedPages::StretchSize / 4;

} // namespace

void *allocateBulk(std::size_t size, BulkLife life)
{
    if (size < Piece)
        return ::operator new(size);
    if (size <= Shared)
        return sharedPages().allocate(size, life);
    return mapHuge(roundUp(size));
}

void freeBulk(void *memory, std::size_t size)
{
    if (size < Piece)
        ::operator delete(memory);
    else if (size <= Shared)
        sharedPages().free(memory, size);
    else
        munmap(memory, roundUp(size));
}

void releaseBulk(void *memory, std::size_t size, std::size_t blockSize)
{
    if (blockSize >= Piece && blockSize <= Shared)
        sharedPages().release(memory, size);
}

#else

void *allocateBulk(std::size_t size, BulkLife)
{
    return ::operator new(size);
}

void freeBulk(void *memory, std::size_t)
{
    ::operator delete(memory);
}

void releaseBulk(void *, std::size_t, std::size_t)
{
}

#endif
