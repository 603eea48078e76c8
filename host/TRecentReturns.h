#pragma once
// The returns opened last, newest first, kept in the host's settings across runs.

#include <QSettings>
#include <QStringList>

class TRecentReturns {
public:
    static constexpr int kMaxEntries = 8;

    explicit TRecentReturns(QSettings& settings) : settings_(settings) {}

    // Absolute paths, newest first; files that no longer exist are left out.
    QStringList List() const;
    // Puts the file first (once).
    void Add(const QString& file);
    void Remove(const QString& file);

private:
    QStringList Stored() const;
    void Store(const QStringList& files);

    QSettings& settings_;
};
