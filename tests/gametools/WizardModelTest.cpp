// The wizard's rules without a window: names, refusals, the previews and the page steps.
#include "TempTree.h"
#include "WizardModel.h"

#include <gtest/gtest.h>

namespace {

using namespace WizardTexts;

// Every key line carries its value from the 43rd character on.
QStringList keyValues(const QString &text)
{
    QStringList rows;
    // A text that ends with a line end yields one empty row more after the split, which is why the
    // expected lists in this file finish with an empty string.
    for (const QString &line : text.split(u'\n')) {
        // Rows without a colon, such as blank lines, are passed on unchanged.
        if (!line.contains(u':')) {
            rows.append(line);
            continue;
        }
        const QString key = line.left(42);
        // Holds only if the key starts in the first column and just blanks follow its colon:
        // "name:" has 5 characters and its colon at index 4. A leading blank would move the colon
        // but not the trimmed size.
        EXPECT_EQ(key.trimmed().size(), key.indexOf(u':') + 1) << line.toStdString();
        // Index 42 is the 43rd character. A blank here would mean the value starts too late; the
        // line must be at least 43 characters long, as at() needs a valid index.
        EXPECT_NE(line.at(42), u' ') << line.toStdString();
        // The padding shrinks to a single blank, so the expected rows can be written without
        // counting columns.
        rows.append(key.trimmed() + u' ' + line.mid(42));
    }
    return rows;
}

TEST(WizardNames, TypedNamesLoseOuterBlanksAndCapitalsAndTheShortNameIsCleanedOnLeavingPageZero)
{
    TempTree tree;
    WizardModel model(tree.path());
    model.setLongName(QStringLiteral("  The Big CAVE  "));
    model.setAuthor(QStringLiteral("\tAnn Smith "));
    // The cleaning comes in two steps: the setter trims and lowers this to "cave #1", and only
    // leaving page 0 turns the blank and the # into one underscore each, giving "cave__1".
    model.setShortName(QStringLiteral(" Cave #1 "));
    EXPECT_EQ(model.GameLongName, QStringLiteral("the big cave"));
    EXPECT_EQ(model.GameAuthor, QStringLiteral("ann smith"));
    EXPECT_EQ(model.GameShortName, QStringLiteral("cave #1"));
    // A message with number 0 means that nothing stopped the step.
    EXPECT_EQ(model.next().number, 0);
    EXPECT_EQ(model.GameShortName, QStringLiteral("cave__1"));
    EXPECT_EQ(model.txtPath, tree.path() + QStringLiteral("cave__1"));
}

// A number of 0 marks a name that is accepted; otherwise field is the label the message must
// carry.
struct RefusalCase {
    const char *name;
    QString longName, shortName, author;
    int number;
    const char *field;
};
void PrintTo(const RefusalCase &c, std::ostream *os) { *os << c.name; }

class NameRefusals : public ::testing::TestWithParam<RefusalCase> {};

// A refused name keeps page 0 and is refused again at Finish, naming the field.
TEST_P(NameRefusals, AreRefusedOnLeavingPageZeroAndAtFinish)
{
    const RefusalCase &c = GetParam();
    TempTree tree;
    WizardModel model(tree.path());
    // The fields are set directly, not through the setters, so the check sees the names exactly as
    // the table has them, without trimming or lowering.
    model.GameLongName = c.longName;
    model.GameShortName = c.shortName;
    model.GameAuthor = c.author;
    // A jump straight to page 3 has to pass the same check as a single step, or the page tabs
    // would be a way round it.
    const WizardMessage step = model.showPage(3);
    EXPECT_EQ(step.number, c.number);
    EXPECT_EQ(model.page(), c.number ? 0 : 3);
    // Finish checks the names by itself and doesn't rely on page 0 having refused them.
    EXPECT_EQ(model.finishCheck().number, c.number);
    if (c.number) {
        EXPECT_EQ(step.a, QLatin1String(c.field));
        // The second part of the message must say something, but its wording is left open.
        EXPECT_FALSE(step.b.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, NameRefusals, ::testing::Values(
    RefusalCase{"Plain", "my game", "mine", "me", 0, ""},
    RefusalCase{"BackslashInside", "a\\b", "mine", "c:\\me", 0, ""},
    RefusalCase{"Windows1252Letters", QStringLiteral("caf\u00e9 \u20ac"), "mine", "me", 0, ""},
    RefusalCase{"HashInLongName", "game #2", "mine", "me", 152, "Your Games Full Title"},
    RefusalCase{"HashInAuthor", "game", "mine", "me#you", 152, "Your Name"},
    RefusalCase{"FinalBackslash", "game", "mine", "me\\", 152, "Your Name"},
    RefusalCase{"ControlCharacter", "ga\tme", "mine", "me", 152, "Your Games Full Title"},
    RefusalCase{"C1Control", QStringLiteral("ga\u0081me"), "mine", "me", 152, "Your Games Full Title"},
    RefusalCase{"OutsideWindows1252", QStringLiteral("\u0142\u00f3d\u017a"), "mine", "me", 152, "Your Games Full Title"},
    RefusalCase{"AstralCharacter", "game", "mine", QStringLiteral("me \U0001F600"), 152, "Your Name"},
    RefusalCase{"ShortNameOf255", "game", QString(255, u'x'), "me", 0, ""},
    RefusalCase{"ShortNameOf256", "game", QString(256, u'x'), "me", 152, "Its Short Name"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(WizardTexts, LevelinfoHasItsThirteenKeyLines)
{
    // The three set names are the short name with _gfx, _sfx and _mus added, and the empty string
    // at the end is the row after the last line end.
    EXPECT_EQ(keyValues(LevelinfoText(QStringLiteral("the big cave"), QStringLiteral("ann"), QStringLiteral("cave__1"))),
              QStringList({QStringLiteral("file_identifier: ROCKSNDIAMONDS_LEVELINFO_FILE_VERSION_3.1"),
                           QStringLiteral("name: the big cave"), QStringLiteral("author: ann"),
                           QStringLiteral("levels: 100"), QStringLiteral("first_level: 1"),
                           QStringLiteral("sort_priority: 100"), QStringLiteral("latest_engine: false"),
                           QStringLiteral("level_group: false"), QStringLiteral("readonly: false"),
                           QStringLiteral("handicap: false"), QStringLiteral("graphics_set: cave__1_gfx"),
                           QStringLiteral("sounds_set: cave__1_sfx"), QStringLiteral("music_set: cave__1_mus"),
                           QString()}));
}

// The two ticks are independent of each other, so the table holds their four combinations.
struct ExampleCase {
    const char *name;
    bool example, dump;
    QStringList graphics, sounds, music;  // after the head lines
};
void PrintTo(const ExampleCase &c, std::ostream *os) { *os << c.name; }

class ExampleTexts : public ::testing::TestWithParam<ExampleCase> {};

TEST_P(ExampleTexts, FollowTheirTwoTicks)
{
    const ExampleCase &c = GetParam();
    // Builds the rows that the three texts have in common: the name with its suffix, the sort
    // priority and a blank line. They appear whatever the ticks are, so the table lists only what
    // follows.
    const auto head = [](const char *suffix) {
        return QStringList{QStringLiteral("name: g") + QLatin1String(suffix), QStringLiteral("sort_priority: 100"), QString()};
    };
    EXPECT_EQ(keyValues(GraphicsText(QStringLiteral("g"), c.example, c.dump)), head("_gfx") + c.graphics);
    EXPECT_EQ(keyValues(SoundsText(QStringLiteral("g"), c.example, c.dump)), head("_sfx") + c.sounds);
    EXPECT_EQ(keyValues(MusicText(QStringLiteral("g"), c.example, c.dump)), head("_mus") + c.music);
}

const QStringList Custom1 = {QStringLiteral("custom_1: example.pcx"), QStringLiteral("custom_1.xpos: 0"),
                             QStringLiteral("custom_1.ypos: 0"), QStringLiteral("custom_1.frames: 3"),
                             QStringLiteral("custom_1.delay: 5"), QStringLiteral("custom_1.anim_mode: pingpong")};
const QString Wav = QStringLiteral("custom_1.changing: example.wav");
const QString Mod = QStringLiteral("background.PLAYING.001: example.mod");

// With neither tick only the row after the final line end remains. A dump adds a blank line and
// the placeholder, and with both ticks these come after the example, so the example lines must
// stay ahead of the placeholder.
INSTANTIATE_TEST_SUITE_P(Ticks, ExampleTexts, ::testing::Values(
    ExampleCase{"Neither", false, false, {QString()}, {QString()}, {QString()}},
    ExampleCase{"DumpOnly", false, true,
                {QString(), GraphicsPlaceholder, QString()},
                {QString(), SoundsPlaceholder, QString()},
                {QString(), MusicPlaceholder, QString()}},
    ExampleCase{"ExampleOnly", true, false, Custom1 + QStringList{QString()}, {Wav, QString()}, {Mod, QString()}},
    ExampleCase{"Both", true, true,
                Custom1 + QStringList{QString(), GraphicsPlaceholder, QString()},
                {Wav, QString(), SoundsPlaceholder, QString()},
                {Mod, QString(), MusicPlaceholder, QString()}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(WizardTexts, PathToMakeJoinsTheFolderAndTheShortName)
{
    // The folder brings its own slash at the end, and none is added: the root gives "/cave", not
    // "//cave".
    EXPECT_EQ(PathToMake(QStringLiteral("/"), QStringLiteral("cave")), QStringLiteral("/cave"));
    EXPECT_EQ(PathToMake(QStringLiteral("/home/ann/rnd/levels/"), QStringLiteral("cave")),
              QStringLiteral("/home/ann/rnd/levels/cave"));
}

// Starts each test on page 0 with three valid names, so a test has to set only what it is about.
class WizardPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        model.setLongName(QStringLiteral("Long"));
        model.setShortName(QStringLiteral("short"));
        model.setAuthor(QStringLiteral("Me"));
    }
    // The tree must be declared before the model: members are built in this order, and the model's
    // initializer already asks the tree for its path.
    TempTree tree;
    WizardModel model{tree.path()};
};

// An edit of the levelinfo text survives a jump back to page 2; the step from page 1 builds it anew.
TEST_F(WizardPages, AnEditedLevelinfoIsRebuiltOnlyOnTheStepFromOneToTwo)
{
    // Two single steps are used because the one from page 1 to page 2 is what builds the text.
    model.next();
    model.next();
    ASSERT_EQ(model.page(), 2);
    EXPECT_TRUE(model.levelinfoText.contains(QStringLiteral("long\n")));
    // The pointer to member tells the model which of its texts was changed, so it can treat that
    // text as edited from now on.
    model.editText(&WizardModel::levelinfoText, QStringLiteral("edited"));
    model.next();
    model.back();
    EXPECT_EQ(model.levelinfoText, QStringLiteral("edited"));
    model.showPage(0);
    model.setLongName(QStringLiteral("Other"));
    // A jump from page 0 doesn't pass through the step from 1 to 2, so the edit stays even though
    // the long name has changed meanwhile.
    model.showPage(2);
    EXPECT_EQ(model.levelinfoText, QStringLiteral("edited"));
    // Going back to page 1 and forward again makes that step, which drops the edit and brings in
    // the new name.
    model.back();
    model.next();
    EXPECT_TRUE(model.levelinfoText.contains(QStringLiteral("other\n")));
}

// Pages reached by their tabs straight from page 0, or never shown, still get the names as they stand.
TEST_F(WizardPages, TextsNotEditedFollowTheNamesWhicheverPagesWereShown)
{
    WizardModel fresh(tree.path());
    // Shown before any name is typed, so the first preview is built without them and must be
    // replaced later.
    fresh.showPage(2);
    fresh.showPage(0);
    fresh.setLongName(QStringLiteral("Long"));
    fresh.setShortName(QStringLiteral("Cave #1"));
    fresh.setAuthor(QStringLiteral("Me"));
    fresh.showPage(2);
    EXPECT_TRUE(fresh.levelinfoText.contains(QStringLiteral("cave__1_gfx\n"))) << "the preview shown follows the names";
    fresh.showPage(0);
    fresh.setShortName(QStringLiteral("other"));
    // Goes straight to the last page; the graphics, sounds and music pages haven't been shown in
    // this test.
    fresh.showPage(6);
    // This has to come before the loop, as the texts are compared in the state in which Finish
    // would use them.
    ASSERT_EQ(fresh.finishCheck().number, 0);
    for (const QString *text : {&fresh.levelinfoText, &fresh.graphicsText, &fresh.soundsText, &fresh.musicText}) {
        EXPECT_TRUE(text->contains(QStringLiteral("other_"))) << text->toStdString();
        // A leftover placeholder would show that a text was built too early and never brought up
        // to date.
        EXPECT_FALSE(text->contains(NoShortName)) << text->toStdString();
    }
    EXPECT_TRUE(fresh.levelinfoText.contains(QStringLiteral("long\n")));
    EXPECT_TRUE(fresh.levelinfoText.contains(QStringLiteral("me\n")));
}

// An edit made while a name was missing keeps its placeholder: Finish names the page instead of
// writing it; an emptied text is built again.
TEST_F(WizardPages, FinishRefusesAnEditedTextThatStillHoldsAPlaceholder)
{
    WizardModel early(tree.path());
    early.showPage(4);
    // Adding a line makes this an edited text with the placeholder for the short name still
    // inside, so typing the real name later doesn't replace it.
    early.editText(&WizardModel::soundsText, early.soundsText + QStringLiteral("# mine\n"));
    early.showPage(0);
    early.setLongName(QStringLiteral("Long"));
    early.setShortName(QStringLiteral("short"));
    early.setAuthor(QStringLiteral("Me"));
    early.showPage(6);
    const WizardMessage refused = early.finishCheck();
    EXPECT_EQ(refused.number, 157);
    // The message names the page to go to and the placeholder found there, so the user can put it
    // right.
    EXPECT_EQ(refused.a, QStringLiteral("Sounds"));
    EXPECT_EQ(refused.b, NoShortName);
    // Emptying the text gives up the edit, and the next finishCheck builds it from the current
    // names; the two checks on the text therefore have to follow that call.
    early.editText(&WizardModel::soundsText, QString());
    EXPECT_EQ(early.finishCheck().number, 0);
    EXPECT_TRUE(early.soundsText.startsWith(QStringLiteral("name:")));
    EXPECT_TRUE(early.soundsText.contains(QStringLiteral("short_sfx")));
}

TEST_F(WizardPages, ExampleTextsAreRebuiltOnEveryEntry)
{
    // Pages 3, 4 and 5 follow one rule, unlike page 2, where an edit survives a jump.
    for (int page : {3, 4, 5}) {
        model.showPage(page);
        // A reference, so the assignment below changes the model's own text and the last check
        // reads what the model put there.
        QString &text = page == 3 ? model.graphicsText : page == 4 ? model.soundsText : model.musicText;
        text = QStringLiteral("edited");
        model.showPage(1);
        model.showPage(page);
        EXPECT_TRUE(text.startsWith(QStringLiteral("name:"))) << page;
    }
    // Changing a tick is followed by refreshGraphics here, because no page is entered that would
    // rebuild the text.
    model.ticks.gfxDump = false;
    model.refreshGraphics();
    EXPECT_FALSE(model.graphicsText.contains(GraphicsPlaceholder));
    // The example is still ticked, and with the dump gone its last line closes the text without a
    // blank line after it.
    EXPECT_TRUE(model.graphicsText.endsWith(QStringLiteral("pingpong\n")));
}

TEST_F(WizardPages, NextIsOffOnTheLastPageAndBackOnTheFirst)
{
    EXPECT_FALSE(model.backEnabled());
    EXPECT_TRUE(model.nextEnabled());
    // After each step i is the number of the page reached, so Next stays on for pages 1 to 5 and
    // goes off at 6.
    for (int i = 1; i < WizardModel::PageCount; ++i) {
        model.next();
        EXPECT_TRUE(model.backEnabled());
        EXPECT_EQ(model.nextEnabled(), i < WizardModel::PageCount - 1);
    }
    EXPECT_EQ(model.page(), 6);
    // Another step on the last page must leave the page number where it is.
    model.next();
    EXPECT_EQ(model.page(), 6);
}

// The folder is there under the name itself or another case of it.
TEST_F(WizardPages, ATakenNameStopsNextAndFinish)
{
    for (const char *existing : {"short", "SHORT"}) {
        SCOPED_TRACE(existing);
        // Each spelling gets its own tree, so the folder from one round can't cause the message in
        // the other.
        TempTree other;
        other.mkdir(QLatin1String(existing));
        WizardModel taken(other.path());
        taken.setLongName(QStringLiteral("l"));
        taken.setShortName(QStringLiteral("Short"));
        taken.setAuthor(QStringLiteral("a"));
        // Unlike a refused name, a taken one doesn't hold the user on page 0: the step returns 109
        // and still arrives at page 1, where Next is then off.
        EXPECT_EQ(taken.next().number, 109);
        EXPECT_EQ(taken.page(), 1);
        EXPECT_FALSE(taken.nextEnabled());
        EXPECT_EQ(taken.finishCheck().number, 109);
        // Back on page 0 Next is on again, so the user can type another name and try once more.
        taken.back();
        EXPECT_TRUE(taken.nextEnabled());
    }
    // A plain file with the name blocks it just as a folder does, and here the model is still on
    // page 0, so Finish finds it without any step before.
    tree.write(QStringLiteral("SHORT"), "a file");
    EXPECT_EQ(model.finishCheck().number, 109);
}

TEST_F(WizardPages, FinishWantsEveryField)
{
    EXPECT_EQ(model.finishCheck().number, 0);
    // Typing a name and then clearing it must count as missing, the same as never having typed
    // one.
    model.setShortName(QStringLiteral("typed"));
    model.setShortName(QString());
    EXPECT_EQ(model.finishCheck().number, 110);
    WizardModel untouched(tree.path());
    // Missing names don't stop the steps: the short name keeps its placeholder, uncleaned, and
    // only Finish refuses it with 110.
    EXPECT_EQ(untouched.next().number, 0);
    EXPECT_EQ(untouched.GameShortName, NoShortName);
    EXPECT_EQ(untouched.finishCheck().number, 110);
}

}
