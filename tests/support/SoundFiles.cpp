// The sound files of playback tests, byte by byte.
#include "SoundFiles.h"

#include <QtEndian>
#include <cmath>

// Builds three playable files in memory, each from its header fields and a short body, with no
// file access. Sizes are taken from the finished body where the format wants them, and byte order
// follows each format: little-endian for the wave, big-endian for the module and the MIDI tune.
QByteArray WaveFile()
{
    const int rate = 22050, count = rate / 4;
    QByteArray pcm;
    for (int i = 0; i < count; ++i) {
        const qint16 v = qint16(8000 * std::sin(2 * M_PI * 440 * i / rate));
        pcm.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
    }
    auto le32 = [](quint32 v) { QByteArray b(4, 0); qToLittleEndian(v, b.data()); return b; };
    auto le16 = [](quint16 v) { QByteArray b(2, 0); qToLittleEndian(v, b.data()); return b; };
    // With 5512 samples, pcm holds 11024 bytes and the RIFF size is 11060: everything after the
    // first 8 bytes.
    return "RIFF" + le32(36 + pcm.size()) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(rate)
           + le32(rate * 2) + le16(2) + le16(16) + "data" + le32(pcm.size()) + pcm;
}

QByteArray ModuleFile()
{
    QByteArray mod = QByteArray("test tune").leftJustified(20, '\0');
    QByteArray sample;
    for (int i = 0; i < 32; ++i)
        sample.append(char(i < 16 ? 60 : -60));
    auto be16 = [](quint16 v) { QByteArray b(2, 0); qToBigEndian(v, b.data()); return b; };
    for (int i = 0; i < 31; ++i) {
        const bool used = i == 0;
        // Module lengths count 16-bit words, so 16 stands for the 32 sample bytes; an unused slot
        // has loop length 1, meaning no loop.
        mod += QByteArray(22, '\0') + be16(used ? 16 : 0) + char(0) + char(used ? 48 : 0) + be16(0)
               + be16(used ? 16 : 1);
    }
    mod += char(1);
    mod += char(127);
    mod += QByteArray(128, '\0');
    mod += "M.K.";
    QByteArray pattern(64 * 16, '\0');
    const quint16 period = 428;  // C-2
    pattern[0] = char(period >> 8);
    pattern[1] = char(period & 0xFF);
    pattern[2] = char(0x10 | 0xF);  // sample 1, set speed
    pattern[3] = char(1);
    // Row 15, first channel: 16 bytes a row, with the effect number in the cell's third byte.
    pattern[15 * 16 + 2] = char(0xD);  // pattern break past the last order
    return mod + pattern + sample;
}

QByteArray MidiFile()
{
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    const QByteArray track("\x00\x90\x3c\x64\x60\x80\x3c\x00\x00\xff\x2f\x00", 12);
    QByteArray midi("MThd\0\0\0\x06\0\0\0\x01\0\x60", 14);
    QByteArray length(4, 0);
    qToBigEndian(quint32(track.size()), length.data());
    return midi + "MTrk" + length + track;
}
