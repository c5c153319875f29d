// The ids of the main window's menus, menu entries and commands, each declared once: the menu, toolbar
// and key tables and every caller name them through Cmd, so a misspelt id does not compile.
#pragma once
#include <QString>
#include <cstring>

class CommandId {
public:
    // No command: the end of a submenu in the menu table.
    constexpr CommandId() = default;

    QLatin1String name() const { return QLatin1String(m_name ? m_name : ""); }
    friend bool operator==(CommandId a, CommandId b)
    {
        return a.m_name == b.m_name || (a.m_name && b.m_name && std::strcmp(a.m_name, b.m_name) == 0);
    }

private:
    friend struct Cmd;
    constexpr explicit CommandId(const char *name) : m_name(name) {}
    const char *m_name = nullptr;
};

// An id's name is its control's object name, the one the menus were always found by.
#define QL_COMMAND(id) static constexpr CommandId id{#id}

// In menu order, as the menu table lists them.
struct Cmd {
    // File menu
    QL_COMMAND(mnuFile); QL_COMMAND(mnuFileStrip); QL_COMMAND(mnuNew); QL_COMMAND(mnuNewStrip);
    QL_COMMAND(mnuNewGraphics); QL_COMMAND(mnuNewSound); QL_COMMAND(mnuNewMusic); QL_COMMAND(mnuNewLevelinfo);
    QL_COMMAND(mnuNewHelptext); QL_COMMAND(mnuNewhelpanim); QL_COMMAND(mnuNewEditorSet);
    QL_COMMAND(mnuNewText); QL_COMMAND(mnuOpen); QL_COMMAND(mnuOpenRecent); QL_COMMAND(mnuFileRevert);
    QL_COMMAND(mnuInsertFile); QL_COMMAND(mnuProject); QL_COMMAND(mnusave); QL_COMMAND(mnusaveas);
    QL_COMMAND(mnuAddTab); QL_COMMAND(mnuDelTab); QL_COMMAND(MnuDelAllTabs); QL_COMMAND(mnuOptions);
    // Edit menu
    QL_COMMAND(mnuEdit); QL_COMMAND(mnuEditStrip); QL_COMMAND(mnuUndo); QL_COMMAND(mnuRedo);
    QL_COMMAND(mnuCut); QL_COMMAND(mnuCutAppend); QL_COMMAND(mnuCopy); QL_COMMAND(mnuPaste);
    QL_COMMAND(mnuSelectLine); QL_COMMAND(mnuSelectEleBlock); QL_COMMAND(mnuSelectBetween);
    QL_COMMAND(mnuSelectAll); QL_COMMAND(mnuFinishEle); QL_COMMAND(mnuEditEdCom); QL_COMMAND(mnuEDViewElement);
    QL_COMMAND(mnuEditAnimation); QL_COMMAND(mnuComment); QL_COMMAND(mnuCommentSel);
    QL_COMMAND(mnuUnCommentSel); QL_COMMAND(mnuTidyup);
    // Find menu
    QL_COMMAND(mnuSearch); QL_COMMAND(mnuFindStrip); QL_COMMAND(mnuFindFor); QL_COMMAND(mnuFindNext);
    QL_COMMAND(mnuFindPrevious); QL_COMMAND(mnuFindReplace); QL_COMMAND(mnuGotoComment);
    QL_COMMAND(mnuNextCom); QL_COMMAND(mnuPreviousCom); QL_COMMAND(mnuFindGoto); QL_COMMAND(mnuFindGotoTop);
    QL_COMMAND(mnuFindGotoBotton);
    // View menu
    QL_COMMAND(mnuView); QL_COMMAND(mnuViewStrip); QL_COMMAND(mnuViewLineNums); QL_COMMAND(mnuViewSpaces);
    QL_COMMAND(mnuViewColours); QL_COMMAND(mnuSuperTab);
    // RnD menu
    QL_COMMAND(mnuRND); QL_COMMAND(mnuRnDStrip); QL_COMMAND(mnuRndLaunch); QL_COMMAND(mnuRndFastLoad);
    QL_COMMAND(mnuRNDlevMan); QL_COMMAND(mnuRNDErrorCheck); QL_COMMAND(mnuRndErrLog);
    QL_COMMAND(mnuExtractFromRND); QL_COMMAND(mnuExtractStrip); QL_COMMAND(mnuRndExtract_1);
    QL_COMMAND(mnuRndExtract_2); QL_COMMAND(mnuRndExtract_3); QL_COMMAND(mnuRndExtract_4);
    QL_COMMAND(mnuRndExtract_5); QL_COMMAND(mnuRndExtract_6);
    // Extra menu
    QL_COMMAND(mnuExtra); QL_COMMAND(mnuExtraStrip); QL_COMMAND(mnuRndWizard); QL_COMMAND(mnuRNDLevPal);
    QL_COMMAND(mnuExtraHeadline); QL_COMMAND(mnuExtraPCXLab); QL_COMMAND(mnuExtraAVI); QL_COMMAND(mnubasic);
    // Help menu
    QL_COMMAND(mnuHelp); QL_COMMAND(mnuHelpStrip); QL_COMMAND(mnuHelpView); QL_COMMAND(mnuHelpAbout);
    // Commands of toolbar buttons that have no menu entry, and of keys alone.
    static constexpr CommandId newButton{"new"};  // a new document of the current mode
    static constexpr CommandId extractRndButton{"extract_rnd"};
    QL_COMMAND(contexthelp);
    // The menus' separators.
    QL_COMMAND(mnuSA); QL_COMMAND(mnuS99); QL_COMMAND(mnus1); QL_COMMAND(mnuS2); QL_COMMAND(mnsSE);
    QL_COMMAND(mnuS3); QL_COMMAND(mnuS4); QL_COMMAND(mnuS5); QL_COMMAND(mnuS6); QL_COMMAND(mnuS7);
    QL_COMMAND(mnuS8); QL_COMMAND(mnuSP); QL_COMMAND(mnuSxc); QL_COMMAND(mnuSH); QL_COMMAND(mnuSH2);
    QL_COMMAND(mnusDF); QL_COMMAND(mnuS9s); QL_COMMAND(mnuSx);
};

#undef QL_COMMAND
