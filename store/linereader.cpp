#include "store/linereader.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

LineReader::LineReader(QIODevice &device, qsizetype blockSize)
    : m_device(device)
    , m_blockSize(blockSize)
{
}

bool LineReader::fill()
{
    if (m_eof || m_failed)
        return false;
    // Keep the unread bytes, moved to the front, and make room for a block.
    const qsizetype kept = m_end - m_begin;
    if (m_begin > 0) {
        std::memmove(m_buffer.data(), m_buffer.constData() + m_begin, size_t(kept));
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

bool LineReader::atEnd()
{
    while (m_begin == m_end) {
        if (!fill())
            return true;
    }
    return false;
}

LineReader::Status LineReader::readLine(QByteArrayView *line)
{
    if (atEnd())
        return m_failed ? Status::Error : Status::End;

    qsizetype scanned = 0; // bytes after m_begin known to hold no CR
    for (;;) {
        const char *data = m_buffer.constData();
        const void *cr = std::memchr(data + m_begin + scanned, '\r', size_t(m_end - m_begin - scanned));
        if (cr) {
            const qsizetype at = static_cast<const char *>(cr) - data;
            // The CR is the last buffered byte: an LF may follow in the next block.
            if (at + 1 == m_end && !m_eof) {
                scanned = at - m_begin;
                if (!fill() && m_failed)
                    return Status::Error;
                continue;
            }
            *line = QByteArrayView(data + m_begin, at - m_begin);
            m_begin = at + 1;
            if (m_begin < m_end && data[m_begin] == '\n')
                ++m_begin;
            return Status::Line;
        }
        scanned = m_end - m_begin;
        if (!fill()) {
            if (m_failed)
                return Status::Error;
            data = m_buffer.constData(); // the unread bytes may have moved
            *line = QByteArrayView(data + m_begin, m_end - m_begin);
            m_begin = m_end;
            return Status::Line;
        }
    }
}
