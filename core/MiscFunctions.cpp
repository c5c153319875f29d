// Small helpers shared by every part of the program.
#include "MiscFunctions.h"

#include "modFSO.h"

#include <QDir>

namespace MiscFunctions {

void ChangeToFolder(const QString &folder)
{
    if (modFSO::FolderExists(folder))
        QDir::setCurrent(modFSO::ToInternalPath(folder));
}

}
