// Macro packages: the stored form of a program, round trips of its encodings, resources, and saves
// that must leave the old package whole.
#include "FakeMacroHost.h"
#include "MacroPackage.h"
#include "ZipFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

struct NormaliseCase {
    const char *name;
    QStringList lines;
    QString stored;
};

class Normalise : public testing::TestWithParam<NormaliseCase> {};

TEST_P(Normalise, StoresTheLinesInTheirCleanForm)
{
    EXPECT_EQ(MacroPackage::NormaliseProgram(GetParam().lines), GetParam().stored);
}

const QString Tab = QStringLiteral("\t");

// Blanks are trimmed at both ends and runs of them made one, then a blank next to a tab goes; tabs
// themselves stay. A comment keeps its inner runs and loses one blank per side of a tab: two after
// a tab leave one, two before it leave one. Only a last line that is blank is dropped.
INSTANTIATE_TEST_SUITE_P(Table, Normalise, testing::Values(
    NormaliseCase{"LastEmptyLineDropped", {"print a", ""}, "print a\n"},
    NormaliseCase{"LastBlankLineDropped", {"print a", "   "}, "print a\n"},
    NormaliseCase{"MiddleEmptyLineKept", {"print a", "", "print b"}, "print a\n\nprint b\n"},
    NormaliseCase{"LastLineWithTextKept", {"print a", "stop"}, "print a\nstop\n"},
    NormaliseCase{"BlankRunsMadeOne", {"  set   $a    =5  "}, "set $a =5\n"},
    NormaliseCase{"CommentKeepsInnerRuns", {"   #  two   blanks  "}, "#  two   blanks\n"},
    NormaliseCase{"HashAfterTextIsNoComment", {"print  #  x"}, "print # x\n"},
    NormaliseCase{"BlankAfterTabDropped", {"print\t a"}, "print\ta\n"},
    NormaliseCase{"BlankBeforeTabDropped", {"print \ta"}, "print\ta\n"},
    NormaliseCase{"CommentBlanksAroundTabsOnePassEach", {"#a\t  b  \tc"}, "#a\t b \tc\n"},
    NormaliseCase{"TabsAtTheEndsStay", {"\tprint a\t"}, "\tprint a\t\n"},
    NormaliseCase{"EmptyProgramStoresNothing", {""}, ""}),
    [](const testing::TestParamInfo<NormaliseCase> &info) { return std::string(info.param.name); });

class Packages : public testing::Test {
protected:
    QString path(const char *name) const { return rig.work.filePath(QLatin1String(name)); }
    // Reads the entry straight from the archive instead of through LoadProgram, so encoding and
    // line ends are compared as bytes.
    QByteArray storedProgram(const QString &package) const
    {
        for (const ZipFixtureEntry &entry : ReadZipFixture(package))
            if (entry.name == MacroPackage::ProgramEntry)
                return entry.data;
        // Not an empty array, which would look like a stored empty program.
        return "<missing>";
    }
    MacroRig rig;
};

// The editor's lines stored and read back: the clean text comes back, in the encoding it needs.
TEST_F(Packages, Windows1252AndUtf8ProgramsComeBackUnchanged)
{
    // The first text fits Windows-1252, where é is E9 and the euro sign 80; the Cyrillic one
    // doesn't and needs UTF-8. Both are already in their clean form, or the text read back would
    // differ.
    const struct {
        QString text;
        QByteArray stored;
        FileIO::TextEncoding encoding;
    } cases[] = {
        {QStringLiteral("print caf\u00e9\nset $a =\u20ac\n"), QByteArray("print caf\xe9\r\nset $a =\x80\r\n"),
         FileIO::TextEncoding::Windows1252},
        {QStringLiteral("print \u0416\u0437\n#  \u2713\n"), QByteArray("print \xd0\x96\xd0\xb7\r\n#  \xe2\x9c\x93\r\n"),
         FileIO::TextEncoding::Utf8},
    };
    for (const auto &c : cases) {
        const QString package = path("round.qlb");
        // The text ends in a line end, so split gives a last empty line, which is dropped on
        // saving; "\n" is stored as "\r\n" and comes back as "\n".
        ASSERT_TRUE(MacroPackage::SaveProgram(rig.g, rig.g, package, c.text.split(u'\n'), TextFileForm{}));
        EXPECT_EQ(storedProgram(package), c.stored);
        QString text;
        TextFileForm form;
        ASSERT_TRUE(MacroPackage::LoadProgram(rig.g, rig.g, package, text, form));
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(form.encoding, c.encoding);
        // Saves with the form that loading gave, which must lead to the same bytes.
        ASSERT_TRUE(MacroPackage::SaveProgram(rig.g, rig.g, package, text.split(u'\n'), form));
        EXPECT_EQ(storedProgram(package), c.stored) << "saved again unchanged";
    }
    EXPECT_TRUE(rig.host.messages.empty());
}

TEST_F(Packages, SavingReplacesTheProgramAndKeepsTheResources)
{
    const QString package = path("keep.qlb");
    // The program entry is found in any case, replaced at its place in the middle and named in
    // small letters.
    ASSERT_TRUE(WriteZipFixture(package, {{QStringLiteral("pic.pcx"), "P"}, {QStringLiteral("BASIC.TXT"), "old"},
                                          {QStringLiteral("tune.mod"), "M"}}));
    ASSERT_TRUE(MacroPackage::SaveProgram(rig.g, rig.g, package, {QStringLiteral("stop")}, TextFileForm{}));
    const std::vector<ZipFixtureEntry> entries = ReadZipFixture(package);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].data, "P");
    EXPECT_EQ(entries[1].name, QStringLiteral("basic.txt"));
    EXPECT_EQ(entries[1].data, "stop\r\n");
    EXPECT_EQ(entries[2].data, "M");
    EXPECT_EQ(QDir(rig.work.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.qlb")})
        << "no work file beside the package";
}

TEST_F(Packages, ResourcesAreEveryMemberButTheProgramInTheirOrder)
{
    const QString package = path("res.qlb");
    // The program is known by its whole name, not its ending: d.txt is a resource.
    ASSERT_TRUE(WriteZipFixture(package, {{QStringLiteral("a.pcx"), "A"}, {QStringLiteral("Basic.Txt"), "stop"},
                                          {QStringLiteral("b c.wav"), "B"}, {QStringLiteral("d.txt"), "D"}}));
    EXPECT_EQ(MacroPackage::Resources(rig.g, rig.g, package),
              (QStringList{QStringLiteral("a.pcx"), QStringLiteral("b c.wav"), QStringLiteral("d.txt")}));
    EXPECT_TRUE(MacroPackage::Resources(rig.g, rig.g, path("missing.qlb")).isEmpty());
}

// The old package stays byte for byte when the new one cannot be written; the failure is reported.
class FailedSave : public Packages {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(WriteZipFixture(package, {{QStringLiteral("basic.txt"), "print old\r\n"}, {QStringLiteral("x.pcx"), "X"}}));
        before = bytes();
    }
    // Runs after a skipped or failed test too. Files in a folder without write permission can't be
    // deleted, so the rights are given back for the work folder to be cleared.
    void TearDown() override
    {
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::setPermissions(package, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    QByteArray bytes() const
    {
        QFile f(package);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void expectRefusedAndWhole()
    {
        EXPECT_FALSE(MacroPackage::SaveProgram(rig.g, rig.g, package, {QStringLiteral("print new")}, TextFileForm{}));
        ASSERT_EQ(rig.host.messages.size(), 1u);
        EXPECT_EQ(rig.host.messages[0].title, QStringLiteral("Resource Error"));
        EXPECT_TRUE(rig.host.messages[0].text.contains(QStringLiteral("It is left as it was.")));
        EXPECT_EQ(bytes(), before);
    }
    // The base class with its rig is built before these members, and package is set from folder,
    // so folder has to stay first.
    QString folder = path("Macros");
    QString package = folder + QStringLiteral("/old.qlb");
    QByteArray before;
};

TEST_F(FailedSave, ReadOnlyPackage)
{
    // The folder stays writable, so on Unix a rename over the old file would get past its
    // read-only mark; saving must refuse all the same.
    QFile::setPermissions(package, QFileDevice::ReadOwner);
    expectRefusedAndWhole();
}

TEST_F(FailedSave, ReadOnlyMacrosFolder)
{
    // The execute right stays, or the files within couldn't be reached at all.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile probe(folder + QStringLiteral("/probe"));
    // A superuser isn't held back by permission bits; the save would succeed and prove nothing.
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        GTEST_SKIP() << "a read-only folder is writable for this user";
    }
    expectRefusedAndWhole();
}

}
