/*
 * Keeps equal bytes of several files once, through a hash table with linear probing whose size
 * stays a power of two for the mask.
 */
#include "report/core/output/encodedonce.h"

#include <QHashFunctions>

EncodedOnce::Span EncodedOnce::shared(Span made)
{
    if (m_shared.empty())
        return made;
    const QByteArrayView bytes = view(made);
    const auto hash = std::uint32_t(qHash(bytes));
    const std::size_t mask = m_shared.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        Shared &slot = m_shared[i];
        if (slot.span.size == NotMade) {
            slot = {hash, made};
            // Free slots must remain or the probing would not end: 16 slots grow to 32 at the 13th
            // entry.
            if (++m_sharedCount > m_shared.size() * 3 / 4)
                growShared();
            return made;
        }
        if (slot.hash == hash && view(slot.span) == bytes) {
            // Truncating is right only because the new bytes are the last in m_bytes.
            m_bytes.truncate(made.begin);
            return slot.span;
        }
    }
}

void EncodedOnce::growShared()
{
    std::vector<Shared> was(m_shared.size() * 2);
    was.swap(m_shared);
    const std::size_t mask = m_shared.size() - 1;
    for (const Shared &slot : was) {
        if (slot.span.size == NotMade)
            continue;
        std::size_t i = slot.hash & mask;
        while (m_shared[i].span.size != NotMade)
            i = (i + 1) & mask;
        m_shared[i] = slot;
    }
}
