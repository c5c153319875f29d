// The game-structure wizard without its window: the names, the target folder, the ticks, the page
// rules and the four configuration texts that the pages show.
#pragma once
#include <QString>

// Where the page rules send the window: a message to show (0: none) with its two inserts.
struct WizardMessage {
    int number = 0;
    QString a, b;
};

// The eleven ticks; the start values are the window's.
struct WizardTicks {
    bool gfxDump = true, pcxExample = true;
    bool sfxDump = true, wavExample = true;
    bool musDump = true, modExample = true;
    bool exampleLevel = true;
    bool helpText = false, helpAnim = false, editorSetup = false, readme = false;
};

namespace WizardTexts {

inline const QString NoLongName = QStringLiteral("[NO LONGNAME ERROR]");
inline const QString NoShortName = QStringLiteral("[NO NAME ERROR]");
inline const QString NoAuthor = QStringLiteral("[NO AUTHOR ERROR]");
inline const QString GraphicsPlaceholder = QStringLiteral("[Default element data will be here]");
inline const QString SoundsPlaceholder = QStringLiteral("[Default sound data will be here]");
inline const QString MusicPlaceholder = QStringLiteral("[Default music data will be here]");
inline const QString FileIdentifier = QStringLiteral("ROCKSNDIAMONDS_LEVELINFO_FILE_VERSION_3.1");

// A key line: the key padded with blanks to 42 characters, the value from the 43rd on, a line break.
QString KeyLine(const QString &key, const QString &value);
// The 13 lines of levelinfo.conf.
QString LevelinfoText(const QString &longName, const QString &author, const QString &shortName);
QString GraphicsText(const QString &shortName, bool pcxExample, bool dump);
QString SoundsText(const QString &shortName, bool wavExample, bool dump);
QString MusicText(const QString &shortName, bool modExample, bool dump);
// The folder that will be made: the chosen folder (ending "/") and the short name.
QString PathToMake(const QString &folder, const QString &shortName);
// What the box's text becomes in its field: without blanks at its ends, in lower case.
QString FieldText(const QString &typed);
// Why a name cannot be used, as message 152 (0 when it can): a long name or author the game would cut
// or join ("#", a final "\"), a control character or one Windows-1252 lacks; a short name over 255
// characters.
WizardMessage NameFault(const QString &longName, const QString &shortName, const QString &author);
// Anything named like the game's folder in its parent, without regard to case.
bool GameFolderTaken(const QString &folder, const QString &shortName);

}

class WizardModel {
public:
    // levelsFolder: where the game's folder is proposed; note: why there, in one line ("" for none).
    explicit WizardModel(const QString &levelsFolder, const QString &note = QString());

    static constexpr int PageCount = 7;

    QString GameLongName = WizardTexts::NoLongName;
    QString GameShortName = WizardTexts::NoShortName;
    QString GameAuthor = WizardTexts::NoAuthor;
    QString TargetFolder;  // ends in "/"
    QString FolderNote;    // why the folder page proposes the folder it does; "" for the game's own
    WizardTicks ticks;

    // The text boxes of pages 1 to 5; the window shows them and hands edits back.
    QString txtPath, levelinfoText, graphicsText, soundsText, musicText;

    int page() const { return m_page; }
    // Next is off on the last page and after the game's folder was found taken, until page 0 again.
    bool nextEnabled() const { return m_page < PageCount - 1 && !m_folderTaken; }
    bool backEnabled() const { return m_page > 0; }

    void setLongName(const QString &typed) { GameLongName = WizardTexts::FieldText(typed); }
    void setShortName(const QString &typed) { GameShortName = WizardTexts::FieldText(typed); }
    void setAuthor(const QString &typed) { GameAuthor = WizardTexts::FieldText(typed); }
    // Dir1_Change: the chosen folder becomes the target and txtPath follows.
    void setFolder(const QString &folder);
    // A path typed as the folder to make: a path ending in the short name is that folder; any other is
    // the folder to make it in.
    void setTypedPath(const QString &typed);

    // page_Click: from the page shown now to page n. Leaving page 0 cleans the short name and may
    // refuse a name (the page stays 0) or find the game's folder taken (Next goes off).
    WizardMessage showPage(int n);
    WizardMessage next() { return showPage(m_page + 1); }
    WizardMessage back() { return showPage(m_page - 1); }

    // A page's text built again from the fields and ticks as they stand (after a tick changed); it
    // counts as the wizard's own until the user edits it.
    void refreshLevelinfo();
    void refreshGraphics();
    void refreshSounds();
    void refreshMusic();
    // The user's edit of one of the four page texts (levelinfoText ... musicText). An edited text is
    // kept where the wizard would build it again; one emptied by hand is the wizard's again.
    void editText(QString WizardModel::*text, const QString &edited);

    // Finish's checks in order: 110 for a missing field, 152 for a refused name, 109 for a taken folder,
    // 174 for a folder the user can't write (which and why), 157 for an edited page text that still holds a field's placeholder; number 0 when the game can be
    // made. The short name is cleaned first, and every page text the user has not edited is built from
    // the fields, whichever pages were shown.
    WizardMessage finishCheck();

private:
    WizardMessage leavePageZero();
    struct PageText;
    static const PageText PageTexts[4];
    bool &edited(QString WizardModel::*text);

    bool m_edited[4] = {};  // same order as PageTexts

    int m_page = 0;
    bool m_folderTaken = false;
};
