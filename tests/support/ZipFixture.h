// Archives made straight with libzip, so that tests can hold names our own writer never makes.
#pragma once
#include <QByteArray>
#include <QString>
#include <vector>

struct ZipFixtureEntry {
    QString name;       // stored as given; a name ending in "/" is a folder entry
    QByteArray data;
    bool symlink = false;  // marked as a Unix symbolic link whose target is the data
    int mode = 0;          // Unix permission bits stored with the entry; 0 stores none
    qint64 mtime = 0;      // seconds since 1970 stored as the entry's time; 0 leaves libzip's
};

// Writes a new archive holding exactly these entries, in this order; false on any libzip failure.
bool WriteZipFixture(const QString &path, const std::vector<ZipFixtureEntry> &entries);

// The names and contents of every entry of an archive, in its order; empty when it does not open.
std::vector<ZipFixtureEntry> ReadZipFixture(const QString &path);
