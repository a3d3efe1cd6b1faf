#include "store/datafile/blockwriter.h"

#include <QIODevice>

BlockWriter::BlockWriter(QIODevice &device)
    : m_device(device)
    , m_buffer(std::make_unique_for_overwrite<char[]>(BlockSize))
{
}

bool BlockWriter::writeBeyondBlock(QByteArrayView bytes)
{
    if (!flush())
        return false;
    const auto size = std::size_t(bytes.size());
    if (size > BlockSize)
        return m_device.write(bytes.data(), qint64(size)) == qint64(size);
    std::memcpy(m_buffer.get(), bytes.data(), size);
    m_used = size;
    return true;
}

bool BlockWriter::flush()
{
    const auto size = qint64(m_used);
    m_used = 0;
    return size == 0 || m_device.write(m_buffer.get(), size) == size;
}
