// The catalogue as a table: texts with inserts, silenced groups, and the entries that behave apart.
#include "MessageCatalogue.h"
#include "ScriptedMessages.h"
#include "SoftAssertLog.h"
#include "AppGlobals.h"

#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>
#include <set>

namespace {

// Shows catalogue messages through ShowMessage while a ScriptedMessages box stands in for the
// user, recording each message shown and giving a scripted answer. The parameterised table pins
// the fields of chosen entries after their inserts are filled in. Other tests walk the whole
// MessageCatalogue() table for rules that hold across entries, or read the program's source text
// to check the numbers it passes. Each test that shows messages builds its own AppGlobals, because
// the silencing flags and the last answer are kept there.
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
    // With a 0 here for an entry's group, ShowMessage would answer without showing anything, so
    // every group is switched on before the fields are compared.
    g.NagFlags = {1, 1, 1, 1, 1};
    ScriptedMessages box(1);
    // The inserts are named variables because ShowMessage can write back into them, as the test of
    // entry 58 shows.
    QString a = QString::fromUtf8(c.A), b = QString::fromUtf8(c.B);
    ShowMessage(g, c.number, a, b);
    // This has to stop the test on failure, since the lines below index shown[0].
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].title, QString::fromUtf8(c.title));
    EXPECT_EQ(box.shown[0].text, QString::fromUtf8(c.text));
    EXPECT_EQ(box.shown[0].buttons, QString::fromUtf8(c.buttons));
    EXPECT_EQ(box.shown[0].colour, QString::fromUtf8(c.colour));
    EXPECT_EQ(box.shown[0].icon, c.icon);
}

// The expected texts keep their ^ marks, so the box receives them unconverted. In
// InsertHoldingMarkerStaysLiteral, A is "{B}" and B is "zz": the text must stay "{B}", which a
// second replacement pass over the filled text would turn into "zz".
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

TEST(MessageCatalogue, EntriesAreUniqueWithTheirIconAndGroupInRange)
{
    std::set<int> numbers;
    for (const CatalogueEntry &entry : MessageCatalogue()) {
        EXPECT_TRUE(entry.icon >= 1 && entry.icon <= 12) << entry.number;
        // Groups 0 to 4 match the five NagFlags; -1 lies outside them.
        EXPECT_TRUE(entry.group >= -1 && entry.group <= 4) << entry.number;
        // insert() reports false in second when the number is already in the set, which is how a
        // repeated entry is caught.
        EXPECT_TRUE(numbers.insert(entry.number).second) << "duplicate " << entry.number;
    }
}

// The arguments of the call whose "(" is at `open`, split at its top-level commas.
QStringList callArguments(const QString &text, qsizetype open)
{
    // Starting with one empty argument keeps last() valid from the first character; a call with
    // empty brackets therefore yields one empty string, not an empty list.
    QStringList arguments{QString()};
    int depth = 0;
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        const QChar c = text[i];
        // Brackets and braces raise the depth so that commas inside them do not split: "(g, f(1,
        // 2), x)" gives "g", "f(1, 2)" and "x".
        if (c == u'(' || c == u'{') {
            ++depth;
        } else if (c == u')' || c == u'}') {
            // The depth is compared before it is lowered, so a closing bracket met at depth 0 is
            // the call's own and ends the scan without being added.
            if (depth-- == 0)
                break;
        } else if (c == u',' && depth == 0) {
            // The continue keeps the separating comma out of both neighbours.
            arguments.append(QString());
            continue;
        }
        arguments.last() += c;
    }
    // Calls may be spread over several lines, so line breaks and indentation around each argument
    // are removed before anything is compared with it.
    for (QString &argument : arguments)
        argument = argument.trimmed();
    return arguments;
}

// Every message the code shows by number is in the catalogue: the program folders are read as text
// and each call's number checked, so a typo fails here and not in front of a user.
TEST(MessageCatalogue, EveryNumberTheCodeShowsIsInTheCatalogue)
{
    // The door, and where its number argument stands.
    const std::pair<QString, int> doors[] = {{QStringLiteral("ShowMessage("), 1},
                                             {QStringLiteral("ShowCatalogueMessage("), 1},
                                             {QStringLiteral("host.showMessage("), 0},
                                             {QStringLiteral("askWithEditorShown("), 1}};
    std::set<int> shown;
    for (const char *folder : {"platform", "core", "conflang", "mainwindow", "macro", "gametools", "viewer", "help"}) {
        QDirIterator files(QStringLiteral(QUARLIND_SOURCE_DIR "/") + QLatin1String(folder),
                           {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            const QString text = QString::fromUtf8(file.readAll());
            for (const auto &[door, position] : doors) {
                // The search is case-sensitive, so "ShowMessage(" does not also match inside
                // "host.showMessage(", whose number stands at another position.
                for (qsizetype at = text.indexOf(door); at >= 0; at = text.indexOf(door, at + 1)) {
                    // Each door's text ends in "(", so its last character is the opening bracket
                    // callArguments expects.
                    const QStringList arguments = callArguments(text, at + door.size() - 1);
                    // value() gives an empty string when the call has too few arguments; that is
                    // no number and is reported below.
                    const QString number = arguments.value(position);
                    // The door's own declarations and definitions pass their parameter on.
                    if (number == QLatin1String("number") || number.startsWith(QLatin1String("int ")))
                        continue;
                    bool literal = false;
                    // toInt accepts only a complete decimal number, so a named constant or an
                    // expression leaves literal false.
                    const int value = number.toInt(&literal);
                    const std::string where = path.toStdString() + ": " + door.toStdString()
                                              + arguments.join(QStringLiteral(", ")).toStdString() + ")";
                    if (!literal) {
                        ADD_FAILURE() << where << ": the number is written out so that it can be checked";
                        // Without this the 0 that toInt returns on failure would be looked up as
                        // if the code had shown it.
                        continue;
                    }
                    EXPECT_NE(FindCatalogueEntry(value), nullptr) << where;
                    shown.insert(value);
                }
            }
        }
    }
    // The scan reads the real code: user.ini's write failure and Help's question are among what it found.
    EXPECT_TRUE(shown.count(130) && shown.count(136));
}

TEST(MessageCatalogue, AnUnknownNumberIsLoggedWithItsPlaceAndShowsNothing)
{
    AppGlobals g;
    // A recognisable old answer, so that the test can tell "left alone" from "cleared".
    g.MsgResult = QStringLiteral("before");
    ScriptedMessages box(1);
    SoftAssertLog log;
    EXPECT_EQ(ShowMessage(g, 12345), QString());
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(g.MsgResult, QStringLiteral("before"));
    // One logged failure is required before failures[0] is read.
    ASSERT_EQ(log.failures.size(), 1);
    EXPECT_TRUE(log.failures[0].contains(QLatin1String("MessageCatalogue.cpp:"))) << log.failures[0].toStdString();
}

TEST(MessageCatalogue, SilencedGroupShowsNothingAndAnswersTheFirstButton)
{
    AppGlobals g;
    // Entries 8 and 17 are both silenced by flag 0 alone; the other groups stay on.
    g.NagFlags = {0, 1, 1, 1, 1};
    g.MsgResult = QStringLiteral("before");
    g.MsgResultIndex = 7;
    // The scripted answer is the second button, so getting the first one back proves that the box
    // was not asked.
    ScriptedMessages box(2);
    EXPECT_EQ(ShowMessage(g, 8), QStringLiteral("OK"));
    EXPECT_EQ(ShowMessage(g, 17), QStringLiteral("Close All"));
    EXPECT_TRUE(box.shown.empty());
    // A silenced message answers only through the return value. MsgResult and MsgResultIndex keep
    // what an earlier message left there.
    EXPECT_EQ(g.MsgResult, QStringLiteral("before"));
    EXPECT_EQ(g.MsgResultIndex, 7);

    g.NagFlags[0] = 2;  // any value but 0 lets the group show
    EXPECT_EQ(ShowMessage(g, 8), QStringLiteral("Cancel"));
    // The index counts buttons from 1: "Cancel" is the second button of entry 8.
    EXPECT_EQ(g.MsgResultIndex, 2);
    EXPECT_EQ(box.shown.size(), 1u);
}

// Every question about unsaved changes starts on a button that keeps the edits, and every default
// named is one of its entry's buttons.
TEST(MessageCatalogue, ReturnOnAnUnsavedChangesQuestionKeepsTheEdits)
{
    const QStringList keeping{QStringLiteral("Save"), QStringLiteral("Save All"), QStringLiteral("Cancel")};
    int questions = 0;
    for (const CatalogueEntry &entry : MessageCatalogue()) {
        // Captions are stored in one string joined by underscores, so "OK_Read Help" means two
        // buttons.
        const QStringList captions = QString::fromUtf8(entry.buttons).split(u'_');
        const QString named = QString::fromLatin1(DefaultButtonOf(entry.number));
        // An empty name means that the entry names no default; the check below then takes the
        // first caption as the starting button.
        if (!named.isEmpty()) {
            EXPECT_TRUE(captions.contains(named)) << entry.number;
        }
        if (QString::fromUtf8(entry.title) != QLatin1String("Unsaved Changes"))
            continue;
        ++questions;
        EXPECT_TRUE(keeping.contains(named.isEmpty() ? captions.first() : named)) << entry.number;
    }
    // Guards against the loop passing because no title matched, for instance after the title was
    // reworded.
    EXPECT_GE(questions, 5);
}

TEST(MessageCatalogue, EmptyAuthorBecomesUnknownInTheCallersVariable)
{
    AppGlobals g;
    ScriptedMessages box(1);
    // Both start empty, and author must be a variable of the test because the replacement is
    // written into it.
    QString author, unused;
    ShowMessage(g, 58, author, unused);
    EXPECT_EQ(author, QStringLiteral("UNKNOWN!"));
    EXPECT_TRUE(box.shown[0].text.endsWith(QStringLiteral("^^Author: UNKNOWN!")));
    // A name that is already filled in must come back unchanged.
    QString named = QStringLiteral("Ann");
    ShowMessage(g, 58, named, unused);
    EXPECT_EQ(named, QStringLiteral("Ann"));
}

TEST(MessageCatalogue, SingleButtonEntriesAnswerTheirOwnCaption)
{
    AppGlobals g;
    ScriptedMessages box(1);
    // The answer is the caption itself, so code comparing a single-button reply with "OK" would
    // not match here.
    EXPECT_EQ(ShowMessage(g, 120), QStringLiteral("Yippie!"));
    EXPECT_EQ(box.shown[0].buttons, QStringLiteral("Yippie!"));
}

}
