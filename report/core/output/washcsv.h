#pragma once

#include "report/core/counts/pricebook.h"
#include "report/core/index/washindex.h"

class QIODevice;

// The washes of a period for spreadsheet programs as they read it in the
// region: UTF-8 with a byte order mark, fields separated by ';', lines ended
// by CR LF. A header row, then one row a wash: the day as YYYY-MM-DD, plate,
// group, model, worker, service, each as csvField() writes it; given a price
// list, the wash's price ("Cena": 1200,50, empty without a price); of more
// than one file, the wash's counter last ("Kasa", as counterNames() has it).
// Returns false when a write fails.
bool writeWashesCsv(QIODevice &out, const WashIndex &index, QDate from, QDate to, const PriceBook *prices = nullptr);
