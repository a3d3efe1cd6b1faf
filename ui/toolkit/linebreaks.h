#pragma once

#include <QValidator>

namespace toolkit {

// A field of the data file cannot hold a line break: each one typed or pasted
// into a text box (CR LF, CR or LF) becomes a single blank.
class LineBreaksToBlanks : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

QString lineBreaksToBlanks(const QString &text);

} // namespace toolkit
