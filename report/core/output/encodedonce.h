#pragma once

#include "store/engine/prefetch.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// CSV bytes made once for each id of a file's store: a whole file's CSV has
// millions of fields but a few thousand texts and combinations of them. An
// id may also be marked as having none, once. Several files' equal bytes are
// kept once.
class EncodedOnce
{
public:
    explicit EncodedOnce(std::size_t files)
        : m_spans(files)
        , m_shared(files > 1 ? 16 : 0)
    {
    }

    // Brings the span of `id` of `file` near, when it may be made already.
    void prefetchSpan(std::uint16_t file, std::uint32_t id) const
    {
        if (!m_spans[file].empty())
            prefetch(&m_spans[file][id]);
    }

    // The bytes of `id` of `file`, of a store with `ids` ids; made by
    // `encode`, which appends them to the QByteArray it is given, the first
    // time, or returns false when the id has none. Valid until the next call.
    template<class Encode>
    std::optional<QByteArrayView> of(std::uint16_t file, std::uint32_t id, std::uint32_t ids, const Encode &encode)
    {
        std::vector<Span> &spans = m_spans[file];
        if (spans.empty())
            spans.resize(ids);
        Span &span = spans[id];
        if (span.size == NotMade) {
            const qsizetype begin = m_bytes.size();
            span = encode(m_bytes) ? shared({std::uint32_t(begin), std::int32_t(m_bytes.size() - begin)})
                                   : Span{0, None};
        }
        if (span.size == None)
            return std::nullopt;
        return view(span);
    }

private:
    static constexpr std::int32_t NotMade = -1;
    static constexpr std::int32_t None = -2;
    // Small, so that many stay in the processor's nearest caches.
    struct Span
    {
        std::uint32_t begin = 0;
        std::int32_t size = NotMade;
    };

    // The span of earlier bytes equal to the new ones at `made`, which are
    // then dropped; else `made`. Files' stores number their texts apart, so
    // without this four files would write their rows from four copies of
    // mostly the same pieces, too many for the processor's caches. Within
    // one file distinct ids are distinct bytes already.
    Span shared(Span made);
    void growShared();
    QByteArrayView view(Span span) const { return QByteArrayView(m_bytes.constData() + span.begin, span.size); }

    struct Shared
    {
        std::uint32_t hash = 0;
        Span span; // NotMade: a free slot
    };
    std::vector<std::vector<Span>> m_spans; // by file, then id
    QByteArray m_bytes;                     // all of them, back to back
    std::vector<Shared> m_shared;           // open addressing, by the bytes' hash; empty for one file
    std::size_t m_sharedCount = 0;
};
