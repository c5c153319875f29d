// The macro words of basic.ini: the command list's rows, the "mac" language, and the shipped file
// against the language's words.
#include "AppGlobals.h"
#include "FakeMacroHost.h"
#include "MacroSystemValues.h"
#include "MacroWordList.h"
#include "EditorSyntax.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Checks the macro word sections of basic.ini from two sides: a small file written on the spot
// shows how sections are read, listed and coloured, and the shipped file is compared with the
// words the program itself defines. Both tests start from the sections ReadMacroWords returns, and
// withData points it at a folder through a fresh AppGlobals. Both callers hand over the folder
// with its closing slash.
AppGlobals withData(const QString &folder)
{
    AppGlobals g;
    g.DataFolder = folder;
    return g;
}

TEST(MacroWordList, CommandListRowsHaveTheirHeadersAndTrimmedEntries)
{
    QTemporaryDir dir;
    QFile ini(dir.filePath(QStringLiteral("basic.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // count decides how many entries are read, so entry 3 must not appear, and the blanks around
    // dim must go. In 1== the first equals sign ends the key and the second is the value.
    ini.write("[macBASIC]\r\ncount=2\r\n1= dim \r\n2=print\r\n3=beyond the count\r\n"
              "[macSTATIC]\r\ncount=1\r\n1=[time]\r\n"
              "[macOP]\r\ncount=2\r\n1==\r\n2=<>\r\n"
              "[macVARY]\r\ncount=1\r\n1=[chr:\r\n"
              "[macTEXT]\r\ncount=1\r\n1=var\r\n");
    // Closing writes out the buffered bytes before ReadMacroWords opens the file.
    ini.close();
    const MacroWordSections words = ReadMacroWords(withData(dir.path() + u'/'));
    // A blank row goes before each header but the first. The macVARY entries follow the operators
    // directly, with no header of their own.
    EXPECT_EQ(CommandListRows(words),
              (QStringList{"--------BASIC-------", "dim", "print", "", "------STATICS-------", "[time]", "",
                           "-----OPERATORS------", "=", "<>", "[chr:", "", "--------TEXT--------", "var"}));
    EXPECT_TRUE(IsCommandListHeader(QStringLiteral("--------TEXT--------")));
    // The minus operator is an ordinary entry although headers are made of dashes.
    EXPECT_FALSE(IsCommandListHeader(QStringLiteral("-")));

    // Each section colours as a class of its own; bracketed words by their letters.
    const CompiledLanguage mac(MacroEditorLanguage(words));
    const auto styles = [&mac](const char *line) {
        std::vector<SyntaxRun> runs;
        StyleLine(&mac, line, int(qstrlen(line)), runs);
        std::vector<SyntaxStyle> out;
        for (const SyntaxRun &run : runs)
            out.push_back(run.style);
        return out;
    };
    using S = SyntaxStyle;
    // Brackets and colon stay Normal: [Time] gives Normal, Action, Normal, and [chr:1] gives
    // GfxCom for chr, Normal for the colon and Number for 1. A bracket and the blank beside it
    // form one run, which makes 13 in all. DIM and Time also show that letter case is ignored.
    EXPECT_EQ(styles("DIM [Time] var [chr:1] <> # note"),
              (std::vector<S>{S::Element, S::Normal, S::Action, S::Normal, S::Special, S::Normal, S::GfxCom,
                              S::Normal, S::Number, S::Normal, S::Operator, S::Normal, S::Comment}));
}

// The words of the command table, as the language defines them.
const char *const CommandWords =
    "dim set if and else endif label gotolabel gotocodeline sub gosub endsub exitsub loop endloop exitloop "
    "ask askload askdir asksave cursorright cursorleft cursorrightex cursorleftex cursorup cursordown "
    "cursorupex cursordownex wordright wordleft wordrightex wordleftex delete backspace blockdown blockup "
    "pageup pagedown pageupex pagedownex lineinsert lineinsertabove lineinsertbelow linedelete unselect "
    "docend docstart docendex docstartex lineend lineendex linestart linestartex lineselect selectall "
    "linedeleteright linedeleteleft cut cutappend linecut copy paste wordswap charswap lineclear insert "
    "charleft charright charabove charbelow locate replaceall replaceselect findnext findprevious varfind "
    "gototextline varlen varsplit vartrim varltrim varrtrim varlcase varucase message clear stop print "
    "fileset element gfxelement gfxaction gfxcommand gfxspecial sfxelement sfxaction sfxcommand sfxspecial "
    "muselement musaction muscommand musspecial pickfrompcx cd lineget caseselect endcase case break "
    "listadd listset listshow listget listclear listcheck pickelement openfileload openfileinsert "
    "openfilesave filekill dirkill dirmake filecopy filemove dircopy dirmove execute winset keysend winkill "
    "winmove wintitle winsize winhide winshow winsizemax winsizemin winsizenormal winkillall winshowall "
    "winhideall winwaituntilclose mehide meshow mousemove mousebutton regwrite regread regdelete resunpack "
    "zip unzip ziplist pause random setauthor fileprotection varreplace keyget refresh colour forceterminal9 "
    "overtype progbarset progbarsetval varcount varcountpos varleft varright varcentrein varmid varmidset "
    "commentline randomword randomseed rndsfx dir fileattrib peek poke pokeadd pkoffset selectblock "
    "clipboard levload levpoke levset levsave levshow levsavecustoms levloadcustoms levreplace "
    "levreplacefreq levreplacetest levclear levflip levmirror levrotate levcopy levpaste levfill levcount "
    "setpoint levbox levcircle levline group endgroup groupadd groupsub groupset";

TEST(MacroWordList, TheShippedListHoldsEveryWordOfTheLanguage)
{
    const MacroWordSections words = ReadMacroWords(withData(QStringLiteral(QUARLIND_DATA_SOURCE_DIR "/")));
    // An exact comparison, so order counts as well as content: a new word goes into CommandWords
    // and into the shipped file at the same place.
    EXPECT_EQ(words[macBASIC], QString::fromLatin1(CommandWords).split(u' '));
    const QStringList built = Macro::StandardCommands().words();
    // Checked in one direction: a word that runs must be listed, while a listed word need not have
    // a row in the table.
    for (const QString &word : built)
        EXPECT_TRUE(words[macBASIC].contains(word)) << word.toStdString() << " runs but is not listed";

    // Names that lack the opening bracket get both brackets here, to match the file's [time] form.
    QStringList names;
    for (const QString &name : Macro::SystemValueNames())
        names << (name.startsWith(u'[') ? name : u'[' + name + u']');
    // The fixed count catches a value dropped from both sides at once, which the next comparison
    // would let through.
    EXPECT_EQ(names.size(), 116);
    EXPECT_EQ(words[macSTATIC], names);

    EXPECT_EQ(words[macOP], (QStringList{"=", "+", "-", "*", "/", "==", "<>", ">>", "<<", "<=", "=>"}));
    EXPECT_EQ(words[macVARY], (QStringList{"[chr:", "[asc:", "[hex:", "[dec:", "[abs:", "[sgn:", "[sin:", "[dir:",
                                           "[map:", "[lvi:", "[lvp:", "[grp:", "[rnd:"}));
    // Spot checks: the section may hold further words, but the set comparison below allows none
    // twice.
    for (const char *keyword : {"var", "lbl", "grp", "pickall", "clipclear", "cleartests", "[numerical]", "[exist]"})
        EXPECT_TRUE(words[macTEXT].contains(QLatin1String(keyword))) << keyword;
    EXPECT_EQ(QSet<QString>(words[macTEXT].cbegin(), words[macTEXT].cend()).size(), words[macTEXT].size());
}

}
