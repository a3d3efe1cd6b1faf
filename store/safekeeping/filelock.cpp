/*
 * Passes ownership of one locked open file between objects, with a handle of -1 for none, so that
 * one object alone closes it.
 */
#include "store/safekeeping/filelock.h"

#include <QFile>

#include <utility>

FileLock::FileLock(LockByte byte)
    : m_byte(byte)
{
}

FileLock::~FileLock()
{
    release();
}

FileLock::FileLock(FileLock &&other) noexcept
    : m_byte(other.m_byte)
    , m_handle(std::exchange(other.m_handle, -1))
    , m_path(std::move(other.m_path))
    , m_reason(std::move(other.m_reason))
{
}

FileLock &FileLock::operator=(FileLock &&other) noexcept
{
    if (this != &other) {
        release();
        m_byte = other.m_byte;
        m_handle = std::exchange(other.m_handle, -1);
        m_path = std::move(other.m_path);
        m_reason = std::move(other.m_reason);
    }
    return *this;
}

bool FileLock::held() const
{
    return m_handle != -1;
}

void FileLock::releaseAndRemove()
{
    // take() sets m_path even when it fails, so without this test another process's lock file
    // would be removed.
    if (held())
        QFile::remove(m_path);
    release();
}
