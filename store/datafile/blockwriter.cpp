#include "store/datafile/blockwriter.h"

#include "store/disk/durable.h"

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
        return writeAll(m_device, bytes);
    std::memcpy(m_buffer.get(), bytes.data(), size);
    m_used = size;
    return true;
}

bool BlockWriter::flush()
{
    const auto size = qint64(m_used);
    m_used = 0;
    return writeAll(m_device, QByteArrayView(m_buffer.get(), size));
}
