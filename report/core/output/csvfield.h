#pragma once

#include <QByteArray>
#include <QString>

// One field as the CSV holds it, so that a spreadsheet shows the text as
// typed and runs nothing: a text that begins with '=', '+', '-', '@', a tab
// or a CR, after any blanks, gets an apostrophe before it, which a
// spreadsheet takes as "text, not a formula or a number"; then a field
// holding ';', ',', '"' or a line break is quoted, its quotes doubled. The comma is not the separator, but a
// spreadsheet's import may split on it as well.
QString csvField(QStringView text);
// The same field in UTF-8, added to the end of out.
void appendCsvField(QByteArray &out, QStringView text);
// The same field in UTF-8 at `to` (not null), which has room for three bytes
// for each UTF-16 unit of the text, when it has nothing to mark: returns the
// end of the bytes written there; else nullptr, and the field is csvField()'s.
char *writePlainCsvField(char *to, QStringView text);
