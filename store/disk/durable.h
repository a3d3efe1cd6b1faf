#pragma once

#include <QString>

#include <QByteArrayView>

class QFileDevice;
class QIODevice;

// Writes all of `bytes`. A write cut short (a full disk, a file size limit)
// is taken up again, so that the failure leaves the system's reason in the
// device's errorString(), which a short write alone does not.
bool writeAll(QIODevice &device, QByteArrayView bytes);

// What it takes for a write to survive a power cut: the file's bytes, and the
// folder's entry of a file that was made, renamed or removed, flushed to disk.
bool syncFile(QFileDevice &file);
// Starts writing a stretch of the file's bytes to disk without waiting for
// it, so that a syncFile() after a long write has little left to wait for.
// Only a hint: where the system has no such call, it does nothing.
void startWriteback(QFileDevice &file, qint64 from, qint64 length);
void syncFolderOf(const QString &path);
// Makes the folder and those above it that are missing, each one's entry
// flushed in the folder that holds it; false when one cannot be made.
bool makeFolders(const QString &path);

// Renames `from` to `to`, replacing `to` if it is there, on every system;
// an empty text when it worked, else the system's reason.
QString renameReplacing(const QString &from, const QString &to);
