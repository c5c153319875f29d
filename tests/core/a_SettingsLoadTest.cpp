// Loading the user settings from fixture user.ini files into the global state, the editors' global
// object and a recording main window.
#include "EditorGlobals.h"
#include "IniFile.h"
#include "TestProgramFolder.h"
#include "UserIniKeys.h"
#include "a_Settings.h"
#include "AppGlobals.h"
#include "UserSettingsState.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Loads settings from ini files in a scratch program folder and checks where the values end up. A
// test first changes user.ini through applyFixture, setMisc or IniFile::write, then runs
// LoadUserSettings, LoadWindowPosition or LoadCoolbarBands. The results are read back from three
// places: the global state, the editors' histories and a view that stands in for the window. That
// view turns most of its calls into lines of text, so the order of calls can be compared as one
// list, while coolbar bands are kept as plain values. A second load in the same test needs the log
// cleared first.
struct Band {
    QString tag, child;
    int width = 0;
    bool newRow = false;
};

// Records every call in order, and keeps the coolbar's bands as the window would.
class RecordingView : public SettingsView {
public:
    // Bands start as tag1 to tag7, each 100 wide and on no new row, so a value that a load leaves
    // alone can be told from one it sets.
    RecordingView()
    {
        for (int i = 0; i < 7; ++i)
            bands.push_back({QStringLiteral("tag%1").arg(i + 1), CoolbarBandChildren()[i], 100, false});
    }
    void ApplySyntaxColours() override { log << QStringLiteral("syntax colours"); }
    void SetHighlightedLineColour(int colour) override { log << QStringLiteral("highlight %1").arg(colour); }
    // The six values are logged in a fixed order, so the shipped look reads "media 16777215 0
    // DejaVu Sans 9 0 0".
    void ApplyMediaListLook(const MediaListLook &l) override
    {
        log << QStringLiteral("media %1 %2 %3 %4 %5 %6").arg(l.backColour).arg(l.foreColour).arg(l.fontName)
                   .arg(l.fontSize).arg(l.bold).arg(l.italic);
    }
    void ShowMenuStrips(bool visible) override { log << QStringLiteral("strips %1").arg(visible); }
    void SetViewSwitch(int number, int value) override { log << QStringLiteral("view %1=%2").arg(number).arg(value); }
    void ApplyOptionChecks(int number, int value) override
    {
        log << QStringLiteral("option %1=%2").arg(number).arg(value);
    }
    void ShowRndFolder(const QString &folder) override { log << QStringLiteral("rnd ") + folder; }
    void DisableRndFileList() override { log << QStringLiteral("rnd disabled"); }
    void ShowLevelsFolder(const QString &folder) override { log << QStringLiteral("levels ") + folder; }
    void SetCoolbarVisible(bool visible) override { log << QStringLiteral("coolbar %1").arg(visible); }
    // Bands are numbered from 1 as in the window, while the vector counts from 0: band 1 is
    // bands[0]. Callers must stay within 1 and this count, as the accessors index without a check.
    int CoolbarBandCount() const override { return int(bands.size()); }
    QString BandTag(int band) const override { return bands[band - 1].tag; }
    QString BandChild(int band) const override { return bands[band - 1].child; }
    int BandWidth(int band) const override { return bands[band - 1].width; }
    bool BandNewRow(int band) const override { return bands[band - 1].newRow; }
    // The band setters change the vector but write nothing to the log, so band values are checked
    // by state and don't disturb the order of the logged calls.
    void SetBandTag(int band, const QString &tag) override { bands[band - 1].tag = tag; }
    void SetBandChild(int band, const QString &name) override { bands[band - 1].child = name; }
    void SetBandWidth(int band, int width) override { bands[band - 1].width = width; }
    void SetBandNewRow(int band, bool newRow) override { bands[band - 1].newRow = newRow; }
    void SetWindowState(int state) override { log << QStringLiteral("state %1").arg(state); }
    // Doubles are written without trailing zeros, so a width of 812.5 and a height of 600 appear
    // just like that in the expected text.
    void SetWindowGeometry(double left, double top, double width, double height) override
    {
        log << QStringLiteral("geometry %1 %2 %3 %4").arg(left).arg(top).arg(width).arg(height);
    }
    void SetWasMaximised(bool maximised) override { log << QStringLiteral("was maximised %1").arg(maximised); }

    // Grows across loads, since nothing here empties it; a test that loads twice clears it in
    // between.
    QStringList log;
    std::vector<Band> bands;
};

class UserSettings : public ::testing::Test {
protected:
    // No start-up runs in these tests, so the two folders are set by hand. They come from the same
    // scratch folder that userIni() writes to.
    void SetUp() override
    {
        g.AppFolder = folder.path();
        g.DataFolder = folder.dataPath();
    }
    // Each section of the fixture replaces the shipped section of the same name.
    void applyFixture(const char *name)
    {
        QFile file(QStringLiteral(QUARLIND_FIXTURES_DIR "/user_ini/") + QString::fromLatin1(name));
        // A fatal assertion in a helper leaves only the helper: the calling test goes on, with the
        // fixture not applied.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        QString section, entries;
        // Writes the section gathered so far. At the first header there is no section name yet, so
        // that call writes nothing.
        const auto flush = [&] {
            if (!section.isEmpty()) {
                ASSERT_TRUE(IniFile::writeSection(userIni(), section, entries).ok);
            }
        };
        // A section is written only when the next header or the end of the file shows that it is
        // complete. Blank lines, comments and lines without an equals sign are dropped.
        for (const QString &line : QString::fromLatin1(file.readAll()).split(u'\n')) {
            if (line.startsWith(u'[')) {
                flush();
                // For "[Misc]" the closing bracket is at index 5, so four characters are taken
                // from index 1, giving "Misc".
                section = line.mid(1, line.indexOf(u']') - 1);
                entries.clear();
            } else if (line.contains(u'=') && !line.startsWith(u';')) {
                // Each entry ends in a zero character, the same separator on which the
                // shipped-file test splits what readSection returns.
                entries += line + QChar(0);
            }
        }
        // The last section has no header after it, so it is written here.
        flush();
    }
    QString userIni() const { return folder.dataPath() + QStringLiteral("user.ini"); }
    // For tests that need one or two keys changed and no whole section replaced.
    void setMisc(const char *key, const QString &value)
    {
        ASSERT_TRUE(IniFile::write(userIni(), QStringLiteral("Misc"), QString::fromLatin1(key), value).ok);
    }
    // The prefix is read as a regular expression, so a single call can pick two kinds of entry, as
    // "rnd|levels" does. The matches keep the order in which they were logged.
    QStringList logged(const QString &prefix) const
    {
        return view.log.filter(QRegularExpression(QStringLiteral("^") + prefix));
    }

    TestProgramFolder folder;
    // One object stands for all five state arguments of LoadUserSettings, which is why the tests
    // pass it repeatedly.
    AppGlobals g;
    EditorGlobals editorGlobals;
    RecordingView view;
};

// Compares the declared keys with the shipped file in both directions, so a key added, removed or
// given another default on one side only makes it fail.
TEST_F(UserSettings, DeclaredDefaultsAreTheShippedUserIni)
{
    // Read from the source tree, not from the scratch copy that the other tests change.
    const QString shipped = QStringLiteral(QUARLIND_DATA_SOURCE_DIR "/user.ini");
    QStringList declared;
    for (const UserIniKey &key : UserIni::AllKeys()) {
        const QString section = QString::fromLatin1(key.section), name = QString::fromLatin1(key.key);
        EXPECT_EQ(IniFile::read(shipped, section, name), QString::fromLatin1(key.shipped))
            << key.section << "/" << key.key;
        // The section is part of the name because several sections number their keys from 0. The
        // comparison below is case-sensitive and covers only the sections in its list, so a new
        // section has to be added there.
        declared << section + u'/' + name;
    }
    // And the other way round: the shipped file holds no key that is not declared.
    for (const char *section : {"Misc", "Syntax Colours", "QuickElementTemplate", "AutoCompleteTemplate", "Nags",
                                "Window Positions", "Coolbar Bands", "Find Options"})
        for (const QString &entry : IniFile::readSection(shipped, QString::fromLatin1(section)).split(QChar(0),
                                                                                                       Qt::SkipEmptyParts))
            EXPECT_TRUE(declared.contains(QString::fromLatin1(section) + u'/' + entry.section(u'=', 0, 0)))
                << section << "/" << entry.toStdString();
}

TEST_F(UserSettings, ShippedFileLoadsInTheDesignedOrder)
{
    // Set before the load, so that the check at the end can tell a list left alone from one that
    // was cleared.
    editorGlobals.SetFindHistory(QStringLiteral("kept"));
    LoadUserSettings(g, g, g, g, g, editorGlobals, view);
    // The whole order is fixed here: the coolbar is hidden and shown again before the media list
    // gets its look, and the game's folder comes between the view switches and the options. Moving
    // a call in the loader breaks this list even if the final state is the same.
    const QStringList expected = {
        QStringLiteral("syntax colours"), QStringLiteral("coolbar 0"), QStringLiteral("coolbar 1"),
        QStringLiteral("media 16777215 0 DejaVu Sans 9 0 0"), QStringLiteral("highlight 13828095"),
        QStringLiteral("strips 1"), QStringLiteral("view 1=1"), QStringLiteral("view 2=0"), QStringLiteral("view 3=1"),
        QStringLiteral("view 4=0"), QStringLiteral("rnd disabled"), QStringLiteral("option 1=1"),
        QStringLiteral("option 2=0"), QStringLiteral("option 3=1"), QStringLiteral("option 4=100"),
        QStringLiteral("option 5=0")};
    EXPECT_EQ(view.log, expected);

    EXPECT_EQ(g.SpacerWidth, 40);
    EXPECT_EQ(g.LineCommentSearchChar, QStringLiteral("="));
    EXPECT_EQ(g.FindHistoryMax, 15);
    EXPECT_EQ(g.FirstRunPending, 1);
    EXPECT_EQ(g.QuickElementTemplate, (std::array<int, 10>{1, 1, 1, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(g.NagFlags, (std::array<int, 5>{1, 1, 1, 1, 1}));
    EXPECT_EQ(g.RndOptions[1], QStringLiteral("-e \"print graphicsinfo.conf\""));
    EXPECT_EQ(g.RndOptions[7], QString());
    // With no game path set, both folders stay relative; the test with a real game folder shows
    // them joined to it.
    EXPECT_EQ(g.RavGfxFolder, QStringLiteral("graphics/"));
    EXPECT_EQ(g.RndLevelsFolder, QStringLiteral("levels/"));
    // Fatal on purpose, as index 16 below is the last one that a list of 17 has.
    ASSERT_EQ(g.AnimModes.size(), 17);
    EXPECT_EQ(g.AnimModes[1], QStringLiteral("none"));
    EXPECT_EQ(g.AnimModes[16], QStringLiteral("level_nr"));
    EXPECT_EQ(editorGlobals.FindHistory(), QStringLiteral("kept")) << "an empty history leaves the list";
}

TEST_F(UserSettings, HistoriesStopAtTheFirstMissingKey)
{
    applyFixture("find_history_gap.ini");
    LoadUserSettings(g, g, g, g, g, editorGlobals, view);
    // A history is one string with a newline between entries, so the two entries read before the
    // gap give "first", a newline and "second text".
    EXPECT_EQ(editorGlobals.FindHistory(), QStringLiteral("first\nsecond text"));
    EXPECT_EQ(editorGlobals.ReplaceHistory(), QStringLiteral("only"));
}

TEST_F(UserSettings, EmptyHistoriesLeaveTheListsUntouched)
{
    applyFixture("history_empty.ini");
    // Both lists start with entries of their own, so a load that replaced them with nothing would
    // show.
    editorGlobals.SetFindHistory(QStringLiteral("a\nb"));
    editorGlobals.SetReplaceHistory(QStringLiteral("c"));
    LoadUserSettings(g, g, g, g, g, editorGlobals, view);
    EXPECT_EQ(editorGlobals.FindHistory(), QStringLiteral("a\nb"));
    EXPECT_EQ(editorGlobals.ReplaceHistory(), QStringLiteral("c"));
}

TEST_F(UserSettings, KeysThatAreNoNumbersReadAsTheShippedValues)
{
    applyFixture("switch_not_a_number.ini");
    LoadUserSettings(g, g, g, g, g, editorGlobals, view);
    EXPECT_EQ(g.SpacerWidth, 40);
    // The fallback is the shipped value and not zero, which is what a plain failed number
    // conversion would give.
    EXPECT_EQ(g.UndoLimit, 100);
    EXPECT_EQ(g.Gradients, 1);
    EXPECT_EQ(g.ShowSpaces, 1) << "numbers that are there are read";
    EXPECT_EQ(g.RecentLimit, 7);
    EXPECT_EQ(g.LineCommentLineChar, QStringLiteral("*"));
    EXPECT_EQ(g.LineCommentSearchChar, QStringLiteral("=")) << "a missing text key reads as shipped";
    EXPECT_EQ(g.NagFlags, (std::array<int, 5>{0, 1, 0, 0, 0}));
    // The view is sent 100 for option 4, just as with the shipped file, so the fallback reaches
    // the window as well as the globals.
    EXPECT_TRUE(view.log.contains(QStringLiteral("option 4=100")));
}

TEST_F(UserSettings, TheGamesFoldersAreShownOnlyWhereTheyExist)
{
    // An empty file is enough to stand for the game. Only the graphics folder is made beside it,
    // so at first the levels folder is absent.
    folder.write(QStringLiteral("game/rocksndiamonds"), "");
    QDir(folder.path()).mkpath(QStringLiteral("game/graphics"));
    const QString game = folder.path() + QStringLiteral("game/");
    // An ini path may use either separator.
    setMisc("RNDPath", QString(game).replace(u'/', u'\\') + QStringLiteral("rocksndiamonds"));
    setMisc("OpenSaveInLevelDir", QStringLiteral("1"));
    LoadUserSettings(g, g, g, g, g, editorGlobals, view);
    EXPECT_EQ(g.RndExePath, game + QStringLiteral("rocksndiamonds"));
    // The levels folder is stored even though it does not exist yet; its existence only decides
    // whether the view is told to show it.
    EXPECT_EQ(g.RndLevelsFolder, game + QStringLiteral("levels/"));
    EXPECT_EQ(logged(QStringLiteral("rnd|levels")), QStringList{QStringLiteral("rnd ") + game + QStringLiteral("graphics/")})
        << "no levels folder: the Extra page stays where it was";

    // Now the other way round: levels exists and graphics is gone. The ini file stays as it was,
    // so only the folders on disk can change the result.
    QDir(folder.path()).mkpath(QStringLiteral("game/levels"));
    QDir(game).rmdir(QStringLiteral("graphics"));
    view.log.clear();
    LoadUserSettings(g, g, g, g, g, editorGlobals, view);
    EXPECT_EQ(logged(QStringLiteral("rnd|levels")),
              (QStringList{QStringLiteral("rnd disabled"), QStringLiteral("levels ") + game + QStringLiteral("levels/")}));
}

TEST_F(UserSettings, MaximisedAfterTheNormalSizeAndPlace)
{
    applyFixture("window_maximised.ini");
    // The normal state and geometry come first, so the window has a normal size to return to, and
    // only then is it maximised with state 2.
    LoadWindowPosition(g, view);
    EXPECT_EQ(view.log, (QStringList{QStringLiteral("state 0"), QStringLiteral("geometry 10 20 812.5 600"),
                                     QStringLiteral("state 2"), QStringLiteral("was maximised 1")}));

    // Two bad values at once: Max=7 ends in the normal state 0, and Left=x becomes 80, while the
    // top, width and height from the fixture are kept.
    ASSERT_TRUE(IniFile::write(userIni(), QStringLiteral("Window Positions"), QStringLiteral("Max"), QStringLiteral("7")).ok);
    ASSERT_TRUE(IniFile::write(userIni(), QStringLiteral("Window Positions"), QStringLiteral("Left"), QStringLiteral("x")).ok);
    view.log.clear();
    LoadWindowPosition(g, view);
    // When the window is not maximised, the load ends without a SetWasMaximised call.
    EXPECT_EQ(view.log, (QStringList{QStringLiteral("state 0"), QStringLiteral("geometry 80 20 812.5 600"),
                                     QStringLiteral("state 0")}));
}

TEST_F(UserSettings, CoolbarBandsTakeOnlyKnownChildrenAndBandOneStartsItsRow)
{
    applyFixture("coolbar_unknown_child.ini");
    LoadCoolbarBands(g, view);
    // A reference, so it still shows the first view's bands when the reloaded ones are compared
    // with them below.
    const auto &b = view.bands;
    EXPECT_EQ(b[0].tag, QStringLiteral("first"));
    EXPECT_EQ(b[0].child, QStringLiteral("tbEdit"));
    EXPECT_FALSE(b[0].newRow) << "band 1's new-row key is never applied";
    EXPECT_EQ(b[1].child, QStringLiteral("tbEdit")) << "txtBuffer may not be a band's child";
    EXPECT_EQ(b[1].width, 220) << "shipped width";
    EXPECT_TRUE(b[1].newRow);
    EXPECT_EQ(b[2].child, QStringLiteral("tbFind")) << "no such control: the child stays";
    EXPECT_FALSE(b[2].newRow) << "neither True nor False: unchanged";
    EXPECT_EQ(b[3].child, QStringLiteral("tbFile")) << "names match without regard to case";
    EXPECT_EQ(b[3].width, 444);
    EXPECT_EQ(b[4].tag, QStringLiteral("view")) << "missing keys read as shipped";
    EXPECT_FALSE(b[4].newRow);
    // The coolbar is hidden while its bands change and shown again afterwards.
    EXPECT_EQ(view.log, (QStringList{QStringLiteral("coolbar 0"), QStringLiteral("coolbar 1")}));

    ASSERT_TRUE(SaveCoolbarBands(g, g, view));
    // A new view starts from its own defaults, so values equal to the first view's must have come
    // through the file.
    RecordingView reloaded;
    LoadCoolbarBands(g, reloaded);
    // Index 1 is band 2. Band 1 is left out, as its new-row key is not applied by a load.
    for (size_t i = 1; i < b.size(); ++i) {
        EXPECT_EQ(reloaded.bands[i].tag, b[i].tag);
        EXPECT_EQ(reloaded.bands[i].child, b[i].child);
        EXPECT_EQ(reloaded.bands[i].width, b[i].width);
        EXPECT_EQ(reloaded.bands[i].newRow, b[i].newRow);
    }
    // The fixture's value for band 3 was neither word; saving writes the band's real state in a
    // spelling that the loader accepts.
    EXPECT_EQ(IniFile::read(userIni(), QStringLiteral("Coolbar Bands"), QStringLiteral("N3")), QStringLiteral("False"));
}

}
