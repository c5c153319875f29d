// Argument words turned into values: variables, groups, parenthesised operations and Set arithmetic.
#include "MacroValues.h"
#include "MacroChecks.h"
#include "MacroErrors.h"
#include "MacroSystemValues.h"

#include <cmath>
#include <limits>

namespace Macro {

namespace {
constexpr qsizetype TextSizeLimit = 10000;  // a joined text longer than this stops the run
// Both bounds are held in 64 bits, so a sum or a negated value just outside 32 bits can be
// compared with them before it is narrowed.
constexpr qint64 LongMin = std::numeric_limits<qint32>::min();
constexpr qint64 LongMax = std::numeric_limits<qint32>::max();

// Only the ASCII digits count, because callers subtract u'0' from the character to get its value.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Length of the decimal number at `from`: sign, digits with one point, exponent; 0 when there is none.
qsizetype numberLength(QStringView text, qsizetype from)
{
    qsizetype i = from;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    while (i < text.size() && isDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i, ++digits;
    }
    // At least one digit is needed on either side of the point: "5." and ".5" are numbers, "+" and
    // "." are not.
    if (digits == 0)
        return 0;
    // The exponent is taken only when a digit follows it, so "2e" has length 1 and "2e+5" has
    // length 4.
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    return i - from;
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// "&H" and up to 8 hexadecimal digits: four or fewer are a signed 16-bit value, more a signed 32-bit one.
std::optional<qint64> hexValue(QStringView text)
{
    // Starts behind the "&H", which the caller has already matched.
    qsizetype i = 2;
    quint64 value = 0;
    int digits = 0;
    for (; i < text.size(); ++i) {
        const int d = QStringView(u"0123456789abcdef").indexOf(text[i].toLower());
        if (d < 0)
            break;
        // Leading zeros count as digits too, so a ninth digit gives no value however small the
        // number is.
        value = value * 16 + quint64(d);
        if (++digits > 8)
            return std::nullopt;
    }
    // The digit count picks the width, not the value: "&HFFFF" is -1 but "&H0FFFF" is 65535. "&H"
    // with no digit behind it is 0.
    if (digits <= 4)
        return qint64(qint16(quint16(value)));
    return qint64(qint32(quint32(value)));
}
}

// Leaves in MacroLastVarIndex the slot that was read, or -1 when the operand is no variable or is
// not found. A word without "$" is its own value.
QString GetVarValue(MacroRun &run, const QString &operand)
{
    run.MacroLastVarIndex = -1;
    if (!operand.startsWith(u'$'))
        return operand;
    const int i = FindName(run, operand, NameTable::Variables);
    if (i == 0) {
        Fail(run, UndimmedVariableText.arg(operand));
        return QString();
    }
    run.MacroLastVarIndex = i;
    return run.MacroVars[i].Value();
}

// A text of one character gives an empty one without failing; only an empty text is an error.
QString DropFirstChar(MacroRun &run, const QString &text)
{
    if (text.isEmpty()) {
        Fail(run, MissingCommandText);
        return QString();
    }
    return text.mid(1);
}

QString DropFirstTwoChars(MacroRun &run, const QString &text)
{
    if (text.size() < 2) {
        Fail(run, MissingCommandText);
        return QString();
    }
    return text.mid(2);
}

// Reads the number at the start of the text and ignores what follows it: "12abc" is 12 and "abc"
// is 0. An out-of-range number also returns 0, so a caller can tell the two apart only by
// MacroError.
qint32 ToLong(MacroRun &run, const QString &text)
{
    QStringView view(text);
    qsizetype start = 0;
    while (start < view.size() && isBlank(view[start]))
        ++start;
    view = view.mid(start);
    double value = 0;
    if (view.startsWith(u"&H", Qt::CaseInsensitive)) {
        const std::optional<qint64> hex = hexValue(view);
        if (!hex) {
            Fail(run, ToLongRangeText);
            return 0;
        }
        return qint32(*hex);
    }
    const qsizetype length = numberLength(view, 0);
    if (length == 0)
        return 0;
    // Plain digits, the common case, without the floating-point detour.
    bool plain = true;
    qint64 whole = 0;
    for (qsizetype i = view[0] == u'-' || view[0] == u'+' ? 1 : 0; i < length && plain; ++i) {
        // The bound is tested before each multiplication, which keeps the sum far inside 64 bits.
        // Longer digit strings leave this path and are judged as floating point below.
        plain = isDigit(view[i]) && whole <= LongMax + 1;
        whole = whole * 10 + (view[i].unicode() - u'0');
    }
    if (plain) {
        value = double(view[0] == u'-' ? -whole : whole);
    } else {
        // A failed conversion becomes infinity, so that the range test below refuses it instead of
        // a stray value being used.
        bool ok = false;
        value = view.left(length).toDouble(&ok);
        if (!ok && !std::isinf(value))
            value = std::numeric_limits<double>::infinity();
        // Rounding comes before the range test: "2.5" gives 2, "3.5" gives 4, and 2147483647.4
        // still fits.
        value = std::nearbyint(value);  // the default rounding mode takes halves to the even neighbour
    }
    // Written as a negated "inside" test so that a NaN, which fails both comparisons, is refused
    // as well.
    if (!(value >= double(LongMin) && value <= double(LongMax))) {
        Fail(run, ToLongRangeText);
        return 0;
    }
    return qint32(value);
}

// The whole text must be one decimal number, apart from blanks around it. This is stricter than
// ToLong: "12abc" and "&H10" are not numeric here, although ToLong reads a value from both.
bool IsNumeric(QStringView text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && isBlank(text[from]))
        ++from;
    while (to > from && isBlank(text[to - 1]))
        --to;
    return to > from && numberLength(text.mid(from, to - from), 0) == to - from;
}

namespace {

// What an operation gives: a number, or a text when either side is no number.
struct SetResult {
    // When this is set it is the result and the text is ignored.
    std::optional<qint32> number;
    QString text;
};

// The operation on two texts: numbers in 64 bits checked against 32, or text joins. False when
// nothing may be stored.
bool applyOperator(MacroRun &run, SetOperator op, QString current, const QString &operand, SetResult &result)
{
    const bool operandNumeric = IsNumeric(operand);
    // An empty value counts as 0 beside a number, so adding 5 to it gives the number 5 and not a
    // joined text.
    if (current.isEmpty() && operandNumeric)
        current = QStringLiteral("0");
    if (operandNumeric && IsNumeric(current)) {
        const qint64 a = ToLong(run, current), b = ToLong(run, operand);
        qint32 r = 0;
        if (!ApplyArithmetic(run, op, a, b, r))
            return false;
        result.number = r;
        return true;
    }
    switch (op) {
    case SetOperator::Assign:
        result.text = operand;
        break;
    case SetOperator::Add:
        result.text = current + operand;
        if (result.text.size() > TextSizeLimit)
            Fail(run, TextSizeLimitText);
        break;
    default:
        // Operators other than assign and add have no meaning for texts and give "0".
        result.text = QStringLiteral("0");
    }
    return true;
}

}

void ApplySetOperator(MacroRun &run, SetOperator op, int target, const QString &operand)
{
    // A "?" name has no slot: refused rather than written anywhere.
    if (target < 1 || target > run.MacroVarCount) {
        Fail(run, OverflowText);
        return;
    }
    MacroVar &var = run.MacroVars[target];
    // A text grows in place: a loop that builds one copies none of it.
    const bool operandNumeric = IsNumeric(operand);
    // Joining applies unless both sides are numbers, with an empty variable counted as one: "ab"
    // and "5" give "ab5", while an empty variable and "5" go on to the arithmetic below.
    if (op == SetOperator::Add && !(operandNumeric && (var.IsEmpty() || IsNumeric(var.Value())))) {
        QString &text = var.EditValue();
        text += operand;
        if (text.size() > TextSizeLimit)
            Fail(run, TextSizeLimitText);
        return;
    }
    SetResult result;
    if (!applyOperator(run, op, var.Value(), operand, result))
        return;
    if (result.number)
        var.SetNumber(*result.number);
    else
        var.SetValue(result.text);
}

// The result goes to MacroTempValue as text. When the operation is refused, the earlier
// MacroTempValue stays, so callers have to look at MacroError before using it.
void ApplySetOperatorToTemp(MacroRun &run, SetOperator op, const QString &current, const QString &operand)
{
    SetResult result;
    if (applyOperator(run, op, current, operand, result))
        run.MacroTempValue = result.number ? QString::number(*result.number) : result.text;
}

namespace {

// A whole number written as QString::number writes it: "-" and digits without a leading zero, in 32 bits.
std::optional<qint32> plainNumber(QStringView text)
{
    const bool negative = text.startsWith(u'-');
    const QStringView digits = text.mid(negative ? 1 : 0);
    // Spellings that would not come back the same are refused, such as "007", "+5" and "-0", since
    // only the number is kept. Ten digits are enough for 2147483647 and keep the sum below within
    // 64 bits.
    if (digits.isEmpty() || digits.size() > 10 || (digits[0] == u'0' && (digits.size() > 1 || negative)))
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : digits) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    value = negative ? -value : value;
    if (value < LongMin || value > LongMax)
        return std::nullopt;
    return qint32(value);
}

// Without a run (the pre-pass) a variable stays unread: its slot is found when the line runs.
MacroOperand readOperand(const MacroRun *run, QStringView text)
{
    if (const std::optional<qint32> number = plainNumber(text))
        return {.kind = MacroOperand::Kind::Number, .value = *number};
    if (text.startsWith(u'$')) {
        // Not yet dimmed: read again next time, so the usual path reports it.
        const int slot = run ? FindName(*run, text.toString(), NameTable::Variables) : 0;
        return {.kind = slot == 0 ? MacroOperand::Kind::Unread : MacroOperand::Kind::Variable, .value = slot};
    }
    if (text.startsWith(u'[')) {
        if (const int row = SystemValueIndex(text); row >= 0)
            return {.kind = MacroOperand::Kind::SystemValue, .value = row};
    }
    // Everything else, such as parenthesised operations, plain text and unknown tokens, is marked
    // as decoded but still needs EvaluateValue each time.
    return {.kind = MacroOperand::Kind::Other};
}

// Decodes a word once and keeps the result in the line. The store is keyed by index alone, so a
// given word must be asked for with the same skip each time. A variable's slot is kept as well, so
// later readings rely on the variable staying in that slot. Returns null for an index past the
// last word.
MacroOperand *lineOperand(const MacroRun *run, MacroLine &line, qsizetype index, qsizetype skip)
{
    if (index >= line.words.size())
        return nullptr;
    if (line.operands.empty())
        line.operands.resize(size_t(line.words.size()));
    MacroOperand &operand = line.operands[size_t(index)];
    if (operand.kind == MacroOperand::Kind::Unread) {
        const QStringView word = line.words.at(index);
        operand = readOperand(run, word.mid(skip));
        // A skip of 1 means that a set operator stands before the operand, a skip of 2 a
        // comparison sign. The set operator is stored plus one, so that one with the enum value 0
        // still differs from a sign of 0.
        if (skip == 1 && !word.isEmpty()) {
            if (const std::optional<SetOperator> op = SetOperatorOf(word[0]))
                operand.sign = quint8(1 + int(*op));
        } else if (skip == 2) {
            operand.sign = quint8(CompareOpOf(word.left(2)));
        }
    }
    return &operand;
}

}

// Works without a run: numbers, system values and signs are settled here, while variables stay
// Unread until ReadLineOperand supplies a run to look them up in.
void DecodeLineOperand(MacroLine &line, qsizetype index, qsizetype skip)
{
    lineOperand(nullptr, line, index, skip);
}

const MacroOperand *ReadLineOperand(MacroRun &run, MacroLine &line, qsizetype index, qsizetype skip)
{
    return lineOperand(&run, line, index, skip);
}

// Tries the forms in turn: a word that is its own value, a parenthesised operation, then a
// variable or plain word, whose token is expanded and whose group is matched against `key`. On
// failure the returned text means nothing, so callers check MacroError first.
QString EvaluateValue(MacroContext &ctx, const QString &expression, const QString &current, bool noSplit,
                      const QString &key)
{
    MacroRun &run = ctx.run;
    if (IsOwnValue(expression)) {
        run.MacroLastVarIndex = -1;
        return expression;
    }
    // The operator: the last of "+", "-", "*", "/" (in that order) that occurs after the first
    // character; only a bracketed word uses it, so only such a word is scanned.
    QChar chosen;
    if (!noSplit && expression.startsWith(u'(') && expression.endsWith(u')')) {
        static constexpr char16_t Operators[] = {u'+', u'-', u'*', u'/'};
        int best = -1;
        // `best` only ever rises, so a later operator in the list wins wherever it stands:
        // "(8/2+1)" splits at "/" into "8" and "2+1", and "(-5*2)" splits at "*" into "-5" and
        // "2".
        for (qsizetype i = 1; i < expression.size() && best < 3; ++i) {
            const char16_t c = expression[i].unicode();
            for (int k = best + 1; k < 4; ++k)
                if (c == Operators[k])
                    best = k;
        }
        if (best >= 0)
            chosen = QChar(Operators[best]);
    }
    if (!chosen.isNull() && expression.startsWith(u'(') && expression.endsWith(u')')) {
        // Only the first two pieces count: (1+2+3) is 3.
        const QStringList pieces = expression.mid(1, expression.size() - 2).split(chosen);
        // Each piece may be a variable, a token or another parenthesised operation: "((1+2)*3)"
        // first gives 3, then 9. The first result is held in a local because evaluating the second
        // piece may overwrite MacroTempValue. The caller's `current` and `key` are not passed on
        // to the pieces.
        const QString a = EvaluateValue(ctx, pieces.value(0));
        if (!run.MacroError.isEmpty())
            return QString();
        const QString b = EvaluateValue(ctx, pieces.value(1));
        if (!run.MacroError.isEmpty())
            return QString();
        ApplySetOperatorToTemp(run, *SetOperatorOf(chosen), a, b);
        return run.MacroTempValue;
    }
    QString value = GetVarValue(run, expression);
    if (!run.MacroError.isEmpty())
        return value;
    // Tested on the word as written: a variable holding "[x]" stays as it is.
    if (expression.startsWith(u'['))
        value = ExpandToken(ctx, value, current);
    // With a key, a group name stands for its members: if the group contains the key, the key
    // itself is returned, so a plain equality test by the caller succeeds. Otherwise the group's
    // name comes back. Without a key, "?name" is ordinary text.
    if (!key.isEmpty() && value.startsWith(u'?')) {
        const int g = FindName(run, value, NameTable::Groups);
        if (g == 0) {
            Fail(run, GroupValueMissingText.arg(value));
            return value;
        }
        run.LevFilterGroup = g;
        if (run.MacroGroups[g].Items.contains(key))
            value = key;
    }
    return value;
}

// Takes the short way for variables and system values that are already decoded, and sets
// MacroLastVarIndex just as GetVarValue would. All other words, decoded numbers included, go
// through EvaluateValue. The index must lie within MacroWords, since it is not tested here.
QString EvaluateLineWord(MacroContext &ctx, qsizetype index, qsizetype skip, const QString &current)
{
    MacroRun &run = ctx.run;
    if (const MacroOperand *operand = LineOperand(run, index, skip)) {
        switch (operand->kind) {
        case MacroOperand::Kind::Variable:
            run.MacroLastVarIndex = operand->value;
            return run.MacroVars[operand->value].Value();
        case MacroOperand::Kind::SystemValue:
            run.MacroLastVarIndex = -1;
            return SystemValueAt(ctx, operand->value, current);
        default:
            break;
        }
    }
    const QString &word = run.MacroWords[index];
    return EvaluateValue(ctx, skip == 0 ? word : word.mid(skip), current);
}

CompareOp CompareOpOf(QStringView op)
{
    // The strict comparisons are doubled signs and "greater or equal" is "=>"; the spelling ">="
    // is not in the table and gives None.
    static constexpr struct {
        char16_t first, second;
        CompareOp op;
    } ops[] = {{u'=', u'=', CompareOp::Equal},   {u'<', u'>', CompareOp::NotEqual},
               {u'>', u'>', CompareOp::Greater}, {u'<', u'<', CompareOp::Less},
               {u'<', u'=', CompareOp::LessOrEqual}, {u'=', u'>', CompareOp::GreaterOrEqual}};
    if (op.size() != 2)
        return CompareOp::None;
    for (const auto &entry : ops)
        if (op[0].unicode() == entry.first && op[1].unicode() == entry.second)
            return entry.op;
    return CompareOp::None;
}

// False means either that the comparison does not hold or that it could not be made, so a caller
// that must tell these apart looks at MacroError.
bool CompareWholeNumbers(MacroRun &run, const QString &op, const QString &left, const QString &right)
{
    const qint32 a = ToLong(run, left), b = ToLong(run, right);
    bool holds = false;
    return run.MacroError.isEmpty() && CompareNumbers(op, a, b, holds) && holds;
}

// Texts can only be tested for being equal or different; the four ordering signs are for numbers.
bool CheckCompareOperator(MacroRun &run, const QString &op, bool textMode)
{
    if (op == u"==" || op == u"<>")
        return true;
    if (!textMode && (op == u"<=" || op == u"=>" || op == u"<<" || op == u">>"))
        return true;
    Fail(run, textMode ? TextCompareOperatorText
                              : CompareOperatorText);
    return false;
}

// Returns 0 for "==", 1 for "<>" and -1 for any other sign. A failure after the sign still returns
// 0 or 1, so the result alone does not show success. "<>5" gives 1 with LevFilterElement 5 and
// LevFilterGroup 0.
int ParseGroupFilter(MacroContext &ctx, const QString &argument)
{
    MacroRun &run = ctx.run;
    run.LevFilterGroup = 0;
    const QStringView op = QStringView(argument).left(2);
    const int sense = op == u"==" ? 0 : op == u"<>" ? 1 : -1;
    if (sense < 0) {
        Fail(run, CompareSignText);
        return -1;
    }
    const QString rest = DropFirstTwoChars(run, argument);
    if (!run.MacroError.isEmpty())
        return sense;
    run.LevFilterElement = -1;
    // Tested on the word as written: a variable that holds a group's name is evaluated below and
    // converted to a number instead.
    if (rest.startsWith(u'?')) {
        const int g = FindName(run, rest, NameTable::Groups);
        if (g == 0)
            Fail(run, GroupMissingText.arg(rest));
        else
            run.LevFilterGroup = g;
        return sense;
    }
    const QString value = EvaluateValue(ctx, rest);
    if (run.MacroError.isEmpty())
        run.LevFilterElement = ToLong(run, value);
    if (run.MacroError.isEmpty())
        run.LevFilterGroup = 0;
    return sense;
}

// Appends the subgroup's items to the main group. Items and ItemSource run in parallel, one source
// name per item, and must grow together.
void AddGroupToGroup(MacroRun &run, int mainIndex, const QString &subName)
{
    const int s = FindName(run, subName, NameTable::Groups);
    if (s == 0) {
        Fail(run, GroupMissingText.arg(subName));
        return;
    }
    MacroGroupRecord &main = run.MacroGroups[mainIndex];
    // The sources show whether this subgroup was added before. A subgroup that was empty left no
    // entry, so it can be added again.
    for (const QString &source : main.ItemSource) {
        if (source.compare(subName, Qt::CaseInsensitive) == 0) {
            Fail(run, SubgroupTwiceText.arg(subName, main.Name));
            return;
        }
    }
    // A copy taken first: adding a group to itself doubles it.
    const QStringList items = run.MacroGroups[s].Items;
    for (const QString &item : items) {
        // Tested per item, so the items that still fitted stay in the group when the limit stops
        // the run.
        if (main.Items.size() + 1 > MacroGroupItemLimit) {
            Fail(run, ItemLimitText);
            return;
        }
        main.Items << item;
        main.ItemSource << subName;
    }
}

}
