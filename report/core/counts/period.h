#pragma once

#include <QDate>
#include <QString>

#include <array>

// The periods the report offers, and their days as seen from `today`.
struct Period
{
    enum class Kind { Today, ThisWeek, ThisMonth, LastMonth, ThisYear, Range };
    QDate from;
    QDate to; // included

    static Period of(Kind kind, QDate today); // Range: today alone, until dates are picked
};

struct PeriodChoice
{
    Period::Kind kind;
    const char *text;
};

// In the order the window offers them.
inline constexpr std::array<PeriodChoice, 6> PeriodChoices{{
    {Period::Kind::Today, "Danas"},
    {Period::Kind::ThisWeek, "Ova nedelja"},
    {Period::Kind::ThisMonth, "Ovaj mesec"},
    {Period::Kind::LastMonth, "Prosli mesec"},
    {Period::Kind::ThisYear, "Ova godina"},
    {Period::Kind::Range, "Od - do"},
}};
