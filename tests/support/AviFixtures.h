// AVI files written for tests with libavformat: 32 × 32 (or any size) frames of numbered pictures,
// raw BGR or MJPEG, with dropped frames where asked; and a file with sound only.
#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

namespace AviFixtures {

enum class Codec { RawBgr, Mjpeg };

// Each entry is a picture number, drawn by PictureFor; Dropped writes an empty chunk in its place.
constexpr int Dropped = -1;

struct Video {
    int width = 32, height = 32;
    Codec codec = Codec::RawBgr;
    QList<int> frames;
};

// The picture of a number: a colour of its own with a mark in the corner, so that no two are equal.
QImage PictureFor(int number, int width = 32, int height = 32);

// Writes the video; false when libavformat refused.
bool WriteAvi(const QString &path, const Video &video);
// An AVI whose only stream is PCM sound.
bool WriteSoundOnlyAvi(const QString &path);

}
