#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The report speaks Serbian in Latin script whatever the system's regional
// settings or their script: its order of names, its numbers, dates and
// plural forms.
const QLocale &serbianLocale(); // sr_Latn_RS

// Names in Serbian alphabetical order (... C Č Ć D Dž Đ ... S Š ... Z Ž):
// negative, zero or positive as a comes before, with or after b.
int compareNames(QStringView a, QStringView b);

// Serbian has three forms of a counted word: 1, 21, 101 pranje; 2-4, 22-24
// pranja; 0, 5-20, 25-30 pranja (11-14 take the third, whatever they end in).
enum class PluralForm { One, Few, Many };
PluralForm pluralForm(std::uint64_t count);
QString washesWord(std::uint64_t count); // "pranje" or "pranja"
QString washesText(std::uint64_t count); // "1 pranje", "1.234 pranja"

QString numberText(std::uint64_t number); // 1.234.567
// Each part's share of their sum, "83,3 %", rounded so that the shares add
// up to exactly 100,0 % (the largest remainders get the tenths left over);
// "-" each of nothing.
QStringList sharesText(const std::vector<std::uint64_t> &parts);
QString monthText(QDate day); // 1.2026.
