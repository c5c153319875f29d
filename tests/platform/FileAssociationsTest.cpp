// The freedesktop association files under a temporary $XDG_DATA_HOME, their quoting, and the cache
// tools: absent ones skipped, failing ones reported, arguments passed as a list.
#include "FileAssociations.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// Gives each test its own data folder and a PATH without cache tools, so that registering does not
// touch the user's own associations. Both variables belong to the whole process, hence the restore
// in the destructor.
class Associations : public ::testing::Test {
protected:
    Associations()
    {
        m_oldData = qgetenv("XDG_DATA_HOME");
        m_oldPath = qgetenv("PATH");
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
        usePath(tools);  // no cache tools unless a test puts some there
    }
    // This body runs before the members are destroyed, so the environment no longer points into
    // the temporary folder when that is deleted.
    ~Associations() override
    {
        qputenv("XDG_DATA_HOME", m_oldData);
        qputenv("PATH", m_oldPath);
    }
    // Replaces PATH instead of extending it, so installed cache tools are not found. The scripts
    // given to tool() therefore keep to what the shell itself provides.
    static void usePath(const QString &path) { qputenv("PATH", QFile::encodeName(path)); }
    // Puts a shell script in place of a cache tool. The file closes on return, so the script is
    // complete before Register can start it. A failed ASSERT here leaves this helper, not the
    // calling test.
    void tool(const char *name, const QByteArray &script) const
    {
        // The folder is made only here; until then PATH names a folder that does not exist.
        QDir().mkpath(tools);
        QFile file(tools + u'/' + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + script);
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // The marker tells an absent file from an empty one, which readAll alone would not.
    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QByteArray desktopEntry(const QString &className) const
    {
        return contents(dataHome + QStringLiteral("/applications/") + FileAssociations::DesktopFileFor(className));
    }

    // Must stay above dataHome and tools: members are initialised in the order of their
    // declaration, and both paths are built from dir.
    QTemporaryDir dir;
    // The blank in the name is deliberate, as it shows whether a path is split on its way to a
    // cache tool. The fixture does not create the folder, so its mere existence proves that
    // something was written.
    const QString dataHome = dir.filePath(QStringLiteral("data home"));
    const QString tools = dir.filePath(QStringLiteral("tools"));
    QByteArray m_oldData, m_oldPath;
    // Chosen to need treatment everywhere: a blank in the program path, markup characters in the
    // description, and an extension in capitals that has to come out as "*.conf". The empty list
    // at the end means the type goes by its extension.
    const FileAssociations::Association conf{QStringLiteral("/opt/my tools/quarlind"), QStringLiteral("Quarlind.StartUpFile"),
                                             QStringLiteral("Rocks'n'Diamonds <Config> & File"), QStringLiteral("CONF"), {}};
};

TEST_F(Associations, WritesAMimeTypeAndADesktopEntryForIt)
{
    const Result result = FileAssociations::Register(conf);
    ASSERT_TRUE(result.ok) << result.reason.toStdString();
    const QByteArray xml = contents(dataHome + QStringLiteral("/mime/packages/quarlind-startupfile.xml"));
    EXPECT_TRUE(xml.contains("<mime-type type=\"application/x-quarlind-startupfile\">")) << xml.constData();
    // The angle brackets and the ampersand are escaped for XML, the apostrophes are not; the
    // desktop entry below carries the same description unescaped.
    EXPECT_TRUE(xml.contains("<comment>Rocks'n'Diamonds &lt;Config&gt; &amp; File</comment>")) << xml.constData();
    EXPECT_TRUE(xml.contains("<sub-class-of type=\"text/plain\"/>")) << xml.constData();
    EXPECT_TRUE(xml.contains("<glob pattern=\"*.conf\"/>")) << xml.constData();
    // Compared whole, so an added, missing or reordered key fails. The name comes from the
    // program's file name with a capital first letter, and %f stands outside the quotes, since
    // field codes are not to be used inside a quoted argument.
    EXPECT_EQ(desktopEntry(conf.className),
              "[Desktop Entry]\nType=Application\nName=Quarlind\nComment=Rocks'n'Diamonds <Config> & File\n"
              "Exec=\"/opt/my tools/quarlind\" %f\nMimeType=application/x-quarlind-startupfile;\n"
              "NoDisplay=true\nTerminal=false\n");

    const FileAssociations::Association level{QStringLiteral("/opt/q/tessarine"), QStringLiteral("QuarlindTS.StartUpFile"),
                                              QStringLiteral("Rocks'n'Diamonds Level"), QStringLiteral("LEVEL"), {}};
    ASSERT_TRUE(FileAssociations::Register(level).ok);
    const QByteArray levelXml = contents(dataHome + QStringLiteral("/mime/packages/quarlindts-startupfile.xml"));
    EXPECT_TRUE(levelXml.contains("<glob pattern=\"*.level\"/>")) << levelXml.constData();
    // A level is not declared to be plain text, unlike the configuration type above.
    EXPECT_FALSE(levelXml.contains("sub-class-of")) << levelXml.constData();
    EXPECT_TRUE(desktopEntry(level.className).contains("\nName=Tessarine\n"));
}

// A type known by exact names: the desktop matches those names (any case) and no other file of the
// extension; removing the registration takes both files away again.
TEST_F(Associations, ExactFileNamesAreTheOnlyGlobsAndUnregisterRemovesThem)
{
    FileAssociations::Association named = conf;
    // The capitals of the first name are expected to be gone in the glob.
    named.fileNames = QStringList{QStringLiteral("GraphicsInfo.conf"), QStringLiteral("helpanim.conf")};
    EXPECT_FALSE(FileAssociations::IsRegistered(named.className));
    ASSERT_TRUE(FileAssociations::Register(named).ok);
    EXPECT_TRUE(FileAssociations::IsRegistered(named.className));
    const QString package = dataHome + QStringLiteral("/mime/packages/quarlind-startupfile.xml");
    const QByteArray xml = contents(package);
    EXPECT_TRUE(xml.contains("<glob pattern=\"graphicsinfo.conf\"/>")) << xml.constData();
    EXPECT_TRUE(xml.contains("<glob pattern=\"helpanim.conf\"/>")) << xml.constData();
    EXPECT_FALSE(xml.contains("*.conf")) << xml.constData();
    // The file on disk is exactly what MimePackage returns for a list with this one association.
    EXPECT_EQ(xml, FileAssociations::MimePackage({named}));

    ASSERT_TRUE(FileAssociations::Unregister(named.className).ok);
    EXPECT_FALSE(FileAssociations::IsRegistered(named.className));
    EXPECT_FALSE(QFile::exists(package));
    EXPECT_EQ(desktopEntry(named.className), "<missing>");
    EXPECT_TRUE(FileAssociations::Unregister(named.className).ok);  // nothing there is fine
}

// exec is the expected text between "Exec=" and " %f", with the surrounding quotes included.
struct ExecCase {
    const char *name;
    const char *program;
    const char *exec;
};
void PrintTo(const ExecCase &c, std::ostream *os) { *os << c.name; }

// Associations already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class AssociationExec : public Associations, public ::testing::WithParamInterface<ExecCase> {};

TEST_P(AssociationExec, ProgramPathIsQuotedForTheDesktop)
{
    FileAssociations::Association a = conf;
    a.programPath = QString::fromUtf8(GetParam().program);
    ASSERT_TRUE(FileAssociations::Register(a).ok);
    const QByteArray entry = desktopEntry(a.className);
    // The line break before Exec and the one after %f pin the whole line, so nothing may stand
    // before or after the quoted path.
    EXPECT_TRUE(entry.contains(QByteArray("\nExec=") + GetParam().exec + " %f\n")) << entry.constData();
}

// Two layers of escaping add up. Inside the quotes a backslash, quote, dollar or backtick gets a
// backslash, then each backslash is doubled for the string value: one backslash in the path ends
// as four, and a quote as two backslashes and the quote. A percent sign is doubled so that "%f" in
// a path is not taken for a field code, and a line break becomes a backslash and n, which keeps
// the entry on one line.
INSTANTIATE_TEST_SUITE_P(Paths, AssociationExec, ::testing::Values(
    ExecCase{"Plain", "/opt/q/quarlind", "\"/opt/q/quarlind\""},
    ExecCase{"ShellCharacters", "/opt/a;b|c&d'e(f)*/quarlind", "\"/opt/a;b|c&d'e(f)*/quarlind\""},
    ExecCase{"QuoteDollarBacktick", "/opt/\"q\"$HOME`x`/t", "\"/opt/\\\\\"q\\\\\"\\\\$HOME\\\\`x\\\\`/t\""},
    ExecCase{"Backslash", "/opt/a\\b/t", "\"/opt/a\\\\\\\\b/t\""},
    ExecCase{"Percent", "/opt/100%f/t", "\"/opt/100%%f/t\""},
    ExecCase{"LineBreak", "/opt/a\nb/t", "\"/opt/a\\nb/t\""},
    ExecCase{"NonAscii", "/opt/G\xC3\xA9o/t", "\"/opt/G\xC3\xA9o/t\""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AssociationNames, ComeFromTheClassName)
{
    EXPECT_EQ(FileAssociations::MimeTypeFor(QStringLiteral("Quarlind.StartUpFile")),
              QStringLiteral("application/x-quarlind-startupfile"));
    EXPECT_EQ(FileAssociations::MimeTypeFor(QStringLiteral("QuarlindTS.StartUpFile")),
              QStringLiteral("application/x-quarlindts-startupfile"));
    // Capitals become small, the run of two blanks becomes one hyphen, and what would be a hyphen
    // at either end is dropped.
    EXPECT_EQ(FileAssociations::DesktopFileFor(QStringLiteral(" My  Type.. ")), QStringLiteral("my-type.desktop"));
    // No ASCII letter or digit is left to build a name from, so the result is empty; Register
    // refuses such a class, as the "..." case below shows.
    EXPECT_EQ(FileAssociations::MimeTypeFor(QStringLiteral("../\u00E9")), QString());
}

struct Refusal {
    const char *name;
    const char *program, *className, *extension;
    // Null means that no list of names is given; an empty string means a list with one empty name,
    // which is refused.
    const char *fileName = nullptr;
};
void PrintTo(const Refusal &c, std::ostream *os) { *os << c.name; }

class AssociationRefused : public Associations, public ::testing::WithParamInterface<Refusal> {};

TEST_P(AssociationRefused, WritesNothing)
{
    const Refusal &c = GetParam();
    QStringList names;
    if (c.fileName)
        names.append(QString::fromUtf8(c.fileName));
    // The values go by position: program, class, description, extension, file names.
    const Result result = FileAssociations::Register(
        {QString::fromUtf8(c.program), QString::fromUtf8(c.className), QStringLiteral("d"), QString::fromUtf8(c.extension), names});
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.reason.isEmpty());
    // Not even the data folder may appear, so the input has to be checked before the first folder
    // is made.
    EXPECT_FALSE(QFile::exists(dataHome));
}

// Each row spoils one field and leaves the others valid, so a refusal can be traced to that field.
// Glob characters are refused because the extension ends up in a pattern: "c*" would give "*.c*"
// and claim far more files.
INSTANTIATE_TEST_SUITE_P(Inputs, AssociationRefused, ::testing::Values(
    Refusal{"NoExtension", "/opt/q", "A.B", ""},
    Refusal{"GlobInExtension", "/opt/q", "A.B", "c*"},
    Refusal{"BracketInExtension", "/opt/q", "A.B", "[ch]"},
    Refusal{"SlashInExtension", "/opt/q", "A.B", "a/b"},
    Refusal{"BlankInExtension", "/opt/q", "A.B", "a b"},
    Refusal{"RelativeProgram", "quarlind", "A.B", "conf"},
    Refusal{"ClassWithoutName", "/opt/q", "...", "conf"},
    Refusal{"PatternAsFileName", "/opt/q", "A.B", "conf", "*.conf"},
    Refusal{"FolderInFileName", "/opt/q", "A.B", "conf", "../x.conf"},
    Refusal{"EmptyFileName", "/opt/q", "A.B", "conf", ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Associations, CacheToolsGetTheFolderAsOneArgument)
{
    const QString log = dir.filePath(QStringLiteral("args.log"));
    // printf repeats its format for each argument, so a call logs the argument count and the first
    // argument, each followed by a bar. Appending keeps the lines of both tools in one log.
    tool("update-mime-database", "printf '%s|' \"$#\" \"$1\" >> '" + QFile::encodeName(log) + "'\n");
    tool("update-desktop-database", "printf '%s|' \"$#\" \"$1\" >> '" + QFile::encodeName(log) + "'\n");
    ASSERT_TRUE(FileAssociations::Register(conf).ok);
    // Had the path been split at the blank in "data home", the count would be 2 and the logged
    // path cut short. The order also shows that the MIME tool runs before the desktop one.
    EXPECT_EQ(contents(log), ("1|" + dataHome + "/mime|1|" + dataHome + "/applications|").toUtf8());
}

TEST_F(Associations, AFailingCacheToolIsReported)
{
    // The exit code makes it a failure, and the text on the error stream is what the reason has to
    // repeat after the tool's name.
    tool("update-mime-database", "echo 'cannot parse package' >&2\nexit 3\n");
    const Result result = FileAssociations::Register(conf);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.reason.contains(QStringLiteral("update-mime-database failed: cannot parse package")))
        << result.reason.toStdString();
}

TEST_F(Associations, TheInstalledMimeDatabaseLearnsTheType)
{
    // Brings back the real PATH, which the fixture's constructor replaced, so that the system's
    // own tool can run on the temporary folder.
    qputenv("PATH", m_oldPath);
    if (QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty())
        GTEST_SKIP() << "update-mime-database is not installed";
    ASSERT_TRUE(FileAssociations::Register(conf).ok);
    // The tool itself generates globs2 from the package, so the type appears there only if it
    // could parse our XML. The line begins with a weight, which the check leaves open.
    EXPECT_TRUE(contents(dataHome + QStringLiteral("/mime/globs2")).contains("application/x-quarlind-startupfile:*.conf"));
}

}
