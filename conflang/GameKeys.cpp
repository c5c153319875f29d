// The game's keys and value words per configuration file, and the findings of a line against them.
#include "GameKeys.h"

#include "PictureFiles.h"

#include <QStringTokenizer>

#include <algorithm>

namespace {

// A lookup key over the line's own characters: no copy per probe.
QString probe(QStringView text)
{
    // The string shares the view's characters, so it is valid only while that text lives. A
    // container that keeps it needs a copy or a source that outlives it.
    return QString::fromRawData(text.data(), text.size());
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Moves start by the blanks cut at the front, so it stays a column of the original line: "  ab "
// with start 0 gives "ab" and 2. A text of blanks gives an empty view.
QStringView trimmed(QStringView text, int &start)
{
    qsizetype from = 0, to = text.size();
    while (from < to && isBlank(text[from]))
        ++from;
    while (to > from && isBlank(text[to - 1]))
        --to;
    start += int(from);
    return text.mid(from, to - from);
}

// Where a dump names a file: the definitions that every property keyword may follow. Graphic tokens
// such as "player_1.down" end in words too, so only the endings of pictures and sounds count.
bool namesFile(QStringView value)
{
    // "[NONE]" stands where a file name would, so its key counts as a definition as well.
    if (value.compare(u"[NONE]", Qt::CaseInsensitive) == 0)
        return true;
    static const char16_t *const endings[] = {u".png", u".pcx", u".gif", u".bmp", u".jpg", u".jpeg", u".tif",
                                              u".lbm", u".ilbm", u".xpm", u".webp", u".wav", u".ogg", u".mp3",
                                              u".flac", u".opus", u".voc", u".aiff", u".mod", u".xm", u".s3m",
                                              u".it", u".mid", u".midi"};
    return std::any_of(std::begin(endings), std::end(endings),
                       [value](const char16_t *ending) { return value.endsWith(QStringView(ending), Qt::CaseInsensitive); });
}

// checkValue accepts these words for whatever key they follow.
bool isPlaceholder(QStringView value)
{
    for (const char16_t *word : {u"[DEFAULT]", u"[UNDEFINED]", u"[NONE]"})
        if (value.compare(QStringView(word), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool isWholeNumber(QStringView value)
{
    // One sign is allowed but needs a digit after it: "+5" passes, "-" and "1.5" do not.
    qsizetype i = (value.startsWith(u'-') || value.startsWith(u'+')) ? 1 : 0;
    if (i >= value.size())
        return false;
    for (; i < value.size(); ++i)
        if (!value[i].isDigit())
            return false;
    return true;
}

// What the game's number reading makes of a text: its leading whole number, else 0.
QString leadingNumber(QStringView value)
{
    // "12abc" gives "12", "+7x" gives "7" and "-x" gives "0".
    qsizetype i = (value.startsWith(u'-') || value.startsWith(u'+')) ? 1 : 0;
    qsizetype digits = i;
    while (digits < value.size() && value[digits].isDigit())
        ++digits;
    if (digits == i)
        return QStringLiteral("0");
    const QString number = value.left(digits).toString();
    return number.startsWith(u'+') ? number.mid(1) : number;
}

const QStringList &booleanWords()
{
    // These words also pass where a number is expected, and Suggestions offers them for a mistyped
    // boolean.
    static const QStringList words = {QStringLiteral("true"), QStringLiteral("false"), QStringLiteral("yes"),
                                      QStringLiteral("no"),   QStringLiteral("on"),    QStringLiteral("off"),
                                      QStringLiteral("1"),    QStringLiteral("0")};
    return words;
}

bool isBooleanWord(QStringView value)
{
    return std::any_of(booleanWords().begin(), booleanWords().end(),
                       [value](const QString &w) { return value.compare(w, Qt::CaseInsensitive) == 0; });
}

// The modes of the dump sections, by the file the game prints.
DocumentMode modeOfConfName(QStringView name)
{
    static const std::pair<const char16_t *, DocumentMode> names[] = {
        {u"graphicsinfo.conf", Graphics}, {u"soundsinfo.conf", Sounds},   {u"musicinfo.conf", Music},
        {u"helptext.conf", HelpText},     {u"helpanim.conf", HelpAnim},   {u"editorsetup.conf", EditorSetup},
        {u"levelinfo.conf", LevelInfo}};
    for (const auto &[file, mode] : names)
        if (name == QStringView(file))
            return mode;
    // For a dump section, Text means that its lines are not collected.
    return Text;
}

bool artworkMode(DocumentMode mode)
{
    return mode == Graphics || mode == Sounds || mode == Music;
}

QString quotedList(const QStringList &words)
{
    // Three words come out as 'a', 'b' or 'c', and two as 'a' or 'b'.
    QString text;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (i > 0)
            text += i + 1 == words.size() ? QStringLiteral(" or ") : QStringLiteral(", ");
        text += u'\'' + words[i] + u'\'';
    }
    return text;
}

// The nearest of some words, best first, at most three within the distance.
class Nearest {
public:
    // The word is held as a view, so its text must outlive this object.
    Nearest(QStringView word, int maximum) : m_word(word), m_maximum(maximum) {}
    void consider(const QString &candidate)
    {
        // The difference in length is the least number of edits possible, so this cheap test
        // spares most of the costly distance calculations. The word itself is no suggestion.
        if (std::abs(int(candidate.size() - m_word.size())) > m_maximum || candidate == m_word)
            return;
        const int distance = EditDistance(m_word, candidate);
        if (distance <= m_maximum)
            m_found.emplace_back(distance, candidate);
    }
    // Only the nearest: a word one edit away is meant rather than one two edits away.
    QStringList best()
    {
        // Pairs sort by distance and then by text, so the result does not depend on the order in
        // which a hash set hands out its words.
        std::sort(m_found.begin(), m_found.end());
        QStringList words;
        for (const auto &found : m_found)
            if (words.size() < 3 && found.first == m_found.front().first && !words.contains(found.second))
                words.append(QString(found.second.constData(), found.second.size()));  // may be a view of the keys
        return words;
    }

private:
    QStringView m_word;
    int m_maximum;
    std::vector<std::pair<int, QString>> m_found;
};

int allowedDistance(QStringView word)
{
    // Longer words may differ more: 3 letters allow 1 edit, 12 letters allow 3.
    return std::max<int>(1, int(word.size()) / 4);
}

}

namespace {

// The game reads a line as a C string: nothing after a NUL byte is read.
QStringView readPart(QStringView line)
{
    const qsizetype nul = line.indexOf(QChar(0));
    return nul < 0 ? line : line.left(nul);
}

}

// Finds key, separator and value as columns of the line itself, so findings can point into it. For
// "  foo.bar: 12 # x" the key starts at column 2 with length 7, the separator is at 9, and the
// value starts at 11 with length 2.
ConfLineParts SplitConfLine(QStringView line)
{
    ConfLineParts parts;
    line = readPart(line);
    // A '#' ends the content wherever it stands, even inside a value.
    const qsizetype hash = line.indexOf(u'#');
    const QStringView text = hash < 0 ? line : line.left(hash);
    int start = 0;
    const QStringView content = trimmed(text, start);
    if (content.isEmpty())
        return parts;
    parts.empty = false;
    qsizetype separator = -1;
    // The first ':' or '=' separates, wherever it stands. Blanks are tried only when neither
    // occurs, so "a b: c" has the key "a b", which LineFindings leaves to the form check.
    for (qsizetype i = 0; i < content.size() && separator < 0; ++i)
        if (content[i] == u':' || content[i] == u'=')
            separator = i;
    // This is set for '=' as well as for ':', and stays false when a blank separates.
    parts.colon = separator >= 0;
    if (separator < 0)
        for (qsizetype i = 0; i < content.size() && separator < 0; ++i)
            if (isBlank(content[i]))
                separator = i;
    parts.separated = separator >= 0;
    parts.separator = separator < 0 ? -1 : start + int(separator);
    int keyStart = start;
    const QStringView key = trimmed(separator < 0 ? content : content.left(separator), keyStart);
    parts.keyStart = keyStart;
    parts.keyLength = int(key.size());
    if (separator >= 0) {
        int valueStart = start + int(separator) + 1;
        const QStringView value = trimmed(content.mid(separator + 1), valueStart);
        parts.valueStart = valueStart;
        parts.valueLength = int(value.size());
    } else {
        // Without a separator the whole content is the key, and an empty value is placed right
        // after it.
        parts.valueStart = start + int(content.size());
    }
    return parts;
}

// Carriage returns at the end are passed over, so files with Windows line ends join too. The
// backslash must then be the last character: a blank after it prevents the join.
bool JoinsNextLine(QStringView line)
{
    line = readPart(line);
    while (line.endsWith(u'\r'))
        line.chop(1);
    return line.endsWith(u'\\');
}

QStringView JoinedPart(QStringView line)
{
    line = readPart(line);
    while (line.endsWith(u'\r'))
        line.chop(1);
    // Takes off one backslash at most: a line ending in two keeps one.
    return line.chopped(line.endsWith(u'\\') ? 1 : 0);
}

// The first line is fetched without a range check, so line must be below count. The lines "a: \",
// "1, \" and "2" become "a: 1, 2", and next receives the index of the line after them.
QString JoinedConfLine(const std::function<QString(int)> &lineAt, int count, int line, int *next)
{
    QString joined = lineAt(line);
    // last marks where the newest line begins within the joined text. Testing that part alone
    // keeps a backslash left over from an earlier line from joining again. The final line has
    // nothing to join, so its backslash stays.
    for (qsizetype last = 0; line + 1 < count && JoinsNextLine(QStringView(joined).mid(last));) {
        joined.truncate(last + JoinedPart(QStringView(joined).mid(last)).size());
        last = joined.size();
        joined += lineAt(++line);
    }
    if (next)
        *next = line + 1;
    return joined;
}

bool IsGamePictureFile(QStringView name)
{
    return PictureFiles::IsPictureFileName(name.toString());
}

// Counts insertions, deletions, replacements and swaps of two neighbouring characters as one edit
// each, with case making a difference. Three rows of the table are enough, since a swap looks back
// two rows and the other edits one.
int EditDistance(QStringView a, QStringView b)
{
    const qsizetype n = b.size();
    std::vector<int> before(size_t(n + 1)), previous(size_t(n + 1)), current(size_t(n + 1));
    // The row for an empty first text: reaching the first j characters of b takes j insertions.
    for (qsizetype j = 0; j <= n; ++j)
        previous[size_t(j)] = int(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        current[0] = int(i);
        for (qsizetype j = 1; j <= n; ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            int best = std::min({previous[size_t(j)] + 1, current[size_t(j - 1)] + 1, previous[size_t(j - 1)] + cost});
            // Two neighbours in swapped order cost one edit instead of two replacements, so "lfet"
            // is 1 away from "left".
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                best = std::min(best, before[size_t(j - 2)] + 1);
            current[size_t(j)] = best;
        }
        // Rotates the rows: the finished one becomes previous, the one before it becomes before,
        // and the oldest is reused for the next pass.
        std::swap(before, previous);
        std::swap(previous, current);
    }
    // After the rotation the finished row is previous, not current. For an empty first text this
    // is the length of b.
    return previous[size_t(n)];
}

// The meaning of list and reading depends on the kind: list names the word group, and reading is
// what the game makes of the value, or what it takes or keeps instead.
QString ConfFinding::Message() const
{
    switch (kind) {
    case UnknownKey:
        return QStringLiteral("Rocks'n'Diamonds doesn't know '%1'").arg(word);
    case BadWord:
        // Both texts go into a single arg call, so a "%2" typed in the file's word is not filled
        // in by mistake.
        return QStringLiteral("Rocks'n'Diamonds doesn't know the %1 '%2' and ignores it").arg(list, word);
    case BadNumber:
        return QStringLiteral("'%1' is not a number: Rocks'n'Diamonds reads it as %2").arg(word, reading);
    case BadBoolean:
        return QStringLiteral("Rocks'n'Diamonds reads '%1' as %2: it takes true, false, yes, no, on, off, 1 or 0")
            .arg(word, reading);
    case BadPicture:
        return QStringLiteral("Rocks'n'Diamonds can't load '%1' as a picture: it takes picture files such as .png and .pcx").arg(word);
    case BadSound:
        return QStringLiteral("Rocks'n'Diamonds can't play the picture '%1' as %2: it takes sound files such as .wav and .ogg")
            .arg(word, reading);
    case OtherMode:
        return QStringLiteral("Rocks'n'Diamonds ignores the %1 '%2' here: an animation has one main mode, and it keeps '%3'")
            .arg(list, word, reading);
    }
    return QString();
}

// Reads a text of sections: a line starting with '@' names one, a line starting with ';' is
// skipped, and the rest are entries of the current section. The dumps are gathered first and added
// after the loop, when the vocabulary is complete.
std::shared_ptr<const GameKeys> GameKeys::FromList(const QString &text)
{
    auto keys = std::make_shared<GameKeys>();
    keys->m_always = {QStringLiteral("include"), QStringLiteral("file_identifier")};
    QString section;
    // The printed defaults' lines, as views of the list: gathered, they would copy most of it again.
    QHash<int, QList<QStringView>> dumps;
    QSet<QString> *words = nullptr;
    QStringList *list = nullptr;
    QHash<QString, QString> *typed = nullptr;
    const QHash<QString, QSet<QString> *> sets = {
        {QStringLiteral("elements"), &keys->m_elements}, {QStringLiteral("actions"), &keys->m_actions},
        {QStringLiteral("directions"), &keys->m_directions}, {QStringLiteral("specials"), &keys->m_specials},
        {QStringLiteral("classes"), &keys->m_classes}, {QStringLiteral("fonts"), &keys->m_fonts},
        {QStringLiteral("artwork"), &keys->m_artwork}};
    DocumentMode dumpMode = Text;
    for (const QStringView line : qTokenize(text, u'\n')) {
        const QStringView entry = line.trimmed();
        if (entry.startsWith(u'@')) {
            section = entry.mid(1).toString();
            // An unknown section gives a null pointer. With the other targets reset below, its
            // entries go nowhere instead of into the previous section.
            words = sets.value(section);
            // The pointers refer to values inside hash tables, which an insertion may move. They
            // are therefore set afresh at each section header, and no new list is added between
            // headers.
            list = nullptr;
            typed = nullptr;
            dumpMode = Text;
            if (section.startsWith(QLatin1String("words ")))
                list = &keys->m_words[section.mid(6)];
            else if (section.startsWith(QLatin1String("properties ")))
                typed = &keys->m_typed[modeOfConfName(QStringView(section).mid(11))];
            else if (section == QLatin1String("levelinfo.conf"))
                typed = &keys->m_typed[LevelInfo];
            else if (section.startsWith(QLatin1String("dump ")))
                dumpMode = modeOfConfName(QStringView(section).mid(5));
            continue;
        }
        if (entry.isEmpty() || entry.startsWith(u';'))
            continue;
        if (words) {
            words->insert(entry.toString());
        } else if (list) {
            list->append(entry.toString());
        } else if (typed) {
            // The first blank divides a property's name from its type; an entry without one gets
            // an empty type.
            const qsizetype blank = entry.indexOf(u' ');
            typed->insert(entry.left(blank).toString(), blank < 0 ? QString() : entry.mid(blank + 1).toString());
        } else if (dumpMode != Text) {
            dumps[dumpMode].append(entry);
        }
    }
    // For level info the typed names are themselves the whole keys, so each one is also an exact
    // key.
    for (auto it = keys->m_typed[LevelInfo].cbegin(); it != keys->m_typed[LevelInfo].cend(); ++it)
        keys->m_files[LevelInfo].exact.insert(it.key());
    // Gives the common keys to modes that have no dump in the list. addDump starts its mode's file
    // afresh and adds them again.
    for (int mode = Graphics; mode < DocumentModeCount; ++mode)
        keys->addHeaderKeys(DocumentMode(mode));
    for (auto it = dumps.cbegin(); it != dumps.cend(); ++it)
        keys->addDump(DocumentMode(it.key()), text, it.value());
    // The main modes are copied before the flags join the list, because checkValue has to tell a
    // main mode from a flag when several are written.
    keys->m_mainAnimModes = keys->m_words.value(QStringLiteral("anim_mode"));
    keys->m_words[QStringLiteral("anim_mode")] += keys->m_words.value(QStringLiteral("anim_mode flags"));
    // Taken after the dumps, since the editor's dump may add elements.
    keys->m_words[QStringLiteral("element")] = keys->m_elements.values();
    keys->m_words[QStringLiteral("font")] = keys->m_fonts.values();
    keys->noteDottedHeads();
    return keys;
}

// Works on a copy, so this object stays as it is. Modes in the argument get their keys from the
// new dump, and the others keep theirs.
std::shared_ptr<const GameKeys> GameKeys::WithDumps(const QHash<int, QString> &dumpByMode) const
{
    auto keys = std::make_shared<GameKeys>(*this);
    // The remembered answers were worked out from the old keys and elements, so they must go
    // before the new ones are used.
    for (auto &known : keys->m_knownBases)
        known.clear();
    for (auto it = dumpByMode.cbegin(); it != dumpByMode.cend(); ++it)
        keys->addDump(DocumentMode(it.key()), it.value(), QStringView(it.value()).split(u'\n'));
    // The new dump may have added elements, so both things derived from them are built again.
    // Fonts do not change here.
    keys->m_words[QStringLiteral("element")] = keys->m_elements.values();
    keys->noteDottedHeads();
    return keys;
}

// Collects the first part of each element name that holds a dot: "a.b.c" gives "a". dynamicBase
// relies on this to skip the long search, so it has to run again whenever elements are added.
void GameKeys::noteDottedHeads()
{
    m_dottedHeads.clear();
    for (const QString &element : std::as_const(m_elements))
        if (const qsizetype dot = element.indexOf(u'.'); dot > 0)
            m_dottedHeads.insert(element.left(dot));
}

void GameKeys::addDump(DocumentMode mode, const QString &source, const QList<QStringView> &lines)
{
    FileKeys &file = m_files[size_t(mode)];
    // Starts the mode's keys afresh, so none from an earlier dump remain. The source text is kept
    // with them because the keys below share its characters; the lines must therefore be views of
    // that same text.
    file = FileKeys();
    file.source = source;
    // Nearly every line is a key: room for them all at once spares the set's regrowing.
    file.exact.reserve(lines.size() + m_always.size() + m_artwork.size());
    for (QStringView line : lines) {
        // A default printed as a comment counts too: without this cut, SplitConfLine would take
        // the line for empty.
        if (line.startsWith(u"# "))
            line = line.mid(2);
        const ConfLineParts parts = SplitConfLine(line);
        const QStringView key = parts.key(line);
        if (parts.empty || key.isEmpty())
            continue;
        // Lines whose key starts with something else, such as a capital letter, are not taken for
        // keys.
        const QChar first = key[0];
        if (!((first >= u'a' && first <= u'z') || first.isDigit() || first == u'_' || first == u'['))
            continue;
        // Some 15,000 keys a list: a string of its own each was most of the list's reading.
        const QString name = probe(key);
        file.exact.insert(name);
        // A key whose value names a file is also a base, which shapeOf treats as a definition.
        if (namesFile(parts.value(line)))
            file.bases.insert(name);
        // A newer game's palette names elements the shipped list may not have.
        if (mode == EditorSetup)
            m_elements.insert(key.toString());
    }
    // The fresh FileKeys above has lost the common keys, so they are put back.
    addHeaderKeys(mode);
}

// Keys every file of a kind may hold besides the game's defaults, known with them in one look-up.
void GameKeys::addHeaderKeys(DocumentMode mode)
{
    FileKeys &file = m_files[size_t(mode)];
    file.exact.unite(m_always);
    if (artworkMode(mode))
        file.exact.unite(m_artwork);
}

// Accepts a name the dumps do not list if it is built from known words: a head, then an optional
// action, direction and special in that order. Which of these parts may follow depends on the
// mode.
bool GameKeys::dynamicBase(DocumentMode mode, QStringView base) const
{
    qsizetype end = -1;
    if (mode == Music) {
        // This tests just the first letters; "backgrounds" fails further down because what follows
        // the head must start with a dot.
        if (!base.startsWith(u"background"))
            return false;
        end = 10;
    } else if (mode == Sounds && base.startsWith(u'[')) {
        // A sound may belong to a class or element named in brackets. The name is looked up only
        // once a closing bracket has been found.
        const qsizetype close = base.indexOf(u']');
        const QStringView name = base.mid(1, close - 1);
        if (close < 0 || !(m_classes.contains(probe(name)) || m_elements.contains(probe(name))))
            return false;
        end = close + 1;
    } else {
        // Element tokens may hold dots: the longest one that starts the key is its element. Most
        // hold none, and then the key's first part alone is asked for.
        const qsizetype firstDot = base.indexOf(u'.');
        if (firstDot < 0 || !m_dottedHeads.contains(probe(base.left(firstDot)))) {
            end = firstDot < 0 ? base.size() : firstDot;
            if (!m_elements.contains(probe(base.left(end))))
                end = 0;
        } else {
            // Cuts the name back one part at a time until an element fits: "a.b.c" is tried first,
            // then "a.b", then "a".
            end = base.size();
            while (end > 0 && !m_elements.contains(probe(base.left(end))))
                end = base.lastIndexOf(u'.', end - 1);
        }
        if (end <= 0 && mode == Graphics) {
            // A font is drawn on each screen by its own definition: a font name takes a screen suffix.
            end = base.size();
            while (end > 0 && !m_fonts.contains(probe(base.left(end))))
                end = base.lastIndexOf(u'.', end - 1);
            if (end <= 0)
                return false;
            // After a font just one special may follow, with no action or direction.
            const QStringView special = base.mid(end);
            return special.isEmpty() || (special.startsWith(u'.') && m_specials.contains(probe(special.mid(1))));
        }
        if (end <= 0)
            return false;
    }
    QStringView rest = base.mid(end);
    // The head alone is a name in its own right.
    if (rest.isEmpty())
        return true;
    // The editor setup takes bare element names, so anything after one makes the name unknown.
    if (!rest.startsWith(u'.') || mode == EditorSetup)
        return false;
    rest = rest.mid(1);
    const bool actions = mode != Music, directions = mode == Graphics || mode == HelpAnim || mode == HelpText;
    const bool specials = mode == Graphics || mode == Music;
    // There is room for one part more than a name may have, so that too many are noticed by the
    // count.
    std::array<QStringView, 4> segments;
    size_t count = 0;
    // Running up to and including the end makes a final dot yield an empty part, which matches no
    // word and fails the name.
    for (qsizetype from = 0; from <= rest.size() && count < segments.size(); ++count) {
        qsizetype dot = rest.indexOf(u'.', from);
        if (dot < 0)
            dot = rest.size();
        segments[count] = rest.mid(from, dot - from);
        from = dot + 1;
        if (dot == rest.size()) {
            // Leaving the loop skips its own increment, so the last part is counted here.
            ++count;
            break;
        }
    }
    // More parts than an action, a direction and a screen: no key the game reads.
    if (count > 3)
        return false;
    // Each kind is tried once and in order, and one that does not match is passed over. So with
    // "moving" an action and "left" a direction, "moving.left" fits but "left.moving" does not.
    size_t i = 0;
    if (actions && i < count && m_actions.contains(probe(segments[i])))
        ++i;
    if (directions && i < count && m_directions.contains(probe(segments[i])))
        ++i;
    if (specials && i < count) {
        const QStringView special = segments[i];
        // A special may carry something in brackets at its end; then the text before the bracket
        // is looked up.
        const qsizetype bracket = special.indexOf(u'[');
        if (m_specials.contains(probe(special))
            || (bracket > 0 && special.endsWith(u']') && m_specials.contains(probe(special.left(bracket)))))
            ++i;
    }
    // A part that fitted none of the places is left over and makes the name unknown.
    return i == count;
}

// Tells whether a key is known, whether its value should name a file, and which property it sets.
// The exact keys are asked first, then the names dynamicBase can build. The property is a view of
// the key, so it must not outlive the key's text.
GameKeys::KeyShape GameKeys::shapeOf(DocumentMode mode, QStringView key) const
{
    // Old files write "door_1.gfx.part_1" where the game now reads "gfx.door_1.part_1".
    const qsizetype gfx = key.indexOf(u".gfx");
    // "gfx" must be a whole part of the key; ".gfxy" does not count.
    if (gfx > 0 && (gfx + 4 == key.size() || key[gfx + 4] == u'.')) {
        QString mapped = QStringLiteral("gfx.");
        mapped += key.left(gfx);
        mapped += key.mid(gfx + 4);
        KeyShape shape = shapeOf(mode, mapped);
        // The mapped text lives here only: what the shape holds of it is taken from the key itself.
        if (!shape.property.isEmpty())
            shape.property = key.mid(key.lastIndexOf(u'.') + 1);
        return shape;
    }
    KeyShape shape;
    const FileKeys &file = m_files[size_t(mode)];
    const QString whole = probe(key);
    const qsizetype lastDot = key.lastIndexOf(u'.');
    if (file.exact.contains(whole)) {
        shape.known = true;
        shape.definition = file.bases.contains(whole);
        // Level info types are stored under the whole key, those of the other files under the part
        // after the last dot.
        shape.property = mode == LevelInfo ? key : key.mid(lastDot + 1);
        if (shape.definition || lastDot < 0)
            shape.property = mode == LevelInfo ? key : QStringView();
        return shape;
    }
    // These two modes have no built names: what is not listed exactly is unknown.
    if (mode == Text || mode == LevelInfo)
        return shape;
    QStringView base = key;
    // The last part is split off only if the mode has it as a property. Otherwise it stays in the
    // base and has to fit there.
    if (artworkMode(mode) && lastDot > 0 && m_typed[size_t(mode)].contains(probe(key.mid(lastDot + 1)))) {
        base = key.left(lastDot);
        shape.property = key.mid(lastDot + 1);
    }
    // The lines of a block share their element part: each is worked out once.
    QHash<QString, bool> &known = m_knownBases[size_t(mode)];
    const auto cached = known.constFind(probe(base));
    if (cached != known.cend()) {
        shape.known = *cached;
    } else {
        shape.known = file.bases.contains(probe(base)) || dynamicBase(mode, base);
        // The memory is emptied when it grows past this size; the answers are simply worked out
        // again.
        if (known.size() > 100000)
            known.clear();
        // The base is a view of the caller's line, so the stored key is a copy of its own.
        known.insert(base.toString(), shape.known);
    }
    // An artwork key without a property is the definition itself, so checkValue expects a file
    // name as its value.
    shape.definition = shape.known && shape.property.isEmpty() && artworkMode(mode);
    return shape;
}

bool GameKeys::KnowsKey(DocumentMode mode, QStringView key) const
{
    return shapeOf(mode, key).known;
}

const QStringList &GameKeys::wordList(const QString &name) const
{
    // A name without a list gets this shared empty one, so the returned reference stays valid and
    // the look-up adds nothing to the hash.
    static const QStringList none;
    const auto it = m_words.constFind(name);
    return it == m_words.cend() ? none : *it;
}

// The first case that applies decides: placeholders, help animation numbers, definitions, then the
// property by its word list or type. A property with neither is accepted as it stands. The column
// is where the value starts in the line.
void GameKeys::checkValue(DocumentMode mode, const KeyShape &shape, QStringView value, int column,
                          std::vector<ConfFinding> &findings) const
{
    if (value.isEmpty() || isPlaceholder(value))
        return;
    const auto found = [&](ConfFinding::Kind kind, QStringView word, int at, const QString &list = QString(),
                           const QString &reading = QString()) {
        // The list may be a look-up key over the line: the finding keeps its own copy.
        findings.push_back({kind, at, int(word.size()), word.toString(), QString(list.constData(), list.size()), reading});
    };
    const auto number = [&] {
        // A word such as "true" passes as a number. "12px" does not, and is reported as read as
        // 12.
        if (!isWholeNumber(value) && !isBooleanWord(value))
            found(ConfFinding::BadNumber, value, column, QString(), leadingNumber(value));
    };
    // The values of a known help animation key are all held to be numbers.
    if (mode == HelpAnim)
        return number();
    if (mode == Graphics && shape.definition) {
        if (!IsGamePictureFile(value))
            found(ConfFinding::BadPicture, value, column);
        return;
    }
    // Other files are not looked at by name, but a picture is plainly no sound.
    if ((mode == Sounds || mode == Music) && shape.definition) {
        if (IsGamePictureFile(value))
            found(ConfFinding::BadSound, value, column, QString(),
                  mode == Music ? QStringLiteral("music") : QStringLiteral("a sound"));
        return;
    }
    const QString property = probe(shape.property);
    if (property.isEmpty())
        return;
    const auto typed = m_typed[size_t(mode)].constFind(property);
    const QString type = typed == m_typed[size_t(mode)].cend() ? QString() : *typed;
    // The game lower-cases these values before it looks them up: "Center" is "center".
    const auto member = [&](const QString &list, QStringView word) {
        return wordList(list).contains(word, Qt::CaseInsensitive);
    };
    if (mode == Graphics && m_words.contains(property)) {
        // These two properties take several words divided by commas; the others take a single one.
        const bool combined = property == QLatin1String("anim_mode") || property == QLatin1String("style");
        if (!combined) {
            // A property with a word list may also be typed as an integer, and then a plain number
            // is as good as a word.
            if (!member(property, value) && !(type == QLatin1String("integer") && isWholeNumber(value)))
                found(ConfFinding::BadWord, value, column, property);
            return;
        }
        // The main modes written, by their place in the game's order, and where they stand.
        std::vector<std::pair<qsizetype, std::pair<QStringView, int>>> modes;
        int at = column;
        for (const QStringView part : value.split(u',')) {
            int start = at;
            const QStringView word = trimmed(part, start);
            // Moves past the part and its comma before any continue, so later columns stay right.
            // For "loop, once" at column 10, the second part begins at 15 and its word at 16.
            at += int(part.size()) + 1;
            if (word.isEmpty())
                continue;
            if (!member(property, word)) {
                found(ConfFinding::BadWord, word, start, property);
                continue;
            }
            // Flags and the words of "style" get -1 and so take no part in the conflict check
            // below.
            const qsizetype rank = property == QLatin1String("anim_mode")
                                 ? m_mainAnimModes.indexOf(word.toString().toLower()) : -1;
            if (rank >= 0)
                modes.push_back({rank, {word, start}});
        }
        // The game tries the main modes in its own order and keeps the first it finds.
        if (!modes.empty()) {
            // The lowest rank wins, whatever the order in the line. With ranks 3 and 1 written,
            // the mode of rank 3 is reported; the same mode written twice is not.
            const qsizetype kept = std::min_element(modes.begin(), modes.end())->first;
            for (const auto &[rank, written] : modes)
                if (rank != kept)
                    found(ConfFinding::OtherMode, written.first, written.second, property, m_mainAnimModes[kept]);
        }
        return;
    }
    if (mode == Graphics && (property == QLatin1String("font") || property.startsWith(QLatin1String("font_")))) {
        // Fonts are looked up in lower case, elements below exactly as written.
        if (!m_fonts.contains(value.toString().toLower()))
            found(ConfFinding::BadWord, value, column, QStringLiteral("font"));
        return;
    }
    if (property == QLatin1String("element") || type == QLatin1String("element")) {
        if (!m_elements.contains(probe(value)))
            found(ConfFinding::BadWord, value, column, QStringLiteral("element"));
    } else if (type == QLatin1String("graphic")) {
        // A graphic is either a definition from the dump or a name built by the rules for graphics
        // keys, whichever mode is being checked.
        if (!m_files[Graphics].bases.contains(probe(value)) && !dynamicBase(Graphics, value))
            found(ConfFinding::BadWord, value, column, QStringLiteral("graphic"));
    } else if (type == QLatin1String("integer")) {
        number();
    } else if (type == QLatin1String("boolean")) {
        // Reported with the reading "false", which the message then shows.
        if (!isBooleanWord(value))
            found(ConfFinding::BadBoolean, value, column, QString(), QStringLiteral("false"));
    }
}

std::vector<ConfFinding> GameKeys::LineFindings(DocumentMode mode, QStringView line) const
{
    // Plain text has no keys to check, so the line is not even split.
    return mode == Text ? std::vector<ConfFinding>() : LineFindings(mode, line, SplitConfLine(line));
}

// The parts must come from splitting this same line, as they hold columns into it. A line yields
// either one finding for its key or the findings for its value.
std::vector<ConfFinding> GameKeys::LineFindings(DocumentMode mode, QStringView line, const ConfLineParts &parts) const
{
    std::vector<ConfFinding> findings;
    if (mode == Text)
        return findings;
    const QStringView key = parts.key(line);
    // An empty key or one with blanks in it is the form check's to report.
    if (parts.empty || key.isEmpty() || std::any_of(key.begin(), key.end(), isBlank))
        return findings;
    const QStringView value = parts.value(line);
    // In a help animation "end" stands alone, so it is accepted before the look-up.
    if (mode == HelpAnim && key == u"end" && value.isEmpty())
        return findings;
    const KeyShape shape = shapeOf(mode, key);
    // The value is not checked for an unknown key, because its type depends on the key.
    if (!shape.known) {
        findings.push_back({ConfFinding::UnknownKey, parts.keyStart, parts.keyLength, key.toString(), {}, {}});
        return findings;
    }
    // The value of an include is left alone; in a help animation it would otherwise be held to be
    // a number.
    if (key != u"include")
        checkValue(mode, shape, value, parts.valueStart, findings);
    return findings;
}

// Returns at most three corrections, all equally near. Wrong numbers, pictures, sounds and surplus
// modes get none.
QStringList GameKeys::Suggestions(DocumentMode mode, const ConfFinding &finding) const
{
    const QString &word = finding.word;
    if (finding.kind == ConfFinding::BadBoolean) {
        Nearest nearest(word, allowedDistance(word));
        for (const QString &w : booleanWords())
            nearest.consider(w);
        return nearest.best();
    }
    if (finding.kind == ConfFinding::BadWord) {
        Nearest nearest(word, allowedDistance(word));
        for (const QString &w : wordList(finding.list))
            nearest.consider(w);
        // The definitions from the graphics dump are valid graphics too, so they are considered
        // besides any word list.
        if (finding.list == QLatin1String("graphic"))
            for (const QString &w : m_files[Graphics].bases)
                nearest.consider(w);
        return nearest.best();
    }
    if (finding.kind != ConfFinding::UnknownKey)
        return {};
    // Whole keys are longer than words and get more room: at least 2 edits, and 4 for a key of 20
    // characters.
    const int maximum = std::max<int>(2, int(word.size()) / 5);
    Nearest nearest(word, maximum);
    const FileKeys &file = m_files[size_t(mode)];
    for (const QString &key : file.exact)
        nearest.consider(key);
    // One part of the key changed for a word of the game's vocabulary: keys the dumps do not list.
    const QStringList segments = word.split(u'.');
    // The words that may stand after the first part. The mode's own properties join them below.
    QList<const QSet<QString> *> partWords = {&m_actions, &m_directions, &m_specials};
    QSet<QString> properties;
    for (auto it = m_typed[size_t(mode)].cbegin(); it != m_typed[size_t(mode)].cend(); ++it)
        properties.insert(it.key());
    partWords.append(&properties);
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const QString &segment = segments[i];
        // One edit more than for a single word; the candidate still has to come within the limit
        // for the whole key.
        const int near = allowedDistance(segment) + 1;
        const auto tryWord = [&](const QString &w) {
            // The lengths are compared first, as in Nearest, to avoid most distance calculations.
            if (std::abs(int(w.size() - segment.size())) > near || EditDistance(w, segment) > near)
                return;
            QStringList changed = segments;
            changed[i] = w;
            const QString candidate = changed.join(u'.');
            // A changed key is offered only if the mode knows it, so a suggestion does not lead to
            // another unknown key.
            if (KnowsKey(mode, candidate))
                nearest.consider(candidate);
        };
        // The first part is tried as an element, the later parts as actions, directions, specials
        // or properties.
        if (i == 0)
            for (const QString &w : m_elements)
                tryWord(w);
        else
            for (const QSet<QString> *set : partWords)
                for (const QString &w : *set)
                    tryWord(w);
    }
    return nearest.best();
}

QString GameKeys::Describe(DocumentMode mode, const ConfFinding &finding) const
{
    const QStringList near = Suggestions(mode, finding);
    // The message stands alone when nothing is near enough; otherwise the suggestions follow it as
    // a question.
    QString text = finding.Message();
    if (!near.isEmpty())
        text += QStringLiteral(": did you mean %1?").arg(quotedList(near));
    return text;
}
