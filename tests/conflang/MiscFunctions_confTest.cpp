// The checker's line rules, headline lines, safe names and graphics set names.
#include "ConfTestSupport.h"
#include "MiscFunctions_conf.h"

#include <gtest/gtest.h>

using namespace MiscFunctions;

namespace {

// The tests compare whole messages, so these texts must match the checker's letter by letter,
// spelling included.
const QString LineNoColon = QStringLiteral("No colon found in this line. If this line is a comment then put a # at the begining.");
const QString LineNoValue = QStringLiteral("Missing value after the colon.");
const QString LineNoKey = QStringLiteral("Missing element on left side of colon.");
const QString LineSpaces = QStringLiteral("Spaces where found on the left side of the colon.");
QString LineNoPicture(const char *name)
{
    return QStringLiteral("The picture '%1' for this element doesn't exist. If it's from another game then make "
                          "sure the Extra file list has the right path. (Use Inject Path)").arg(QLatin1String(name));
}
QString SpeltOtherwise(const char *name, const char *listed)
{
    return QStringLiteral("The picture '%1' is spelt '%2' in the picture lists: Rocks'n'Diamonds looks for its "
                          "exact name (capitals count) and won't find it.")
        .arg(QLatin1String(name), QLatin1String(listed));
}

// Lists that hold "RocksSP.pcx" and "RocksElements.png", as a file system on Linux names them.
QString listedSpelling(const QString &name)
{
    // The answer is the name as the lists spell it, not as it was asked for. The checker can thus
    // tell three cases apart: the same spelling, another spelling, and a null string for a picture
    // that isn't listed.
    for (const char *file : {"RocksSP.pcx", "RocksElements.png"})
        if (name.compare(QLatin1String(file), Qt::CaseInsensitive) == 0)
            return QLatin1String(file);
    return QString();
}

// With graphics off, the value is not looked up as a picture. The faults stand in the order the
// checker must report them.
struct LineCase {
    const char *name;
    QString line;
    bool graphics;
    QStringList faults;
};
void PrintTo(const LineCase &c, std::ostream *os) { *os << c.name; }

class ConfLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(ConfLines, GiveTheirFaultsInOrder)
{
    const LineCase &c = GetParam();
    EXPECT_EQ(ConfLineFaults(c.line, c.graphics, listedSpelling), c.faults);
}

// A "#" anywhere drops the whole line from checking, and "end" does so once blanks and control
// characters around it are gone, while "ending" is an ordinary word. For a lone colon the missing
// value is reported before the missing key. In "x.pcx: RocksOther.PCX" the value is the picture,
// whatever the key ends in. "rockselements.pcx" is not listed, but the PNG of that name is in
// other capitals, so the fault names "RocksElements.png" as the listed spelling.
INSTANTIATE_TEST_SUITE_P(Cases, ConfLines, ::testing::Values(
    LineCase{"CommentAnywhereSkipsTheLine", QStringLiteral("   # xpos"), true, {}},
    LineCase{"TrailingCommentSkipsTheLine", QStringLiteral("a.b: 1 # note"), true, {}},
    LineCase{"EndInAnyCaseWithControlCharacters", QStringLiteral("\t END\x01\x7f "), true, {}},
    LineCase{"EmptyLine", QString(), true, {}},
    LineCase{"BlankLine", QStringLiteral(" \t "), true, {}},
    LineCase{"KeyAndValue", QStringLiteral("sp_buggy.xpos:\t\t0"), true, {}},
    LineCase{"WordWithoutColon", QStringLiteral("ending"), false, {LineNoColon}},
    LineCase{"ColonAlone", QStringLiteral(":"), false, {LineNoValue, LineNoKey}},
    // The game cuts the blanks around a key: only blanks inside it make another key.
    LineCase{"LeadingBlankInTheKeyIsCut", QStringLiteral(" sp_buggy: 1"), false, {}},
    LineCase{"BlankInsideTheKey", QStringLiteral("sp buggy: 1"), false, {LineSpaces}},
    LineCase{"TabInTheKeyAndNoValue", QStringLiteral("sp\tbuggy:  \t"), false, {LineNoValue, LineSpaces}},
    LineCase{"ControlCharactersAreNoValue", QStringLiteral("a.b:\x01\x02"), false, {LineNoValue}},
    LineCase{"ListedPicture", QStringLiteral("sp_buggy: RocksSP.pcx"), true, {}},
    // The game on Linux finds a file by its own spelling only.
    LineCase{"PictureInAnotherCase", QStringLiteral("sp_buggy: rockssp.PCX"), true, {SpeltOtherwise("rockssp.PCX", "RocksSP.pcx")}},
    LineCase{"UnlistedPicture", QStringLiteral("x.pcx: RocksOther.PCX"), true, {LineNoPicture("RocksOther.PCX")}},
    LineCase{"UnlistedPictureOutsideGraphics", QStringLiteral("x: RocksOther.PCX"), false, {}},
    // PNG pictures, the game's own today, are looked up as PCX ones are; for a ".pcx" name that is
    // missing the game loads the PNG of the same name, but not the other way round.
    LineCase{"ListedPngPicture", QStringLiteral("rock: RocksElements.png"), true, {}},
    LineCase{"PcxNameWhereThePngIsListed", QStringLiteral("rock: RocksElements.pcx"), true, {}},
    LineCase{"PcxNameInCapitalsWhereThePngIsListed", QStringLiteral("rock: RocksElements.PCX"), true, {}},
    LineCase{"PcxNameWhereThePngIsInAnotherCase", QStringLiteral("rock: rockselements.pcx"), true,
             {SpeltOtherwise("rockselements.pcx", "RocksElements.png")}},
    LineCase{"PngNameWhereOnlyThePcxIsListed", QStringLiteral("x: RocksSP.png"), true, {LineNoPicture("RocksSP.png")}},
    LineCase{"UnlistedPngPicture", QStringLiteral("x: RocksOther.png"), true, {LineNoPicture("RocksOther.png")}},
    LineCase{"UnlistedPngOutsideGraphics", QStringLiteral("x: RocksOther.png"), false, {}},
    LineCase{"OtherFilesAreNotLookedUp", QStringLiteral("x: RocksOther.pngx"), true, {}}),
    [](const auto &info) { return std::string(info.param.name); });

}

// Lists that answer only whether they hold a name, in any case, cannot tell a spelling: every case passes.
TEST(ConfLines, ALookupWithoutSpellingsTakesEveryCase)
{
    // This lookup returns a bool instead of a name, so there is no listed spelling to compare
    // with: a yes is enough for "rockssp.PCX" to pass.
    const auto anyCase = [](const QString &name) { return name.compare(QLatin1String("RocksSP.pcx"), Qt::CaseInsensitive) == 0; };
    EXPECT_EQ(ConfLineFaults(QStringLiteral("sp_buggy: rockssp.PCX"), true, anyCase), QStringList());
    EXPECT_EQ(ConfLineFaults(QStringLiteral("sp_buggy: Other.pcx"), true, anyCase), QStringList{LineNoPicture("Other.pcx")});
    // Without any lookup a picture in a graphics file counts as unlisted; the check is not
    // skipped.
    EXPECT_EQ(ConfLineFaults(QStringLiteral("sp_buggy: Other.pcx"), true, {}), QStringList{LineNoPicture("Other.pcx")});
}

TEST(ConfLines, PicturesAreLookedUpByTheCleanedValue)
{
    QStringList asked;
    ConfLineFaults(QStringLiteral("x.pcx:\t RocksOther.PCX \t"), true, [&asked](const QString &name) {
        asked.append(name);
        // The yes settles the first question, so the list holds exactly one name: the value
        // without the blanks and tabs around it, its capitals kept. The key "x.pcx" is not asked
        // for, although it ends like a picture.
        return true;
    });
    EXPECT_EQ(asked, QStringList{QStringLiteral("RocksOther.PCX")});
}

TEST(HeadlineLines, LettersDigitsBlanksAndMinusInTheirOrder)
{
    // Each character gives one line in the order of the text, with letters made small. The "!" has
    // no line of its own and is left out without a gap, so five characters give four lines.
    EXPECT_EQ(HeadlineLines(QStringLiteral("Hi 2!")),
              (QStringList{QStringLiteral("char_h"), QStringLiteral("char_i"), QStringLiteral("char_space"), QStringLiteral("char_2")}));
    EXPECT_EQ(HeadlineLines(QStringLiteral("a-Z")),
              (QStringList{QStringLiteral("char_a"), QStringLiteral("char_minus"), QStringLiteral("char_z")}));
    EXPECT_TRUE(HeadlineLines(QString()).isEmpty());
    EXPECT_EQ(HeadlineLines(QString(50, u'x')).size(), 50);
    // Fifty characters is the limit. A longer text is not cut down to fit; it gives no lines at
    // all.
    EXPECT_TRUE(HeadlineLines(QString(51, u'x')).isEmpty());
}

TEST(CleanName, ReplacesEveryUnsafeCharacterKeepingTheLength)
{
    EXPECT_EQ(CleanName(QStringLiteral("My Game.b")), QStringLiteral("My_Game_b"));
    EXPECT_EQ(CleanName(QStringLiteral("[x]-_Z9")), QStringLiteral("[x]-_Z9"));
    // Letters outside a to z are replaced too, one underscore per character and not per UTF-8
    // byte: the two in the middle become "__", and "/.." becomes "___".
    EXPECT_EQ(CleanName(QString::fromUtf8("Gr\u00fc\u00dfe/..")), QStringLiteral("Gr__e___"));
}

TEST(GraphicsSetName, InnermostFolderThatIsNotGraphics)
{
    // The walk goes from the last folder towards the root, takes both kinds of separator and
    // passes over "graphics" in any case. In "C:\Games\rnd\graphics\" it skips the last folder and
    // stops at "rnd". The name found is returned in small letters, and a path that runs out of
    // folders gives an empty one.
    const std::pair<const char *, const char *> cases[] = {
        {"C:\\Games\\rnd\\graphics\\", "rnd"},
        {"C:\\sets\\Jungle\\", "jungle"},
        {"/home/u/game/graphics/GFX_Classic/", "gfx_classic"},
        {"/opt/Game/GRAPHICS/", "game"},
        {"/home/u/Jungle", "jungle"},      // without its final separator
        {"/graphics/", ""},
        {"sets//graphics/", ""},           // an empty name ends the walk
        {"", ""},
    };
    for (const auto &[path, name] : cases)
        EXPECT_EQ(GetGraphicsSetName(QLatin1String(path)), QLatin1String(name)) << path;
}
