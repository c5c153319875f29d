// The key-sending notation read into key strokes.
#include "SendKeys.h"

#include <QHash>

namespace SendKeys {

namespace {

// Turns a key-sending text into a flat list of strokes in a single pass from left to right. Parse
// hands the text to a Reader, whose position moves through the code points while the held
// modifiers travel down the calls as a plain value, so they end with the key or group they
// precede. Braced names are looked up in the table behind NamedKey. The first error ends the
// reading, and Parse then drops the strokes gathered so far.
constexpr int RepeatLimit = 1000;

// Printable Latin-1 maps to itself, so é gives 0xe9; anything else is offset, so € (U+20AC) gives
// 0x10020ac.
quint32 characterKeysym(char32_t c)
{
    if ((c >= 0x20 && c <= 0x7e) || (c >= 0xa0 && c <= 0xff))
        return quint32(c);
    return 0x1000000u + quint32(c);
}

unsigned modifierOf(QChar c)
{
    switch (c.unicode()) {
    case u'+': return Shift;
    case u'^': return Ctrl;
    case u'%': return Alt;
    default: return 0;
    }
}

KeyStroke characterStroke(char32_t c, unsigned held)
{
    const bool capital = QChar::isUpper(c);
    return {characterKeysym(c), held | (capital ? unsigned(Shift) : 0u)};
}

// Holds code points rather than UTF-16 units, so a character outside the basic plane counts as one
// key. A Reader serves one text: after a failure its position and depth aren't restored.
class Reader {
public:
    explicit Reader(const QString &keys) : m_text(keys.toUcs4()) {}

    bool read(std::vector<KeyStroke> &out)
    {
        while (m_pos < m_text.size()) {
            if (!readKey(out, 0))
                return false;
        }
        return true;
    }

private:
    // One key, "(group)" or braced key, with the modifiers held around it.
    bool readKey(std::vector<KeyStroke> &out, unsigned held)
    {
        char32_t c = 0;
        for (;;) {
            if (m_pos >= m_text.size())
                return false;  // a modifier with nothing after it
            c = char32_t(m_text[m_pos++]);
            // QChar holds only 16 bits, so larger code points must not reach modifierOf.
            const unsigned modifier = c < 0x10000 ? modifierOf(QChar(c)) : 0;
            if (!modifier)
                break;
            // Modifiers add up until a key arrives: "^+a" holds Ctrl and Shift for a.
            held |= modifier;
        }
        switch (c) {
        case U'~':
            out.push_back({Keysym::Return, held});
            return true;
        case U'(': {
            // Groups nest by recursion: a text built by a macro must not run the stack out.
            if (m_depth >= MaxGroupDepth)
                return false;
            ++m_depth;
            // Each member starts from the same held set: "+(ab)c" shifts a and b but not c. An
            // empty group is valid and adds nothing.
            while (m_pos < m_text.size() && m_text[m_pos] != U')') {
                if (!readKey(out, held))
                    return false;
            }
            --m_depth;
            if (m_pos >= m_text.size())
                return false;
            ++m_pos;
            return true;
        }
        // Closers are consumed by their openers, so one met here is stray, or follows a modifier
        // as in "(+)".
        case U')':
        case U'}':
            return false;
        case U'{':
            return readBraced(out, held);
        default:
            out.push_back(characterStroke(c, held));
            return true;
        }
    }

    // After "{": a name or one character (which may be "}"), then an optional count, then "}".
    bool readBraced(std::vector<KeyStroke> &out, unsigned held)
    {
        qsizetype close = m_pos + 1;  // "{}}" names the brace itself
        while (close < m_text.size() && m_text[close] != U'}')
            ++close;
        if (m_pos >= m_text.size() || close >= m_text.size())
            return false;
        const QString inside = QString::fromUcs4(reinterpret_cast<const char32_t *>(m_text.constData()) + m_pos, close - m_pos);
        m_pos = close + 1;
        QString name = inside;
        int count = 1;
        const qsizetype blank = inside.lastIndexOf(u' ');
        // A blank at index 0 is the key itself, so "{ }" is a space. In "{LEFT 3}" the last blank
        // is at 4, giving the name LEFT and count 3.
        if (blank > 0) {
            bool ok = false;
            count = inside.mid(blank + 1).toInt(&ok);
            if (!ok || count < 0 || count > RepeatLimit)
                return false;
            name = inside.left(blank);
        }
        KeyStroke stroke;
        if (name.toUcs4().size() == 1)
            stroke = characterStroke(char32_t(name.toUcs4().front()), held);
        else if (const quint32 keysym = NamedKey(name))
            stroke = {keysym, held};
        else
            return false;
        // A count of 0 is accepted and adds no strokes, though the name must still be known.
        out.insert(out.end(), size_t(count), stroke);
        return true;
    }

    QList<uint> m_text;
    qsizetype m_pos = 0;
    int m_depth = 0;
    static constexpr int MaxGroupDepth = 64;
};

}

quint32 NamedKey(const QString &name)
{
    static const QHash<QString, quint32> keys = [] {
        QHash<QString, quint32> k{
            {"ENTER", 0xff0d}, {"TAB", 0xff09}, {"ESC", 0xff1b}, {"BACKSPACE", 0xff08}, {"BS", 0xff08},
            {"BKSP", 0xff08}, {"DELETE", 0xffff}, {"DEL", 0xffff}, {"INSERT", 0xff63}, {"INS", 0xff63},
            {"HOME", 0xff50}, {"END", 0xff57}, {"PGUP", 0xff55}, {"PGDN", 0xff56}, {"UP", 0xff52},
            {"DOWN", 0xff54}, {"LEFT", 0xff51}, {"RIGHT", 0xff53}, {"BREAK", 0xff6b}, {"CAPSLOCK", 0xffe5},
            {"NUMLOCK", 0xff7f}, {"SCROLLLOCK", 0xff14}, {"PRTSC", 0xff61}, {"HELP", 0xff6a},
            {"ADD", 0xffab}, {"SUBTRACT", 0xffad}, {"MULTIPLY", 0xffaa}, {"DIVIDE", 0xffaf},
        };
        // The function keysyms are consecutive: F5 is 0xffbe + 4 = 0xffc2.
        for (int f = 1; f <= 16; ++f)
            k.insert(QStringLiteral("F%1").arg(f), 0xffbe + quint32(f - 1));
        return k;
    }();
    return keys.value(name.toUpper(), 0);
}

std::optional<std::vector<KeyStroke>> Parse(const QString &keys)
{
    std::vector<KeyStroke> strokes;
    if (!Reader(keys).read(strokes))
        return std::nullopt;
    return strokes;
}

}
