// Windows-1252 text, losslessly: the five unassigned bytes map to the C1 code points of the same value.
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace Cp1252 {
QString decode(const QByteArray &bytes);
// The same characters as UTF-8 bytes.
QByteArray decodeToUtf8(const QByteArray &bytes);
// Characters outside Windows-1252 become '?'; *lossless (when given) says whether that happened.
QByteArray encode(const QString &text, bool *lossless = nullptr);
// The same from UTF-8 bytes, written at out, which has room for utf8.size() bytes; returns the end of
// what was written. A byte that is no part of valid UTF-8 becomes '?' as well.
char *encodeUtf8(QByteArrayView utf8, char *out, bool &lossless);
}
