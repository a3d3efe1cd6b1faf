#pragma once

#include <QString>
#include <QStringView>

// Free text typed at the counter (a worker, a service) as the owner means
// it: blanks at the ends dropped, blanks between words made one space, and
// case folded, so "Marko", "marko" and " Marko " are one key.
QString foldedName(QStringView text);
