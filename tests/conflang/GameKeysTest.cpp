// The checker as exact as the game: the game's real files pass, planted faults are found with their
// messages and suggestions, and a game's own dumps are taken once per executable.
#include "GameKeys.h"
#include "ConfTools.h"
#include "GameKeysSource.h"
#include "MiscFunctions_conf.h"
#include "PcxFixture.h"
#include "StandInGame.h"
#include "TestProgramFolder.h"
#include "AppGlobals.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace MiscFunctions;

namespace {

// Reads a whole file as Latin-1, one character for each byte. A file that can't be opened gives an
// empty text, just as an empty file does, so callers that need the file must make sure of it in
// another way.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

// The key list that comes with the program, read once at the first call and shared by the tests.
// The static pointer keeps it alive, so the reference holds until the program ends.
const GameKeys &shippedKeys()
{
    static const std::shared_ptr<const GameKeys> keys =
        GameKeys::FromList(readText(QStringLiteral(QUARLIND_DATA_SOURCE_DIR "/gamekeys.txt")));
    return *keys;
}

// Every fault of a text, by line: what the Check For Errors command would report line after line.
QStringList allFaults(const QString &text, DocumentMode mode, const GameKeys *keys = &shippedKeys(),
                      const PictureLookup &pictures = [](const QString &) { return true; })
{
    // Splitting at "\n" alone leaves the "\r" of a Windows line end on its line, so the checker
    // gets to see it.
    const QStringList lines = text.split(u'\n');
    QStringList faults;
    // Each round hands the checker the lines from `first` on. Its line numbers are therefore
    // relative to `first`, and so is `next`, the line where the search goes on.
    for (int first = 0; first < lines.size();) {
        const ConfFault fault = FirstConfFault([&](int line) { return lines[first + line]; },
                                               int(lines.size()) - first, mode, keys, pictures);
        // A negative line means that the rest holds neither a fault nor a note.
        if (fault.line < 0)
            break;
        // Reported lines count from 1. One line may hold several faults, and each becomes an entry
        // of its own with the text of the line behind it.
        for (const QString &f : fault.faults)
            faults.append(QStringLiteral("%1: %2 (%3)").arg(first + fault.line + 1).arg(f, lines[first + fault.line]));
        // The checker decides how far to move on, since a line joined by "\" takes the following
        // one with it. Stepping by one line would check the second half as a line of its own.
        first += fault.next;
    }
    return faults;
}

// Chooses the mode by a word within the file's name; the first match wins. A name that matches
// nothing gives `Text`, which isn't checked against the game, so a caller has to rule that out.
[[maybe_unused]] DocumentMode modeOfFile(const QString &name)
{
    const std::pair<const char *, DocumentMode> kinds[] = {
        {"graphicsinfo", Graphics}, {"soundsinfo", Sounds},   {"musicinfo", Music},        {"levelinfo", LevelInfo},
        {"helptext", HelpText},     {"helpanim", HelpAnim},   {"editorsetup", EditorSetup}};
    for (const auto &[word, mode] : kinds)
        if (name.contains(QLatin1String(word)))
            return mode;
    return Text;
}

// A graphics set's folder holds its own pictures (the PCX of an old set among them); the game's
// folder holds the classic set's PNG pictures. The side panel lists both folders as they are on disk.
class FolderLists : public PictureListsHost {
public:
    // Reads the folders once, here: files written later don't appear in the lists. An empty path
    // leaves its list empty; it must not reach `QDir`, which would take it for the current folder.
    explicit FolderLists(const std::array<QString, 3> &folders)
    {
        for (size_t list = 0; list < folders.size(); ++list)
            if (!folders[list].isEmpty())
                m_entries[list] = QDir(folders[list]).entryList(QDir::Files, QDir::Name);
    }
    int ListCount(int list) const override { return int(m_entries[size_t(list)].size()); }
    QString ListEntry(int list, int index) const override { return m_entries[size_t(list)][index]; }
    bool ListEnabled(int) const override { return true; }
    // Choosing an entry, turning to a page and previewing do nothing here, for there is no panel
    // to change.
    void SelectListEntry(int, int) override {}
    void ShowListPage(int) override {}
    void PreviewMediaFile() override {}

private:
    // One list of file names for each folder, in the order in which the folders were given.
    std::array<QStringList, 3> m_entries;
};

// A dump with its entries uncommented: what a designer gets who copies the defaults to change them.
[[maybe_unused]] QString uncommented(const QString &dump)
{
    QStringList lines = dump.split(u'\n');
    // An entry is told from prose by the character after "# ": a lower-case letter, a digit or
    // "[". So "# bd_rock: RocksBD.png" loses its mark, while a sentence with a capital stays a
    // comment. The size is tested first because `line[2]` needs a third character.
    for (QString &line : lines)
        if (line.size() > 2 && line.startsWith(QLatin1String("# "))
            && (line[2].isLower() || line[2].isDigit() || line[2] == u'['))
            line = line.mid(2);
    return lines.join(u'\n');
}

}

// Runs the checker over each .conf file below the game's folder and expects no report at all. The
// dumps go through a second time with their entries uncommented, because commented lines would
// otherwise pass without their keys and values being looked at.
TEST(GameKeys, EveryRealFileOfTheGamePassesAsItIsAndItsDumpsUncommented)
{
#ifndef QUARLIND_GAME_SAMPLES_DIR
    GTEST_SKIP() << "the game's files are not at hand";
#else
    const QString root = QFileInfo(QStringLiteral(QUARLIND_GAME_SAMPLES_DIR "/..")).absoluteFilePath();
    // The defaults name the classic set's pictures, each as its file is spelt.
    const FolderLists classic({QString(), QString(), root + QStringLiteral("/artwork/gfx_classic")});
    // Proves that the folder was found and read. With a wrong path the list would be empty, and
    // the failures below would point at the pictures instead.
    ASSERT_GT(classic.ListCount(2), 20);
    int files = 0;
    for (QDirIterator it(root, {QStringLiteral("*.conf")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        const DocumentMode mode = modeOfFile(QFileInfo(path).fileName());
        // A file of unknown kind would be read as `Text` and pass without any check against the
        // game.
        ASSERT_NE(mode, Text) << path.toStdString();
        const QString text = readText(path);
        // Here any picture name counts as present, since a set's files may name pictures that lie
        // elsewhere.
        EXPECT_EQ(allFaults(text, mode), QStringList()) << path.toStdString();
        if (path.contains(QLatin1String("/dumps/"))) {
            // The uncommented defaults must name pictures that are in the classic folder, so this
            // check uses its real listing.
            EXPECT_EQ(allFaults(uncommented(text), mode, &shippedKeys(), ListedPictures(classic)), QStringList())
                << "uncommented " << path.toStdString();
        }
        ++files;
    }
    // A loop over no files would pass too, so the count shows that the search found the game's
    // files.
    EXPECT_GE(files, 12);
#endif
}

namespace {

// A text with a fault put in on purpose, or one that must pass, and the full report expected for
// it. An empty list means that the checker has to stay silent.
struct PlantedCase {
    const char *name;
    DocumentMode mode;
    QString text;
    QStringList faults;  // "line: message (line text)"
};
// Lets a failure show the case by its name.
void PrintTo(const PlantedCase &c, std::ostream *os) { *os << c.name; }

class PlantedFaults : public ::testing::TestWithParam<PlantedCase> {};

// Compares the whole report, so a missing fault, an extra one, another order or another wording
// each fail the case.
TEST_P(PlantedFaults, AreReportedWithWhatTheGameWouldDoAndTheNearestWords)
{
    const PlantedCase &c = GetParam();
    EXPECT_EQ(allFaults(c.text, c.mode), c.faults);
}

// Builds an expected entry in the same form as `allFaults`. The two patterns have to change
// together, or the cases fail though the checker is right.
QString fault(int line, const QString &message, const QString &text)
{
    return QStringLiteral("%1: %2 (%3)").arg(line).arg(message, text);
}

// The part of the message shared by the cases with a wrong boolean; a suggestion, where there is
// one, comes after it.
const QString Takes = QStringLiteral(": it takes true, false, yes, no, on, off, 1 or 0");

// A message offers up to three near words, as for 'font.text_7', and none when nothing is close,
// as for 'rock.volume'. A fault in joined lines is reported at the first of them, with that line's
// text alone. The cases with a NUL rely on `QStringLiteral` taking its length from the literal, so
// the text behind "\0" is kept. Don't put a digit directly after "\0" there: C++ would read it as
// part of the same escape.
INSTANTIATE_TEST_SUITE_P(Cases, PlantedFaults, ::testing::Values(
    PlantedCase{"MisspeltProperty", Graphics, QStringLiteral("rock.moving.xpos: 3\nrock.moving.xpso: 3"),
                {fault(2, QStringLiteral("Rocks'n'Diamonds doesn't know 'rock.moving.xpso': did you mean 'rock.moving.xpos'?"),
                       QStringLiteral("rock.moving.xpso: 3"))}},
    PlantedCase{"MisspeltElement", Graphics, QStringLiteral("rokc.xpos:\t3"),
                {fault(1, QStringLiteral("Rocks'n'Diamonds doesn't know 'rokc.xpos': did you mean 'rock.xpos'?"),
                       QStringLiteral("rokc.xpos:\t3"))}},
    PlantedCase{"MisspeltAction", Graphics, QStringLiteral("rock.movign.frames: 4"),
                {fault(1, QStringLiteral("Rocks'n'Diamonds doesn't know 'rock.movign.frames': did you mean 'rock.moving.frames'?"),
                       QStringLiteral("rock.movign.frames: 4"))}},
    PlantedCase{"MisspeltDirection", Graphics, QStringLiteral("spaceship.moving.lfet.delay: 2"),
                {fault(1, QStringLiteral("Rocks'n'Diamonds doesn't know 'spaceship.moving.lfet.delay': did you mean 'spaceship.moving.left.delay'?"),
                       QStringLiteral("spaceship.moving.lfet.delay: 2"))}},
    PlantedCase{"SoundPropertyInGraphics", Graphics, QStringLiteral("rock.volume: 50"),
                {fault(1, QStringLiteral("Rocks'n'Diamonds doesn't know 'rock.volume'"), QStringLiteral("rock.volume: 50"))}},
    PlantedCase{"GraphicPropertyInSounds", Sounds, QStringLiteral("rock.xpos: 2"),
                {fault(1, QStringLiteral("Rocks'n'Diamonds doesn't know 'rock.xpos'"), QStringLiteral("rock.xpos: 2"))}},
    PlantedCase{"MisspeltSoundClassAction", Sounds, QStringLiteral("[default].diging: schlurf.wav"),
                {fault(1, QStringLiteral("Rocks'n'Diamonds doesn't know '[default].diging': did you mean '[default].digging'?"),
                       QStringLiteral("[default].diging: schlurf.wav"))}},
    PlantedCase{"BadAnimModeWord", Graphics, QStringLiteral("rock.anim_mode: pingpongx"),
                {fault(1, QStringLiteral("Rocks'n'Diamonds doesn't know the anim_mode 'pingpongx' and ignores it: did you mean 'pingpong' or 'pingpong2'?"),
                       QStringLiteral("rock.anim_mode: pingpongx"))}},
    PlantedCase{"BadWordInAnimModeCombination", Graphics, QStringLiteral("rock.anim_mode: linear, revers"),
                {fault(1, QStringLiteral("Rocks'n'Diamonds doesn't know the anim_mode 'revers' and ignores it: did you mean 'reverse'?"),
                       QStringLiteral("rock.anim_mode: linear, revers"))}},
    PlantedCase{"WordWhereANumberGoes", Graphics, QStringLiteral("rock.frames: three"),
                {fault(1, QStringLiteral("'three' is not a number: Rocks'n'Diamonds reads it as 0"), QStringLiteral("rock.frames: three"))}},
    PlantedCase{"NumberWithAUnit", HelpAnim, QStringLiteral("sand.digging.left: 6px"),
                {fault(1, QStringLiteral("'6px' is not a number: Rocks'n'Diamonds reads it as 6"), QStringLiteral("sand.digging.left: 6px"))}},
    PlantedCase{"BooleanWordTheGameDoesNotTake", Graphics, QStringLiteral("rock.global_sync: ture"),
                {fault(1, QStringLiteral("Rocks'n'Diamonds reads 'ture' as false") + Takes + QStringLiteral(": did you mean 'true'?"),
                       QStringLiteral("rock.global_sync: ture"))}},
    PlantedCase{"LevelInfoBoolean", LevelInfo, QStringLiteral("readonly: sure"),
                {fault(1, QStringLiteral("Rocks'n'Diamonds reads 'sure' as false") + Takes, QStringLiteral("readonly: sure"))}},
    PlantedCase{"UnknownElementValue", Graphics, QStringLiteral("sand.crumbled_like: sandd"),
                {fault(1, QStringLiteral("Rocks'n'Diamonds doesn't know the element 'sandd' and ignores it: did you mean 'sand'?"),
                       QStringLiteral("sand.crumbled_like: sandd"))}},
    PlantedCase{"PictureTheGameCannotLoad", Graphics, QStringLiteral("rock: RocksElements.txt"),
                {fault(1, QStringLiteral("Rocks'n'Diamonds can't load 'RocksElements.txt' as a picture: it takes picture files such as .png and .pcx"),
                       QStringLiteral("rock: RocksElements.txt"))}},
    PlantedCase{"UnknownHelpAnimationKey", HelpAnim, QStringLiteral("sand.diging.left: 6\nend"),
                {fault(1, QStringLiteral("Rocks'n'Diamonds doesn't know 'sand.diging.left': did you mean 'sand.digging.left'?"),
                       QStringLiteral("sand.diging.left: 6"))}},
    PlantedCase{"UnknownLevelInfoKey", LevelInfo, QStringLiteral("autor: Me"),
                {fault(1, QStringLiteral("Rocks'n'Diamonds doesn't know 'autor': did you mean 'author'?"), QStringLiteral("autor: Me"))}},
    PlantedCase{"UnknownPaletteElement", EditorSetup, QStringLiteral("rock\nbd_rok"),
                {fault(2, QStringLiteral("Rocks'n'Diamonds doesn't know 'bd_rok': did you mean 'bd_rock'?"), QStringLiteral("bd_rok"))}},
    // Lines the game reads as written.
    PlantedCase{"BlankSeparatesKeyAndValueInHelpAnimations", HelpAnim, QStringLiteral("mm_kettle\t100\nend"), {}},
    PlantedCase{"EmptyHelpText", HelpText, QStringLiteral("empty_space:\t"), {}},
    PlantedCase{"EqualsSeparatorCommentsTabsAndCrLf", Graphics,
                QStringLiteral("rock.xpos = 3\r\n\trock.ypos:\t4\t# the fourth row\r\n  rock.frames:8\r\n# sand.xpso: 1"), {}},
    PlantedCase{"IncludeAndLegacyHeader", Graphics,
                QStringLiteral("file_identifier: ROCKSNDIAMONDS_GRAPHICSINFO_FILE\ninclude: more.conf\nname: Mine"), {}},
    PlantedCase{"BackslashJoinsTheNextLine", Graphics, QStringLiteral("rock.anim_mode: linear,\\\nreverse\nrock.delay: 2"), {}},
    PlantedCase{"BackslashJoinedFaultAtItsFirstLine", Graphics, QStringLiteral("rock.anim_mode: linear,\\\nrevrse"),
                {fault(1, QStringLiteral("Rocks'n'Diamonds doesn't know the anim_mode 'revrse' and ignores it: did you mean 'reverse'?"),
                       QStringLiteral("rock.anim_mode: linear,\\"))}},
    // The game reads a line up to a NUL byte; a "\" after one joins nothing.
    PlantedCase{"NothingAfterANulIsRead", Graphics, QStringLiteral("rock.xpos: 3\0rock.xpso\nrock.frames: 2\0 \x01"), {}},
    PlantedCase{"BackslashBeforeANulJoins", Graphics, QStringLiteral("rock.anim_mode: linear,\\\0junk\nrevrse"),
                {fault(1, QStringLiteral("Rocks'n'Diamonds doesn't know the anim_mode 'revrse' and ignores it: did you mean 'reverse'?"),
                       QStringLiteral("rock.anim_mode: linear,\\\0junk"))}},
    PlantedCase{"BackslashAfterANulJoinsNothing", Graphics, QStringLiteral("rock.xpos: 3\0\\\nrock.frames: three"),
                {fault(2, QStringLiteral("'three' is not a number: Rocks'n'Diamonds reads it as 0"), QStringLiteral("rock.frames: three"))}},
    PlantedCase{"DottedElementsActionsDirectionsAndScreens", Graphics,
                QStringLiteral("bd_butterfly.right.EDITOR: RocksBD.png\nbd_butterfly.moving.left.xpos: 2\n"
                               "dynabomb_player_1.active.CRUMBLED.frames: 3\ncustom_12.page[3].EDITOR.anim_mode: loop,reverse\n"
                               "font.text_1.MAIN: RocksFontSmall.pcx\nrock.draw_masked: Yes\nrock.align: center\nrock.clone_from: sand.digging"),
                {}},
    PlantedCase{"PlaceholdersForAnyType", Graphics, QStringLiteral("rock.frames: [DEFAULT]\nrock: [NONE]\nrock.anim_mode: [undefined]"), {}},
    PlantedCase{"PictureGivenAsASound", Sounds, QStringLiteral("[default].digging: RocksElements.png"),
                {fault(1, QStringLiteral("Rocks'n'Diamonds can't play the picture 'RocksElements.png' as a sound: it takes sound files such as .wav and .ogg"),
                       QStringLiteral("[default].digging: RocksElements.png"))}},
    PlantedCase{"PictureGivenAsMusic", Music, QStringLiteral("background.MAIN: Title.PCX"),
                {fault(1, QStringLiteral("Rocks'n'Diamonds can't play the picture 'Title.PCX' as music: it takes sound files such as .wav and .ogg"),
                       QStringLiteral("background.MAIN: Title.PCX"))}},
    // The game lower-cases a word value before it looks it up; element and graphic names it takes as written.
    PlantedCase{"WordValuesInAnyCase", Graphics,
                QStringLiteral("rock.anim_mode: REVERSE\nrock.anim_mode: Linear, Reverse\nrock.align: Center\nrock.valign: MIDDLE\n"
                               "game.panel.time.font: FONT.TEXT_1\nrock.global_sync: TRUE\nrock.style: Accurate_Borders"), {}},
    PlantedCase{"ElementValueNeedsItsOwnCase", Graphics, QStringLiteral("sand.crumbled_like: Sand"),
                {fault(1, QStringLiteral("Rocks'n'Diamonds doesn't know the element 'Sand' and ignores it: did you mean 'sand'?"),
                       QStringLiteral("sand.crumbled_like: Sand"))}},
    PlantedCase{"DesignKeyNeedsItsOwnSpelling", Graphics, QStringLiteral("game.panel.time.font: font.text_7"),
                {fault(1, QStringLiteral("Rocks'n'Diamonds doesn't know the font 'font.text_7' and ignores it: did you mean 'font.text_1', 'font.text_2' or 'font.text_3'?"),
                       QStringLiteral("game.panel.time.font: font.text_7"))}}),
    [](const auto &info) { return std::string(info.param.name); });

}

namespace {

// What the game does with a line, and so what the checker says of it.
enum class Game {
    Reads,     // reads it as written: nothing
    Misses,    // ignores the key or the word, or finds or loads no file: a fault
    KeepsOne,  // reads it, but drops a part that the line says: a note
};

// One line on its own, with what the game makes of it. The table checks the verdict and leaves the
// wording to the cases above.
struct PlantedLine {
    DocumentMode mode;
    const char *line;
    Game game;
};

}

// Builds a small graphics set and a game folder on disk, then checks each line of the table
// against the pictures that are really there. It shows which names the checker accepts when a file
// has another ending, another case or lies in the other folder.
TEST(GameKeys, PlantedLinesAreReportedAsTheGameReadsThem)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // Two separate folders, as in a real installation: the set's own pictures and the classic ones
    // of the game.
    const QString set = root.filePath(QStringLiteral("graphics/my_set/")), game = root.filePath(QStringLiteral("game/gfx_classic/"));
    ASSERT_TRUE(QDir().mkpath(set) && QDir().mkpath(game));
    QImage tile(32, 32, QImage::Format_RGB32);
    tile.fill(Qt::gray);
    // The game's folder gets PNG files alone. A line that names RocksElements.pcx can therefore
    // pass only by way of the PNG of the same name.
    for (const char *name : {"RocksElements.png", "RocksSP.png", "RocksBD.png", "RocksFontSmall.png"})
        ASSERT_TRUE(tile.save(game + QLatin1String(name), "PNG"));
    ASSERT_TRUE(tile.save(set + QStringLiteral("Title.png"), "PNG"));
    // The set has Old as a PCX and in no other form. It shows that the replacement works one way:
    // a missing .pcx may be served by a PNG, but a missing Old.png isn't served by Old.pcx.
    ASSERT_TRUE(WriteBytes(set + QStringLiteral("Old.pcx"), NumberedTilesPcx(64, 32)));
    // Made after the pictures were written, because the constructor takes the listing at once. The
    // middle list stays empty.
    const FolderLists lists({set, QString(), game});
    const PictureLookup pictures = ListedPictures(lists);

    // Rows come in pairs where possible, a line that is read next to its nearest wrong form, so a
    // failure shows which side of the rule has moved. A repeated mode such as "linear,linear"
    // drops nothing and is no reason for a note, while "pingpong,loop" is.
    const PlantedLine planted[] = {
        // Pictures: the game looks for a name as written; for a missing ".pcx" it loads the PNG.
        {Graphics, "rock: RocksElements.png", Game::Reads},
        {Graphics, "rock: RocksElements.pcx", Game::Reads},
        {Graphics, "rock: RocksElements.PCX", Game::Reads},
        {Graphics, "rock: rockselements.png", Game::Misses},
        {Graphics, "rock: ROCKSELEMENTS.PCX", Game::Misses},
        {Graphics, "rock: Rocks.png", Game::Misses},
        {Graphics, "rock: RocksElements.txt", Game::Misses},
        {Graphics, "sp_buggy_base: Old.pcx", Game::Reads},
        {Graphics, "sp_buggy_base: Old.png", Game::Misses},
        {Graphics, "bd_butterfly.right.EDITOR: RocksBD.png", Game::Reads},
        {Graphics, "font.text_1.MAIN: RocksFontSmall.png", Game::Reads},
        {Graphics, "rock: [NONE]", Game::Reads},
        // Keys: the game knows them as its defaults spell them, screens in capitals.
        {Graphics, "rock.xpos: 3", Game::Reads},
        {Graphics, "rock.xpso: 3", Game::Misses},
        {Graphics, "Rock.xpos: 3", Game::Misses},
        {Graphics, "rock.EDITOR.xpos: 1", Game::Reads},
        {Graphics, "rock.editor.xpos: 1", Game::Misses},
        {Graphics, "spaceship.moving.left.delay: 2", Game::Reads},
        {Graphics, "spaceship.moving.lfet.delay: 2", Game::Misses},
        {Graphics, "rock.volume: 50", Game::Misses},
        {Graphics, "include: more.conf", Game::Reads},
        {Graphics, "file_identifier: ROCKSNDIAMONDS_GRAPHICSINFO_FILE", Game::Reads},
        {Graphics, "name: My Set", Game::Reads},
        {Graphics, "# rock.xpso: 1", Game::Reads},
        {Graphics, "rock.xpos = 3", Game::Reads},
        {Graphics, "rock.xpos\t3", Game::Reads},
        {Graphics, "rock.xpos:", Game::Misses},
        // Values: numbers, booleans and words; the game lower-cases words before it looks them up.
        {Graphics, "rock.frames: 8", Game::Reads},
        {Graphics, "rock.frames: three", Game::Misses},
        {Graphics, "rock.draw_masked: Yes", Game::Reads},
        {Graphics, "rock.global_sync: ture", Game::Misses},
        {Graphics, "rock.anim_mode: REVERSE", Game::Reads},
        {Graphics, "rock.anim_mode: Linear, Reverse", Game::Reads},
        {Graphics, "rock.anim_mode: linear,linear", Game::Reads},
        {Graphics, "rock.anim_mode: pingpongx", Game::Misses},
        {Graphics, "rock.align: Center", Game::Reads},
        {Graphics, "rock.valign: MIDDLE", Game::Reads},
        {Graphics, "rock.align: centre", Game::Misses},
        {Graphics, "sand.crumbled_like: sand", Game::Reads},
        {Graphics, "sand.crumbled_like: sandd", Game::Misses},
        // Two main modes: the game keeps the one it tries first and drops the other.
        {Graphics, "rock.anim_mode: pingpong,loop", Game::KeepsOne},
        {Graphics, "rock.anim_mode: loop, pingpong2, reverse", Game::KeepsOne},
        // Sounds and music take sound files; pictures are no sound.
        {Sounds, "[default].digging: schlurf.wav", Game::Reads},
        {Sounds, "[default].digging: RocksElements.png", Game::Misses},
        {Sounds, "[default].diging: schlurf.wav", Game::Misses},
        {Sounds, "[default].digging.volume: 50", Game::Reads},
        {Sounds, "[default].digging.volume: loud", Game::Misses},
        {Sounds, "rock.xpos: 2", Game::Misses},
        {Music, "background.MAIN: song.ogg", Game::Reads},
        {Music, "background.MAIN: Title.png", Game::Misses},
        {Music, "background.main: song.ogg", Game::Misses},
        // The other files.
        {HelpAnim, "sand.digging.left: 6", Game::Reads},
        {HelpAnim, "sand.digging.left: 6px", Game::Misses},
        {HelpAnim, "end", Game::Reads},
        {HelpText, "rock: A rock falls when nothing holds it.", Game::Reads},
        {HelpText, "rokc: A rock.", Game::Misses},
        {LevelInfo, "readonly: TRUE", Game::Reads},
        {LevelInfo, "levels: 10", Game::Reads},
        {LevelInfo, "autor: Me", Game::Misses},
        {EditorSetup, "bd_rock", Game::Reads},
        {EditorSetup, "bd_rok", Game::Misses},
    };
    for (const PlantedLine &row : planted) {
        const QString line = QString::fromLatin1(row.line);
        // Each row is checked as a document of one line, so no row can affect the next, and the
        // lookup may ignore the line number it is given.
        const ConfFault fault = FirstConfFault([&line](int) { return line; }, 1, row.mode, &shippedKeys(), pictures);
        // A negative line means silence. Otherwise `notesOnly` tells a note from a fault; it has
        // to be asked second, since it says something only when there was a finding.
        const Game said = fault.line < 0 ? Game::Reads : fault.notesOnly ? Game::KeepsOne : Game::Misses;
        // Compared as numbers so that a failure prints them readably; the line and the checker's
        // words follow.
        EXPECT_EQ(int(said), int(row.game)) << row.line << ": " << fault.faults.join(u'\n').toStdString();
    }
}

// A note differs from a fault in that the game still reads the line. The test follows one from the
// finding through its description to the way it gives precedence to a real fault.
TEST(GameKeys, TwoMainAnimationModesGetANoteOnTheModeTheGameDrops)
{
    // The mode that is dropped stands first in the line, so the order of the words doesn't decide
    // which one the game keeps. "reverse" isn't a main mode and goes with either, hence one
    // finding and not two.
    const QString line = QStringLiteral("rock.anim_mode: pingpong, reverse,loop");
    const std::vector<ConfFinding> findings = shippedKeys().LineFindings(Graphics, line);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_TRUE(findings[0].IsNote());
    // The place covers the dropped word alone, without the comma or the blank after it.
    EXPECT_EQ(line.mid(findings[0].column, findings[0].length), QStringLiteral("pingpong"));
    EXPECT_EQ(shippedKeys().Describe(Graphics, findings[0]),
              QStringLiteral("Rocks'n'Diamonds ignores the anim_mode 'pingpong' here: an animation has one main mode, and it keeps 'loop'"));
    // A note lets the check go on to the faults below it; where there is none, the note is shown.
    const QStringList text = {line, QStringLiteral("rock.xpso: 1")};
    // With both lines in view the fault in the second wins, although the note comes first. Neither
    // line names a picture, so no lookup is given.
    const ConfFault fault = FirstConfFault([&text](int l) { return text[l]; }, 2, Graphics, &shippedKeys(), {});
    EXPECT_EQ(fault.line, 1);
    EXPECT_FALSE(fault.notesOnly);
    // The same text cut to its first line: with no fault to find, the note is what comes back.
    const ConfFault note = FirstConfFault([&text](int l) { return text[l]; }, 1, Graphics, &shippedKeys(), {});
    EXPECT_EQ(note.line, 0);
    EXPECT_TRUE(note.notesOnly);
}

// `ConfLinePlaces` and `ConfLineReport` are two ways to the same findings, one for the underlining
// and one for the messages. They must agree in number, order, place and kind, or the editor would
// underline something other than what the report names.
TEST(GameKeys, TheUnderliningPlacesAreThoseOfTheReport)
{
    // A form fault, a misspelt key, a wrong word, a note, a picture no list holds, a line that passes.
    const std::pair<DocumentMode, const char *> lines[] = {
        {Graphics, "rock.xpos"},
        {Graphics, "  rock.moving.xpso:\t3"},
        {Graphics, "rock.anim_mode: linear, revers"},
        {Graphics, "rock.anim_mode: pingpong, reverse,loop"},
        {Graphics, "rock: Missing.png"},
        {Graphics, "rock.xpos: 3"},
        {LevelInfo, "autor: Me"},
    };
    // Knows a single picture, so "Missing.png" is a fault of the lookup and not of the key or the
    // file's ending.
    const PictureLookup pictures = [](const QString &name) { return name == QLatin1String("RocksElements.png"); };
    for (const auto &[mode, text] : lines) {
        const QString line = QString::fromLatin1(text);
        const std::vector<ConfLineFinding> report = ConfLineReport(line, mode, &shippedKeys(), pictures);
        const std::vector<ConfLineFinding> places = ConfLinePlaces(line, mode, &shippedKeys(), pictures);
        // Must stop the test when the counts differ, because the loop below reads both lists with
        // one index.
        ASSERT_EQ(places.size(), report.size()) << text;
        for (size_t i = 0; i < places.size(); ++i) {
            EXPECT_EQ(places[i].column, report[i].column) << text;
            EXPECT_EQ(places[i].length, report[i].length) << text;
            EXPECT_EQ(places[i].note, report[i].note) << text;
            // Only the report is asked for its message; the places are compared by position and
            // kind.
            EXPECT_FALSE(report[i].message.isEmpty()) << text;
        }
    }
}

// The line has a misspelt element, a misspelt property and a word where a number goes, each of
// which would be reported in a graphics file.
TEST(GameKeys, TextDocumentsAreNotCheckedAgainstTheGame)
{
    EXPECT_EQ(allFaults(QStringLiteral("rokc.xpso: three"), Text), QStringList());
}

// A null pointer for the keys switches off what depends on them. Both lines have the right form,
// key, separator and value, so nothing is left to report.
TEST(GameKeys, WithoutKeysOnlyTheFormIsChecked)
{
    EXPECT_EQ(allFaults(QStringLiteral("rokc.xpso: three\nrock.anim_mode: pingpongx"), Graphics, nullptr), QStringList());
}

// Places count in the line as it was typed, not in a trimmed copy. In the first line the two
// blanks, the tab, the double blank and the comment all count or are left out correctly only if
// "revers" is found at column 27 with length 6. In the second, the leading tab puts the key at
// column 1.
TEST(GameKeys, FindingsPointAtTheWordInTheLine)
{
    const QString line = QStringLiteral("  rock.anim_mode:\tlinear,  revers # note");
    const std::vector<ConfFinding> findings = shippedKeys().LineFindings(Graphics, line);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(line.mid(findings[0].column, findings[0].length), QStringLiteral("revers"));
    const QString key = QStringLiteral("\trokc.xpos = 3");
    const std::vector<ConfFinding> keyFindings = shippedKeys().LineFindings(Graphics, key);
    ASSERT_EQ(keyFindings.size(), 1u);
    EXPECT_EQ(key.mid(keyFindings[0].column, keyFindings[0].length), QStringLiteral("rokc.xpos"));
}

// The keys are views of the texts they were read from, so they keep those texts: the list and a
// game's dumps may go, and a suggestion may outlive the keys it came from.
TEST(GameKeys, TheKeysOutliveTheTextsTheyWereReadFrom)
{
    // Both are declared outside the block so that they live on after the texts in it are gone.
    std::shared_ptr<const GameKeys> withDump;
    QStringList suggested;
    {
        // Built at run time, since a literal would last as long as the program and hide a view
        // that points to released memory.
        QString list = QString::fromLatin1("@dump graphicsinfo.conf\nrock:  RocksElements.png\nrock.xpos: 0\n");
        auto keys = GameKeys::FromList(list);
        // Overwrites the caller's text. Keys that share the string keep their own copy, for `fill`
        // detaches from it; keys that merely pointed into it would now read "xxxx" and fail the
        // next check.
        list.fill(u'x');
        EXPECT_TRUE(keys->KnowsKey(Graphics, u"rock.xpos"));
        QHash<int, QString> dumps{{Graphics, QString::fromLatin1("# bd_rock: RocksBD.png\nbd_rock.frames: 1\n")}};
        // Gives new keys and leaves the old ones as they are. The dump and the old keys are
        // dropped right after, so the new ones have to hold whatever they need.
        withDump = keys->WithDumps(dumps);
        dumps.clear();
        keys.reset();
        const QString line = QStringLiteral("bd_rokc: RocksBD.png");
        const std::vector<ConfFinding> findings = withDump->LineFindings(Graphics, line);
        ASSERT_EQ(findings.size(), 1u);
        // The suggestion comes from the commented line of the dump: a default that the game prints
        // behind "# " is a known key too.
        suggested = withDump->Suggestions(Graphics, findings[0]);
    }
    EXPECT_TRUE(withDump->KnowsKey(Graphics, u"bd_rock.frames"));
    // The dump takes the place of the list for this file instead of adding to it, so a key that
    // the dump lacks is no longer known.
    EXPECT_FALSE(withDump->KnowsKey(Graphics, u"rock.xpos"));
    // The last keys go before the suggestion is read, which leaves the suggestion to stand on its
    // own text.
    withDump.reset();
    // Read here, in code the address checker sees: a freed text would show.
    ASSERT_EQ(suggested.size(), 1);
    // Copies the characters one by one in this test's own code, so a read of released memory
    // happens where the address checker watches.
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t *>(suggested[0].constData()), size_t(suggested[0].size())),
              u"bd_rock");
}

TEST(GameKeys, EditDistanceCountsASwapAsOneEdit)
{
    // Two neighbouring letters that change places cost 1, as in "xpos" and "xpso". The last pair
    // marks the limit: "abc" to "ca" costs 3, because letters that were swapped may not be edited
    // again. A distance without that limit would give 2, by swapping "ca" for "ac" and then
    // putting "b" in between.
    const std::tuple<const char *, const char *, int> cases[] = {
        {"xpos", "xpso", 1}, {"xpos", "xpos", 0}, {"", "abc", 3}, {"pingpong", "pingpong2", 1}, {"rock", "sand", 4},
        {"ab", "ba", 1},     {"abc", "ca", 3}};
    for (const auto &[a, b, distance] : cases)
        EXPECT_EQ(EditDistance(QString::fromLatin1(a), QString::fromLatin1(b)), distance) << a << " " << b;
}

namespace {

// Gives each test a program folder, a game set up in the globals and a place for the keys taken
// from it. The tests ask the source for its current keys, wait until it has finished with the
// game, and ask again.
class GameKeysOfTheGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        game.install(g);
        // Sets what the game prints when asked for its dumps: one commented entry whose key the
        // shipped list doesn't have.
        game.configure({QStringLiteral("dump # mygame_logo:                 Logo.png")});
    }
    // Each call makes a new source on the same globals and the same cache file, so a second one
    // behaves like the program's next start.
    std::unique_ptr<GameKeysSource> source()
    {
        return std::make_unique<GameKeysSource>(g, QStringLiteral(QUARLIND_DATA_SOURCE_DIR "/gamekeys.txt"), cache);
    }
    static bool knows(GameKeysSource &s, const char *key)
    {
        // Asks for the current keys each time instead of keeping them, since the source replaces
        // them when the dumps have arrived.
        return s.Current()->KnowsKey(Graphics, QString::fromLatin1(key));
    }
    // Waits until the source has finished with the game. It returns true at once when nothing is
    // being taken, and false when `Changed` doesn't come within 20 seconds.
    static bool settled(GameKeysSource &s)
    {
        // Has to come first: this call is what notices a new executable and begins to take its
        // dumps. Without it `Taking` would still be false and the wait would be skipped.
        s.Current();
        if (s.Taking()) {
            // The spy is set up before the event loop runs again in `wait`, where the result of
            // the background work comes in.
            QSignalSpy changed(&s, &GameKeysSource::Changed);
            return changed.wait(20000);
        }
        return true;
    }

    // Must stay ahead of `cache`, whose path is built from this folder while the members are
    // initialised in their order.
    TestProgramFolder folder;
    StandInGame game;
    AppGlobals g;
    QString cache = folder.path() + QStringLiteral("xdg/data/Quarlind/gamekeys-of-game.txt");
};

}

TEST_F(GameKeysOfTheGame, AKeyOnlyThatGameKnowsIsAcceptedOnceItsDumpsAreTakenInTheBackground)
{
    auto keys = source();
    // The list serves while the game prints its dumps.
    EXPECT_FALSE(knows(*keys, "mygame_logo.xpos"));
    // The first question about a key has already started the work, yet it was answered without
    // waiting for it.
    EXPECT_TRUE(keys->Taking());
    EXPECT_TRUE(knows(*keys, "rock.xpos"));
    ASSERT_TRUE(settled(*keys));
    // The game printed the bare "mygame_logo"; the property follows from it, so a picture's key
    // brings its properties along.
    EXPECT_TRUE(knows(*keys, "mygame_logo.xpos"));
    EXPECT_TRUE(knows(*keys, "token_3.frames"));
    // The dumps are asked for by file; the run on record is the one for editorsetup.conf.
    EXPECT_EQ(game.record().arguments, (QStringList{QStringLiteral("-e"), QStringLiteral("print editorsetup.conf")}));
    ASSERT_TRUE(QFileInfo::exists(cache));

    // The next start takes them from the user's data folder without running the game.
    game.clearRecord();
    // The first source is still there, but the two share nothing except the globals and the file.
    // What this one knows of the game's own key must come from the file.
    auto again = source();
    EXPECT_TRUE(knows(*again, "mygame_logo.xpos"));
    EXPECT_FALSE(again->Taking());
    // The record was cleared just before, so this speaks of the second source alone.
    EXPECT_FALSE(game.record().ran);
}

// The same source must follow a change of the executable while the program runs: first to a game
// with other keys, then to one that gives no dumps.
TEST_F(GameKeysOfTheGame, ANewExecutableHasItsDumpsTakenAgain)
{
    auto keys = source();
    ASSERT_TRUE(settled(*keys));
    ASSERT_TRUE(knows(*keys, "mygame_logo.xpos"));

    // An update of the game: another executable that knows other keys.
    game.configure({QStringLiteral("dump # othergame_logo:              Other.png")});
    QByteArray program = StandInGame::readFile(game.executable());
    // Zero bytes at the end change the file but not what it does, so the source meets a new
    // executable that still runs.
    StandInGame::writeFile(game.executable(), program + QByteArray(64, '\0'));
    // The rewritten file needs the right to be executed, or the dumps couldn't be taken from it.
    QFile::setPermissions(game.executable(), QFile::permissions(game.executable()) | QFileDevice::ExeOwner);
    ASSERT_TRUE(settled(*keys));
    EXPECT_TRUE(knows(*keys, "othergame_logo.xpos"));
    // The new dumps replace the old ones, so a key that the updated game no longer prints is gone.
    EXPECT_FALSE(knows(*keys, "mygame_logo.xpos"));

    // A game that prints nothing leaves the list in use.
    game.configure({QStringLiteral("exit 3")});
    // Starts from the same first contents with a longer tail, so this file differs from both
    // earlier ones.
    StandInGame::writeFile(game.executable(), program + QByteArray(128, '\0'));
    QFile::setPermissions(game.executable(), QFile::permissions(game.executable()) | QFileDevice::ExeOwner);
    // The end of the work is announced even though it brought nothing; otherwise this would run
    // into the time limit.
    ASSERT_TRUE(settled(*keys));
    // The keys of the game before are dropped too. They belonged to another executable, and the
    // shipped list takes their place.
    EXPECT_FALSE(knows(*keys, "othergame_logo.xpos"));
    EXPECT_TRUE(knows(*keys, "rock.xpos"));
}
