// File associations the freedesktop way: a MIME type for the extension and a desktop entry that opens
// it with the program, both under $XDG_DATA_HOME, then the desktop's caches refreshed.
#pragma once
#include "Result.h"

#include <QString>

namespace FileAssociations {

struct Association {
    QString programPath;  // the executable that opens the files
    QString className;    // names the type: "Quarlind.StartUpFile"
    QString description;  // shown for the type: "Rocks'n'Diamonds Config File"
    QString extension;    // without its dot, any case: "CONF"
};

// "Quarlind.StartUpFile" gives "application/x-quarlind-startupfile"; "" when no usable name is left.
QString MimeTypeFor(const QString &className);
// The desktop entry's file name: "quarlind-startupfile.desktop".
QString DesktopFileFor(const QString &className);

// Writes $XDG_DATA_HOME/mime/packages/<type>.xml and $XDG_DATA_HOME/applications/<entry>.desktop, then
// runs update-mime-database and update-desktop-database where they are installed (absent ones are
// skipped). Registering again replaces both files.
Result Register(const Association &association);

}
