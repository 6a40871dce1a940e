// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_icons.h"

#include <QDir>
#include <QFileInfo>

// Names a file's type from the path's kind first, then from its upper-cased last suffix, so
// "a.tar.gz" is "File GZ".
QString IconeFileItaliane::type(const QFileInfo& info) const
{
    // Tested before isDir, which is also true of a root: "/" would otherwise be "Cartella".
    if (info.isRoot())
        return QStringLiteral("Disco");
    if (info.isDir())
        return QStringLiteral("Cartella");
    const QString estensione = info.suffix().toUpper();
    if (estensione.isEmpty())
        return QStringLiteral("File");
    if (estensione == QLatin1String("JPG") || estensione == QLatin1String("JPEG"))
        return QStringLiteral("File JPEG");
    if (estensione == QLatin1String("TIF") || estensione == QLatin1String("TIFF"))
        return QStringLiteral("File TIFF");
    return QStringLiteral("File %1").arg(estensione);
}
