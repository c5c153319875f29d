// The checker's line rules and the small name helpers.
#include "MiscFunctions_conf.h"

#include "GameKeys.h"
#include "MiscFunctions.h"
#include "PictureFiles.h"

#include <algorithm>

namespace MiscFunctions {

namespace {

// CleanLine's reading of a value: the characters it keeps.
bool isValueCharacter(QChar c)
{
    // Blanks, control characters, "~" and everything beyond ASCII fall outside this range, so a
    // value made only of those counts as missing.
    return c.unicode() >= 33 && c.unicode() <= 125;
}

// The faults of a line's form and of its picture, each where it stands: a missing key or value at the
// separator, blanks in the key over the key, a picture over the value.
std::vector<ConfLineFinding> formFindings(QStringView line, const ConfLineParts &parts, DocumentMode mode,
                                          const PictureLookup &pictureListed)
{
    std::vector<ConfLineFinding> findings;
    if (parts.empty)
        return findings;
    const QStringView key = parts.key(line), value = parts.value(line);
    // The length is at least 1, so a finding over an empty key or value still has a column to
    // mark. Form findings are faults, hence note is false.
    const auto add = [&findings](int column, int length, const QString &message) {
        findings.push_back(ConfLineFinding{column, std::max(1, length), message, false});
    };
    // Help texts may be empty and the editor palette is a list of keys alone, as the game reads them.
    const bool valueOptional = mode == HelpText || mode == EditorSetup;
    // Without a separator there is no value to check, so the other checks are skipped whether or
    // not this is reported.
    if (!parts.separated) {
        if (CleanLine(key.toString()).toLower() != QLatin1String("end") && !valueOptional)
            add(parts.keyStart, parts.keyLength,
                QStringLiteral("No colon found in this line. If this line is a comment then put a # at the begining."));
        return findings;
    }
    // The mark runs from the separator to the end of the value: with the separator at 5, the value
    // at 8 and length 0 it covers 3 columns. The checks from here on are independent, so one line
    // can get several faults.
    if (!valueOptional && std::none_of(value.begin(), value.end(), isValueCharacter))
        add(parts.separator, parts.valueStart + parts.valueLength - parts.separator,
            QStringLiteral("Missing value after the colon."));
    if (key.isEmpty())
        add(parts.separator, 1, QStringLiteral("Missing element on left side of colon."));
    if (key.contains(u' ') || key.contains(u'\t'))
        add(parts.keyStart, parts.keyLength, QStringLiteral("Spaces where found on the left side of the colon."));
    if (mode == Graphics) {
        // Only values recognised as picture file names are looked up; other values in a graphics
        // document pass here.
        const QString picture = CleanLine(value.toString());
        if (PictureFiles::IsPictureFileName(picture))
            if (const QString fault = PictureFault(picture, pictureListed); !fault.isEmpty())
                add(parts.valueStart, parts.valueLength, fault);
    }
    return findings;
}

}

QString PictureFault(const QString &picture, const PictureLookup &pictures)
{
    const QString spelt = pictures.Spelling(picture);
    if (spelt == picture)
        return QString();
    QString png, pngSpelt;
    // The PNG has to be listed exactly as derived: "gem.pcx" passes with "gem.png" in the lists,
    // but with only "Gem.png" there the message below names that spelling.
    if (picture.endsWith(QLatin1String(".pcx"), Qt::CaseInsensitive)) {
        png = picture.left(picture.size() - 4) + QStringLiteral(".png");
        pngSpelt = pictures.Spelling(png);
        if (pngSpelt == png)
            return QString();
    }
    // A listed spelling of the name itself goes before that of its PNG. Both are empty when
    // neither is listed, which leads to the last message.
    const QString other = spelt.isEmpty() ? pngSpelt : spelt;
    if (!other.isEmpty())
        return QStringLiteral("The picture '%1' is spelt '%2' in the picture lists: Rocks'n'Diamonds looks for "
                              "its exact name (capitals count) and won't find it.")
            .arg(picture, other);
    return QStringLiteral("The picture '%1' for this element doesn't exist. If it's from another game then make "
                          "sure the Extra file list has the right path. (Use Inject Path)")
        .arg(picture);
}

// Uses the form and picture checks alone, without the game's keys, and drops the columns.
QStringList ConfLineFaults(const QString &line, DocumentMode mode, const PictureLookup &pictureListed)
{
    QStringList faults;
    for (const ConfLineFinding &finding : formFindings(line, SplitConfLine(line), mode, pictureListed))
        faults.append(finding.message);
    return faults;
}

namespace {

// Shared by ConfLineReport and ConfLinePlaces, so both give the same places in the same order.
// Unworded, only the keys' messages are left empty; form faults keep theirs.
std::vector<ConfLineFinding> lineFindings(QStringView line, DocumentMode mode, const GameKeys *keys,
                                          const PictureLookup &pictureListed, bool worded)
{
    const ConfLineParts parts = SplitConfLine(line);
    std::vector<ConfLineFinding> findings = formFindings(line, parts, mode, pictureListed);
    // Without keys the result is the form findings alone.
    if (keys)
        for (const ConfFinding &finding : keys->LineFindings(mode, line, parts))
            findings.push_back(ConfLineFinding{finding.column, finding.length,
                                               worded ? keys->Describe(mode, finding) : QString(),
                                               finding.IsNote()});
    return findings;
}

}

std::vector<ConfLineFinding> ConfLineReport(QStringView line, DocumentMode mode, const GameKeys *keys,
                                            const PictureLookup &pictureListed)
{
    return lineFindings(line, mode, keys, pictureListed, true);
}

std::vector<ConfLineFinding> ConfLinePlaces(QStringView line, DocumentMode mode, const GameKeys *keys,
                                            const PictureLookup &pictureListed)
{
    return lineFindings(line, mode, keys, pictureListed, false);
}

ConfFault FirstConfFault(const std::function<QString(int)> &lineAt, int count, DocumentMode mode,
                         const GameKeys *keys, const PictureLookup &pictureListed,
                         const std::function<void(int lines)> &worked)
{
    // Its line of -1 means that no note has been met yet, and is also the answer for a text that
    // passes throughout.
    ConfFault firstNote;
    for (int line = 0, next = 0; line < count; line = next) {
        const QString text = JoinedConfLine(lineAt, count, line, &next);
        QStringList faults, notes;
        for (const ConfLineFinding &finding : ConfLineReport(text, mode, keys, pictureListed))
            (finding.note ? notes : faults).append(finding.message);
        // Called before the return below, so the faulty line is counted too. The test is needed
        // because calling an empty std::function throws.
        if (worked)
            worked(next - line);
        if (!faults.isEmpty())
            return ConfFault{line, next, faults, false};
        if (!notes.isEmpty() && firstNote.line < 0)
            firstNote = ConfFault{line, next, notes, true};
    }
    return firstNote;
}

QStringList HeadlineLines(const QString &text)
{
    QStringList lines;
    if (text.isEmpty() || text.size() >= 51)
        return lines;
    // Lower-casing first lets capitals share the letter elements: "Go-1" gives char_g, char_o,
    // char_minus and char_1.
    for (const QChar c : text.toLower()) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            lines.append(QStringLiteral("char_") + c);
        else if (c == u' ')
            lines.append(QStringLiteral("char_space"));
        else if (c == u'-')
            lines.append(QStringLiteral("char_minus"));
    }
    return lines;
}

QString CleanName(const QString &text)
{
    QString name = text;
    // Replacing in place keeps the length, so "My Set (2)" becomes "My_Set__2_". A character
    // stored as two UTF-16 units becomes two underscores.
    for (QChar &c : name) {
        const bool kept = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
                       || c == u'-' || c == u'_' || c == u'[' || c == u']';
        if (!kept)
            c = u'_';
    }
    return name;
}

QString GetGraphicsSetName(const QString &folderPath)
{
    QString path = folderPath;
    path.replace(u'\\', u'/');
    // Without this the last part of a path ending in a separator would be empty and be returned at
    // once. "C:\sets\Gems\graphics\" skips "graphics" and gives "gems".
    if (path.endsWith(u'/'))
        path.chop(1);
    const QStringList parts = path.split(u'/');
    for (qsizetype i = parts.size() - 1; i >= 0; --i) {
        const QString name = parts[i].toLower();
        if (name != QLatin1String("graphics"))
            return name;
    }
    // Reached only when every part is "graphics"; an empty path already returns its one empty part
    // inside the loop.
    return QString();
}

}
