// File associations the freedesktop way: a MIME type for the files and a desktop entry that opens them
// with the program, both under $XDG_DATA_HOME, then the desktop's caches refreshed. The installed copy
// ships the same MIME package (MimePackage) under /usr/share/mime.
#pragma once
#include "Result.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace FileAssociations {

struct Association {
    QString programPath;  // the executable that opens the files
    QString className;    // names the type: "Quarlind.StartUpFile"
    QString description;  // shown for the type: "Rocks'n'Diamonds Config File"
    QString extension;    // without its dot, any case: "CONF"
    // Exact file names the type matches, any case ("graphicsinfo.conf"); empty: every file of the
    // extension. A configuration file is known by its whole name: other programs' ".conf" files stay theirs.
    QStringList fileNames;
};

// The glob patterns of the type: its file names, or "*.<extension>"; lower case (globs match any case).
QStringList GlobsOf(const Association &association);

// A shared-mime-info package describing the types, each under MimeTypeFor(className).
QByteArray MimePackage(const QList<Association> &associations);

// "Quarlind.StartUpFile" gives "application/x-quarlind-startupfile"; "" when no usable name is left.
QString MimeTypeFor(const QString &className);
// The desktop entry's file name: "quarlind-startupfile.desktop".
QString DesktopFileFor(const QString &className);

// Writes $XDG_DATA_HOME/mime/packages/<type>.xml and $XDG_DATA_HOME/applications/<entry>.desktop, then
// runs update-mime-database and update-desktop-database where they are installed (absent ones are
// skipped). Registering again replaces both files.
Result Register(const Association &association);

// Removes what Register wrote for the class, then refreshes the caches; nothing there is fine.
Result Unregister(const QString &className);

// Whether Register's MIME package for the class is there.
bool IsRegistered(const QString &className);

}
