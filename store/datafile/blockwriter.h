#pragma once

#include <QByteArrayView>

#include <cstddef>
#include <cstring>
#include <memory>

class QIODevice;

// Collects bytes and hands them to the device in large blocks.
class BlockWriter
{
public:
    explicit BlockWriter(QIODevice &device);

    // Inline: the save writes three runs of bytes a record.
    bool write(QByteArrayView bytes)
    {
        const auto size = std::size_t(bytes.size());
        if (m_used + size > BlockSize)
            return writeBeyondBlock(bytes);
        std::memcpy(m_buffer.get() + m_used, bytes.data(), size);
        m_used += size;
        return true;
    }
    bool flush();

private:
    bool writeBeyondBlock(QByteArrayView bytes);

    static constexpr std::size_t BlockSize = std::size_t(1) << 18;
    QIODevice &m_device;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_used = 0;
};
