// The Options window's Colours tab: the example editor and sample list as the working copy of the
// colour settings, the swatches, the style boxes, the font buttons and the presets.
#include "frmOptions.h"

#include "ColourReference.h"
#include "CommonDialogs.h"
#include "EditorModes.h"
#include "QsciEditor.h"
#include "WindowInputBlock.h"
#include "Z_ModCmnDlg.h"
#include "frmmain.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

void frmOptions::showColours()
{
    ApplyColourSettings(m_main.languages(), m_colours, *m_txtExample);
    for (int i = 0; i < SyntaxClassCount; ++i) {
        const ClassColours &c = m_colours.Classes[i];
        m_picFontColour[i]->setColour(c.Colour);
        m_picBackColour[i]->setColour(c.BackColour);
        // Styles beyond 0..3 leave both boxes clear.
        const bool known = c.Style >= 0 && c.Style <= 3;
        const QSignalBlocker bold(m_Check1[i]), italic(m_Check2[i]);
        m_Check1[i]->setChecked(known && (c.Style & 1));
        m_Check2[i]->setChecked(known && (c.Style & 2));
    }

    SetListLook(m_txtExample2, MediaListLookOf(m_colours));
    m_picFontColour[10]->setColour(m_colours.MediaListColour);
    m_picBackColour[10]->setColour(m_colours.MediaListBackColour);

    m_picFontColour[11]->setColour(m_colours.HighlightedLineColour);
    m_picFontColour[9]->setColour(m_colours.WindowColour);
    showMainFontOnButton();
}

// The font button shows the main font's face, and its size while that stays below 20 points so that
// the caption fits.
void frmOptions::showMainFontOnButton()
{
    QFont font = m_cmdFont->font();
    font.setFamily(m_colours.MainFont);
    if (m_colours.MainFontSize > 0 && m_colours.MainFontSize < 20)
        font.setPointSizeF(m_colours.MainFontSize);
    m_cmdFont->setFont(font);
}

void frmOptions::cmbStyle_Click(int listIndex)
{
    if (ApplyColourPreset(m_colours, listIndex))
        showColours();
}

// The font dialog over the options window, which takes no input meanwhile. False when cancelled.
bool frmOptions::chooseFont(QString &name, double &size, bool *bold, bool *italic, int flags)
{
    Z_ModCmnDlg::FontFields fields;
    fields.FontName = name;
    fields.FontSize = float(size);
    fields.FontBold = bold && *bold;
    fields.FontItalic = italic && *italic;
    const bool confirmed = [&] {
        const WindowInputBlock waiting(*this);
        return Z_ModCmnDlg::ShowFontDialog(fields, flags);
    }();
    activateWindow();
    if (!confirmed)
        return false;
    name = fields.FontName;
    size = fields.FontSize;
    if (bold)
        *bold = fields.FontBold;
    if (italic)
        *italic = fields.FontItalic;
    return true;
}

// Bold and italic of the main font are not taken: they belong to each class.
void frmOptions::cmdFont_Click()
{
    if (chooseFont(m_colours.MainFont, m_colours.MainFontSize, nullptr, nullptr, Z_ModCmnDlg::FixedPitchOnly))
        showColours();
}

void frmOptions::Command1_Click()
{
    if (chooseFont(m_colours.MediaListFontName, m_colours.MediaListFontSize, &m_colours.MediaListFontBold,
                   &m_colours.MediaListFontItalic, 0))
        showColours();
}

// The main font as the font button shows it, the window colour and the normal text colour.
void frmOptions::Command2_Click()
{
    const QFont shown = m_cmdFont->font();
    m_colours.MediaListFontName = shown.family();
    if (shown.pointSizeF() > 0)
        m_colours.MediaListFontSize = shown.pointSizeF();
    m_colours.MediaListBackColour = m_colours.WindowColour;
    m_colours.MediaListColour = m_colours.Classes[Normal].Colour;
    showColours();
}

void frmOptions::Check1_Click(int index)
{
    styleBoxClicked(index);
}

void frmOptions::Check2_Click(int index)
{
    styleBoxClicked(index);
}

// The two boxes give the class's style: 1 bold, 2 italic, 3 both.
void frmOptions::styleBoxClicked(int index)
{
    if (index < 0 || index >= SyntaxClassCount)
        return;
    m_colours.Classes[index].Style = (m_Check1[index]->isChecked() ? 1 : 0) + (m_Check2[index]->isChecked() ? 2 : 0);
    showColours();
}

void frmOptions::picFontColour_MouseUp(int index)
{
    if (index < 0 || index > 11)
        return;
    int colour = m_picFontColour[index]->colour();
    if (!CommonDialogs::ShowColor(this, colour))
        return;
    if (index < SyntaxClassCount) {
        m_colours.Classes[index].Colour = colour;
    } else if (index == 9) {
        // Backgrounds that showed the window colour keep following it.
        for (ClassColours &c : m_colours.Classes)
            if (c.BackColour == m_colours.WindowColour)
                c.BackColour = colour;
        m_colours.WindowColour = colour;
    } else if (index == 10) {
        m_colours.MediaListColour = colour;
    } else {
        m_colours.HighlightedLineColour = colour;
    }
    showColours();
}

void frmOptions::picBackColour_MouseUp(int index)
{
    if (index < 0 || index == 9 || index >= 11)
        return;
    int colour = m_picBackColour[index]->colour();
    if (!CommonDialogs::ShowColor(this, colour))
        return;
    if (index < SyntaxClassCount)
        m_colours.Classes[index].BackColour = colour;
    else
        m_colours.MediaListBackColour = colour;
    showColours();
}
