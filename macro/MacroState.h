// The interpreter state of one macro run, and what outlives runs.
#pragma once
#include "EditorControl.h"

#include <QString>
#include <QStringList>
#include <array>
#include <initializer_list>
#include <vector>

namespace Macro {
struct MacroCommand;
struct MacroContext;
}
struct MacroLine;
namespace Macro {
// What a line's step gives when the driver must look after it: read MacroCurrentLine back, show an
// error, stop at the stop flag or the end of the code, and step over comments from there.
inline constexpr MacroLine *CheckAfterLine = nullptr;
}
// How the driver runs a line: its word's quick form, or the words as written (Macro::RunLineAsWritten).
// It leaves MacroCurrentLine as the words as written would (the line before a jump's target) and
// gives the code line to run next, or CheckAfterLine. Only CheckAfterLine may follow an error, a
// stop or a question, so the driver looks at none of them after the other lines.
using MacroLineStep = MacroLine *(*)(Macro::MacroContext &ctx, MacroLine &line);

// A variable's value is text. A number that arithmetic stored stays a number until its text is read,
// so a counting loop never formats or parses it.
class MacroVar {
public:
    MacroVar() = default;
    MacroVar(QString value, QString name) : Name(std::move(name)), m_text(std::move(value)) {}

    QString Name;

    const QString &Value() const
    {
        if (m_textStale) {
            m_text = QString::number(m_number);
            m_textStale = false;
        }
        return m_text;
    }
    void SetValue(const QString &value)
    {
        m_text = value;
        m_hasNumber = m_textStale = false;
    }
    // The text to change in place; the number goes.
    QString &EditValue()
    {
        Value();
        m_hasNumber = false;
        return m_text;
    }
    void SetNumber(qint32 value)
    {
        m_number = value;
        m_hasNumber = m_textStale = true;
    }
    // Only a number that SetNumber stored: its text is QString::number of it.
    bool Number(qint32 &value) const
    {
        value = m_number;
        return m_hasNumber;
    }
    bool IsEmpty() const { return !m_hasNumber && m_text.isEmpty(); }

private:
    mutable QString m_text;
    qint32 m_number = 0;
    bool m_hasNumber = false;
    mutable bool m_textStale = false;
};

struct MacroLabel {
    QString Name;
    qint32 Line = 0;
};

// A group: its name with "?", its items and, per item, the group it was copied from ("" for its own).
struct MacroGroupRecord {
    QString Name;
    QStringList Items, ItemSource;
};

struct MacroCallFrame {
    qint32 ReturnLine = 0;
    bool InIf = false, IfTrue = false, InCase = false, CaseMatched = false, CaseAnyMatched = false;
    QString CaseValue;
    qint32 InLoop = -1, LoopEnd = 0, LoopStep = 1;
    qint64 LoopCounter = -1, LoopNumber = 0;
    qint32 LoopDirection = 1;
};

// A line's words. The driver shows each line the words it split once, without copying them; a list
// assigned here (a tool's own line) is held in place.
class MacroWordList {
public:
    MacroWordList() = default;
    MacroWordList(QStringList words) : m_own(std::move(words)) {}
    MacroWordList(std::initializer_list<QString> words) : m_own(words) {}

    // The driver's line: `words` lives as long as the run.
    void Show(const QStringList &words) { m_shown = &words; }

    const QStringList &list() const { return m_shown ? *m_shown : m_own; }
    operator const QStringList &() const { return list(); }
    qsizetype size() const { return list().size(); }
    bool isEmpty() const { return list().isEmpty(); }
    const QString &operator[](qsizetype i) const { return list().at(i); }
    QString value(qsizetype i) const { return list().value(i); }
    QStringList mid(qsizetype pos, qsizetype length = -1) const { return list().mid(pos, length); }
    QStringList::const_iterator begin() const { return list().begin(); }
    QStringList::const_iterator end() const { return list().end(); }

private:
    const QStringList *m_shown = nullptr;
    QStringList m_own;
};

// What an argument word (after its operator sign, where it has one) stands for, read once per line.
struct MacroOperand {
    enum class Kind : quint8 { Unread, Number, Variable, SystemValue, Other };
    Kind kind = Kind::Unread;
    quint8 sign = 0;   // the operator sign in front, decoded with the word (MacroValues.h)
    qint32 value = 0;  // a Number's value, a Variable's slot, a SystemValue's row
};

// A program line as the run works it out once: the pre-pass splits it, looks its word up and decodes
// the arguments of the words that have a quick form; the block scans and the words that count keep
// what they found. The lines do not change during a run (a new run loads them again), and variables
// are only ever added, so a slot once found stays right and nothing here goes stale.
struct MacroLine {
    QStringList words;
    const Macro::MacroCommand *row = nullptr;
    MacroLineStep step = nullptr;   // an empty line's does nothing; none until split
    bool split = false;             // words, row and step are set
    bool events = false;            // its word lets window events through after it
    quint16 rulesHeld[2] = {0, 0};  // argument rules that held for these words, so they always hold
    qint32 nextCode = -1;           // the first code line from this one on; -1: none before the last
    // The code line after this one, set with the loaded lines; -1: the end of the code is near.
    qint32 index = 0, next = -1;
    bool nextAdjacent = false;  // next is index + 1
    // The last block scan from this line: its closing word, where it ended, its error.
    const char *scanKind = nullptr;
    qint32 scanFrom = 0, scanEnd = 0;
    const char *scanError = nullptr;
    qint8 scanAsks = -1;  // whether the lines it skipped hold a word that asks under SystemSafe; -1: not known
    // By word index; a variable's slot is found when the line first runs after its Dim.
    std::vector<MacroOperand> operands;

    // The line to run after this one in the same array of lines; none where the driver must look.
    // Mostly the next element: a branch, so a quick loop's next line need not wait for a load.
    MacroLine *following()
    {
        if (nextAdjacent) [[likely]]
            return this + 1;
        return next >= 0 ? this + (next - index) : nullptr;
    }
};

// Slots 1..MacroTableSize of the variable, label and list tables are used; slot 0 stays empty.
constexpr int MacroTableSize = 1000;
constexpr int MacroCallStackSize = 100;
constexpr int MacroGroupItemLimit = 2000;

// A neighbour test of LevReplace; group 0 compares with the element.
struct LevReplaceTestRecord {
    qint32 dx = 0, dy = 0;
    qint16 mode = 0;  // 0 "==", 1 "<>"
    qint32 element = 0, group = 0;
};
constexpr int LevReplaceTestLimit = 1000;

// Every field holds its start value here: a run starts with `run = MacroRun{}`. The stop flag is not
// here: it is MacroSharedState::MacroStopFlag, the one thing written from outside a run (Esc, zip failures).
struct MacroRun {
    QStringList MacroCodeLines;
    std::vector<MacroLine> MacroLines;  // one per code line; empty until the text is loaded
    MacroLine *MacroRunningLine = nullptr;  // the driver's line while its row runs; none outside
    qint32 MacroLineCount = -1;  // index of the last element, not the number of lines
    qint32 MacroCurrentLine = 0;
    MacroWordList MacroWords;
    int MacroWordCount = -1;
    QString MacroError;
    bool MacroRunning = false;

    std::array<MacroVar, MacroTableSize + 1> MacroVars;
    int MacroVarCount = 0;
    std::array<MacroLabel, MacroTableSize + 1> MacroLabels;
    int MacroLabelCount = 0;

    bool MacroInIf = false, MacroIfTrue = false;
    bool MacroInCase = false, MacroCaseMatched = false, MacroCaseAnyMatched = false;
    QString MacroCaseValue;
    qint32 MacroInLoop = -1, MacroLoopEnd = 0, MacroLoopStep = 1;
    // Steps still to run after this pass: 64 bits, as the distance between two 32-bit bounds needs 33.
    qint64 MacroLoopCounter = -1;
    qint64 MacroLoopNumber = 0;  // the pass's number: from, moved by the step toward to
    qint32 MacroLoopDirection = 1;  // 1 for a rising loop, -1 for a falling one
    bool MacroInSub = false;
    std::array<MacroCallFrame, MacroCallStackSize + 1> MacroCallStack;
    qint32 MacroCallDepth = 0;
    bool MacroInGroup = false;
    // Groups 1..MacroGroupCount live at MacroGroups[1..]; slot 0 stays empty like the other tables.
    QList<MacroGroupRecord> MacroGroups = {MacroGroupRecord{}};
    int MacroGroupCount = 0;
    int MacroLastVarIndex = -1;  // the slot of the variable read last, -1 when the operand was none
    QString MacroTempValue;      // the result of the last parenthesised operation

    QString MacroSavedFontName;
    double MacroSavedFontSize = 0;
    QString CurrentMacroPackage;
    bool MacroFileOverwrite = false;  // after FileProtection off: copies overwrite, deletions force
    bool Overtype = false;

    EditorRange MacroSavedSelection, MacroCompSelection;
    QString MacroLastFindResult;
    // The numeric results read as 0 until a word sets them, as numbers that were never set do.
    QString MacroLastFindPos = QStringLiteral("0");
    QString MacroLastFilePath, MacroLastFileName, MacroLastFileCrc;
    QString MacroLastMessageResult, MacroLastElement;
    QString MacroLastLen = QStringLiteral("0");
    QString MacroLastFileExt;
    qint32 MacroRandomLow = 0, MacroRandomHigh = 0;  // the bounds of the last Random word
    // The last results that the system values read; the commands write them as text.
    QString MacroLastRandomWord, MacroLastSplitLeft, MacroLastSplitRight, MacroLastSplitRightRev, MacroLastVarLeft,
        MacroLastVarRight, MacroLastVarMid, MacroLastLineGet, MacroLastListCheck, MacroMultiPickResult;
    QString MacroLastPeek = QStringLiteral("0"), MacroLastVarCount = QStringLiteral("0"),
            MacroLastVarCountPos = QStringLiteral("0"), MacroLastRandom = QStringLiteral("0");

    std::array<QString, MacroTableSize + 1> MacroListItems;
    int MacroListCount = 0;
    QString strMacroMultiTitle, strMacroMultiLastChoice, MacroMultiZipChoice, strMacroLastListGet;
    qint32 intMacroMultiLastnum = 0;

    QString MacroAliasName;
    int CurrentAliasIndex = 0;  // the alias table's entry found last; -1 after winkill

    QString LoadedLevelPath;
    qint32 LevBoxX1 = -1, LevBoxY1 = -1, LevBoxX2 = -1, LevBoxY2 = -1;
    qint32 LevReplaceFreq = 100, LevReplaceTestCount = 0, LevFilterGroup = 0, LevFilterElement = -1;
    qint32 MacroLastLevCount = 0;
    QString PictureCallerText;

    qint32 MacroPeekOffset = 0;  // added once to a one-byte address, twice to a two-byte one
    // The level map words: the replace tests in force (LevReplaceTestCount of them).
    QList<LevReplaceTestRecord> LevReplaceTests;
    // The editing, text and display words.
    QList<qint32> MacroVarCountPositions;  // positions from 1 of the last VarCount's matches
    EditorRange MacroPrintRange;           // what Print and SelectBlock last placed
    qint32 MacroSelectBlock[4] = {0, 0, 0, 0};  // x, y, width, height of the last SelectBlock
};

// What a new run does not reset: the author a program named with SetAuthor, the clipboard backup.
struct MacroKeep {
    QString MacroAuthor;
    QString MacroClipBackup;
    QString MacroLastAsk;  // the last answer of Ask, offered again by the next one

    // Print's last piece, the last key read and the Colour word's pair live as long as the program.
    QString MacroPrintLastPiece;
    QString MacroLastKeyGet;
    qint32 MacroColour = 0, MacroBackColour = 0;
};

// The interpreter of the program: one run's state and what survives it.
struct MacroSession {
    MacroRun run;
    MacroKeep keep;
};
