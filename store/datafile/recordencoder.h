#pragma once

#include "store/engine/bulkmemory.h"
#include "store/zapisi.h"

#include <QByteArrayView>

#include <array>
#include <cstdint>

class CodePage;

// The lines of the records of a store, encoded in the code page with their
// CR LF. Texts repeat, so each distinct text, and each distinct combination,
// is encoded once, and a record's lines are copied from there.
class RecordEncoder
{
public:
    RecordEncoder(const Zapisi &store, const CodePage &codePage);

    // A record's six lines, as three runs of bytes in file order: the plate,
    // the combined fields, the date.
    std::array<QByteArrayView, 3> linesOf(const Zapisi::RecordIds &ids) const
    {
        return {m_plates[ids.plate], m_combos[ids.combo], m_texts[ids.date]};
    }

private:
    // The lines of every id of a pool, one after the other.
    class EncodedLines
    {
    public:
        // `textsOf(id)` gives the texts of the lines of `id`.
        template<class TextsOf>
        EncodedLines(std::uint32_t count, TextsOf textsOf, const CodePage &codePage);

        QByteArrayView operator[](std::uint32_t id) const
        {
            return QByteArrayView(m_bytes.data() + m_begin[id], qsizetype(m_begin[id + 1] - m_begin[id]));
        }

    private:
        void add(QStringView text, const CodePage &codePage);

        BulkVector<std::size_t> m_begin; // the lines of `id` are m_bytes[m_begin[id], m_begin[id + 1])
        BulkVector<char> m_bytes;
    };

    EncodedLines m_plates;
    EncodedLines m_combos;
    EncodedLines m_texts;
};
