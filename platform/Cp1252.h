// Windows-1252 text, losslessly: the five unassigned bytes map to the C1 code points of the same value.
#pragma once
#include <QByteArray>
#include <QString>

namespace Cp1252 {
QString decode(const QByteArray &bytes);
// The same characters as UTF-8 bytes.
QByteArray decodeToUtf8(const QByteArray &bytes);
// Characters outside Windows-1252 become '?'; *lossless (when given) says whether that happened.
// A line feed is written as lineFeed when one is given ("\r\n", "\r"): one pass over a large text.
QByteArray encode(const QString &text, bool *lossless = nullptr, const char *lineFeed = nullptr);
}
