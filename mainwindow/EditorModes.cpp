// SetEditorMode and the small switches of the main window's menus and toolbars.
#include "EditorModes.h"

#include "ColourReference.h"
#include "EditorControl.h"
#include "FileListBox.h"
#include "FilesDocuments.h"
#include "OptionSettings.h"
#include "PictureFiles.h"
#include "a_Settings.h"
#include "a__Variables.h"
#include "frmmain.h"
#include "QsciEditor.h"
#include "SoftAssert.h"
#include "ToolbarArt.h"


#include <QAction>
#include <QLabel>
#include <QTabWidget>

namespace {

// Stands for the picture files the game loads (PictureFiles::Patterns).
constexpr const char *pictures = "<pictures>";

// Same order as DocumentMode.
const ModeRow modeRows[DocumentModeCount] = {
    {"TXT", "*.1xxx9", "*.1xxx9", "*.1xxx9"},
    {"GFX", pictures, pictures, pictures},
    {"SFX", "*.wav", "*.1xxx9", "*.1xxx9"},
    {"MUS", "*.wav;*.mp3;*.mid;*.mod;*.mdz;*.s3m;*.xm;*.it", "*.1xxx9", "*.1xxx9"},
    {"LVL", "*.level", "*.1xxx9", "*.1xxx9"},
    {"HLT", pictures, pictures, pictures},
    {"HLA", pictures, pictures, pictures},
    {"EDI", pictures, pictures, pictures},
};

// The menu entries and toolbar buttons that only some modes allow, numbered as pairs 1 to 8.
struct Pair {
    // Stands for the button too: enablePair asks for this command's handler before enabling either
    // of them.
    CommandId menuEntry;
    const char *toolbar, *tag;
};
// The order is part of the code: EnableModePairs picks rows by number, counted from 1, so a row
// moved or inserted here changes what a mode allows.
const Pair pairs[8] = {
    {Cmd::mnuSelectEleBlock, "tbEdit", "select_element_block"},
    {Cmd::mnuFinishEle, "tbEdit", "quick_element"},
    {Cmd::mnuEditAnimation, "tbEdit", "edit_animation"},
    {Cmd::mnuEditEdCom, "tbEdit", "edit_element"},
    {Cmd::mnuEDViewElement, "tbEdit", "quick_preview"},
    {Cmd::mnuRndFastLoad, "tbRnD", "run_rnd_fast"},
    {Cmd::mnuRNDLevPal, "tbExtra", "make_level_palette"},
    {Cmd::mnuExtraHeadline, "tbExtra", "make_headline"},
};

// The pair counts from 1, hence the - 1 below. The two flags say what the mode allows; each takes
// effect only if the window has a handler for the command, so a mode cannot light up a command
// that would do nothing. A menu entry that does not exist is passed over, and its button is still
// set.
void enablePair(frmmain &window, int pair, bool menu, bool button)
{
    const Pair &p = pairs[pair - 1];
    if (QAction *entry = window.action(p.menuEntry))
        entry->setEnabled(menu && window.hasCommandHandler(p.menuEntry));
    EnableToolbarButton(window, QLatin1String(p.toolbar), QLatin1String(p.tag),
                        button && window.hasCommandHandler(p.menuEntry));
}

}

QString ListPattern(const char *rowPattern)
{
    // The marker is compared by its characters, not its address, so an equal string from elsewhere
    // counts too. The patterns are joined with semicolons, the form the Music row uses; other
    // patterns pass through unchanged.
    return qstrcmp(rowPattern, pictures) == 0 ? PictureFiles::Patterns().join(u';') : QLatin1String(rowPattern);
}

const ModeRow &ModeTable(DocumentMode mode)
{
    // A mode outside the table gets the Text row instead of a read past the end of the array.
    QL_ASSERT(IsDocumentMode(mode), return modeRows[Text]);
    return modeRows[mode];
}

bool IntToBool(int value)
{
    // Not the usual C++ conversion: -1, 2 and other non-zero values give false.
    return value == 1;
}

void EnableToolbarButton(frmmain &window, const QString &toolbarName, const QString &tag, bool enabled)
{
    if (QAction *button = window.toolbarButton(toolbarName, tag))
        button->setEnabled(enabled);
}

void ShowMenuStrips(frmmain &window, bool visible)
{
    for (CommandId name : {Cmd::mnuFileStrip, Cmd::mnuEditStrip, Cmd::mnuNewStrip, Cmd::mnuFindStrip,
                           Cmd::mnuViewStrip, Cmd::mnuRnDStrip, Cmd::mnuExtraStrip, Cmd::mnuHelpStrip})
        if (QAction *strip = window.action(name))
            strip->setVisible(visible);
}

void EnableModePairs(frmmain &window, DocumentMode mode)
{
    // Clearing all eight first removes what the previous mode had enabled. A mode without a branch
    // below, such as Text, ends with all of them off.
    for (int pair = 1; pair <= 8; ++pair)
        enablePair(window, pair, false, false);
    if (mode == Graphics) {
        // Stops at 7: pair 8, the headline maker, belongs to EditorSetup.
        for (int pair = 1; pair <= 7; ++pair)
            enablePair(window, pair, true, true);
    } else if (mode == Sounds || mode == Music) {
        // Pair 5 is the preview of an element: sounds and music get its menu entry, while its
        // toolbar button stays off.
        enablePair(window, 5, true, false);
    } else if (mode == EditorSetup) {
        enablePair(window, 8, true, true);
    }
}

void SetEditorMode(frmmain &window, DocumentMode mode)
{
    Files::SetDocumentMode(window.documents(), window, mode);
}

void ShowEditorMode(frmmain &window, const ModeLanguageTables &languages, DocumentMode mode, int previous)
{
    // Must come before the first use of mode, which indexes ModeNames below.
    QL_ASSERT(IsDocumentMode(mode), return);
    window.statusPanel(1)->setText(languages.ModeNames[mode]);
    window.statusPanel(1)->setPicture(ModeIcon(mode));
    window.setWindowTitle(QStringLiteral("Quarlind - ") + languages.ModeNames[mode]);
    const int tab = window.currentTab();
    window.PCXBrowser()->setPath(window.documents().currentFolder());
    const ModeRow &row = ModeTable(mode);
    window.PCXBrowser()->setPattern(ListPattern(row.pcxPattern));
    window.extraFileList()->setPattern(ListPattern(row.extraPattern));
    window.rndFileList()->setPattern(ListPattern(row.rndPattern));
    EnableModePairs(window, mode);
    // The global mode may stay while the current tab changes (closing tabs, a tab emptied to mode 1
    // but still coloured for its old one), so an editor whose language is not its mode's gets it too.
    const QString language = QLatin1String(row.language);
    // Switching from Text to Text alone would skip the editor, but if the tab's editor still has
    // "GFX" the second test differs from "TXT" and sets it. With both the same, the language is
    // not set again.
    if (mode != previous || window.editorLanguage(tab) != language)
        window.setEditorLanguage(tab, language);
}

void ApplyOptionChecks(frmmain &window, const UserSettings &settings, int number, int value)
{
    // Kept under its number for the editors made later; the tab size as the settings give it now.
    const int tabSize = settings.SuperTab < 1 ? 4 : settings.SpacerWidth - 1;
    // Other numbers stop here, before a switch is handed to forEveryEditor under their name.
    if (number < 1 || number > 5)
        return;
    // The captures are copies because the function is kept for editors made later and can run
    // after this call has returned; a reference to settings or value could then dangle.
    window.forEveryEditor([number, value, tabSize](int, QsciEditor &editor) {
        switch (number) {
        case 1:
            editor.SetLineNumbering(IntToBool(value));
            break;
        case 2:
            editor.SetDisplayWhitespace(IntToBool(value));
            break;
        case 3:
            editor.SetColorSyntax(IntToBool(value));
            break;
        case 4:
            // Here value is the limit itself, not an on-off number as in cases 1 to 3.
            editor.SetUndoLimit(value);
            break;
        // With SuperTab 0 the width is 4 whatever SpacerWidth says; with SuperTab 1 and
        // SpacerWidth 9 it is 9 - 1 = 8.
        case 5:
            editor.SetTabSize(tabSize);
            break;
        default:
            break;
        }
    }, QStringLiteral("option%1").arg(number));
}

void SetListLook(QWidget *target, const MediaListLook &look)
{
    // Starts from the control's own palette, so roles other than Base and Text keep their colours.
    QPalette palette = target->palette();
    palette.setColor(QPalette::Base, ColourFromReference(look.backColour));
    palette.setColor(QPalette::Text, ColourFromReference(look.foreColour));
    target->setPalette(palette);
    QFont font(look.fontName);
    // Qt accepts only point sizes above 0; without one the new font keeps its default size, not
    // the control's former one.
    if (look.fontSize > 0)
        font.setPointSizeF(look.fontSize);
    font.setBold(look.bold);
    font.setItalic(look.italic);
    target->setFont(font);
}

void CopyFontAndColours(QWidget *target, const QWidget *source)
{
    QPalette palette = target->palette();
    // Lists and text boxes paint their ground with Base, labels and plain widgets with Window.
    // Copying both, and both text roles below, lets source and target be different kinds of
    // control.
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window})
        palette.setColor(role, source->palette().color(role));
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText})
        palette.setColor(role, source->palette().color(role));
    target->setPalette(palette);
    target->setFont(source->font());
}
