// Small helpers shared by every part of the program: text, keys, path parts and the current folder.
#include "MiscFunctions.h"

#include "GamePlaces.h"
#include "KeyCodes.h"
#include "MessageCatalogue.h"
#include "a_Settings.h"
#include "a__Variables.h"
#include "modFSO.h"

#include <QDir>
#include <QFileInfo>
#include <charconv>
#include <cmath>

namespace MiscFunctions {

// Replaces character by character, so blanks inside the text are neither merged nor removed: "a",
// a tab, "b~" becomes "a b", the "~" (126) having turned into a blank that is trimmed.
QString CleanLine(const QString &text)
{
    QString line = text;
    for (QChar &c : line)
        if (c.unicode() < 33 || c.unicode() > 125)
            c = u' ';
    return TrimBlanks(line);
}

// Moves two indices inwards and copies once. Because both loops compare start with end, a text of
// blanks only leaves them equal and gives "".
QString TrimBlanks(const QString &text)
{
    qsizetype start = 0, end = text.size();
    while (start < end && text[start] == u' ')
        ++start;
    while (end > start && text[end - 1] == u' ')
        --end;
    return text.mid(start, end - start);
}

// Taken by value: a value just evaluated is turned in place, and one without bars is not touched.
QString BarsToSpaces(QString text)
{
    if (text.contains(u'|'))
        text.replace(u'|', u' ');
    return text;
}

QString SpacesToBars(const QString &text)
{
    return text.contains(u' ') ? QString(text).replace(u' ', u'|') : text;
}

QString CutAtNul(const QString &text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

int FilterKeyRange(int keyCode, int flag, bool allowBackspace)
{
    if (keyCode >= '0' && keyCode <= '9')
        return keyCode;
    if (keyCode == ClassicKey::Backspace && allowBackspace)
        return ClassicKey::Backspace;
    return 0;
}

// Collects the accepted characters in a cleaned ASCII copy, then converts that in one go. " 1
// 2.5d2x" is collected as "12.5e2" and gives 1250; the "x" ends the number.
double LeadingNumber(const QString &text)
{
    QByteArray number;
    bool digits = false, point = false, exponent = false;
    for (const QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n')
            continue;
        // Characters beyond ASCII become NUL, which no branch accepts. A bare cast could drop the
        // high bits and turn U+0131 into the digit "1".
        const char a = c.unicode() < 0x80 ? char(c.unicode()) : '\0';
        const bool digit = a >= '0' && a <= '9';
        if (digit) {
            number += a;
            digits = true;
        } else if ((a == '+' || a == '-') && (number.isEmpty() || number.endsWith('e'))) {
            // A sign counts only at the very start or right after the exponent mark, so "5-3"
            // reads as 5.
            number += a;
        } else if (a == '.' && !point && !exponent) {
            number += a;
            point = true;
        } else if ((a == 'e' || a == 'E' || a == 'd' || a == 'D') && digits && !exponent) {
            // All four exponent letters are stored as "e", the one from_chars knows and the checks
            // above and below look for. Digits must come first, so "e5" gives 0.
            number += 'e';
            exponent = true;
        } else {
            break;
        }
    }
    // An exponent mark without digits after it is not part of the number.
    while (number.endsWith('e') || number.endsWith('+') || number.endsWith('-'))
        number.chop(1);
    // Covers texts such as "-" or ".", which have passed the loop without a digit.
    if (!digits)
        return 0.0;
    // from_chars ignores the locale, which a Qt program sets from the environment; it takes no "+".
    const bool negative = number.startsWith('-');
    // The minus is removed too and put back at the end, so it also applies to an overflow:
    // "-1e999" gives -HUGE_VAL.
    if (number.startsWith('+') || negative)
        number.remove(0, 1);
    double value = 0;
    // When the result is out of range, from_chars leaves value untouched, so it is chosen here by
    // the exponent's sign: "1e-999" gives 0, "1e999" HUGE_VAL.
    if (std::from_chars(number.constData(), number.constData() + number.size(), value).ec == std::errc::result_out_of_range)
        value = number.contains("e-") ? 0.0 : HUGE_VAL;
    return negative ? -value : value;
}

QString GetFolderPart(const QString &path)
{
    const QString p = modFSO::ToInternalPath(path);
    // Without a separator lastIndexOf gives -1, so left(0) yields "". "a/b.txt" gives "a/".
    return p.left(p.lastIndexOf(u'/') + 1);
}

QString GetFileNamePart(const QString &path, bool keepCase)
{
    return modFSO::GetFileName(path, keepCase);
}

QString GetFileExtPart(const QString &path)
{
    return modFSO::GetExtension(path);
}

QString GetShortPath(const QString &path)
{
    const QString p = modFSO::ToInternalPath(path);
    return !p.isEmpty() && QFileInfo::exists(p) ? p : QString();
}

bool PathExists(const QString &path)
{
    const QString p = modFSO::ToInternalPath(path);
    if (modFSO::FolderExists(p))
        return true;
    const qsizetype slash = p.lastIndexOf(u'/');
    // Empty for a path that ends in "/": such a path can only name a folder, and that was tested
    // above.
    const QString name = p.mid(slash + 1);
    // Without QDir::Hidden the listing leaves out names starting with ".", as the platform's search
    // leaves out hidden files.
    return !name.isEmpty() && !modFSO::ListMatching(p.left(slash + 1), name, QDir::Files).isEmpty();
}

void FindFiles(MacroSharedState &g, const QString &pattern)
{
    // An absolute pattern stays as it is, a relative one is completed with the current folder.
    // FoundFiles holds names only, so the caller must know which folder was listed.
    const QString full = QDir::current().filePath(modFSO::ToInternalPath(pattern));
    const qsizetype slash = full.lastIndexOf(u'/');
    const QString folder = full.left(slash + 1);
    // The pattern itself is tested because full is not empty even then, and its last part would be
    // taken for a name to match.
    const QString namePattern = pattern.isEmpty() ? QString() : full.mid(slash + 1);
    const QStringList names = namePattern.isEmpty()
        ? QStringList()
        : modFSO::ListMatching(folder, namePattern, QDir::AllEntries | QDir::Hidden | QDir::System);
    QStringList folders, files;
    for (const QString &name : names) {
        if (!QFileInfo(folder + name).isDir())
            files.append(name);
        else if (name == u'.' || name == QLatin1String(".."))
            folders.append(name);
        else
            folders.append(name + u'/');
    }
    // The leading empty text makes the entries count from 1 and is not counted: two folders and
    // three files give a list of six and a count of 5. Both fields are replaced on every call,
    // also when nothing matches.
    g.FoundFiles = QStringList{QString()} + folders + files;
    g.FoundFileCount = int(folders.size() + files.size());
}

void ChangeToFolder(const QString &folder)
{
    if (!modFSO::FolderExists(folder))
        return;
    // A bare name without a separator has no folder part, so the current folder stays as it is.
    const QString part = GetFolderPart(GetShortPath(folder));
    if (!part.isEmpty())
        QDir::setCurrent(part);
}

QString GameOutputFolder(const ProgramPaths &g, const QString &gameFolder)
{
    const QString folder = modFSO::ToInternalPath(gameFolder);
    if (!folder.isEmpty() && GamePlaces::CanWrite(folder))
        return folder.endsWith(u'/') ? folder : folder + u'/';
    const QString perUser = GamePlaces::UserFolder(g);
    QDir().mkpath(perUser);
    return perUser;
}

bool ChangeFolderRelative(const QString &name)
{
    const QString n = modFSO::ToInternalPath(name);
    if (n == QLatin1String(".."))
        return QDir::setCurrent(QStringLiteral(".."));
    if (n == u'.')
        return QDir::setCurrent(QStringLiteral("/"));
    if (n.isEmpty())
        return false;
    QString target = QDir::current().filePath(n);
    // The name as written wins; only when it is no folder is one searched for in another case. The
    // second isDir test is needed because that search may find a file.
    if (!QFileInfo(target).isDir()) {
        target = modFSO::FindIgnoringCase(target);
        if (target.isEmpty() || !QFileInfo(target).isDir())
            return false;
    }
    return QDir::setCurrent(target);
}

bool CheckRndPath(MessageBoxFields &box, const GameFolders &game)
{
    if (!game.RndExePath.isEmpty() && modFSO::FileExists(game.RndExePath))
        return true;
    ShowMessage(box, 10);
    return false;
}

QString RndExecutable(const GameFolders &g)
{
    const QString path = modFSO::ToInternalPath(g.RndExePath);
    const QString real = modFSO::FindIgnoringCase(path);
    return real.isEmpty() ? path : real;
}

}
