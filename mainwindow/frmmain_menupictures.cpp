// The menu pictures: which items are title strips and which picture of the two picture lists each
// item shows.
#include "MenuStrip.h"
#include "ToolbarArt.h"
#include "frmmain.h"

#include <QAction>

namespace {

// kind: 't' title strip, 'b' picture of imgButtonFace, 'm' picture of imgMode.
struct PictureRow {
    char kind;
    const char *item;
    int index;
};

// In menu order; the New submenu's items follow mnuNew. The View menu gets its strip only, and
// mnuHelpAbout no picture.
const PictureRow pictureRows[] = {
    {'t', "mnuFileStrip", 0},
    {'b', "mnuNew", 4},
    {'m', "mnuNewGraphics", 2}, {'m', "mnuNewSound", 3}, {'m', "mnuNewMusic", 4}, {'m', "mnuNewLevelinfo", 5},
    {'m', "mnuNewHelptext", 6}, {'m', "mnuNewhelpanim", 7}, {'m', "mnuNewEditorSet", 8}, {'m', "mnuNewText", 1},
    {'t', "mnuNewStrip", 0},
    {'b', "mnuOpen", 5}, {'b', "mnuOpenRecent", 8}, {'b', "mnuFileRevert", 9}, {'b', "mnuInsertFile", 2},
    {'b', "mnuProject", 7}, {'b', "mnusave", 10}, {'b', "mnusaveas", 11}, {'b', "mnuAddTab", 1},
    {'b', "mnuDelTab", 12}, {'b', "MnuDelAllTabs", 3}, {'b', "mnuOptions", 6},
    {'t', "mnuEditStrip", 0},
    {'b', "mnuUndo", 29}, {'b', "mnuRedo", 22}, {'b', "mnuCut", 15}, {'b', "mnuCutAppend", 56}, {'b', "mnuCopy", 14},
    {'b', "mnuPaste", 19}, {'b', "mnuSelectLine", 26}, {'b', "mnuSelectEleBlock", 24}, {'b', "mnuSelectBetween", 23},
    {'b', "mnuSelectAll", 25}, {'b', "mnuFinishEle", 20}, {'b', "mnuEditEdCom", 17}, {'b', "mnuEDViewElement", 21},
    {'b', "mnuEditAnimation", 16}, {'b', "mnuComment", 18}, {'b', "mnuCommentSel", 13},
    {'b', "mnuUnCommentSel", 28}, {'b', "mnuTidyup", 27},
    {'t', "mnuFindStrip", 0},
    {'b', "mnuFindFor", 30}, {'b', "mnuFindNext", 31}, {'b', "mnuFindPrevious", 32}, {'b', "mnuFindReplace", 39},
    {'b', "mnuGotoComment", 34}, {'b', "mnuNextCom", 36}, {'b', "mnuPreviousCom", 37}, {'b', "mnuFindGoto", 35},
    {'b', "mnuFindGotoTop", 38}, {'b', "mnuFindGotoBotton", 33},
    {'t', "mnuViewStrip", 0},
    {'t', "mnuRnDStrip", 0},
    {'b', "mnuRndLaunch", 44}, {'b', "mnuRndFastLoad", 45}, {'b', "mnuRNDErrorCheck", 46}, {'b', "mnuRndErrLog", 47},
    {'b', "mnuExtractFromRND", 48}, {'b', "mnuRNDlevMan", 58},
    {'t', "mnuExtractStrip", 0},
    {'m', "mnuRndExtract_1", 2}, {'m', "mnuRndExtract_2", 3}, {'m', "mnuRndExtract_3", 4},
    {'m', "mnuRndExtract_4", 6}, {'m', "mnuRndExtract_5", 7}, {'m', "mnuRndExtract_6", 8},
    {'t', "mnuExtraStrip", 0},
    {'b', "mnuRndWizard", 53}, {'b', "mnuRNDLevPal", 51}, {'b', "mnuExtraHeadline", 50}, {'b', "mnuExtraPCXLab", 52},
    {'b', "mnuExtraAVI", 49}, {'b', "mnubasic", 59},
    {'t', "mnuHelpStrip", 0},
    {'b', "mnuHelpView", 54},
};

}

void frmmain::MakeMenuIcons()
{
    for (const PictureRow &row : pictureRows) {
        QAction *item = action(QLatin1String(row.item));
        if (!item)
            continue;
        if (row.kind == 't') {
            MarkTitleStrip(item, true);
            continue;
        }
        const QIcon picture = row.kind == 'b' ? ButtonFacePicture(row.index) : ModePicture(row.index);
        if (item->icon().cacheKey() != picture.cacheKey())  // the menus redraw only on a change
            item->setIcon(picture);
    }
}
