/*
 * Makes a display title from a program path.
 */
#include "ApplicationTitle.h"

#include <QFileInfo>

QString ApplicationTitle(const QString& programPath)
{
    const QString fileName = QFileInfo(programPath).fileName();
    // Without a full stop, indexOf gives -1 and left(-1) keeps the whole name.
    const QString name = fileName.left(fileName.indexOf(QLatin1Char('.')));
    if (name.isEmpty()) {
        return name;
    }
    return name.left(1).toUpper() + name.mid(1).toLower();
}
