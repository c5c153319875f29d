// The command table and the line executor: every word accounted for, and the designed order of
// guard, gate, argument rule and handler.
#include "FakeMacroHost.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

using namespace Macro;

// The words that have no row yet: none, every word of the language is built.
const char *const WordsWithoutRow =
    "";
// Neighbouring literals are joined with nothing between them, so each piece carries its blank at
// its start or its end. Dropping one would fuse two words, such as exitloop and levload, and both
// the count and the comparison below would fail.
const char *const BuiltWords =
    "dim set if and else endif label gotolabel gotocodeline sub gosub endsub exitsub loop endloop exitloop"
    " levload levpoke levset levsave levshow levsavecustoms levloadcustoms levreplace levreplacefreq levreplacetest"
    " levclear levflip levmirror levrotate levcopy levpaste levfill levcount setpoint levbox levcircle levline"
    " group endgroup groupadd groupsub groupset"
    " execute winset keysend winkill winmove wintitle winsize winhide winshow winsizemax winsizemin winsizenormal"
    " winkillall winshowall winhideall winwaituntilclose mehide meshow mousemove mousebutton "
    "cursorright cursorleft cursorrightex cursorleftex cursorup cursordown cursorupex cursordownex wordright "
    "wordleft wordrightex wordleftex delete backspace blockdown blockup pageup pagedown pageupex pagedownex "
    "lineinsert lineinsertabove lineinsertbelow linedelete unselect docend docstart docendex docstartex lineend "
    "lineendex linestart linestartex lineselect selectall linedeleteright linedeleteleft cut cutappend linecut "
    "copy paste wordswap charswap lineclear insert charleft charright charabove charbelow locate replaceall "
    "replaceselect findnext findprevious varfind gototextline varlen varsplit vartrim varltrim varrtrim varlcase "
    "varucase message clear stop print lineget caseselect endcase case break keyget refresh colour "
    "forceterminal9 overtype progbarset progbarsetval selectblock clipboard varcount varcountpos varleft "
    "varright varcentrein varmid varmidset commentline randomword randomseed rndsfx dir";
// Files, folders, bytes, lists, dialogs, registry and archives.
const char *const FileWordsBuilt =
    "fileset element gfxelement gfxaction gfxcommand gfxspecial sfxelement sfxaction sfxcommand "
    "sfxspecial muselement musaction muscommand musspecial pickfrompcx cd openfileload openfileinsert "
    "openfilesave filekill dirkill dirmake filecopy filemove dircopy dirmove fileattrib peek poke "
    "pokeadd pkoffset listadd listset listshow listget listclear listcheck pickelement ask askload "
    "askdir asksave regwrite regread regdelete resunpack zip unzip ziplist pause random setauthor "
    "fileprotection varreplace";
// Every command word of the language.
const QString LanguageWords = QString::fromLatin1(BuiltWords) + u' ' + QString::fromLatin1(FileWordsBuilt) + u' '
    + QString::fromLatin1(WordsWithoutRow);

QSet<QString> wordSet(const QString &words)
{
    // Skipping empty parts keeps a doubled blank, or one at either end, from adding an empty word
    // to the set. The list is held in a local because both iterators must come from the same
    // container.
    const QStringList list = words.split(u' ', Qt::SkipEmptyParts);
    return QSet<QString>(list.begin(), list.end());
}

// The comparison of built plus pending with the language works both ways: it fails for a word
// without a row and for a row whose word isn't listed.
TEST(CommandTable, EveryLanguageWordHasARowOrIsListedAsPending)
{
    const QSet<QString> language = wordSet(LanguageWords);
    const QSet<QString> pending = wordSet(QString::fromLatin1(WordsWithoutRow));
    const QStringList rows = StandardCommands().words();
    const QSet<QString> built(rows.begin(), rows.end());
    // The language set is built from the lists above, so a word dropped from both a list and the
    // table would still compare equal. The fixed count catches that. It counts distinct words, so
    // a word listed twice adds nothing.
    EXPECT_EQ(language.size(), 211);
    EXPECT_TRUE(built.intersects(pending) == false) << "a built word is still listed as pending";
    EXPECT_EQ(built + pending, language) << "a word is forgotten, or a row is no word of the language";
}

// Records which step of a line ran.
struct OrderRig : MacroRig {
    OrderRig()
    {
        // The handlers do nothing but append ran, so the editor text tells whether a line got as
        // far as its handler. Each row pairs a gate with a guard so that one step can be seen to
        // stop the line before the next. The rows are static and outlive every rig that adds them.
        static const MacroCommand rows[] = {
            {"guarded", [](MacroContext &ctx) { ctx.editor.AppendText("ran\n"); }, Gate::Active, Guard::SystemSafe,
             ArgRule{1}},
            {"block", [](MacroContext &ctx) { ctx.editor.AppendText("ran\n"); }, Gate::NotInIfOrCase, Guard::None,
             ArgRule{1}},
            {"incase", [](MacroContext &ctx) { ctx.editor.AppendText("ran\n"); }, Gate::NotInIf, Guard::None,
             ArgRule{0}},
            {"window", [](MacroContext &ctx) { ctx.editor.AppendText("ran\n"); }, Gate::Active, Guard::CurrentWindow,
             ArgRule{1}},
        };
        commands.add(rows);
        // The check answers with an error text, and an empty string means that the line may go on.
        // The alias name stands in for having a window, so a test switches it by setting that one
        // field.
        commands.currentWindowCheck = [](MacroContext &ctx) { return ctx.run.MacroAliasName.isEmpty() ? QStringLiteral("no window") : QString(); };
        g.SafeSystemBASIC = 1;
    }
    // Only the error is cleared before a line. Block flags, the alias and the editor text carry
    // over, so a test can set a state once and run several lines in it. Splitting on every blank
    // means that two blanks in a row would produce an empty word.
    void line(const QString &text)
    {
        session.run.MacroError.clear();
        session.run.MacroWords = text.split(u' ');
        MacroContext ctx{session.run, session.keep, g, host, editor, "/m/a.qlb", commands};
        ExecuteLine(ctx);
    }
};

TEST(ExecuteLine, SystemSafeQuestionComesBeforeTheGate)
{
    OrderRig rig;
    rig.session.run.MacroInIf = true;  // a false If branch
    rig.host.answers = {"Continue"};
    // The argument ab satisfies the rule, so the empty editor can only be the work of the gate,
    // while the recorded 58 shows that the guard had already asked.
    rig.line("guarded ab");
    EXPECT_EQ(rig.host.numbers(), std::vector<int>{58});
    EXPECT_EQ(rig.editor.Text(), "");
}

TEST(ExecuteLine, GateComesBeforeTheArgumentRule)
{
    OrderRig rig;
    rig.session.run.MacroInCase = true;  // an unmatched Case: the line does nothing, even with bad arguments
    rig.host.answers = {"Continue"};
    // The required argument is missing, yet no error appears: the unmatched Case ends the line
    // before the words are counted. The scripted answer is still needed, as the guard asks even on
    // an inactive line.
    rig.line("guarded");
    EXPECT_TRUE(rig.session.run.MacroError.isEmpty());
    rig.line("block ab");
    EXPECT_EQ(rig.session.run.MacroError, "Can't have this command inside a Case statement");
    // This gate refuses only an If, so the row runs although the Case is unmatched.
    rig.line("incase");
    EXPECT_EQ(rig.editor.Text(), "ran\n");
}

TEST(ExecuteLine, WindowCheckComesBeforeTheArgumentRule)
{
    OrderRig rig;
    // The line lacks both a window and its argument, and the window text wins. Once the alias is
    // set, the same line reports the missing argument instead.
    rig.line("window");
    EXPECT_EQ(rig.session.run.MacroError, "no window");
    rig.session.run.MacroAliasName = "w";
    rig.line("window");
    EXPECT_EQ(rig.session.run.MacroError, "Missing command or value in this line.");
    // The row is found whatever the case of the typed word.
    rig.line("WINDOW ab");
    EXPECT_EQ(rig.editor.Text(), "ran\n");
}

TEST(ExecuteLine, UnknownWordsCommentsAndGroupItems)
{
    OrderRig rig;
    // A leading # makes the whole line a comment, with or without a blank after it, so it never
    // reaches the unknown-word error.
    rig.line("#note with words");
    rig.line("#");
    EXPECT_TRUE(rig.session.run.MacroError.isEmpty());
    rig.line("Nosuch a");
    EXPECT_EQ(rig.session.run.MacroError, "Unrecognised command: Nosuch");
    // Installing the handler isn't enough: boulder is still unknown until MacroInGroup is set.
    // After that the handler receives the line with the item as its first word.
    rig.commands.groupItem = [](MacroContext &ctx) { ctx.editor.AppendText(ctx.run.MacroWords[0] + u'\n'); };
    rig.line("boulder");
    EXPECT_EQ(rig.session.run.MacroError, "Unrecognised command: boulder");
    rig.session.run.MacroInGroup = true;
    rig.line("boulder");
    EXPECT_TRUE(rig.session.run.MacroError.isEmpty());
    EXPECT_EQ(rig.editor.Text(), "boulder\n");
}

}
