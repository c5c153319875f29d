// Argument words turned into values: variables, groups, parenthesised operations and Set arithmetic.
#pragma once
#include "MacroContext.h"
#include "MacroErrors.h"

#include <limits>
#include <optional>

namespace Macro {

// The value of a "$" operand (MacroLastVarIndex its slot); any other operand is its own text.
QString GetVarValue(MacroRun &run, const QString &operand);

// The text without its operator sign (one character) or compare operator (two); too short a text
// sets MacroError and gives "".
QString DropFirstChar(MacroRun &run, const QString &text);
QString DropFirstTwoChars(MacroRun &run, const QString &text);

// The leading number of the text ("&H" hexadecimal too), rounded half to even; outside 32 bits it
// sets MacroError and gives 0.
qint32 ToLong(MacroRun &run, const QString &text);
// One decimal number between optional blanks: sign, digits with at most one point, exponent.
bool IsNumeric(QStringView text);

enum class SetOperator { Assign, Add, Subtract, Multiply, Divide };
// The operator's character: "=", "+", "-", "*", "/".
inline std::optional<SetOperator> SetOperatorOf(QChar c)
{
    switch (c.unicode()) {
    case u'=':
        return SetOperator::Assign;
    case u'+':
        return SetOperator::Add;
    case u'-':
        return SetOperator::Subtract;
    case u'*':
        return SetOperator::Multiply;
    case u'/':
        return SetOperator::Divide;
    }
    return std::nullopt;
}
// A line's Set operand keeps its sign as 1 + the operator, 0 for none.
inline std::optional<SetOperator> SetOperatorOfSign(quint8 sign)
{
    return sign == 0 ? std::nullopt : std::optional<SetOperator>(SetOperator(sign - 1));
}
// a op b in 64 bits; none outside 32 bits or for a division by zero. Inline: a counting loop's Set
// runs it on every pass, mostly with the operator known where it is called.
inline std::optional<qint32> Arithmetic(SetOperator op, qint64 a, qint64 b)
{
    qint64 r = 0;
    switch (op) {
    case SetOperator::Assign:
        r = b;
        break;
    case SetOperator::Add:
        r = a + b;
        break;
    case SetOperator::Subtract:
        r = a - b;
        break;
    case SetOperator::Multiply:
        r = a * b;
        break;
    case SetOperator::Divide:
        if (b == 0)
            return std::nullopt;
        r = a / b;
        break;
    }
    if (r < std::numeric_limits<qint32>::min() || r > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(r);
}
// The same into `result`; where there is none, sets the overflow text and gives false.
inline bool ApplyArithmetic(MacroRun &run, SetOperator op, qint64 a, qint64 b, qint32 &result)
{
    const std::optional<qint32> r = Arithmetic(op, a, b);
    if (!r) {
        Fail(run, OverflowText);
        return false;
    }
    result = *r;
    return true;
}
// Applies the operator to a variable's value (slot `target`, stored there) ...
void ApplySetOperator(MacroRun &run, SetOperator op, int target, const QString &operand);
// ... or to a text, stored in MacroTempValue.
void ApplySetOperatorToTemp(MacroRun &run, SetOperator op, const QString &current, const QString &operand);

// True when the word is its own value: no operation, variable, token or group sign in front.
inline bool IsOwnValue(const QString &word)
{
    const QChar first = word.isEmpty() ? QChar() : word.front();
    return first != u'(' && first != u'$' && first != u'[' && first != u'?';
}

// What word `index` of a line stands for, `skip` characters in (a line's word is always read with
// the same skip); none past its words. The pre-pass decodes the words of the quick forms
// (DecodeLineOperand); a variable not yet dimmed is looked up again on each read, and keeps its slot
// once found. Inline for the words read before.
void DecodeLineOperand(MacroLine &line, qsizetype index, qsizetype skip);
const MacroOperand *ReadLineOperand(MacroRun &run, MacroLine &line, qsizetype index, qsizetype skip);
inline const MacroOperand *LineOperandOf(MacroRun &run, MacroLine &line, qsizetype index, qsizetype skip)
{
    if (size_t(index) < line.operands.size() && line.operands[size_t(index)].kind != MacroOperand::Kind::Unread)
        return &line.operands[size_t(index)];
    return ReadLineOperand(run, line, index, skip);
}
// The same for the running line; none outside the driver.
inline const MacroOperand *LineOperand(MacroRun &run, qsizetype index, qsizetype skip)
{
    MacroLine *line = run.MacroRunningLine;
    return line ? LineOperandOf(run, *line, index, skip) : nullptr;
}
// The operand's whole number where it is known without its text: a plain number, or a variable that
// arithmetic left holding one. (A bool and an out value, inline: this runs on every counted line.)
inline bool OperandNumber(const MacroRun &run, const MacroOperand *operand, qint32 &value)
{
    if (!operand)
        return false;
    switch (operand->kind) {
    case MacroOperand::Kind::Number:
        value = operand->value;
        return true;
    case MacroOperand::Kind::Variable:
        return run.MacroVars[operand->value].Number(value);
    default:
        return false;
    }
}

// One argument word's value. `current` is the text a tab token pads; a non-empty `key` makes a "?"
// value a membership test of the group.
QString EvaluateValue(MacroContext &ctx, const QString &expression, const QString &current = QString(),
                      bool noSplit = false, const QString &key = QString());

// The running line's word `index`, `skip` characters in, as EvaluateValue gives it: a variable by the
// slot and a system value by the row that its line found once. Outside the driver, the word of
// MacroWords as written.
QString EvaluateLineWord(MacroContext &ctx, qsizetype index, qsizetype skip, const QString &current = QString());

// "==" and "<>" in text mode; "<=", "=>", "<<" and ">>" too in number mode.
bool CheckCompareOperator(MacroRun &run, const QString &op, bool textMode);

// The compare operators ("==", "<>", ">>", "<<", "<=", "=>"); a line's If operand keeps its operator
// as its sign.
enum class CompareOp : quint8 { None, Equal, NotEqual, Greater, Less, LessOrEqual, GreaterOrEqual };
CompareOp CompareOpOf(QStringView op);
// The operator on two whole numbers into `holds`; false for CompareOp::None.
inline bool CompareNumbers(CompareOp op, qint64 a, qint64 b, bool &holds)
{
    switch (op) {
    case CompareOp::None:
        return false;
    case CompareOp::Equal:
        holds = a == b;
        break;
    case CompareOp::NotEqual:
        holds = a != b;
        break;
    case CompareOp::Greater:
        holds = a > b;
        break;
    case CompareOp::Less:
        holds = a < b;
        break;
    case CompareOp::LessOrEqual:
        holds = a <= b;
        break;
    case CompareOp::GreaterOrEqual:
        holds = a >= b;
        break;
    }
    return true;
}
// The same with the operator's text; false for any other text.
inline bool CompareNumbers(QStringView op, qint64 a, qint64 b, bool &holds)
{
    return CompareNumbers(CompareOpOf(op), a, b, holds);
}
// ">>", "<<", "<=" or "=>" over both texts taken as whole numbers; false after a number error.
bool CompareWholeNumbers(MacroRun &run, const QString &op, const QString &left, const QString &right);

// The filter argument of the level map words: 0 for "==", 1 for "<>", -1 for neither. Sets
// LevFilterGroup and LevFilterElement.
int ParseGroupFilter(MacroContext &ctx, const QString &argument);

// Appends the items of group `subName` to group `mainIndex`, marked with their source.
void AddGroupToGroup(MacroRun &run, int mainIndex, const QString &subName);

}
