#pragma once

#include <QByteArrayView>

#include <condition_variable>
#include <mutex>
#include <vector>

class Zapisi;

// The data file's bytes made once in memory from the store, for the copies:
// while one thread makes them, the copies already write what is made, so
// that making them costs the copies little time of its own. Kept in blocks
// that never move, so a part handed out stays valid while more is added.
class CopyImage
{
public:
    CopyImage() = default;
    ~CopyImage();
    CopyImage(const CopyImage &) = delete;
    CopyImage &operator=(const CopyImage &) = delete;

    // The maker's side.
    void append(QByteArrayView bytes);
    void finish();

    // The bytes from `at` on as far as they are made, waiting until there
    // are some; empty at the end.
    QByteArrayView from(qint64 at) const;

private:
    static constexpr qint64 BlockSize = qint64(4) << 20;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_grown;
    std::vector<char *> m_blocks;
    qint64 m_size = 0;
    bool m_finished = false;
};

// Makes the store's data file bytes into `image`, as the save writes them.
void makeImage(const Zapisi &store, CopyImage &image);
