#pragma once

#include "store/safekeeping/filelock.h"

#include <QString>

class QFileDevice;

// A save puts a new file in the data file's place; other accounts that share
// the data file must find it as they did: the same permissions, owners and
// links.

// Gives `file` the mode and group of the file at `model`, and its owner
// where the process may set it.
void takeIdentityOf(QFileDevice &file, const QString &model);

// Gives the companion file at `path` (the journal, the lock file) the group
// and the read and write permissions of the data file, so that every account
// that shares the data file may write it as well; its maker keeps them too.
void shareAccessOf(const QString &path, const QString &dataFile);

// How many names the file at `path` has; 0 when it is not there.
int linkCount(const QString &path);
// Whether the data file must be rewritten in place rather than replaced by a
// rename: it carries what a new file would not take over (ACL entries, the
// user's extended attributes), or its folder would refuse the rename (a
// sticky folder, and the file another account's).
bool onlyRewritableInPlace(const QString &dataFile);

// Whether the folder refuses this account a rename over the file at `path`,
// or of it: a sticky folder, and the file another account's.
bool renameRefused(const QString &path);

// Whether the two paths name one file that exists.
bool sameExistingFile(const QString &a, const QString &b);

// Puts `from` in place of `to`; on Windows by a replace that keeps `to`'s
// security descriptor. `lock` is taken on the new file, where the system
// allows before it takes the name. An empty text when the file is in place,
// else the system's reason.
QString replaceKeepingIdentity(const QString &from, const QString &to, FileLock &lock);
