// The registry exchange through which Tessarine answers the macro language in pick mode: one key of
// the current user's hive (the doubled backslashes are part of its name), every value a text.
#pragma once
#include "Result.h"

#include <QList>
#include <QString>
#include <utility>

namespace LevelReturn {

inline const QString Key = QStringLiteral("Software\\\\QuarlindBASIC\\\\[LevelReturn]");

// Written by the macro language before it starts the viewer; the viewer resets them at once.
inline const QString TessarineMode = QStringLiteral("tessarinemode");  // "true": pick mode
inline const QString Message = QStringLiteral("message");              // the prompt
inline const QString MemView = QStringLiteral("memview");              // the preview sheet's file name

// Written by the viewer.
inline const QString Cancel = QStringLiteral("cancel");  // "1" when the pick was cancelled
// The picked area: 1-based columns and rows of its corners, its size in tiles; Bx1 "-1": none.
inline const QString Bx1 = QStringLiteral("bx1");
inline const QString By1 = QStringLiteral("by1");
inline const QString Bx2 = QStringLiteral("bx2");
inline const QString By2 = QStringLiteral("by2");
inline const QString BWidth = QStringLiteral("Bwidth");
inline const QString BHeight = QStringLiteral("Bheight");

// One value of the exchange as text; "" when it is missing or the store cannot be read.
QString GetLevelReturn(const QString &name);
// Writes one value as text; the reason names the store's refusal.
Result SetLevelReturn(const QString &name, const QString &value);
// Writes values as text by name in one change of the store: all of them, or none.
Result SetLevelReturns(const QList<std::pair<QString, QString>> &values);

}
