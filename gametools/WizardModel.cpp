// The wizard's page rules and the configuration texts it previews.
#include "WizardModel.h"

#include "Cp1252.h"
#include "GamePlaces.h"
#include "MiscFunctions_conf.h"
#include "TextFunctions_conf.h"
#include "modFSO.h"

#include <QDir>

namespace WizardTexts {

namespace {

// The names of the fields as page 0 labels them, for the messages.
const QString LongNameLabel = QStringLiteral("Your Games Full Title");
const QString ShortNameLabel = QStringLiteral("Its Short Name");
const QString AuthorLabel = QStringLiteral("Your Name");
constexpr int ShortNameLimit = 255;  // a file name's length on Linux

// A field still holding its placeholder counts as missing, just like an empty one.
bool filled(const QString &field, const QString &placeholder)
{
    return !field.isEmpty() && field != placeholder;
}

// The closing empty line sets the head apart from the example lines or the dump that may follow.
QString setHead(const QString &shortName, const QString &suffix)
{
    return KeyLine(QStringLiteral("name:"), shortName + suffix) + KeyLine(QStringLiteral("sort_priority:"), QStringLiteral("100"))
           + u'\n';
}

// The text before it already ends in a line break, so the leading one here makes an empty line
// above the placeholder.
QString dumpTail(bool dump, const QString &placeholder)
{
    return dump ? u'\n' + placeholder + u'\n' : QString();
}

// Why the game cannot take this character in a one-line value; "" when it can.
QString characterFault(char32_t c, bool last)
{
    const QString shown = QString::fromUcs4(&c, 1);
    if (c == U'#')
        return QStringLiteral("\"#\": Rocks'n'Diamonds takes the rest of the line as a comment");
    // Only the last character is refused here; a backslash inside the value passes.
    if (c == U'\\' && last)
        return QStringLiteral("\"\\\" at its end: Rocks'n'Diamonds joins the next line to it");
    // The message gives the character's number because it cannot be shown as text: a tab is
    // reported as 9.
    if (QChar::category(c) == QChar::Other_Control)
        return QStringLiteral("the control character %1").arg(QString::number(uint(c)));
    bool lossless = true;
    Cp1252::encode(shown, &lossless);
    if (!lossless)
        return QStringLiteral("\"%1\": Windows-1252 has no such character").arg(shown);
    return {};
}

// The value is walked by code points, not UTF-16 units, so a character stored as a surrogate pair
// is judged and shown whole. The first fault found is the one reported; an empty value has none
// and gives number 0.
WizardMessage valueFault(const QString &label, const QString &value)
{
    const QList<uint> points = value.toUcs4();
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QString fault = characterFault(char32_t(points[i]), i + 1 == points.size());
        if (!fault.isEmpty())
            return {152, label, fault};
    }
    return {};
}

}

QString KeyLine(const QString &key, const QString &value)
{
    // The value column is fixed here: these files are the game's, not the user's layout.
    return key + TextFunctions::ValuePadding(false, 43, key) + value + u'\n';
}

QString LevelinfoText(const QString &longName, const QString &author, const QString &shortName)
{
    // The last three rows must name the sets just as GraphicsText, SoundsText and MusicText do in
    // their heads: for the short name "mine" these are mine_gfx, mine_sfx and mine_mus.
    const QString rows[][2] = {
        {QStringLiteral("file_identifier:"), FileIdentifier},
        {QStringLiteral("name:"), longName},
        {QStringLiteral("author:"), author},
        {QStringLiteral("levels:"), QStringLiteral("100")},
        {QStringLiteral("first_level:"), QStringLiteral("1")},
        {QStringLiteral("sort_priority:"), QStringLiteral("100")},
        {QStringLiteral("latest_engine:"), QStringLiteral("false")},
        {QStringLiteral("level_group:"), QStringLiteral("false")},
        {QStringLiteral("readonly:"), QStringLiteral("false")},
        {QStringLiteral("handicap:"), QStringLiteral("false")},
        {QStringLiteral("graphics_set:"), shortName + QStringLiteral("_gfx")},
        {QStringLiteral("sounds_set:"), shortName + QStringLiteral("_sfx")},
        {QStringLiteral("music_set:"), shortName + QStringLiteral("_mus")},
    };
    QString text;
    for (const auto &row : rows)
        text += KeyLine(row[0], row[1]);
    return text;
}

// The example lines are independent of the dump: either tick can be off, and with both off only
// the head remains.
QString GraphicsText(const QString &shortName, bool pcxExample, bool dump)
{
    QString text = setHead(shortName, QStringLiteral("_gfx"));
    if (pcxExample) {
        text += KeyLine(QStringLiteral("custom_1:"), QStringLiteral("example.pcx"));
        text += KeyLine(QStringLiteral("custom_1.xpos:"), QStringLiteral("0"));
        text += KeyLine(QStringLiteral("custom_1.ypos:"), QStringLiteral("0"));
        text += KeyLine(QStringLiteral("custom_1.frames:"), QStringLiteral("3"));
        text += KeyLine(QStringLiteral("custom_1.delay:"), QStringLiteral("5"));
        text += KeyLine(QStringLiteral("custom_1.anim_mode:"), QStringLiteral("pingpong"));
    }
    return text + dumpTail(dump, GraphicsPlaceholder);
}

QString SoundsText(const QString &shortName, bool wavExample, bool dump)
{
    QString text = setHead(shortName, QStringLiteral("_sfx"));
    if (wavExample)
        text += KeyLine(QStringLiteral("custom_1.changing:"), QStringLiteral("example.wav"));
    return text + dumpTail(dump, SoundsPlaceholder);
}

QString MusicText(const QString &shortName, bool modExample, bool dump)
{
    QString text = setHead(shortName, QStringLiteral("_mus"));
    if (modExample)
        text += KeyLine(QStringLiteral("background.PLAYING.001:"), QStringLiteral("example.mod"));
    return text + dumpTail(dump, MusicPlaceholder);
}

QString PathToMake(const QString &folder, const QString &shortName)
{
    return (folder.endsWith(u'/') ? folder : folder + u'/') + shortName;
}

// Lower case also keeps a typed placeholder from matching the real one, which is in capitals, so
// filled() takes it for ordinary text.
QString FieldText(const QString &typed)
{
    return typed.trimmed().toLower();
}

WizardMessage NameFault(const QString &longName, const QString &shortName, const QString &author)
{
    // Number 0 means no fault, so the checks run in the order long name, short name, author and
    // stop at the first that fails. The short name is tested for length alone, as the callers
    // clean it beforehand.
    if (WizardMessage fault = valueFault(LongNameLabel, longName); fault.number)
        return fault;
    if (shortName.size() > ShortNameLimit)
        return {152, ShortNameLabel, QStringLiteral("more than %1 characters").arg(ShortNameLimit)};
    return valueFault(AuthorLabel, author);
}

bool GameFolderTaken(const QString &folder, const QString &shortName)
{
    // Hidden and System widen the list to dot files, special files and links whose target is gone,
    // since each of these occupies the name too. A parent folder that does not exist gives an
    // empty list, so nothing is taken.
    const QDir parent(folder);
    const QStringList names = parent.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names)
        if (name.compare(shortName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}

using namespace WizardTexts;

// The four page texts, each with the page that shows it and its builder.
struct WizardModel::PageText {
    // Pointers to members let one table serve every model object; they are applied to an instance
    // with this->* where they are used.
    QString WizardModel::*text;
    const char *page;
    void (WizardModel::*rebuild)();
};

// The position in this table is also the index into m_edited, so the two must keep the same order
// and length. The page name is what message 157 shows.
const WizardModel::PageText WizardModel::PageTexts[4] = {
    {&WizardModel::levelinfoText, "Levelinfo", &WizardModel::refreshLevelinfo},
    {&WizardModel::graphicsText, "Graphics", &WizardModel::refreshGraphics},
    {&WizardModel::soundsText, "Sounds", &WizardModel::refreshSounds},
    {&WizardModel::musicText, "Music", &WizardModel::refreshMusic},
};

// An empty folder stays empty instead of becoming "/", so that finishCheck can still report it as
// missing. The levelinfo text is not built here; showPage or finishCheck does that later.
WizardModel::WizardModel(const QString &levelsFolder, const QString &note)
    : TargetFolder(levelsFolder.isEmpty() || levelsFolder.endsWith(u'/') ? levelsFolder : levelsFolder + u'/'),
      FolderNote(note)
{
    refreshGraphics();
    refreshSounds();
    refreshMusic();
}

// Finds the flag by the text's place in PageTexts. The search stops at 3, which keeps the index
// inside m_edited.
bool &WizardModel::edited(QString WizardModel::*text)
{
    int i = 0;
    while (i < 3 && PageTexts[i].text != text)
        ++i;
    return m_edited[i];
}

// Like its three sisters, it replaces the whole text and clears the flag, so a user's edit is lost
// when it is called.
void WizardModel::refreshLevelinfo()
{
    levelinfoText = LevelinfoText(GameLongName, GameAuthor, GameShortName);
    edited(&WizardModel::levelinfoText) = false;
}

void WizardModel::refreshGraphics()
{
    graphicsText = GraphicsText(GameShortName, ticks.pcxExample, ticks.gfxDump);
    edited(&WizardModel::graphicsText) = false;
}

void WizardModel::refreshSounds()
{
    soundsText = SoundsText(GameShortName, ticks.wavExample, ticks.sfxDump);
    edited(&WizardModel::soundsText) = false;
}

void WizardModel::refreshMusic()
{
    musicText = MusicText(GameShortName, ticks.modExample, ticks.musDump);
    edited(&WizardModel::musicText) = false;
}

void WizardModel::editText(QString WizardModel::*text, const QString &edited)
{
    this->*text = edited;
    // The parameter hides the method of the same name, hence this->. Clearing the flag for an
    // empty text makes finishCheck build that text again.
    this->edited(text) = !edited.isEmpty();
}

void WizardModel::setFolder(const QString &folder)
{
    TargetFolder = folder.endsWith(u'/') ? folder : folder + u'/';
    txtPath = PathToMake(TargetFolder, GameShortName);
}

void WizardModel::setTypedPath(const QString &typed)
{
    // cleanPath removes a final "/", so a path typed with or without one is treated alike below.
    QString path = QDir::cleanPath(modFSO::ToInternalPath(typed.trimmed()));
    if (path.isEmpty() || path == QLatin1String("."))
        return;
    // With the short name "mine", "/games/mine" is cut to "/games/", while "/games/other" stays
    // whole and becomes the parent folder. The slash is kept in the cut, so "/mine" gives "/" and
    // not an empty path. The comparison minds case.
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash >= 0 && path.mid(slash + 1) == GameShortName)
        path = path.left(slash + 1);
    setFolder(path);
}

WizardMessage WizardModel::leavePageZero()
{
    // The placeholder stays as it is, so that Finish still sees the field as missing.
    if (filled(GameShortName, NoShortName))
        GameShortName = MiscFunctions::CleanName(GameShortName);
    if (WizardMessage fault = NameFault(GameLongName, GameShortName, GameAuthor); fault.number)
        return fault;
    txtPath = PathToMake(TargetFolder, GameShortName);
    // A taken folder is reported but does not hold the user on page 0: showPage stops only for
    // 152, and m_folderTaken then turns Next off.
    if (GameFolderTaken(TargetFolder, GameShortName)) {
        m_folderTaken = true;
        return {109, {}, {}};
    }
    return {};
}

WizardMessage WizardModel::showPage(int n)
{
    // This also makes next() on the last page and back() on page 0 do nothing.
    if (n < 0 || n >= PageCount || n == m_page)
        return {};
    const int previous = m_page;
    WizardMessage message;
    // The check depends on the page being left, so a jump from page 0 to any other page passes
    // through it too.
    if (previous == 0) {
        message = leavePageZero();
        if (message.number == 152)
            return message;
    }
    // Coming from page 1 builds the levelinfo text anew even if it was edited; from any other
    // page, such as back from 3, an edited text is kept. Returning to page 0 lifts the block on
    // Next, as the name can be changed there.
    m_page = n;
    if (n == 0)
        m_folderTaken = false;
    else if (n == 2 && (previous == 1 || !edited(&WizardModel::levelinfoText)))
        refreshLevelinfo();
    else if (n == 3)
        refreshGraphics();
    else if (n == 4)
        refreshSounds();
    else if (n == 5)
        refreshMusic();
    return message;
}

WizardMessage WizardModel::finishCheck()
{
    // Missing fields are looked for before the short name is cleaned, because a cleaned
    // placeholder might no longer be recognised.
    if (!filled(GameLongName, NoLongName) || !filled(GameShortName, NoShortName) || !filled(GameAuthor, NoAuthor)
        || TargetFolder.isEmpty())
        return {110, {}, {}};
    GameShortName = MiscFunctions::CleanName(GameShortName);
    if (WizardMessage fault = NameFault(GameLongName, GameShortName, GameAuthor); fault.number)
        return fault;
    // Asked again although page 0 asked already: the folder, the name or the disk may have changed
    // since then.
    if (GameFolderTaken(TargetFolder, GameShortName))
        return {109, {}, {}};
    if (!GamePlaces::CanWrite(TargetFolder))
        return {174, TargetFolder, GamePlaces::WhyNotWritable(TargetFolder)};
    // Unedited texts are rebuilt so that they follow the fields as they now stand. An edited text
    // is left alone and may still hold a placeholder from the time it was built, which is what the
    // inner loop looks for. The dump placeholders are not among those refused.
    for (int i = 0; i < 4; ++i) {
        const PageText &page = PageTexts[i];
        if (!m_edited[i])
            (this->*page.rebuild)();
        for (const QString &placeholder : {NoLongName, NoShortName, NoAuthor})
            if ((this->*page.text).contains(placeholder))
                return {157, QLatin1String(page.page), placeholder};
    }
    return {};
}
