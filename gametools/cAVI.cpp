// cAVI's frame and its comparison with the frame kept before it.
#include "cAVI.h"

bool cAVI::CreateFromFrame(const QByteArray &bgr, int width, int height)
{
    if (width < 1 || height < 1 || bgr.size() != qsizetype(width) * height * 3)
        return false;
    m_width = width;
    m_height = height;
    m_bits = bgr;
    return true;
}

bool cAVI::KeepIfNew(bool ignoreDuplicates)
{
    if (m_bits.isEmpty())
        return false;
    if (ignoreDuplicates && m_bits == m_prevFrameBits)
        return false;
    m_prevFrameBits = m_bits;
    return true;
}
