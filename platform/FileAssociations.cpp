// The freedesktop stand-in for file associations: shared-mime-info package files and desktop entries.
#include "FileAssociations.h"

#include "FileIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamWriter>

namespace FileAssociations {

namespace {

// The configuration files are text: deriving from text/plain keeps text editors offered for them.
bool isTextExtension(const QString &extension)
{
    return extension.compare(QLatin1String("conf"), Qt::CaseInsensitive) == 0;
}

// Letters, digits, '-', '_' and '+' only, so the glob holds no pattern characters.
bool isPlainExtension(const QString &extension)
{
    // The ASCII limit matters because isLetterOrNumber also accepts letters of other scripts.
    // "conf" passes; "tar.gz" fails on its dot.
    if (extension.isEmpty())
        return false;
    for (const QChar c : extension)
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != u'-' && c != u'_' && c != u'+')
            return false;
    return true;
}

// Reduces a class name to lower-case ASCII letters and digits, with each run of other characters
// between them turned into one "-": "My App.File" becomes "my-app-file". A name without such
// letters or digits gives an empty text, which callers treat as unusable. Names that differ only
// in case or punctuation share one result, and so the same files.
QString typeName(const QString &className)
{
    QString name;
    for (const QChar c : className.toLower()) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            name += c;
        else if (!name.isEmpty() && !name.endsWith(u'-'))
            name += u'-';
    }
    while (name.endsWith(u'-'))
        name.chop(1);
    return name;
}

// Letters, digits, '.', '-', '_' and '+' only, with a letter or digit first: an exact name, never a pattern.
bool isPlainFileName(const QString &name)
{
    // Dots are taken out before the extension check, which would refuse them. "settings.conf"
    // passes; ".conf" fails because it starts with a dot.
    return !name.isEmpty() && name[0].isLetterOrNumber() && isPlainExtension(QString(name).remove(u'.'));
}

// The class name must already have given a non-empty type name, otherwise the path would end in
// "/.xml". Register, Unregister and IsRegistered test this through MimeTypeFor first.
QString packagePath(const QString &dataHome, const QString &className)
{
    return dataHome + QStringLiteral("/mime/packages/") + typeName(className) + QStringLiteral(".xml");
}

QString desktopPath(const QString &dataHome, const QString &className)
{
    return dataHome + QStringLiteral("/applications/") + DesktopFileFor(className);
}

QString dataHome()
{
    // The generic location is the user's data folder shared by all programs, where the desktop
    // looks for packages and entries, not a folder of this program's own.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

// A desktop entry string value: backslash and control characters escaped.
QString entryString(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\': out += QLatin1String("\\\\"); break;
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        case u'\t': out += QLatin1String("\\t"); break;
        default: out += c;
        }
    }
    return out;
}

// One Exec argument, always quoted, so blanks and shell characters in the path are inert.
QString execArgument(const QString &argument)
{
    // This is the inner of two escaping layers; entryString is applied to the result and doubles
    // its backslashes. A "$" in the path becomes "\$" here and "\\$" in the file.
    QString out = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            out += u'\\';
        // A single "%" would start a field code such as %f; doubled, it stands for itself.
        if (c == u'%')
            out += u'%';
        out += c;
    }
    return out + u'"';
}

QByteArray desktopEntry(const QString &mimeType, const Association &a)
{
    // The shown name is the program's file name without its last suffix, first letter raised:
    // "/opt/tool.bin" gives "Tool".
    QString name = QFileInfo(a.programPath).completeBaseName();
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\n");
    text += QStringLiteral("Name=") + entryString(name) + u'\n';
    text += QStringLiteral("Comment=") + entryString(a.description) + u'\n';
    // %f is added after the path is quoted, so its "%" is not doubled and the desktop replaces it
    // with the file to open. The string escaping must come last, over the whole value.
    text += QStringLiteral("Exec=") + entryString(execArgument(a.programPath) + QStringLiteral(" %f")) + u'\n';
    text += QStringLiteral("MimeType=") + mimeType + QStringLiteral(";\n");
    // The programs have their own menu entry; this one only opens files.
    text += QStringLiteral("NoDisplay=true\nTerminal=false\n");
    return text.toUtf8();
}

// Runs a cache tool when it is installed; absent is fine, a failing one is not.
Result refresh(const QString &tool, const QString &folder)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return {};
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, {folder});
    // The tool gets up to 60 seconds to finish. After a kill, the second wait lets the process end
    // before its QProcess object is destroyed.
    if (!process.waitForStarted() || !process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {false, QStringLiteral("%1 could not be run: %2").arg(tool, process.errorString())};
    }
    // A crash and a non-zero exit code both count as failure. Since the channels are merged, the
    // message also holds what the tool wrote to standard error.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {false, QStringLiteral("%1 failed: %2").arg(tool, QString::fromLocal8Bit(process.readAll()).trimmed())};
    return {};
}

Result refreshCaches(const QString &dataHome)
{
    // Each tool is given the folder above or holding the files written here: "mime" for the
    // packages, "applications" for the entries. The second runs only if the first succeeded or is
    // not installed.
    const Result result = refresh(QStringLiteral("update-mime-database"), dataHome + QStringLiteral("/mime"));
    return result.ok ? refresh(QStringLiteral("update-desktop-database"), dataHome + QStringLiteral("/applications"))
                     : result;
}

Result writeFile(const QString &path, const QByteArray &bytes)
{
    // mkpath makes missing parent folders too and succeeds when the folder already exists, so a
    // first registration in a new profile works.
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return {false, QStringLiteral("The folder %1 cannot be made.").arg(folder)};
    const Result written = FileIO::WriteFileAtomically(path, bytes);
    if (!written.ok)
        return {false, QStringLiteral("%1 cannot be written: %2").arg(path, written.reason)};
    return {};
}

}

QString MimeTypeFor(const QString &className)
{
    const QString name = typeName(className);
    // An empty result means that the class name cannot name a type; the functions below use it as
    // their validity test.
    return name.isEmpty() ? QString() : QStringLiteral("application/x-") + name;
}

QString DesktopFileFor(const QString &className)
{
    const QString name = typeName(className);
    return name.isEmpty() ? QString() : name + QStringLiteral(".desktop");
}

QStringList GlobsOf(const Association &association)
{
    // File names take the place of the extension rather than adding to it: with "Game.CONF" listed
    // the only glob is "game.conf", and with no names the extension "conf" gives "*.conf".
    QStringList globs;
    for (const QString &name : association.fileNames)
        globs.append(name.toLower());
    if (globs.isEmpty())
        globs.append(QStringLiteral("*.") + association.extension.toLower());
    return globs;
}

QByteArray MimePackage(const QList<Association> &associations)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("mime-info"));
    w.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    for (const Association &a : associations) {
        w.writeStartElement(QStringLiteral("mime-type"));
        // Nothing is validated here; Register checks the class name, extension and file names
        // before it calls this.
        w.writeAttribute(QStringLiteral("type"), MimeTypeFor(a.className));
        w.writeTextElement(QStringLiteral("comment"), a.description);
        // The program's own icon: a file of the type shows what opens it.
        w.writeEmptyElement(QStringLiteral("icon"));
        w.writeAttribute(QStringLiteral("name"), QStringLiteral("quarlind"));
        if (isTextExtension(a.extension)) {
            w.writeEmptyElement(QStringLiteral("sub-class-of"));
            w.writeAttribute(QStringLiteral("type"), QStringLiteral("text/plain"));
        }
        // Globs match without regard to case unless told otherwise, as the game's file names do.
        for (const QString &glob : GlobsOf(a)) {
            w.writeEmptyElement(QStringLiteral("glob"));
            w.writeAttribute(QStringLiteral("pattern"), glob);
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

// All checks come before the first write, so a refused association changes nothing on disk. After
// that the package, the desktop entry and the caches follow in order, and the first failure is
// returned without running the later steps.
Result Register(const Association &association)
{
    const QString mimeType = MimeTypeFor(association.className);
    if (mimeType.isEmpty())
        return {false, QStringLiteral("The class name \"%1\" cannot name a file type.").arg(association.className)};
    if (!isPlainExtension(association.extension))
        return {false, QStringLiteral("The extension \"%1\" cannot be associated.").arg(association.extension)};
    for (const QString &name : association.fileNames)
        if (!isPlainFileName(name))
            return {false, QStringLiteral("The file name \"%1\" cannot be associated.").arg(name)};
    // The desktop entry may be started from any working folder, so a relative path would not
    // reliably lead to the program.
    if (!QFileInfo(association.programPath).isAbsolute())
        return {false, QStringLiteral("The program %1 has no absolute path.").arg(association.programPath)};

    const QString home = dataHome();
    Result result = writeFile(packagePath(home, association.className), MimePackage({association}));
    // The entry names the same MIME type as the package; that shared text is what ties the program
    // to its files.
    if (result.ok)
        result = writeFile(desktopPath(home, association.className), desktopEntry(mimeType, association));
    return result.ok ? refreshCaches(home) : result;
}

Result Unregister(const QString &className)
{
    if (MimeTypeFor(className).isEmpty())
        return {false, QStringLiteral("The class name \"%1\" cannot name a file type.").arg(className)};
    const QString home = dataHome();
    // A file that is already gone is passed over, so unregistering twice succeeds. The caches are
    // refreshed even when nothing was removed.
    for (const QString &path : {packagePath(home, className), desktopPath(home, className)})
        if (QFileInfo::exists(path) && !QFile::remove(path))
            return {false, QStringLiteral("%1 cannot be removed.").arg(path)};
    return refreshCaches(home);
}

bool IsRegistered(const QString &className)
{
    // The package file alone decides; the desktop entry is not looked at. The name test comes
    // first so that an unusable class name never forms a path.
    return !MimeTypeFor(className).isEmpty() && QFileInfo::exists(packagePath(dataHome(), className));
}

}
