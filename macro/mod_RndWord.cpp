// The random word generator.
#include "mod_RndWord.h"

namespace mod_RndWord {

namespace {

// Thresholds compare in single precision, as the words of a seeded run depend on them.
bool above(double r, float threshold)
{
    return float(r) > threshold;
}

QChar pick(const QString &table, double r)
{
    return table[int(r * table.size())];
}

}

QString RndWord(qint32 minimum, qint32 maximum, bool pronounceable, qint32 caseMode, bool digits,
                const std::function<double()> &draw)
{
    const float digitChance = digits ? 0.38f : 0.0f;
    const int parity = above(draw(), 0.238f) ? 0 : 1;
    QString vowels = QStringLiteral("aieou"), consonants = QStringLiteral("bcdfghjklmnpqrstvwxyz");
    if (digits) {
        vowels += QStringLiteral("18");
        consonants += QStringLiteral("23456790");
    }
    // Truncated toward zero: a maximum below the minimum gives maximum + 1 .. minimum.
    const qint64 length = minimum + qint64(draw() * (double(maximum) - minimum));
    QString word;
    for (qint64 i = 1; i <= length; ++i) {
        if (pronounceable) {
            word += pick((i - parity) % 2 == 0 ? vowels : consonants, draw());
            continue;
        }
        const double r1 = draw();
        const QChar letter(u'A' + int(draw() * 26));
        const QChar digit(u'0' + int(draw() * 10));
        // Without digits every position is a letter, whatever the first draw was.
        word += !digits || above(r1, digitChance) ? letter : digit;
    }
    switch (caseMode) {
    case 0:
        for (QChar &c : word)
            c = above(draw(), 0.5f) ? c.toLower() : c.toUpper();
        break;
    case 1: word = word.toLower(); break;
    case 2: word = word.toUpper(); break;
    case 3: word = word.left(1).toUpper() + word.mid(1).toLower(); break;
    default: break;
    }
    return word;
}

}
