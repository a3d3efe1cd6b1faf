/*
 * Encodes every plate, combination and text of the store in the constructor, into three pools of
 * bytes with offsets, so that linesOf() only looks up ranges. Its views point into those pools and
 * last no longer than the encoder.
 */
#include "store/datafile/recordencoder.h"

#include "store/datafile/codepage.h"

template<class TextsOf>
RecordEncoder::EncodedLines::EncodedLines(std::uint32_t count, TextsOf textsOf, const CodePage &codePage)
{
    // One offset more than ids, so that the last id has an end too: lines of 4 and 6 bytes give 0,
    // 4, 10.
    m_begin.reserve(std::size_t(count) + 1);
    for (std::uint32_t id = 0; id < count; ++id) {
        m_begin.push_back(m_bytes.size());
        for (const QStringView text : textsOf(id))
            add(text, codePage);
    }
    m_begin.push_back(m_bytes.size());
}

void RecordEncoder::EncodedLines::add(QStringView text, const CodePage &codePage)
{
    const std::size_t begin = m_bytes.size();
    // Room for the longest result, cut afterwards: a lone surrogate pair gets 4 bytes but fills 3,
    // '?' and CR LF.
    m_bytes.resize(begin + std::size_t(CodePage::lineRoom(text)));
    char *end = codePage.encodeLine(text, m_bytes.data() + begin);
    m_bytes.resize(std::size_t(end - m_bytes.data()));
}

RecordEncoder::RecordEncoder(const Zapisi &store, const CodePage &codePage)
    : m_plates(
          store.plateCount(), [&](Zapisi::PlateId id) { return std::array{store.plateText(id)}; }, codePage)
    , m_combos(
          store.comboCount(),
          [&](ComboPool::Id id) {
              const ComboPool::Combo &ids = store.combo(id);
              std::array<QStringView, CombinedFieldCount> texts;
              for (const Field field : CombinedFields)
                  texts[combinedIndex(field)] = store.text(ids[combinedIndex(field)]);
              return texts;
          },
          codePage)
    , m_texts(
          store.textCount(), [&](TextPool::Id id) { return std::array{store.text(id)}; }, codePage)
{
}
