// The catalogue as a table: texts with inserts, silenced groups, and the entries that behave apart.
#include "MessageCatalogue.h"
#include "ScriptedMessages.h"
#include "a__Variables.h"

#include <gtest/gtest.h>
#include <set>

namespace {

struct ShowCase {
    const char *name;
    int number;
    const char *A, *B;
    const char *title, *text, *buttons, *colour;
    int icon;
};
void PrintTo(const ShowCase &c, std::ostream *os) { *os << c.name; }


class CatalogueShows : public ::testing::TestWithParam<ShowCase> {};

TEST_P(CatalogueShows, FillsTheFiveFieldsFromTheEntry)
{
    const ShowCase &c = GetParam();
    AppGlobals g;
    g.NagFlags = {1, 1, 1, 1, 1};
    ScriptedMessages box(1);
    QString a = QString::fromUtf8(c.A), b = QString::fromUtf8(c.B);
    ShowMessage(g, c.number, a, b);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, QString::fromUtf8(c.title));
    EXPECT_EQ(box.shown[0].text, QString::fromUtf8(c.text));
    EXPECT_EQ(box.shown[0].buttons, QString::fromUtf8(c.buttons));
    EXPECT_EQ(box.shown[0].colour, QString::fromUtf8(c.colour));
    EXPECT_EQ(box.shown[0].icon, c.icon);
}

INSTANTIATE_TEST_SUITE_P(Entries, CatalogueShows, ::testing::Values(
    ShowCase{"MissingDataFile", 2, "/opt/q/data/user.ini", "", "Missing Files",
             "Missing an important file:-^^/opt/q/data/user.ini", "OK", "red", 4},
    ShowCase{"RecentMissingThreeBlocks", 6, "C:\\x\\a.conf", "", "Recent List Error",
             "Can't find the file:-^^C:\\x\\a.conf^^You may of renamed,moved,deleted or zipped it.", "OK", "whi", 9},
    ShowCase{"ProjectFileBothSides", 16, "/p/f.conf", "", "Project Missing A File",
             "The file /p/f.conf ,no longer exists.^You must of moved,deleted,renamed or zipped it.", "OK", "whi", 3},
    ShowCase{"BasicErrorTitleTakesB", 200, "Unknown command", "12", "BASIC Error In Line 12", "Unknown command", "OK",
             "bro", 12},
    ShowCase{"StepModeBothInserts", 201, "msg \"hi\"", "3", "Step Mode", "Line: 3^^msg \"hi\"",
             "Next Step_Continue_Break", "bro", 12},
    ShowCase{"InsertHoldingMarkerStaysLiteral", 105, "{B}", "zz", "Path Error", "{B}", "OK", "whi", 4},
    ShowCase{"BackslashIsPlainText", 108, "bad", "", "Image\\Element Error(s)", "bad", "OK", "pur", 3},
    ShowCase{"Welcome", 999, "", "", "Welcome",
             "Welcome To Quarlind.^^No Help at the moment! Just set your RND path (in options) and it should be ok!^^Cheers!",
             "OK_Read Help_Options_Don't Show This Again", "bro", 8},
    ShowCase{"SecondInstance", 106, "", "", "Too Many Cooks Error",
             "Another instance of Quarlind is already open.... Aborting!", "OK", "red", 4}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MessageCatalogue, HoldsExactlyTheNumberedEntriesAndTheSpecialOnes)
{
    const std::set<int> expected = {1, 2, 4, 6, 7, 8, 9, 10, 15, 16, 17, 18, 19, 21, 23, 27, 28, 29, 30, 31, 33,
                                    34, 35, 36, 37, 38, 39, 40, 42, 50, 51, 52, 53, 54, 58, 59, 60, 61, 62, 63,
                                    64, 65, 66, 67, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111,
                                    112, 120, 121, 122, 200, 201, 999};
    std::set<int> classic;
    for (const CatalogueEntry &entry : MessageCatalogue()) {
        EXPECT_TRUE(entry.icon >= 1 && entry.icon <= 12) << entry.number;
        EXPECT_TRUE(entry.group >= -1 && entry.group <= 4) << entry.number;
        if (entry.number < 130 || entry.number >= 200) {
            EXPECT_TRUE(classic.insert(entry.number).second) << "duplicate " << entry.number;
        }
    }
    EXPECT_EQ(classic, expected);
    EXPECT_EQ(expected.size(), 63u);
}

TEST(MessageCatalogue, SilencedGroupShowsNothingAndAnswersTheFirstButton)
{
    AppGlobals g;
    g.NagFlags = {0, 1, 1, 1, 1};
    g.MsgResult = QStringLiteral("before");
    g.MsgResultIndex = 7;
    ScriptedMessages box(2);
    EXPECT_EQ(ShowMessage(g, 8), QStringLiteral("OK"));
    EXPECT_EQ(ShowMessage(g, 17), QStringLiteral("Close All"));
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(g.MsgResult, QStringLiteral("before"));
    EXPECT_EQ(g.MsgResultIndex, 7);

    g.NagFlags[0] = 2;  // any value but 0 lets the group show
    EXPECT_EQ(ShowMessage(g, 8), QStringLiteral("Cancel"));
    EXPECT_EQ(g.MsgResultIndex, 2);
    EXPECT_EQ(box.shown.size(), 1u);
}

TEST(MessageCatalogue, EmptyAuthorBecomesUnknownInTheCallersVariable)
{
    AppGlobals g;
    ScriptedMessages box(1);
    QString author, unused;
    ShowMessage(g, 58, author, unused);
    EXPECT_EQ(author, QStringLiteral("UNKNOWN!"));
    EXPECT_TRUE(box.shown[0].text.endsWith(QStringLiteral("^^Author: UNKNOWN!")));
    QString named = QStringLiteral("Ann");
    ShowMessage(g, 58, named, unused);
    EXPECT_EQ(named, QStringLiteral("Ann"));
}

TEST(MessageCatalogue, SingleButtonEntriesAnswerTheirOwnCaption)
{
    AppGlobals g;
    ScriptedMessages box(1);
    EXPECT_EQ(ShowMessage(g, 120), QStringLiteral("Yippie!"));
    EXPECT_EQ(box.shown[0].buttons, QStringLiteral("Yippie!"));
    EXPECT_EQ(ShowMessage(g, 12345), QString());  // not in the catalogue: nothing shown
    EXPECT_EQ(box.shown.size(), 1u);
}

}
