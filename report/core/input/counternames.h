#pragma once

#include <QStringList>

// What the report calls each counter of several: its file's folder name
// ("kasa1" for /srv/kasa1/blistana.txt), as each counter writes a file of
// the same name; where two of the files' folders share a name, those files'
// paths.
QStringList counterNames(const QStringList &paths);
// The same of an index's files.
class WashIndex;
QStringList counterNames(const WashIndex &index);
