#pragma once

#include <QString>

// Locks that the system drops when their process ends, however it ends: a
// crash or a power cut never leaves one that blocks. Each is one byte far
// past any file's end, so it never stands in the way of reading or writing
// the file's own bytes (Windows' locks would). Locks of different open files
// exclude each other even within one process.
enum class LockByte : qint64 {
    Run = qint64(1) << 62,           // held by the register that runs on the file
    Rewrite = (qint64(1) << 62) + 1, // held while the file is rewritten in place
};

class FileLock
{
public:
    enum class Outcome {
        Held,
        InUse,    // another process holds it
        NotThere, // no such file, and none was to be made
        Failed,   // the file could not be opened or made
    };

    explicit FileLock(LockByte byte);
    ~FileLock();
    FileLock(FileLock &&other) noexcept;
    FileLock &operator=(FileLock &&other) noexcept;
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // Locks the file at `path`, made first when `create`, for writing; for
    // reading where this account may only read it (another account's lock
    // file, a data file it may not write), which still keeps out every
    // register, those that may only read it too. A file renamed over the path while it was locked is the
    // wrong one, so the lock is then taken again on the file the path names.
    Outcome take(const QString &path, bool create);
    // The system's words when take() failed.
    const QString &reason() const { return m_reason; }
    bool held() const;
    // Removes the file while still holding it (a process that opened it
    // before then finds it is no longer the path's file), then lets go.
    void releaseAndRemove();

private:
    void release();

    LockByte m_byte;
    qintptr m_handle = -1;
    QString m_path;
    QString m_reason;
};

// Whether another process holds `byte` of the file at `path`; false when the
// file is not there or cannot be opened.
bool lockedByAnother(const QString &path, LockByte byte);
