#pragma once

#include <cstddef>
#include <vector>

// Memory for the store's large arrays, which are written all over soon after
// they are allocated. Taking their pages in the usual small size costs one
// fault for each 4 KB, which adds up to a good part of a large load, above all
// on virtual machines; on Linux, large blocks are therefore placed where the
// system can back them with huge pages. Elsewhere, or when it cannot, they
// come in the usual pages.
void *allocateBulk(std::size_t size);
void freeBulk(void *memory, std::size_t size);

template<class T>
struct BulkAllocator
{
    using value_type = T;

    BulkAllocator() = default;
    template<class U>
    BulkAllocator(const BulkAllocator<U> &)
    {
    }

    T *allocate(std::size_t n) { return static_cast<T *>(allocateBulk(n * sizeof(T))); }
    void deallocate(T *memory, std::size_t n) { freeBulk(memory, n * sizeof(T)); }

    template<class U>
    bool operator==(const BulkAllocator<U> &) const
    {
        return true;
    }
};

template<class T>
using BulkVector = std::vector<T, BulkAllocator<T>>;
