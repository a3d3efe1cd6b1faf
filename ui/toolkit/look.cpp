/*
 * Sets the font for the whole application. It must run before forms are built, as labels are
 * measured when their caption is set.
 */
#include "ui/toolkit/look.h"

#include <QApplication>
#include <QFont>

namespace toolkit {

void useProgramLook()
{
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    // A size in pixels, unlike one in points, does not vary with the screen's DPI.
    font.setPixelSize(10);
    QApplication::setFont(font);
}

} // namespace toolkit
