/*
 * Installs the toolkit's Serbian texts first and the report's own after them, because Qt searches
 * the translator installed last before the earlier ones.
 */
#include "report/window/reportqttexts.h"

#include "ui/toolkit/qttexts.h"

#include <QCoreApplication>
#include <QTranslator>

void useSerbianReportQtTexts()
{
    toolkit::useSerbianQtTexts();
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral(":/i18n/qt_sr_izvestaj.qm")))
        QCoreApplication::installTranslator(translator);
    else
        qWarning("the Serbian translation of the report's Qt texts is missing from the program");
}
