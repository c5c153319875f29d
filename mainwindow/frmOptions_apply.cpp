// The Options window's two Apply buttons and "make tmp": the settings written to user.ini, the global
// state and the main window's editors and lists.
#include "frmOptions.h"

#include "ClassicSheetHook.h"
#include "EditorModes.h"
#include "QsciEditor.h"
#include "frmmain.h"
#include "UserSettingsState.h"
#include "a__Variables.h"

#include <QPlainTextEdit>
#include <QTextCursor>

void frmOptions::cmblApply_Click(int index)
{
    if (index == 0) {
        // Apply can be reached without leaving a limit box (keyboard, Enter): the limits hold all the same.
        for (const NumberBox &number : m_numberBoxes)
            ClampNumberBox(number);
        const QString oldGame = m_game.RndExePath;
        m_main.applyGeneralOptions(generalOptions());
        // A game chosen now gives the level previews its look, as at start.
        if (const ClassicSheetHook *hook = ClassicSheetHook::of(m_main); hook && m_game.RndExePath != oldGame)
            hook->run(false);
    } else if (index == 1) {
        // Every document editor, whether its tab is in use or not, and those made later.
        const ModeLanguageTables &languages = m_main.languages();
        m_main.forEveryEditor([&languages, colours = m_colours](int, QsciEditor &editor) {
            ApplyColourSettings(languages, colours, editor);
        }, QStringLiteral("optionColours"));
        m_main.ApplyMediaListLook(MediaListLookOf(m_colours));
        StoreColourSettings(m_paths, m_box, m_colours);
    }
}

// Shows the colours as program text for the preset table, selected from its second character on,
// ready to copy.
void frmOptions::Command3_Click()
{
    m_Text3->clear();
    m_Text3->show();
    m_Text3->setPlainText(PresetProgramText(m_colours));
    QTextCursor cursor = m_Text3->textCursor();
    cursor.setPosition(1);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    m_Text3->setTextCursor(cursor);
    m_Text3->setFocus();
}
