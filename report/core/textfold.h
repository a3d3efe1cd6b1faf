#pragma once

#include <QString>
#include <QStringView>

// A name as the report groups it: blanks at the ends dropped, runs of blanks
// inside made one, case folded ("Pranje", "pranje ", "PRANJE" are one).
QString foldedName(QStringView text);
