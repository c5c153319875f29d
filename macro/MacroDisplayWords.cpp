// Keyboard, display and progress words, and the clipboard and block selection words.
#include "MacroCommands.h"
#include "MacroErrors.h"
#include "MacroValues.h"
#include "MacroWords.h"
#include "a__Variables.h"

#include <QThread>
#include <utility>

namespace Macro {

namespace {

// One look at the twelve keys: the last held one in table order, "" for none. False with the error
// when there is no key-state service.
bool keyPass(MacroContext &ctx, QString &name)
{
    const MacroKeyState state = ctx.host.keysDown();
    if (!state.unavailable.isEmpty()) {
        Fail(ctx, state.unavailable);
        return false;
    }
    name.clear();
    for (int i = 0; i < MacroKeyCount; ++i)
        if (state.down[size_t(i)])
            name = QString::fromLatin1(MacroKeyNames[i]);
    return true;
}

}

// Mode 0 one look, 1 until a key is held, -1 until none is; the first read is thrown away, as it
// only clears what was pressed before. The waits let no events run.
QString IsKeyDown(MacroContext &ctx, int mode)
{
    QString name;
    if (!keyPass(ctx, name) || !keyPass(ctx, name))
        return QString();
    if (mode == 1) {
        while (name.isEmpty()) {
            QThread::msleep(1);
            if (!keyPass(ctx, name))
                return QString();
        }
    } else if (mode == -1) {
        while (!name.isEmpty()) {
            QThread::msleep(1);
            if (!keyPass(ctx, name))
                return QString();
        }
    }
    return name;
}

namespace {

// keyget [wait|flush]: the key held, and the run's window no longer takes input.
void keyGet(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    int mode = 0;
    if (run.MacroWords.size() > 1) {
        const QString word = EvaluateValue(ctx, run.MacroWords[1]).toLower();
        if (!run.MacroError.isEmpty())
            return;
        if (word == u"wait") {
            mode = 1;
        } else if (word == u"flush") {
            mode = -1;
        } else {
            Fail(run, KeyGetFormatText);
            return;
        }
    }
    const QString key = IsKeyDown(ctx, mode);
    if (!run.MacroError.isEmpty())
        return;
    ctx.keep.MacroLastKeyGet = key;
    ctx.host.setRunWindowEnabled(false);
}

void refresh(MacroContext &ctx)
{
    ctx.host.setRunEditorVisible(true);
    ctx.host.pumpEvents();
    ctx.host.setRunEditorVisible(false);
}

// colour r1 g1 b1 r2 g2 b2: items 16 and 17 of the editor. A number error goes on with the value got
// and is reported when the line ends; a value outside 0..255 stops there.
void colour(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    qint32 parts[6] = {};
    QString numberError;
    for (int i = 0; i < 6; ++i) {
        const QString value = EvaluateValue(ctx, run.MacroWords[i + 1]);
        if (!run.MacroError.isEmpty())
            return;
        parts[i] = ToLong(run, value);
        if (!run.MacroError.isEmpty())
            numberError = std::exchange(run.MacroError, QString());
        if (parts[i] < 0 || parts[i] > 255) {
            Fail(run, RgbRangeText);
            return;
        }
    }
    ctx.keep.MacroColour = parts[0] + parts[1] * 256 + parts[2] * 65536;
    ctx.keep.MacroBackColour = parts[3] + parts[4] * 256 + parts[5] * 65536;
    ctx.editor.PaintSelection(ctx.keep.MacroColour, ctx.keep.MacroBackColour);
    Fail(run, numberError);
}

void forceTerminal9(MacroContext &ctx)
{
    ctx.editor.SetTerminalFont();
}

void overtype(MacroContext &ctx)
{
    const QString word = ctx.run.MacroWords[1].toLower();
    if (word == u"on")
        ctx.run.Overtype = true;
    else if (word == u"off")
        ctx.run.Overtype = false;
    else
        Fail(ctx, OvertypeFormatText);
}

void progBarSet(MacroContext &ctx)
{
    if (ctx.run.MacroWords[1].toLower() == u"off") {
        ctx.host.hideProgressBar();
        return;
    }
    qint32 maximum = 0;
    if (!NumberArgument(ctx, 1, maximum))
        return;
    ctx.host.showProgressBar(maximum == 0 ? 1 : maximum);
}

void progBarSetVal(MacroContext &ctx)
{
    qint32 value = 0;
    if (!NumberArgument(ctx, 1, value))
        return;
    value = qMin(qMax(value, 1), ctx.host.progressBarMaximum());
    ctx.host.setProgressBarValue(value);
}

void clipboard(MacroContext &ctx)
{
    const QString word = ctx.run.MacroWords[1].toLower();
    if (word == u"clipclear")
        ClearEditorClipboard();
    else if (word == u"clipbackup")
        ctx.keep.MacroClipBackup = EditorClipboardText();
    else if (word == u"cliprestore")
        SetEditorClipboardText(ctx.keep.MacroClipBackup);
    else
        Fail(ctx, ClipboardFormatText);
}

// selectblock x y width height: the column block from line y, column x to line y + height, column
// x + width. A corner outside the text or the numbers' range leaves the selection as it was.
void selectBlock(MacroContext &ctx)
{
    MacroRun &run = ctx.run;
    qint32 *block = run.MacroSelectBlock;
    for (int i = 0; i < 4; ++i)
        if (!NumberArgument(ctx, i + 1, block[i]))
            return;
    const qint64 endColumn = qint64(block[0]) + block[2], endLine = qint64(block[1]) + block[3];
    const bool fits = endColumn >= INT_MIN && endColumn <= INT_MAX && endLine >= INT_MIN && endLine <= INT_MAX;
    run.MacroPrintRange = {block[1], block[0], int(fits ? endLine : 0), int(fits ? endColumn : 0), true};
    if (!fits || !ctx.editor.SetSel(run.MacroPrintRange, true))
        Fail(run, SelectBlockBoundsText.arg(QString::number(ctx.editor.LineCount() - 1), QString::number(endLine)));
}

const MacroCommand DisplayRows[] = {
    {"keyget", keyGet, Gate::Active, Guard::None, std::nullopt},
    {"refresh", refresh, Gate::Active, Guard::None, ArgRule{0}},
    {"colour", colour, Gate::Active, Guard::None, CountOnly(6)},
    {"forceterminal9", forceTerminal9, Gate::Active, Guard::None, ArgRule{0}},
    {"overtype", overtype, Gate::Active, Guard::None, ArgRule{1}},
    {"progbarset", progBarSet, Gate::Active, Guard::None, CountOnly(1)},
    {"progbarsetval", progBarSetVal, Gate::Active, Guard::None, CountOnly(1)},
    {"clipboard", clipboard, Gate::Active, Guard::None, ArgRule{1}},
    {"selectblock", selectBlock, Gate::Active, Guard::None, CountOnly(4)},
};

}

std::span<const MacroCommand> DisplayCommands() { return DisplayRows; }

}
