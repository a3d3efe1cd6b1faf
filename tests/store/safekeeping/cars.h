#pragma once

#include "store/modtipovi.h"

// A card of a Golf in group A, and a wash of it.
inline Zapis card(const char *plate)
{
    return {QString::fromLatin1(plate), u"A"_qs, u"Golf"_qs, {}, {}, {}};
}

inline Zapis wash(const char *plate)
{
    return {QString::fromLatin1(plate), u"A"_qs, u"Golf"_qs, u"Pera"_qs, u"Komplet"_qs, u"15.12.2026."_qs};
}
