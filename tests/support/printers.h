#pragma once

#include "store/modtipovi.h"

#include <QString>

#include <ostream>

// Readable failure messages for the types that tests compare.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const Zapis &r, std::ostream *os)
{
    *os << '{';
    for (const Field field : Fields) {
        PrintTo(fieldOf(r, field), os);
        *os << (field == Fields.back() ? "}" : ", ");
    }
}

// Parameter tables print their rows by name.
template<class Case>
    requires requires(const Case &c) { c.name; }
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}
