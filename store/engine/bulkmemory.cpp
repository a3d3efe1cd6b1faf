#include "store/engine/bulkmemory.h"

#include <QtGlobal>

#include <new>

#ifdef Q_OS_LINUX
#include <sys/mman.h>

#include <cstdint>

namespace {

constexpr std::size_t HugePage = std::size_t(2) << 20;
// Below this, rounding up to a huge page would waste more than it saves.
constexpr std::size_t Large = std::size_t(1) << 20;

std::size_t roundUp(std::size_t size)
{
    return (size + HugePage - 1) & ~(HugePage - 1);
}

} // namespace

void *allocateBulk(std::size_t size)
{
    if (size < Large)
        return ::operator new(size);
    // Map a huge page more than needed, then give back what lies outside
    // the aligned part.
    const std::size_t rounded = roundUp(size);
    void *mapped = mmap(nullptr, rounded + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto begin = std::uintptr_t(mapped);
    const std::uintptr_t aligned = (begin + HugePage - 1) & ~(HugePage - 1);
    if (aligned > begin)
        munmap(mapped, aligned - begin);
    if (aligned + rounded < begin + rounded + HugePage)
        munmap(reinterpret_cast<void *>(aligned + rounded), begin + HugePage - aligned);
    madvise(reinterpret_cast<void *>(aligned), rounded, MADV_HUGEPAGE);
    return reinterpret_cast<void *>(aligned);
}

void freeBulk(void *memory, std::size_t size)
{
    if (size < Large)
        ::operator delete(memory);
    else
        munmap(memory, roundUp(size));
}

#else

void *allocateBulk(std::size_t size)
{
    return ::operator new(size);
}

void freeBulk(void *memory, std::size_t)
{
    ::operator delete(memory);
}

#endif
