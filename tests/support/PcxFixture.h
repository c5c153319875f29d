// 8-bit PCX files written byte by byte for tests: any size, run-length encoded, 256 colours.
#pragma once
#include <QByteArray>
#include <QRgb>
#include <QString>
#include <functional>

// The file's bytes: pixel (x, y) has palette index index(x, y), entry i the colour palette(i).
QByteArray EightBitPcx(int width, int height, const std::function<int(int, int)> &index,
                       const std::function<QRgb(int)> &palette);
// Tiles of 32 x 32 pixels, each filled with a colour of its own and its tile number drawn in
// 5 x 7 pixel digits, so that a screenshot shows which tile is where.
QByteArray NumberedTilesPcx(int width, int height);
// Writes a little-endian header word, as PCX keeps them; tests damage headers with it.
void PutPcxWord(QByteArray &bytes, int at, int value);
bool WriteBytes(const QString &path, const QByteArray &bytes);
