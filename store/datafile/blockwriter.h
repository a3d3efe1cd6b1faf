#pragma once

#include <QByteArrayView>

#include <cstddef>
#include <cstring>
#include <memory>

class QFileDevice;
class QIODevice;

// Collects bytes and hands them to the device in large blocks. Into a file,
// it has the system start writing each few megabytes to disk as they are
// handed over, so that the flush to disk at the end waits for little.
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
    bool hand(QByteArrayView bytes);

    static constexpr std::size_t BlockSize = std::size_t(1) << 18;
    static constexpr qint64 WritebackSize = qint64(8) << 20;
    QIODevice &m_device;
    QFileDevice *const m_file; // when the device is one
    qint64 m_handed;      // where the next bytes go in the file
    qint64 m_writtenBack; // up to there, the system was asked to write to disk
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_used = 0;
};
