/*
 * Gathers small runs in one buffer and passes larger ones straight on; both leave through hand(),
 * which counts them and prompts writeback. The caller must end with flush(), as destruction drops
 * what is still buffered.
 */
#include "store/datafile/blockwriter.h"

#include "store/disk/durable.h"

#include <QFileDevice>
#include <QIODevice>

BlockWriter::BlockWriter(QIODevice &device)
    : m_device(device)
    , m_file(qobject_cast<QFileDevice *>(&device))
    , m_handed(device.pos())
    , m_writtenBack(m_handed)
    , m_buffer(std::make_unique_for_overwrite<char[]>(BlockSize))
{
}

bool BlockWriter::writeBeyondBlock(QByteArrayView bytes)
{
    // The buffered bytes go first, to keep the order of writing.
    if (!flush())
        return false;
    const auto size = std::size_t(bytes.size());
    if (size > BlockSize)
        return hand(bytes);
    std::memcpy(m_buffer.get(), bytes.data(), size);
    m_used = size;
    return true;
}

bool BlockWriter::flush()
{
    const auto size = qint64(m_used);
    m_used = 0;
    return hand(QByteArrayView(m_buffer.get(), size));
}

bool BlockWriter::hand(QByteArrayView bytes)
{
    if (!writeAll(m_device, bytes))
        return false;
    m_handed += bytes.size();
    // Without a file, bytes are only counted.
    if (m_file && m_handed - m_writtenBack >= WritebackSize) {
        startWriteback(*m_file, m_writtenBack, m_handed - m_writtenBack);
        m_writtenBack = m_handed;
    }
    return true;
}
