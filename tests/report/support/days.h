#pragma once

#include <QDate>

// Days of the month that the report's tests count washes in.
inline const QDate Dec1(2026, 12, 1);
inline const QDate Dec3(2026, 12, 3);
inline const QDate Dec5(2026, 12, 5);
