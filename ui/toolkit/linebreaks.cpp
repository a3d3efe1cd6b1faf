/*
 * Turns each line break into one blank. The validator rewrites the text in place and reports it as
 * acceptable, so a paste with several lines is changed, not refused.
 */
#include "ui/toolkit/linebreaks.h"

namespace toolkit {

QString lineBreaksToBlanks(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Skips the CR of a CR LF pair, so that the pair gives one blank, not two.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        result.append(c == u'\r' || c == u'\n' ? QChar(u' ') : c);
    }
    return result;
}

QValidator::State LineBreaksToBlanks::validate(QString &input, int &pos) const
{
    if (input.contains(u'\r') || input.contains(u'\n')) {
        const qsizetype before = input.size();
        input = lineBreaksToBlanks(input);
        // Each CR LF pair shortens the text by one, so the cursor moves back as far: after "a", CR
        // LF, "b" it goes from 4 to 3.
        pos = std::max(0, pos - int(before - input.size()));
    }
    return Acceptable;
}

} // namespace toolkit
