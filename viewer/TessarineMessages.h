// Tessarine's own message texts: it carries no message catalogue, its boxes are plain system boxes.
#pragma once
#include "PreviewSheetImage.h"

#include <QString>

namespace TessarineMessages {

inline const QString TooManyCooksTitle = QStringLiteral("Too Many Cooks Error");
inline const QString TooManyCooksText = QStringLiteral("Another instance of Tessarine is already open.... Aborting!");
inline const QString MissingFilesTitle = QStringLiteral("Missing Files Error");
// Followed by the file's name and " is missing.".
inline const QString MissingFileText = QStringLiteral("The file %1 is missing.");
inline const QString ErrorTitle = QStringLiteral("Tessarine Error");
inline const QString AloneText = QStringLiteral(
    "Tessarine can't be ran on it's own.  Either double click a LEVEL file in Explorer or Quarlind.");
inline const QString &MissingGraphicsTitle = PreviewSheet::MissingDefaultTitle;
inline const QString &MissingGraphicsText = PreviewSheet::MissingDefaultText;

// Level files that cannot be shown; %1 is the file's path.
inline const QString LevelErrorTitle = QStringLiteral("Level File Error");
inline const QString UnreadableText = QStringLiteral("Couldn't read the level file:\n%1\n\n%2");
inline const QString EmptyText = QStringLiteral("This level file is empty:\n%1");
inline const QString UnknownText = QStringLiteral(
    "Either this isn't an RND level or it isn't supported:\n%1\n\n"
    "Tessarine currently supports V1.0,  V1.2,  V1.4  and RND1 type levels.");
// %2 is what is wrong with it.
inline const QString DamagedText = QStringLiteral("This level file is damaged:\n%1\n\n%2.");
// The registry refused the answer for the macro language; %1 says why.
inline const QString RegistryText = QStringLiteral("Couldn't write the picked area to the registry:\n\n%1");

}
