// The menu pictures: which items are title strips and which picture of the two picture lists each
// item shows.
#include "MenuStrip.h"
#include "ToolbarArt.h"
#include "frmmain.h"

#include <QAction>

namespace {

// kind: 't' title strip, 'b' picture of imgButtonFace, 'm' picture of imgMode.
struct PictureRow {
    // Also decides which list index counts in: 2 is one picture for mnuInsertFile under 'b' and
    // another for mnuNewGraphics under 'm'. A letter other than 't' or 'b' is treated as 'm'.
    char kind;
    CommandId item;
    // Position in the list that kind selects. Title strips carry 0 merely to fill the field; it is
    // not read for them.
    int index;
};

// In menu order; the New submenu's items follow mnuNew. The View menu gets its strip only, and
// mnuHelpAbout no picture.
const PictureRow pictureRows[] = {
    {'t', Cmd::mnuFileStrip, 0},
    {'b', Cmd::mnuNew, 4},
    {'m', Cmd::mnuNewGraphics, 2}, {'m', Cmd::mnuNewSound, 3}, {'m', Cmd::mnuNewMusic, 4}, {'m', Cmd::mnuNewLevelinfo, 5},
    {'m', Cmd::mnuNewHelptext, 6}, {'m', Cmd::mnuNewhelpanim, 7}, {'m', Cmd::mnuNewEditorSet, 8}, {'m', Cmd::mnuNewText, 1},
    {'t', Cmd::mnuNewStrip, 0},
    {'b', Cmd::mnuOpen, 5}, {'b', Cmd::mnuOpenRecent, 8}, {'b', Cmd::mnuFileRevert, 9}, {'b', Cmd::mnuInsertFile, 2},
    {'b', Cmd::mnuProject, 7}, {'b', Cmd::mnusave, 10}, {'b', Cmd::mnusaveas, 11}, {'b', Cmd::mnuAddTab, 1},
    {'b', Cmd::mnuDelTab, 12}, {'b', Cmd::MnuDelAllTabs, 3}, {'b', Cmd::mnuOptions, 6},
    {'t', Cmd::mnuEditStrip, 0},
    {'b', Cmd::mnuUndo, 29}, {'b', Cmd::mnuRedo, 22}, {'b', Cmd::mnuCut, 15}, {'b', Cmd::mnuCutAppend, 56}, {'b', Cmd::mnuCopy, 14},
    {'b', Cmd::mnuPaste, 19}, {'b', Cmd::mnuSelectLine, 26}, {'b', Cmd::mnuSelectEleBlock, 24}, {'b', Cmd::mnuSelectBetween, 23},
    {'b', Cmd::mnuSelectAll, 25}, {'b', Cmd::mnuFinishEle, 20}, {'b', Cmd::mnuEditEdCom, 17}, {'b', Cmd::mnuEDViewElement, 21},
    {'b', Cmd::mnuEditAnimation, 16}, {'b', Cmd::mnuComment, 18}, {'b', Cmd::mnuCommentSel, 13},
    {'b', Cmd::mnuUnCommentSel, 28}, {'b', Cmd::mnuTidyup, 27},
    {'t', Cmd::mnuFindStrip, 0},
    {'b', Cmd::mnuFindFor, 30}, {'b', Cmd::mnuFindNext, 31}, {'b', Cmd::mnuFindPrevious, 32}, {'b', Cmd::mnuFindReplace, 39},
    {'b', Cmd::mnuGotoComment, 34}, {'b', Cmd::mnuNextCom, 36}, {'b', Cmd::mnuPreviousCom, 37}, {'b', Cmd::mnuFindGoto, 35},
    {'b', Cmd::mnuFindGotoTop, 38}, {'b', Cmd::mnuFindGotoBotton, 33},
    {'t', Cmd::mnuViewStrip, 0},
    {'t', Cmd::mnuRnDStrip, 0},
    {'b', Cmd::mnuRndLaunch, 44}, {'b', Cmd::mnuRndFastLoad, 45}, {'b', Cmd::mnuRNDErrorCheck, 46}, {'b', Cmd::mnuRndErrLog, 47},
    {'b', Cmd::mnuExtractFromRND, 48}, {'b', Cmd::mnuRNDlevMan, 58},
    {'t', Cmd::mnuExtractStrip, 0},
    {'m', Cmd::mnuRndExtract_1, 2}, {'m', Cmd::mnuRndExtract_2, 3}, {'m', Cmd::mnuRndExtract_3, 4},
    {'m', Cmd::mnuRndExtract_4, 6}, {'m', Cmd::mnuRndExtract_5, 7}, {'m', Cmd::mnuRndExtract_6, 8},
    {'t', Cmd::mnuExtraStrip, 0},
    {'b', Cmd::mnuRndWizard, 53}, {'b', Cmd::mnuRNDLevPal, 51}, {'b', Cmd::mnuExtraHeadline, 50}, {'b', Cmd::mnuExtraPCXLab, 52},
    {'b', Cmd::mnuExtraAVI, 49}, {'b', Cmd::mnubasic, 59},
    {'t', Cmd::mnuHelpStrip, 0},
    {'b', Cmd::mnuHelpView, 54},
};

}

// Finds each action by its command id, so the order of the rows does not affect the result, and
// running it again leaves unchanged pictures alone. An item given two picture rows would end up
// with the later one.
void frmmain::MakeMenuIcons()
{
    for (const PictureRow &row : pictureRows) {
        QAction *item = action(row.item);
        // A row whose command has no action is passed over, and the rest of the table still gets
        // its pictures.
        if (!item)
            continue;
        // Strips leave the loop before the picture lookup; otherwise their index 0 would be taken
        // for a picture of imgMode.
        if (row.kind == 't') {
            MarkTitleStrip(item, true);
            continue;
        }
        const QIcon picture = row.kind == 'b' ? ButtonFacePicture(row.index) : ModePicture(row.index);
        // The key identifies an icon's shared data, not its pixels: copies of one QIcon compare
        // equal, while an icon built anew from the same image differs and is set again. The test
        // therefore saves redrawing only when the lookup hands out copies of an icon it keeps.
        if (item->icon().cacheKey() != picture.cacheKey())  // the menus redraw only on a change
            item->setIcon(picture);
    }
}
