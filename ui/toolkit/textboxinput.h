#pragma once

#include <QValidator>

namespace toolkit {

// What a text box keeps of what is typed, pasted or set in it.
//
// A field of the data file cannot hold a line break: each one (CR LF, CR or
// LF) becomes a single blank. A box with a maximum length counts whole
// characters, so a character outside the Basic Multilingual Plane (two UTF-16
// units) is taken whole or not at all; what does not fit is dropped from what
// was just entered, never from what the box held.
class TextBoxInput : public QValidator
{
public:
    // maxCharacters 0: no limit.
    TextBoxInput(int maxCharacters, QObject *parent);
    State validate(QString &input, int &pos) const override;

    // The UTF-16 units the line edit must let in for the characters to be
    // counted here: two for each character.
    int maxUnits() const;

private:
    int m_maxCharacters;
};

QString lineBreaksToBlanks(const QString &text);

} // namespace toolkit
