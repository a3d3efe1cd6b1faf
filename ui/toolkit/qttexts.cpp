/*
 * Registers one translator loaded from the resources; if loading fails, the program only warns and
 * runs on.
 */
#include "ui/toolkit/qttexts.h"

#include <QCoreApplication>
#include <QTranslator>

namespace toolkit {

void useSerbianQtTexts()
{
    // Owned by the application, because installTranslator does not take ownership.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral(":/i18n/qt_sr.qm")))
        QCoreApplication::installTranslator(translator);
    else
        qWarning("the Serbian translation of Qt's texts is missing from the program");
}

} // namespace toolkit
