#include "store/engine/combopool.h"

namespace {

bool sameCombo(const ComboPool::Combo &a, const ComboPool::Combo &b)
{
    // Spelled out: std::array's == calls memcmp, which costs more than the
    // four compares in the load's innermost loop.
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3];
}

// The top bits of a product depend on every bit of what was multiplied, so
// they, and not the low ones, pick the slot.
std::size_t indexOf(const ComboPool::Combo &c, int shift)
{
    const std::uint64_t h = (std::uint64_t(c[0]) << 32 | c[1]) * 0x9e3779b97f4a7c15u;
    return std::size_t(((h ^ (std::uint64_t(c[2]) << 32 | c[3])) * 0xff51afd7ed558ccdu) >> shift);
}

} // namespace

ComboPool::ComboPool()
    : m_table(64, NoId)
    , m_shift(64 - 6)
{
    intern(Combo{});
}

ComboPool::Id ComboPool::intern(const Combo &combo)
{
    const std::size_t mask = m_table.size() - 1;
    std::size_t i = indexOf(combo, m_shift);
    for (; m_table[i] != NoId; i = (i + 1) & mask) {
        if (sameCombo(m_combos[m_table[i]], combo))
            return m_table[i];
    }
    const Id id = Id(m_combos.size());
    m_combos.push_back(combo);
    m_table[i] = id;
    if (m_combos.size() * 2 > m_table.size())
        grow();
    return id;
}

void ComboPool::grow()
{
    std::vector<Id> table(m_table.size() * 2, NoId);
    const std::size_t mask = table.size() - 1;
    --m_shift;
    for (Id id = 0; id < m_combos.size(); ++id) {
        std::size_t i = indexOf(m_combos[id], m_shift);
        while (table[i] != NoId)
            i = (i + 1) & mask;
        table[i] = id;
    }
    m_table.swap(table);
}
