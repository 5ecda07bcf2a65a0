#include "ApplicationTitle.h"

#include <QFileInfo>

QString ApplicationTitle(const QString& programPath)
{
    const QString fileName = QFileInfo(programPath).fileName();
    const QString name = fileName.left(fileName.indexOf(QLatin1Char('.')));
    // The first letter stays as the file has it.
    return name.left(1) + name.mid(1).toLower();
}
