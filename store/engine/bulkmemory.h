#pragma once

#include <cstddef>
#include <vector>

// Memory for the store's large arrays, which are written all over soon after
// they are allocated. Taking their pages in the usual small size costs one
// fault for each 4 KB, which adds up to a good part of a large load, above all
// on virtual machines; on Linux, large blocks are therefore placed where the
// system can back them with huge pages. Elsewhere, or when it cannot, they
// come in the usual pages.
//
// A block lives long, as the store's tables do, or only for a while, as a
// load's or a save's own tables do. The two are kept apart, so that the
// short-lived ones leave whole pages behind when they go rather than holes
// between the long-lived ones.
enum class BulkLife { Long, Short };
void *allocateBulk(std::size_t size, BulkLife life = BulkLife::Long);
void freeBulk(void *memory, std::size_t size);
// Gives the system back what it can of `size` bytes from `memory`, within a
// block of `blockSize` bytes that will not use them again.
void releaseBulk(void *memory, std::size_t size, std::size_t blockSize);

template<class T, BulkLife Life = BulkLife::Long>
struct BulkAllocator
{
    using value_type = T;
    template<class U>
    struct rebind
    {
        using other = BulkAllocator<U, Life>;
    };

    BulkAllocator() = default;
    template<class U>
    BulkAllocator(const BulkAllocator<U, Life> &)
    {
    }

    T *allocate(std::size_t n) { return static_cast<T *>(allocateBulk(n * sizeof(T), Life)); }
    void deallocate(T *memory, std::size_t n) { freeBulk(memory, n * sizeof(T)); }

    template<class U>
    bool operator==(const BulkAllocator<U, Life> &) const
    {
        return true;
    }
};

template<class T>
using BulkVector = std::vector<T, BulkAllocator<T>>;
// For the tables of a load or a save, which go when it ends.
template<class T>
using ShortBulkVector = std::vector<T, BulkAllocator<T, BulkLife::Short>>;
