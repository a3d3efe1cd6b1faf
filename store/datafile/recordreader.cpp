#include "store/datafile/recordreader.h"

#include <QIODevice>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Finds the CRs of a stretch of bytes one after the other, a block of bytes
// at a time: lines are short, so a search from each line's start would cost
// more. With SSE2 a block is 16 bytes, each one bit of the mask; otherwise
// 8 bytes in a word, each the top bit of its own byte of the mask.
class CrFinder
{
public:
    CrFinder(const char *begin, const char *end)
        : m_block(begin)
        , m_end(end)
        , m_crs(crsAt(begin))
    {
    }

    // The next CR, or the end.
    const char *next()
    {
        while (m_crs == 0) {
            if (m_end - m_block <= Width)
                return m_end;
            m_block += Width;
            m_crs = crsAt(m_block);
        }
        const char *cr = m_block + std::countr_zero(m_crs) / BitsPerByte;
        m_crs &= m_crs - 1;
        return cr;
    }

private:
#ifdef __SSE2__
    static constexpr std::ptrdiff_t Width = 16;
    static constexpr int BitsPerByte = 1;

    std::uint64_t crsAt(const char *p) const
    {
        if (m_end - p >= Width) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r'))));
        }
        std::uint64_t crs = 0;
        for (std::ptrdiff_t i = 0; i < m_end - p; ++i)
            crs |= std::uint64_t(p[i] == '\r') << i;
        return crs;
    }
#else
    static constexpr std::ptrdiff_t Width = 8;
    static constexpr int BitsPerByte = 8;

    std::uint64_t crsAt(const char *p) const
    {
        std::uint64_t word = 0;
        if (m_end - p >= Width && std::endian::native == std::endian::little) {
            std::memcpy(&word, p, sizeof word);
        } else {
            for (std::ptrdiff_t i = 0; i < std::min(m_end - p, Width); ++i)
                word |= std::uint64_t(std::uint8_t(p[i])) << (8 * i);
        }
        // Bytes past the end are zero, which is not a CR.
        constexpr std::uint64_t Ones = 0x0101010101010101u;
        constexpr std::uint64_t Low7 = 0x7f7f7f7f7f7f7f7fu;
        const std::uint64_t x = word ^ (Ones * '\r');
        return ~(((x & Low7) + Low7) | x | Low7);
    }
#endif

public:
    // How many CRs there are, without finding each one.
    static qint64 count(const char *begin, const char *end)
    {
        qint64 crs = 0;
        const char *p = begin;
#ifdef __SSE2__
        // Each byte of `tally` counts the CRs at its place in up to 255
        // blocks; a sum of absolute differences then adds its bytes up.
        while (end - p >= Width) {
            __m128i tally = _mm_setzero_si128();
            for (int blocks = 0; blocks < 255 && end - p >= Width; ++blocks, p += Width) {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
                tally = _mm_sub_epi8(tally, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')));
            }
            const __m128i sums = _mm_sad_epu8(tally, _mm_setzero_si128());
            crs += _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
        }
#endif
        for (; p != end; ++p)
            crs += *p == '\r';
        return crs;
    }

private:
    const char *m_block; // the bytes that m_crs covers start here
    const char *m_end;
    std::uint64_t m_crs; // CRs not yet handed out
};

} // namespace

namespace {

// A file smaller than a block needs no buffer of a whole block; one byte more
// than it holds lets the first read already see its end.
qsizetype blockFor(const QIODevice &device, qsizetype blockSize)
{
    if (device.isSequential())
        return blockSize;
    return std::clamp(device.size() - device.pos() + 1, qint64(1), qint64(blockSize));
}

} // namespace

RecordReader::RecordReader(QIODevice &device, qsizetype blockSize)
    : m_device(device)
    , m_blockSize(blockFor(device, blockSize))
{
}

RecordReader::Status RecordReader::read(Batch *batch)
{
    // A record that runs past the buffered bytes is split again once the
    // next block is in.
    while (!split(batch)) {
        if (m_failed) {
            batch->count = 1; // the lines before the failure
            return Status::Failed;
        }
        fill();
    }
    return batch->records[std::size_t(batch->count) - 1].count == FieldCount ? Status::Whole : Status::EndOfFile;
}

bool RecordReader::split(Batch *batch)
{
    const char *data = m_buffer.constData();
    const char *end = data + m_end;
    const char *p = data + m_begin;
    CrFinder crs(p, end);
    batch->count = 0;
    const char *stop = m_stop - m_offset < end - data ? data + (m_stop - m_offset) : end;
    while (batch->count < Batch::Capacity && p != end && p < stop) {
        Record &record = batch->records[std::size_t(batch->count)];
        record.count = 0;
        const char *q = p;
        while (record.count < FieldCount) {
            const char *cr = crs.next();
            // No CR yet, or an LF may follow it in the next block.
            if (end - cr < 2 && !m_eof) {
                m_begin = p - data;
                return batch->count > 0;
            }
            if (cr == end) { // the file's last line, without its end
                if (q != end)
                    record.lines[std::size_t(record.count++)] = QByteArrayView(q, end);
                q = end;
                break;
            }
            record.lines[std::size_t(record.count++)] = QByteArrayView(q, cr);
            q = cr + 1;
            if (q != end && *q == '\n')
                ++q;
        }
        ++batch->count;
        p = q;
        if (record.count < FieldCount)
            break;
    }
    m_begin = p - data;
    return true;
}

bool RecordReader::fillUntilData()
{
    while (m_begin == m_end) {
        if (!fill())
            return false;
    }
    return true;
}

bool RecordReader::fill()
{
    if (m_eof || m_failed)
        return false;
    // Keep the unread bytes, moved to the front, and make room for a block.
    const qsizetype kept = m_end - m_begin;
    if (m_begin > 0) {
        std::memmove(m_buffer.data(), m_buffer.constData() + m_begin, size_t(kept));
        m_offset += m_begin;
        m_begin = 0;
        m_end = kept;
    }
    if (m_buffer.size() < kept + m_blockSize)
        m_buffer.resize(std::max(kept + m_blockSize, 2 * m_blockSize));
    const qint64 got = m_device.read(m_buffer.data() + m_end, m_blockSize);
    if (got < 0) {
        m_failed = true;
        return false;
    }
    if (got == 0) {
        m_eof = true;
        return false;
    }
    m_end += got;
    return true;
}

qint64 firstRecordStartFrom(QIODevice &device, qint64 from, qsizetype blockSize)
{
    QByteArray block(blockSize, Qt::Uninitialized);
    qint64 offset = 0;        // of the block in the device
    qint64 lineEnds = 0;      // CRs seen
    bool lfMayFollow = false; // a record's last CR ended the block before
    for (;;) {
        const qint64 got = device.read(block.data(), blockSize);
        if (got <= 0)
            return -1;
        const char *data = block.constData();
        if (lfMayFollow) {
            lfMayFollow = false;
            qint64 recordStart = offset;
            if (data[0] == '\n')
                ++recordStart;
            if (recordStart >= from)
                return recordStart < device.size() ? recordStart : -1;
        }
        // A block that ends two bytes or more before `from` holds no record
        // start at or after it: its line ends are only counted.
        if (offset + got + 2 <= from) {
            lineEnds += CrFinder::count(data, data + got);
            offset += got;
            continue;
        }
        CrFinder crs(data, data + got);
        for (const char *cr = crs.next(); cr != data + got; cr = crs.next()) {
            if (++lineEnds % FieldCount != 0)
                continue;
            const qint64 at = offset + (cr - data);
            if (at + 1 == offset + got) {
                lfMayFollow = true;
                break;
            }
            const qint64 recordStart = at + 1 + (cr[1] == '\n');
            if (recordStart >= from)
                return recordStart < device.size() ? recordStart : -1;
        }
        offset += got;
    }
}
