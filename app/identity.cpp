#include "app/identity.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>

void setProgramIdentity()
{
    QCoreApplication::setApplicationName(QStringLiteral("blistana"));
    QCoreApplication::setOrganizationDomain(QStringLiteral(BLISTANA_ORGANIZATION_DOMAIN));
    QGuiApplication::setDesktopFileName(QStringLiteral(BLISTANA_APP_ID));

    // Every size drawn for the icon, so that no window manager gets a scaled one.
    QIcon icon;
    for (QDirIterator sizes(QStringLiteral(":/icons")); sizes.hasNext();)
        icon.addFile(sizes.next());
    QApplication::setWindowIcon(icon);
}
