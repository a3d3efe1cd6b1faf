/*
 * Passes bytes from one making thread to reading threads through a growing list of 4 MiB blocks.
 * makeImage() runs the save into an ImageDevice, whose writes go to append(); that copies the
 * bytes, raises m_size and wakes the readers waiting in from(). finish() has to follow the last
 * append(), or a reader at the end would wait forever.
 */
#include "store/copies/copyimage.h"

#include "store/engine/bulkmemory.h"
#include "store/moddeklaracije.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace {

// What the save writes, into the image.
class ImageDevice : public QIODevice
{
public:
    explicit ImageDevice(CopyImage &image)
        : m_image(image)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        m_image.append(QByteArrayView(data, size));
        return size;
    }

private:
    CopyImage &m_image;
};

} // namespace

CopyImage::~CopyImage()
{
    for (char *block : m_blocks)
        freeBulk(block, std::size_t(BlockSize));
}

void CopyImage::append(QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const qint64 inBlock = m_size % BlockSize;
        // The lock is for push_back, which may move the list of pointers while from() indexes it;
        // the blocks themselves stay put.
        if (inBlock == 0 && m_size / BlockSize == qint64(m_blocks.size())) {
            char *block = static_cast<char *>(allocateBulk(std::size_t(BlockSize), BulkLife::Short));
            const std::lock_guard lock(m_mutex);
            m_blocks.push_back(block);
        }
        // Ten bytes arriving at m_size 4194300 are split: 4 fill the first block, 6 open the next.
        const qint64 taken = std::min(bytes.size(), BlockSize - inBlock);
        // Only this thread writes past m_size, and readers read below it.
        std::memcpy(m_blocks[std::size_t(m_size / BlockSize)] + inBlock, bytes.data(), std::size_t(taken));
        bytes = bytes.sliced(taken);
        {
            // Raised only after the copy, so a reader never sees bytes counted that are not there
            // yet.
            const std::lock_guard lock(m_mutex);
            m_size += taken;
        }
        m_grown.notify_all();
    }
}

void CopyImage::finish()
{
    {
        const std::lock_guard lock(m_mutex);
        m_finished = true;
    }
    m_grown.notify_all();
}

QByteArrayView CopyImage::from(qint64 at) const
{
    std::unique_lock lock(m_mutex);
    m_grown.wait(lock, [&] { return m_finished || m_size > at; });
    if (m_size <= at)
        return {};
    // The part ends at the block's end even when more is made, so the caller goes on from `at`
    // plus the size returned.
    const qint64 inBlock = at % BlockSize;
    return QByteArrayView(m_blocks[std::size_t(at / BlockSize)] + inBlock,
                          std::min(m_size - at, BlockSize - inBlock));
}

void makeImage(const Zapisi &store, CopyImage &image)
{
    ImageDevice device(image);
    // Into memory it cannot fail; memory that runs out ends the program, as everywhere.
    [[maybe_unused]] const bool made = SnimiPodatke(store, device);
    image.finish();
}
