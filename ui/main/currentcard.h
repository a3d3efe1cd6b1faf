#pragma once

#include <QString>

#include <cstdint>

// The card the card panel shows: the last one a lookup found or the new card
// dialog made. The wash list and the wash entry work on it.
struct CurrentCard
{
    QString plate;
    QString group;
    QString model;
    std::uint32_t washes = 0; // as counted when the card was found; a saved wash does not change it
};
