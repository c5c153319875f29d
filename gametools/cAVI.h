// cAVI: one conversion's current video frame and the test whether it repeats the frame kept before it.
#pragma once
#include <QByteArray>

class cAVI {
public:
    // Takes a decoded frame of width × height pixels (BGR, rows from the top); false, with the frame
    // before it kept, for bytes that do not fill that size.
    bool CreateFromFrame(const QByteArray &bgr, int width, int height);
    // Whether the frame taken differs from the last frame kept in this conversion (every frame does
    // when duplicates are not ignored, and so does the first); a new frame becomes the one kept.
    bool KeepIfNew(bool ignoreDuplicates);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const QByteArray &Bits() const { return m_bits; }

private:
    int m_width = 0, m_height = 0;
    QByteArray m_bits;
    QByteArray m_prevFrameBits;  // empty until a frame is kept
};
