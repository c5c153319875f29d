// Edits of a text and their application.
#include "TextEdits.h"

#include <cstring>

void TextEdits::add(qsizetype position, qsizetype removed, QByteArrayView inserted)
{
    edits.push_back({position, removed, inserted.size()});
    bytes.append(inserted);
}

void TextEdits::append(const TextEdits &later)
{
    edits.insert(edits.end(), later.edits.begin(), later.edits.end());
    bytes.append(later.bytes);
}

namespace {

// The text with a gap where the edits happen: an edit moves only the bytes between the gap and its
// place, so typing at one place never moves the whole text, as replacing in the text itself would.
class GapText {
public:
    explicit GapText(const QByteArray &text) : m_bytes(text), m_gapStart(text.size()), m_gapEnd(text.size()) {}
    qsizetype size() const { return m_bytes.size() - (m_gapEnd - m_gapStart); }
    void replace(qsizetype position, qsizetype removed, QByteArrayView inserted)
    {
        moveGap(position);
        m_gapEnd += removed;
        if (m_gapEnd - m_gapStart < inserted.size())
            widen(inserted.size());
        if (!inserted.isEmpty())
            std::memcpy(m_bytes.data() + m_gapStart, inserted.data(), size_t(inserted.size()));
        m_gapStart += inserted.size();
    }
    QByteArray text() const
    {
        QByteArray whole(size(), Qt::Uninitialized);
        std::memcpy(whole.data(), m_bytes.constData(), size_t(m_gapStart));
        std::memcpy(whole.data() + m_gapStart, m_bytes.constData() + m_gapEnd, size_t(m_bytes.size() - m_gapEnd));
        return whole;
    }

private:
    void moveGap(qsizetype position)
    {
        char *data = m_bytes.data();
        if (position < m_gapStart) {
            const qsizetype moved = m_gapStart - position;
            std::memmove(data + m_gapEnd - moved, data + position, size_t(moved));
            m_gapStart -= moved;
            m_gapEnd -= moved;
        } else if (position > m_gapStart) {
            const qsizetype moved = position - m_gapStart;
            std::memmove(data + m_gapStart, data + m_gapEnd, size_t(moved));
            m_gapStart += moved;
            m_gapEnd += moved;
        }
    }
    // Room for at least `needed` bytes in the gap, and as much again for the edits to come.
    void widen(qsizetype needed)
    {
        const qsizetype tail = m_bytes.size() - m_gapEnd;
        const qsizetype grow = needed + qMax<qsizetype>(needed, m_bytes.size() / 8 + 64);
        m_bytes.resize(m_bytes.size() + grow);
        char *data = m_bytes.data();
        std::memmove(data + m_gapEnd + grow, data + m_gapEnd, size_t(tail));
        m_gapEnd += grow;
    }

    QByteArray m_bytes;
    qsizetype m_gapStart, m_gapEnd;
};

}

bool ApplyTextEdits(QByteArray &text, const TextEdits &edits)
{
    if (edits.isEmpty())
        return true;
    GapText gapped(text);
    qsizetype offset = 0;
    for (const TextEdit &edit : edits.edits) {
        if (edit.position < 0 || edit.removed < 0 || edit.inserted < 0 || edit.position > gapped.size()
            || edit.removed > gapped.size() - edit.position || edit.inserted > edits.bytes.size() - offset)
            return false;
        gapped.replace(edit.position, edit.removed, QByteArrayView(edits.bytes).sliced(offset, edit.inserted));
        offset += edit.inserted;
    }
    text = gapped.text();
    return true;
}
