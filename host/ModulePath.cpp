/*
 * Returns the module library's path: the copy beside the running program if that file exists, else
 * a folder given relative to the program's folder, cleaned.
 */
#include "ModulePath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString DefaultModulePath() {
    const QString name = QStringLiteral("libvarloCGT.so");
    QDir here(QCoreApplication::applicationDirPath());
    if (QFileInfo::exists(here.filePath(name))) return here.filePath(name);
    return QDir::cleanPath(here.filePath(QStringLiteral(VARLO_MODULE_FROM_BIN "/") + name));
}
