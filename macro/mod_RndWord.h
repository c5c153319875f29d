// Random words for the macro language: pronounceable or random letters, with or without digits.
#pragma once
#include <QString>
#include <functional>

namespace mod_RndWord {

// Case modes: 0 random per character, 1 lower, 2 upper, 3 name form; any other leaves the word as made.
// `draw` gives the next number in [0, 1); the order of the draws decides a seeded run's words.
QString RndWord(qint32 minimum, qint32 maximum, bool pronounceable, qint32 caseMode, bool digits,
                const std::function<double()> &draw);

}
