#pragma once

#include <QString>

// A rewrite in place that a crash cuts short leaves a data file that holds
// neither the old content nor the new. Every account that may read the file
// must see that, whatever its home or recovery folder, so the mark is on the
// data file itself: an extended attribute (an alternate data stream on
// Windows) that names the pending file the rewrite is finished from. It is
// set and flushed before the save's commit and removed only once the pending
// file is gone; while it is there, no register starts on the file but the one
// whose pending file it names, and the report leaves the file out.

// The mark's name as an extended attribute, where the system has them.
inline constexpr char RewriteMarkAttribute[] = "user.blistana.rewrite";

// The pending file that the mark on the data file names; empty when there is
// no mark, or the file system keeps none.
QString rewriteMarkOf(const QString &dataFile);
// Marks the data file, on disk before it returns; an empty text then, or
// where the file system keeps no marks; else the system's reason.
QString markRewrite(const QString &dataFile, const QString &pending);
// Removes the mark, on disk before it returns; an empty text then, or when
// there was none; else the system's reason.
QString unmarkRewrite(const QString &dataFile);
