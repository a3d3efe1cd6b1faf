#include "ui/toolkit/textboxinput.h"

#include <limits>

namespace toolkit {

namespace {

qsizetype characterCount(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++count) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
    }
    return count;
}

} // namespace

QString lineBreaksToBlanks(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        result.append(c == u'\r' || c == u'\n' ? QChar(u' ') : c);
    }
    return result;
}

TextBoxInput::TextBoxInput(int maxCharacters, QObject *parent)
    : QValidator(parent)
    , m_maxCharacters(maxCharacters)
{
}

int TextBoxInput::maxUnits() const
{
    // The line edit's own limit, 32767 units by default, would cut a long
    // pasted text silently.
    return m_maxCharacters > 0 ? 2 * m_maxCharacters : std::numeric_limits<int>::max();
}

QValidator::State TextBoxInput::validate(QString &input, int &pos) const
{
    if (input.contains(u'\r') || input.contains(u'\n')) {
        pos = int(lineBreaksToBlanks(input.left(pos)).size());
        input = lineBreaksToBlanks(input);
    }
    if (m_maxCharacters > 0) {
        // The cursor stands right after what was just entered: drop from
        // there, a whole character at a time (a half pair cut off by the
        // line edit counts as one).
        for (qsizetype over = characterCount(input) - m_maxCharacters; over > 0 && pos > 0; --over) {
            const bool pair = pos >= 2 && input.at(pos - 1).isLowSurrogate() && input.at(pos - 2).isHighSurrogate();
            const int width = pair ? 2 : 1;
            input.remove(pos - width, width);
            pos -= width;
        }
    }
    return Acceptable;
}

} // namespace toolkit
