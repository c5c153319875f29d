// The ini stand-in: a plain reader and writer over Windows-1252 text.
#include "IniFile.h"

#include "Cp1252.h"
#include "FileIO.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

// A file taken apart so that saveText can put it back: the lines without their breaks, the break
// to join them with, and whether the last line ended in one. The defaults describe a file that
// does not exist yet, so a first write starts from them.
struct IniText {
    QStringList lines;
    QString eol = QStringLiteral("\n");
    bool finalEol = true;
};

// False has two meanings, told apart by `reason`: it stays as it was when the file is missing, and
// holds the system's message when the file is there but cannot be opened. The writers lean on this
// to create a missing file yet never overwrite an unreadable one.
bool loadText(const QString &path, IniText &text, QString *reason = nullptr)
{
    QFile file(path);
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly)) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    const QString all = Cp1252::decode(file.readAll());
    // The first break found decides for the whole file; a file that mixes breaks is joined with
    // that one kind when it is saved.
    qsizetype firstBreak = 0;
    while (firstBreak < all.size() && all[firstBreak] != u'\r' && all[firstBreak] != u'\n')
        ++firstBreak;
    if (firstBreak < all.size()) {
        if (all[firstBreak] == u'\r')
            text.eol = (firstBreak + 1 < all.size() && all[firstBreak + 1] == u'\n') ? QStringLiteral("\r\n")
                                                                                     : QStringLiteral("\r");
        else
            text.eol = QStringLiteral("\n");
    }
    text.lines.clear();
    qsizetype start = 0;
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all[i] != u'\r' && all[i] != u'\n')
            continue;
        text.lines.append(all.mid(start, i - start));
        // "\r\n" is one break: without this step its "\n" would end a second, empty line.
        if (all[i] == u'\r' && i + 1 < all.size() && all[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // "a\nb\n" gives two lines and true; "a\nb" gives the same two lines and false. An empty file
    // gives no lines and true, and saveText adds no break where there are no lines.
    text.finalEol = start == all.size();
    if (!text.finalEol)
        text.lines.append(all.mid(start));
    return true;
}

// The files read while a ReadBatch lives, by path; a file that cannot be read is kept as such.
struct BatchEntry {
    bool readable;
    IniText text;
};
// How many ReadBatch objects live now; nested ones share the texts of the outermost.
int batchDepth = 0;
// Goes up once for each outermost batch, so the first is 1 and 0 is left to mean "no batch".
quint64 batchNumber = 0;
QHash<QString, BatchEntry> batchTexts;

// The cached way in, for read, readSectionKeys and readSection. The functions that write call
// loadText instead, so that a change is made to the file as it is now and not to a text kept
// earlier in the batch.
bool readText(const QString &path, IniText &text)
{
    if (batchDepth == 0)
        return loadText(path, text);
    // A failure is kept too: a file missing at its first read stays missing for the batch, unless
    // saveText writes it.
    if (const auto kept = batchTexts.constFind(path); kept != batchTexts.cend()) {
        text = kept->text;
        return kept->readable;
    }
    const bool readable = loadText(path, text);
    batchTexts.insert(path, {readable, text});
    return readable;
}

Result saveText(const QString &path, const IniText &text)
{
    // Dropped before the write is tried, so the next read in this batch goes to the disk whether
    // the write succeeds or not.
    batchTexts.remove(path);
    QString all = text.lines.join(text.eol);
    if (text.finalEol && !text.lines.isEmpty())
        all += text.eol;
    bool lossless = true;
    const QByteArray bytes = Cp1252::encode(all, &lossless);
    // Checked before the file is touched: a character outside Windows-1252 fails the save and
    // leaves the old file as it was.
    if (!lossless)
        return {false, QStringLiteral("The text holds characters that the file's encoding cannot store.")};
    return FileIO::WriteFileAtomically(path, bytes);
}

// "[name]" gives name; any other line gives a null string. Views, not copies: every read looks at
// every line of the file.
QString sectionOf(const QString &line)
{
    // " [ Foo ] x" gives "Foo", and "[Foo" without its bracket gives "Foo" as well. "[]" gives an
    // empty string that is not null, so callers must ask isNull() to recognise a header.
    const QStringView t = QStringView(line).trimmed();
    if (!t.startsWith(u'['))
        return {};
    const qsizetype close = t.indexOf(u']');
    return t.mid(1, close < 0 ? -1 : close - 1).trimmed().toString();
}

bool isComment(const QString &line)
{
    return QStringView(line).trimmed().startsWith(u';');
}

bool splitKeyLine(const QString &line, QString &key, QString &value)
{
    if (isComment(line))
        return false;
    // Only the first "=" divides: "a = b=c" gives the key "a" and the value "b=c". The key may
    // come out empty, as in "=x".
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return false;
    key = line.left(eq).trimmed();
    value = line.mid(eq + 1).trimmed();
    return true;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A key line's key under its lower-case name, unless the key is there already.
void addKey(QHash<QString, QString> &keys, const QString &line)
{
    QString k, v;
    if (splitKeyLine(line, k, v) && !keys.contains(k.toLower()))
        keys.insert(k.toLower(), v);
}

// Body of each section instance named `section`: [first line, end line).
struct Span { qsizetype header, first, end; };

// For "a", the lines "[a]", "x=1", "[b]", "[A]", "y=2" give {0, 1, 2} and {3, 4, 5}. Spans are
// indexes into text.lines: inserting or removing a line makes those after it stale.
QList<Span> sectionSpans(const IniText &text, const QString &section)
{
    QList<Span> spans;
    for (qsizetype i = 0; i < text.lines.size(); ++i) {
        const QString name = sectionOf(text.lines[i]);
        if (name.isNull() || !sameName(name, section))
            continue;
        qsizetype end = i + 1;
        while (end < text.lines.size() && sectionOf(text.lines[end]).isNull())
            ++end;
        spans.append({i, i + 1, end});
        // The loop's own step then lands on the header that ended this span, which may be another
        // instance of the same section.
        i = end - 1;
    }
    return spans;
}

// A name is refused where its line would not read back as that name: the reader trims names, takes
// a line starting with ";" as a comment and one starting with "[" as a section header.
Result checkNames(const QString &section, const QString &key)
{
    if (section.contains(u']') || section.contains(u'\n') || section.contains(u'\r'))
        return {false, QStringLiteral("A section name cannot hold \"]\" or a line break.")};
    // An empty key passes these tests; writeSection relies on that to check a section name alone.
    if (key.contains(u'=') || key.contains(u'\n') || key.contains(u'\r'))
        return {false, QStringLiteral("A key name cannot hold \"=\" or a line break.")};
    if (section.trimmed() != section || key.trimmed() != key)
        return {false, QStringLiteral("A section or key name cannot begin or end with a blank.")};
    if (key.startsWith(u';') || key.startsWith(u'['))
        return {false, QStringLiteral("A key name cannot begin with \";\" or \"[\".")};
    return {};
}

bool hasLineBreak(const QString &s)
{
    return s.contains(u'\n') || s.contains(u'\r');
}

// Index after the last non-blank line of a span, where a new entry belongs.
qsizetype insertionPoint(const IniText &text, const Span &span)
{
    // With "[a]", "x=1", "", "[b]" the span ends at 3 and the result is 2, so a new key joins the
    // others and the blank line still parts the sections. A body of blanks alone gives span.first.
    qsizetype at = span.end;
    while (at > span.first && text.lines[at - 1].trimmed().isEmpty())
        --at;
    return at;
}

void appendSection(IniText &text, const QString &section, const QStringList &entries)
{
    // One blank line sets the new section off, unless the text is empty or ends in a blank line
    // already.
    if (!text.lines.isEmpty() && !text.lines.last().trimmed().isEmpty())
        text.lines.append(QString());
    text.lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
    text.lines.append(entries);
    text.finalEol = true;
}

}

namespace IniFile {

ReadBatch::ReadBatch()
{
    if (batchDepth++ == 0)
        ++batchNumber;
}

ReadBatch::~ReadBatch()
{
    if (--batchDepth == 0)
        batchTexts.clear();
}

quint64 CurrentReadBatch()
{
    return batchDepth > 0 ? batchNumber : 0;
}

QString read(const QString &path, const QString &section, const QString &key)
{
    IniText text;
    if (!readText(path, text))
        return NotFound;
    // Instances are searched in file order and the first match wins, the same choice addKey makes
    // for the functions that return hashes.
    for (const Span &span : sectionSpans(text, section)) {
        for (qsizetype i = span.first; i < span.end; ++i) {
            QString k, v;
            if (splitKeyLine(text.lines[i], k, v) && sameName(k, key))
                return v;
        }
    }
    return NotFound;
}

// The keys come back in lower case, so look them up in lower case; the values keep theirs.
QHash<QString, QString> readSectionKeys(const QString &path, const QString &section)
{
    QHash<QString, QString> keys;
    IniText text;
    if (!readText(path, text))
        return keys;
    for (const Span &span : sectionSpans(text, section))
        for (qsizetype i = span.first; i < span.end; ++i)
            addKey(keys, text.lines[i]);
    return keys;
}

QHash<QString, QHash<QString, QString>> readSections(const QString &path)
{
    QHash<QString, QHash<QString, QString>> sections;
    IniText text;
    // Read from the disk even inside a batch, and not kept for it.
    if (!loadText(path, text))
        return sections;
    QHash<QString, QString> *current = nullptr;  // keys above the first section belong to none
    for (const QString &line : std::as_const(text.lines)) {
        // A repeated section finds its earlier hash again, so its instances merge. Adding a
        // section may move the hash's values, which is why the pointer is taken anew at each
        // header and used only until the next.
        if (const QString name = sectionOf(line); !name.isNull())
            current = &sections[name.toLower()];
        else if (current)
            addKey(*current, line);
    }
    return sections;
}

Result write(const QString &path, const QString &section, const QString &key, const QString &value)
{
    if (Result names = checkNames(section, key); !names.ok)
        return names;
    if (hasLineBreak(value))
        return {false, QStringLiteral("A value cannot hold a line break.")};
    IniText text;
    QString reason;
    // No reason means the file is missing: the empty text goes on and saveText creates the file.
    if (!loadText(path, text, &reason) && !reason.isEmpty())
        return {false, reason};
    const QList<Span> spans = sectionSpans(text, section);
    for (const Span &span : spans) {
        for (qsizetype i = span.first; i < span.end; ++i) {
            QString k, v;
            if (splitKeyLine(text.lines[i], k, v) && sameName(k, key)) {
                // An unchanged value writes nothing, so the file keeps its modification time.
                if (v == value)
                    return {};
                // The key keeps the file's spelling, but blanks around "=" go: writing 6 to
                // "width" turns "Width = 5" into "Width=6".
                text.lines[i] = k + QLatin1Char('=') + value;
                return saveText(path, text);
            }
        }
    }
    const QString line = key + QLatin1Char('=') + value;
    if (spans.isEmpty())
        appendSection(text, section, {line});
    else
        text.lines.insert(insertionPoint(text, spans.first()), line);
    return saveText(path, text);
}

// Gives "key=value" entries, each ended by a NUL, the form writeSection takes. Comments and blank
// lines are left out, repeated keys are not. A missing file, a missing section and one without
// keys all give an empty string.
QString readSection(const QString &path, const QString &section)
{
    IniText text;
    if (!readText(path, text))
        return {};
    QString out;
    for (const Span &span : sectionSpans(text, section)) {
        for (qsizetype i = span.first; i < span.end; ++i) {
            QString k, v;
            if (splitKeyLine(text.lines[i], k, v))
                out += k + QLatin1Char('=') + v + QChar(0);
        }
    }
    return out;
}

Result writeSection(const QString &path, const QString &section, const QString &entries)
{
    if (Result names = checkNames(section, QString()); !names.ok)
        return names;
    // Skipping empty parts lets the NUL after the last entry pass: "a=1\0b=2\0" gives two lines.
    QStringList lines = entries.split(QChar(0), Qt::SkipEmptyParts);
    for (const QString &line : lines)
        if (hasLineBreak(line) || !line.contains(u'='))
            return {false, QStringLiteral("A section entry must be one line of the form key=value.")};
    IniText text;
    QString reason;
    if (!loadText(path, text, &reason) && !reason.isEmpty())
        return {false, reason};
    const QList<Span> spans = sectionSpans(text, section);
    if (spans.isEmpty()) {
        // Emptying a section that is not there changes nothing, and creates no file.
        if (lines.isEmpty())
            return {};
        appendSection(text, section, lines);
        return saveText(path, text);
    }
    // The first instance takes the entries; later duplicates lose their keys so the section reads as written.
    for (qsizetype s = spans.size() - 1; s >= 0; --s) {
        // Spans are handled from last to first, so that changing one does not shift the indexes of
        // those still to come.
        const Span &span = spans[s];
        // Blank lines at the end of the span lie beyond `tail` and stay. Before it only comments
        // survive: ";c", "x=1", "" with the entry "y=2" becomes ";c", "y=2", "".
        const qsizetype tail = insertionPoint(text, span);
        QStringList body;
        for (qsizetype i = span.first; i < tail; ++i)
            if (isComment(text.lines[i]))
                body.append(text.lines[i]);
        if (s == 0)
            body.append(lines);
        text.lines.remove(span.first, tail - span.first);
        for (qsizetype i = 0; i < body.size(); ++i)
            text.lines.insert(span.first + i, body[i]);
    }
    return saveText(path, text);
}

// Unlike write, this needs both files to exist. Keys already in `path` keep their values, and new
// ones go to the first instance of their section.
Result addMissingKeys(const QString &path, const QString &fromPath)
{
    IniText from, text;
    QString reason;
    if (!loadText(fromPath, from, &reason))
        return {false, reason.isEmpty() ? QStringLiteral("%1 is not there.").arg(fromPath) : reason};
    if (!loadText(path, text, &reason))
        return {false, reason.isEmpty() ? QStringLiteral("%1 is not there.").arg(path) : reason};
    bool added = false;
    QString section;  // keys above the first section belong to none and are not copied
    for (const QString &line : std::as_const(from.lines)) {
        if (const QString name = sectionOf(line); !name.isNull()) {
            section = name;
            continue;
        }
        QString key, value;
        if (section.isEmpty() || !splitKeyLine(line, key, value))
            continue;
        // Found anew for each key, since the insertions below move the lines. It also means that a
        // key repeated in `from` meets the copy just added and is skipped, so its first value
        // counts.
        const QList<Span> spans = sectionSpans(text, section);
        const auto hasKey = [&](const Span &span) {
            for (qsizetype i = span.first; i < span.end; ++i) {
                QString k, v;
                if (splitKeyLine(text.lines[i], k, v) && sameName(k, key))
                    return true;
            }
            return false;
        };
        if (std::any_of(spans.cbegin(), spans.cend(), hasKey))
            continue;
        const QString entry = key + QLatin1Char('=') + value;
        if (spans.isEmpty())
            appendSection(text, section, {entry});
        else
            text.lines.insert(insertionPoint(text, spans.first()), entry);
        added = true;
    }
    return added ? saveText(path, text) : Result{};
}

}

namespace IniFile {

QStringList linesNotSettings(const QString &path, int most, QString *failure)
{
    IniText text;
    QString reason;
    // A missing file gives an empty list and an empty *failure; an unreadable one gives its reason
    // both ways, as the list's only item and in *failure.
    if (!loadText(path, text, &reason)) {
        if (failure)
            *failure = reason;
        return reason.isEmpty() ? QStringList() : QStringList{reason};
    }
    QStringList found;
    bool inSection = false;
    for (qsizetype i = 0; i < text.lines.size() && found.size() < most; ++i) {
        const QString &line = text.lines[i];
        QString key, value;
        if (line.trimmed().isEmpty() || isComment(line))
            continue;
        if (!sectionOf(line).isNull()) {
            inSection = true;
            continue;
        }
        // A setting needs a section above it and a key that is not empty. A NUL rules a line out,
        // as it would cut the entry in two in the form readSection gives.
        const bool setting = inSection && splitKeyLine(line, key, value) && !key.isEmpty() && !line.contains(QChar(0));
        if (!setting) {
            // Cut to 60 characters first, so the text shown can grow longer when each NUL becomes
            // the two characters "\0". Line numbers count from 1.
            QString shown = line.left(60);
            shown.replace(QChar(0), QStringLiteral("\\0"));
            found << QStringLiteral("line %1: %2").arg(i + 1).arg(shown);
        }
    }
    return found;
}

}
