/*
 * Keeps the recent returns as one string list under a single settings key. Each change reads the
 * stored list, edits it and writes it back with a sync at once, while List drops missing files
 * only when it reads, so stored entries outlive their files.
 */
#include "TRecentReturns.h"

#include <QFileInfo>

namespace {
const QString kKey = QStringLiteral("recent/returns");
}

QStringList TRecentReturns::Stored() const {
    return settings_.value(kKey).toStringList();
}

void TRecentReturns::Store(const QStringList& files) {
    settings_.setValue(kKey, files);
    settings_.sync();
}

QStringList TRecentReturns::List() const {
    QStringList out;
    for (const QString& f : Stored())
        if (QFileInfo(f).isFile()) out << f;
    return out;
}

void TRecentReturns::Add(const QString& file) {
    QString path = QFileInfo(file).absoluteFilePath();
    QStringList files = Stored();
    files.removeAll(path);
    files.prepend(path);
    // Trims from the end, so a ninth return pushes out the oldest entry.
    while (files.size() > kMaxEntries)
        files.removeLast();
    Store(files);
}

void TRecentReturns::Remove(const QString& file) {
    QStringList files = Stored();
    files.removeAll(QFileInfo(file).absoluteFilePath());
    Store(files);
}
