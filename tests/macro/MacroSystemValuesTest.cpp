// The system values: each name read from its source, names in any case, unknown tokens, files left alone.
#include "FakeMacroHost.h"
#include "MacroSystemValues.h"
#include "MacroValues.h"
#include "modFSO.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using namespace Macro;

// Gives fixed answers for what would otherwise come from a real screen. The numbers in each pair
// differ, so a swapped x and y would show.
class ScreenHost : public FakeMacroHost {
public:
    using FakeMacroHost::FakeMacroHost;
    int progressBarValue(const EditorControl &) const override { return 42; }
    QPoint editorTextOrigin(const EditorControl &) const override { return {11, 22}; }
    QString selectedMediaPath() const override { return QStringLiteral("/media/Boom.wav"); }
    QSize screenSize() const override { return {1920, 1080}; }
    QPoint mousePosition() const override { return {5, 6}; }
};

// set is a plain function pointer, so a row's lambda captures nothing and reaches only the rig it
// is handed. It runs after the common text and selection are in place and may override them.
struct ValueRow {
    const char *token;
    void (*set)(MacroRig &rig);
    QString expected;
};

// For rows whose value comes from the common start, the fixed host or a default.
void none(MacroRig &) {}

class SystemValueCases : public testing::TestWithParam<ValueRow> {};

// Every row goes through the same steps: rig and screen host, common text and selection, the row's
// own change, then one expansion. Rows change rig.host, while the context is given the screen
// host, so the current document has to be copied across in between.
TEST_P(SystemValueCases, ReadsItsSource)
{
    MacroRig rig;
    ScreenHost host(rig.g);
    rig.editor.SetText(QStringLiteral("abc def\nxyz"));
    rig.editor.SetSel({0, 5, 0, 7});
    GetParam().set(rig);
    host.current = rig.host.current;  // the current document as the row set it
    MacroContext ctx{rig.session.run, rig.session.keep, rig.g, host, rig.editor, TestRunSource, rig.commands};
    EXPECT_EQ(ExpandToken(ctx, QString::fromLatin1(GetParam().token), QStringLiteral("key")), GetParam().expected);
    // Holds for unknown names too: they come back as they were written and are no error.
    EXPECT_TRUE(rig.session.run.MacroError.isEmpty());
}

MacroRun &R(MacroRig &rig) { return rig.session.run; }

// Box edges are stored from 0 and shown from 1, so 0 gives "1"; the width counts both ends in
// either order, |0 - 4| + 1 = 5. Name parts such as [lastfilename] and [lastdirparent] come out in
// small letters, while full names and paths keep their case. Equal limits of 4 leave [newrandom]
// one outcome. A start frame of -1 shows as 0. "[ br]" with its blank is unknown and stays as it
// is.
const ValueRow ValueRows[] = {
    {"[selectedtext]", none, "ef"},
    {"[currentword]", none, "def"},
    {"[currentline]", none, "abc def"},
    {"[charcurrent]", none, "e"},
    {"[charleft]", none, "d"},
    {"[charright]", none, "f"},
    {"[charabove]", none, ""},
    {"[charbelow]", [](MacroRig &r) { r.editor.SetSel({0, 1, 0, 1}); }, "y"},
    {"[selectedsize]", none, "2"},
    {"[linesize]", none, "7"},
    {"[wordsize]", none, "3"},
    {"[linecount]", none, "2"},
    {"[cursory]", [](MacroRig &r) { r.editor.SetSel({1, 2, 1, 2}); }, "1"},
    {"[cursorx]", none, "5"},
    {"[progbarval]", none, "42"},
    {"[wintextx]", none, "11"},
    {"[wintexty]", none, "22"},
    {"[null]", none, ""},
    {"[br]", none, "\r\n"},
    {"[q]", none, "\""},
    {"[lastkeyget]", [](MacroRig &r) { r.session.keep.MacroLastKeyGet = "k"; }, "k"},
    {"[lastfindresult]", [](MacroRig &r) { R(r).MacroLastFindResult = "true"; }, "true"},
    {"[lastpeek]", [](MacroRig &r) { R(r).MacroLastPeek = "12"; }, "12"},
    {"[lastmessageresult]", [](MacroRig &r) { R(r).MacroLastMessageResult = "Yes"; }, "Yes"},
    {"[lastmessagenumber]", [](MacroRig &r) { r.g.MsgResultIndex = 2; }, "2"},
    {"[lastask]", [](MacroRig &r) { r.session.keep.MacroLastAsk = "a"; }, "a"},
    {"[lastrandomword]", [](MacroRig &r) { R(r).MacroLastRandomWord = "w"; }, "w"},
    {"[lastelement]", [](MacroRig &r) { R(r).MacroLastElement = "rock"; }, "rock"},
    {"[lastvarsplitleft]", [](MacroRig &r) { R(r).MacroLastSplitLeft = "l"; }, "l"},
    {"[lastvarsplitright]", [](MacroRig &r) { R(r).MacroLastSplitRight = "r"; }, "r"},
    {"[lastvarsplitrightrev]", [](MacroRig &r) { R(r).MacroLastSplitRightRev = "rr"; }, "rr"},
    {"[lastvarleft]", [](MacroRig &r) { R(r).MacroLastVarLeft = "vl"; }, "vl"},
    {"[lastvarright]", [](MacroRig &r) { R(r).MacroLastVarRight = "vr"; }, "vr"},
    {"[lastvarmid]", [](MacroRig &r) { R(r).MacroLastVarMid = "vm"; }, "vm"},
    {"[lastvarcount]", [](MacroRig &r) { R(r).MacroLastVarCount = "3"; }, "3"},
    {"[lastvarcountpos]", [](MacroRig &r) { R(r).MacroLastVarCountPos = "4"; }, "4"},
    {"[lastvarfind]", [](MacroRig &r) { R(r).MacroLastFindPos = "5"; }, "5"},
    {"[lastvarlen]", [](MacroRig &r) { R(r).MacroLastLen = "6"; }, "6"},
    {"[lastlistchoice]", [](MacroRig &r) { R(r).strMacroMultiLastChoice = "c"; }, "c"},
    {"[lastlistchoicenum]", [](MacroRig &r) { R(r).intMacroMultiLastnum = 7; }, "7"},
    {"[lastlistget]", [](MacroRig &r) { R(r).strMacroLastListGet = "g"; }, "g"},
    {"[lastlistcheck]", [](MacroRig &r) { R(r).MacroLastListCheck = "true"; }, "true"},
    {"[listcount]", [](MacroRig &r) { R(r).MacroListCount = 8; }, "8"},
    {"[lastpickelement]", [](MacroRig &r) { R(r).MacroMultiPickResult = "p"; }, "p"},
    {"[lastfileinzip]", [](MacroRig &r) { R(r).MacroMultiZipChoice = "z.txt"; }, "z.txt"},
    {"[lastlineget]", [](MacroRig &r) { R(r).MacroLastLineGet = "line"; }, "line"},
    {"[lastrandom]", [](MacroRig &r) { R(r).MacroLastRandom = "9"; }, "9"},
    {"[lastlevcount]", [](MacroRig &r) { R(r).MacroLastLevCount = 10; }, "10"},
    {"[lastdircount]", [](MacroRig &r) { r.g.FoundFileCount = 11; }, "11"},
    {"[loopnumber]", [](MacroRig &r) { R(r).MacroLoopNumber = -3; }, "-3"},
    {"[newrandom]", [](MacroRig &r) { R(r).MacroRandomLow = R(r).MacroRandomHigh = 4; }, "4"},
    {"[lastdirfull]", [](MacroRig &r) { R(r).MacroLastFilePath = "/Games/Rnd/Levels.txt"; }, "/Games/Rnd/Levels.txt"},
    {"[lastdir]", [](MacroRig &r) { R(r).MacroLastFilePath = "/Games/Rnd/Levels.txt"; }, "/Games/Rnd/"},
    {"[lastdirparent]", [](MacroRig &r) { R(r).MacroLastFilePath = "/Games/Rnd/Levels.txt"; }, "games"},
    {"[lastfileparent]", [](MacroRig &r) { R(r).MacroLastFilePath = "/Games/Rnd/Levels.txt"; }, "rnd"},
    {"[lastfilefull]", [](MacroRig &r) { R(r).MacroLastFileName = "Levels.txt"; }, "Levels.txt"},
    {"[lastfilename]", [](MacroRig &r) { R(r).MacroLastFileName = "Levels.txt"; }, "levels"},
    {"[lastfileext]", [](MacroRig &r) { R(r).MacroLastFileExt = "txt"; }, "txt"},
    {"[lastfiledosname]", [](MacroRig &r) { R(r).MacroLastFilePath = "/Games/A Long Name.txt"; }, "/Games/A Long Name.txt"},
    {"[opendirfull]", [](MacroRig &r) { r.host.current.Folder = "/Work/"; r.host.current.FileName = "Conf.ini"; }, "/Work/Conf.ini"},
    {"[opendir]", [](MacroRig &r) { r.host.current.Folder = "/Work/"; }, "/Work/"},
    {"[opendirparent]", [](MacroRig &r) { r.host.current.Folder = "/Top/Work/"; r.host.current.FileName = "Conf.ini"; }, "top"},
    {"[openfileparent]", [](MacroRig &r) { r.host.current.Folder = "/Top/Work/"; r.host.current.FileName = "Conf.ini"; }, "work"},
    {"[openfilefull]", [](MacroRig &r) { r.host.current.FileName = "Conf.ini"; }, "Conf.ini"},
    {"[openfilename]", [](MacroRig &r) { r.host.current.FileName = "Conf.ini"; }, "conf"},
    {"[openfileext]", [](MacroRig &r) { r.host.current.FileName = "Conf.ini"; }, "ini"},
    {"[selectedmedia]", none, "/media/Boom.wav"},
    {"[rndpath]", [](MacroRig &r) { r.g.RndExePath = "/Games/RND/rocksndiamonds"; }, "/Games/RND/"},
    {"[rndexename]", [](MacroRig &r) { r.g.RndExePath = "/Games/RND/RocksNDiamonds"; }, "RocksNDiamonds"},
    {"[rndlevelspath]", [](MacroRig &r) { r.g.RndLevelsFolder = "/Games/RND/levels"; }, "/Games/RND/levels/"},
    {"[quarlindpath]", [](MacroRig &r) { r.g.AppFolder = "/Apps/Q/"; }, "/Apps/Q/"},
    {"[windowspath]", none, ""},
    {"[systempath]", none, ""},
    {"[elexpos]", [](MacroRig &r) { r.g.GraphicBlock.xpos = 3; }, "3"},
    {"[eleypos]", [](MacroRig &r) { r.g.GraphicBlock.ypos = 4; }, "4"},
    {"[eleframes]", [](MacroRig &r) { r.g.GraphicBlock.frames = 8; }, "8"},
    {"[eledelay]", [](MacroRig &r) { r.g.GraphicBlock.delay = 2; }, "2"},
    {"[eleoffset]", [](MacroRig &r) { r.g.GraphicBlock.offset = 32; }, "32"},
    {"[elestartframe]", [](MacroRig &r) { r.g.GraphicBlock.start_frame = -1; }, "0"},
    {"[eleglobalsync]", [](MacroRig &r) { r.g.GraphicBlock.global_sync = 1; }, "true"},
    {"[elename]", none, "Nameless"},
    {"[eleanimmode]", none, "loop"},
    {"[winalive]", none, "false"},
    {"[screenwidth]", none, "1920"},
    {"[screenheight]", none, "1080"},
    {"[mousex]", none, "5"},
    {"[mousey]", none, "6"},
    {"[lastboxx1]", [](MacroRig &r) { R(r).LevBoxX1 = 0; }, "1"},
    {"[lastboxx2]", [](MacroRig &r) { R(r).LevBoxX2 = 4; }, "5"},
    {"[lastboxy1]", [](MacroRig &r) { R(r).LevBoxY1 = 2; }, "3"},
    {"[lastboxy2]", none, "0"},
    {"[lastboxwidth]", [](MacroRig &r) { R(r).LevBoxX1 = 4; R(r).LevBoxX2 = 0; }, "5"},
    {"[lastboxheight]", [](MacroRig &r) { R(r).LevBoxY1 = 1; R(r).LevBoxY2 = 3; }, "3"},
    {"[levclipwidth]", none, "0"},
    {"[levclipheight]", none, "0"},
    {"[TAB]", [](MacroRig &r) { r.g.SuperTab = 1; }, "\t"},
    {"[tab]", [](MacroRig &r) { r.g.SpacerWidth = 6; }, "  "},
    {"[LastDirFull]", [](MacroRig &r) { R(r).MacroLastFilePath = "/x"; }, "/x"},
    {"[ br]", none, "[ br]"},
    {"[chr]", none, "[chr]"},
    {"[NoSuchValue]", none, "[NoSuchValue]"},
};

// Test names may hold only letters, digits and underscores and must be unique. "[br]" and "[ br]"
// both shrink to "br", so the row's index is added.
INSTANTIATE_TEST_SUITE_P(Names, SystemValueCases, testing::ValuesIn(ValueRows), [](const auto &info) {
    std::string name;
    for (const char *c = info.param.token; *c; ++c) {
        // The cast keeps isalnum defined for a char with a negative value.
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    }
    return name + '_' + std::to_string(info.index);
});

// Values of the machine and the moment: checked against the same sources.
TEST(SystemValues, MachineValuesFollowTheirSources)
{
    MacroRig rig;
    MacroContext ctx = rig.context();
    const auto value = [&ctx](const char *token) { return ExpandToken(ctx, QString::fromLatin1(token), {}); };
    // QDir gives folders without a closing slash; the values have one, so a file name can be put
    // right behind them.
    EXPECT_EQ(value("[currentpath]"), QDir::currentPath() + u'/');
    EXPECT_EQ(value("[mydocumentspath]"), QDir::homePath() + u'/');
    EXPECT_EQ(value("[temppath]"), modFSO::GetTempFolder());
    EXPECT_TRUE(value("[temppath]").endsWith(u'/'));
    EXPECT_EQ(value("[date]"), QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    // The time moves on between two readings, so only its presence is checked.
    EXPECT_FALSE(value("[time]").isEmpty());
    // Both sides expand the token anew, and two calls in a row must give different names.
    EXPECT_NE(value("[randomfilename]"), value("[randomfilename]"));
    bool ok = false;
    const qint64 first = value("[tickcount]").toLongLong(&ok);
    EXPECT_TRUE(ok);
    // The count is a signed 32-bit number that wraps to the negative after 2147483647. If the
    // first reading is within 647 of that, the second may have wrapped, so any 32-bit value is
    // accepted; otherwise it must not be smaller.
    EXPECT_GE(value("[tickcount]").toLongLong(), first > 2147483000 ? std::numeric_limits<qint32>::min() : first);
}

TEST(SystemValues, ReverseAnimModeForms)
{
    MacroRig rig;
    // Made once, before the block is changed: the context refers to the rig's state, so each
    // expansion sees the newest values.
    MacroContext ctx = rig.context();
    // -1 counts as set. With no mode the comma still stands first, "loop" is left out beside
    // reverse, and "pingpong" is put in front of it.
    rig.g.GraphicBlock.reverse = -1;
    EXPECT_EQ(ExpandToken(ctx, QStringLiteral("[eleanimmode]"), {}), QStringLiteral(",reverse"));
    rig.g.GraphicBlock.anim_mode = QStringLiteral("loop");
    EXPECT_EQ(ExpandToken(ctx, QStringLiteral("[eleanimmode]"), {}), QStringLiteral("reverse"));
    rig.g.GraphicBlock.anim_mode = QStringLiteral("pingpong");
    EXPECT_EQ(ExpandToken(ctx, QStringLiteral("[eleanimmode]"), {}), QStringLiteral("pingpong,reverse"));
}

TEST(SystemValues, FileValuesNeverCreateTheFileAndTheCrcIsCachedUntilCleared)
{
    MacroRig rig;
    MacroContext ctx = rig.context();
    const QString missing = rig.work.filePath(QStringLiteral("missing.txt"));
    rig.session.run.MacroLastFilePath = missing;
    // The results are dropped on purpose; the tokens are expanded only to see whether reading
    // creates the file.
    for (const char *token : {"[lastfilesize]", "[lastfilecrc]", "[lastfileattrib]", "[lastfiledosname]"})
        ExpandToken(ctx, QString::fromLatin1(token), {});
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(ExpandToken(ctx, QStringLiteral("[lastfilesize]"), {}), QStringLiteral("-1"));
    EXPECT_EQ(ExpandToken(ctx, QStringLiteral("[lastfilecrc]"), {}), QString());

    const QString a = rig.work.filePath(QStringLiteral("a.txt")), b = rig.work.filePath(QStringLiteral("b.txt"));
    // f is closed at the end of each pass, so the bytes are on disk before a token reads them.
    for (const auto &[path, bytes] : {std::pair{a, QByteArray("a")}, {b, QByteArray("bb")}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    rig.session.run.MacroLastFilePath = a;
    EXPECT_EQ(ExpandToken(ctx, QStringLiteral("[lastfilesize]"), {}), QStringLiteral("0"));
    // The earlier empty result for the missing file was not kept, or it would come back here in
    // place of the CRC.
    const QString crcA = ExpandToken(ctx, QStringLiteral("[lastfilecrc]"), {});
    // CRC-32 of the single byte "a", in capital hex digits without a prefix.
    EXPECT_EQ(crcA, QStringLiteral("E8B7BE43"));
    rig.session.run.MacroLastFilePath = b;
    // The path now names b, yet a's value returns: the cache doesn't look at the path. Code that
    // moves to another file must call ClearLastFileCrc, or it reads the old file's CRC.
    EXPECT_EQ(ExpandToken(ctx, QStringLiteral("[lastfilecrc]"), {}), crcA);
    ClearLastFileCrc(rig.session.run);
    EXPECT_NE(ExpandToken(ctx, QStringLiteral("[lastfilecrc]"), {}), crcA);
}

TEST(SystemValues, BackupNameSkipsTakenNumbers)
{
    MacroRig rig;
    MacroContext ctx = rig.context();
    const QString file = rig.work.filePath(QStringLiteral("f.txt"));
    // Both the file and its first backup name are taken; numbers have three digits and start at
    // 000, so the next free one is 001.
    for (const QString &path : {file, file + QStringLiteral("_000")}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    rig.session.run.MacroLastFilePath = file;
    EXPECT_EQ(ExpandToken(ctx, QStringLiteral("[lastfilebackup]"), {}), file + QStringLiteral("_001"));
}

// Every row of the table has a case above, so no name goes unchecked.
TEST(SystemValues, EveryNameHasACase)
{
    QSet<QString> tested;
    // Tokens are put in small letters because the table also holds "[TAB]" and "[LastDirFull]" to
    // try the case, while SystemValueNames is matched in small letters.
    for (const ValueRow &row : ValueRows)
        tested << QString::fromLatin1(row.token).toLower();
    // These names are kept out of the table by hand. A new system value fails the loop below until
    // it has a row above or an entry here.
    for (const char *elsewhere : {"[currentpath]", "[mydocumentspath]", "[temppath]", "[date]", "[time]",
                                  "[randomfilename]", "[tickcount]", "[lastfilesize]", "[lastfilecrc]",
                                  "[lastfilebackup]", "[lastfileattrib]", "[clipboard]",
                                  "[nextfreelevel]", "[winx]", "[winy]", "[winwidth]", "[winheight]",
                                  "[winvisible]", "[wintitle]", "[winundermouse]"})
        tested << QString::fromLatin1(elsewhere);
    // Checked in one direction only: rows with unknown names such as "[NoSuchValue]" are in tested
    // without being system values.
    for (const QString &name : SystemValueNames())
        EXPECT_TRUE(tested.contains(name)) << name.toStdString();
}

TEST(SystemValues, ABracketedVariableValueIsNotExpanded)
{
    MacroRig rig;
    MacroRun &run = rig.session.run;
    run.MacroVars[1] = {QStringLiteral("[br]"), QStringLiteral("$v")};
    run.MacroVarCount = 1;
    MacroContext ctx = rig.context();
    // One step of expansion only: the text in $v is returned as it is, though the same brackets
    // written in the program, in any case, give the line break.
    EXPECT_EQ(EvaluateValue(ctx, QStringLiteral("$v")), QStringLiteral("[br]"));
    EXPECT_EQ(EvaluateValue(ctx, QStringLiteral("[BR]")), QStringLiteral("\r\n"));
}

}

namespace {

TEST(SystemValues, NextFreeLevelWithoutALevelReportsIt)
{
    MacroRig rig;
    MacroContext ctx = rig.context();
    // A known name that can't be answered gives empty text and sets MacroError, unlike an unknown
    // name, which comes back unchanged with no error.
    EXPECT_EQ(ExpandToken(ctx, QStringLiteral("[nextfreelevel]"), {}), QString());
    EXPECT_EQ(rig.session.run.MacroError,
              QStringLiteral("[NextFreeLevel] only works when you have loaded an existing level with LevLoad."));
}

}
