// The frame picker's loading checks, picks, field commits and animation steps.
#include "FramePickerModel.h"

#include "GraphicBlock.h"
#include "MessageCatalogue.h"
#include "MiscFunctions.h"
#include "PictureFiles.h"
#include "a__Variables.h"
#include "modFSO.h"

#include <cmath>

namespace FramePicker {

namespace {

using TextFunctions::GraphicBlockKey;

// Turns a tile's column and row into the pixel of its top left corner: column 2, row 1 gives (64,
// 32).
QPoint tilePixel(int col, int row)
{
    return {col * Tile, row * Tile};
}

// A committed number field: a text over 7 characters becomes "1"; the value is its number rounded.
qint32 committedNumber(QString &text)
{
    // Seven characters is the length of the upper bound 9999999, so a longer text is replaced
    // before it is read as a number. The caller's text changes with it, which lets the field show
    // what was stored.
    if (text.size() > 7)
        text = QStringLiteral("1");
    return TextFunctions::ClampVal(text, 0, 9999999);
}

}

QString ImagePath(const GameFolders &game, const WindowSession &session, const QString &documentFolder,
                  const QString &extraFolder)
{
    QString folder;
    // Source 4 and other values leave the folder empty, so the file name alone becomes the path.
    switch (session.PcxSource) {
    case 1:
        folder = documentFolder;
        break;
    case 2:
        folder = extraFolder;
        break;
    case 3:
        folder = PictureFiles::GamePictureFolder(MiscFunctions::GetFolderPart(game.RndExePath), game.RavGfxFolder);
        break;
    default:
        break;
    }
    // An empty folder gets no slash, since that would turn a relative name into a path from the
    // root.
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    const QString path = folder + modFSO::ToInternalPath(session.PcxFileName);
    if (modFSO::FileExists(path))
        return path;
    // The spelling as given wins; the search ignoring case runs when that file does not exist. If
    // both fail, the path as built is returned, so the caller still has a name to work with.
    const QString found = modFSO::FindIgnoringCase(path);
    return found.isEmpty() ? path : found;
}

// Each chosen part brings its own dot, so leaving one out leaves no gap: "player" with direction
// "left" and no action gives "player.left".
QString NewElementText(const QString &element, const QString &action, const QString &direction)
{
    if (element.isEmpty())
        return {};
    QString text = element;
    if (!action.isEmpty())
        text += u'.' + action;
    if (!direction.isEmpty())
        text += u'.' + direction;
    return text;
}

// Frames are numbered along the rows from the top left tile: with 10 tiles per row, xpos 3 and
// ypos 2 give frame 23.
int Model::FirstFrame() const
{
    const GraphicBlockValues &v = m_record.GraphicBlock;
    return v.ypos * TilesPerRow + v.xpos;
}

// The last frame is inclusive: 4 frames from 23 end at 26, and a single frame ends where it
// starts.
int Model::LastFrame() const
{
    return FirstFrame() + m_record.GraphicBlock.frames - 1;
}

void Model::addError(const QString &text)
{
    // Each problem ends in a blank line; Load cuts the final two characters before it shows the
    // list.
    ErrorList += text + QStringLiteral("\n\n");
}

void Model::GetEndFrame(int frames)
{
    const GraphicBlockValues &v = m_record.GraphicBlock;
    // The frames run on into the next row: with 10 tiles per row, xpos 8, ypos 1 and 4 frames, the
    // index is 21, which is row 2, column 1.
    const int index = TilesPerRow * v.ypos + v.xpos + frames - 1;
    // A picture narrower than one tile has 0 tiles per row, and dividing by that must be avoided.
    EndRow = TilesPerRow > 0 ? index / TilesPerRow : 0;
    EndCol = index - EndRow * TilesPerRow;
}

// The order matters: the grid comes first, then the block's values are reset or checked against
// it, then the caller's layout is applied, and the timer is set from the corrected values. The
// block's fields are changed in place.
bool Model::Load(std::optional<QSize> image)
{
    GraphicBlockValues &v = m_record.GraphicBlock;
    const bool macro = m_session.PcxSource == 4;
    UpdateEnabled = m_record.GraphicBlockLoaded && !macro;
    NewEnabled = !macro;
    // This return comes before the block is touched, so an unreadable picture leaves its values as
    // they were. Both the animation and the marker timer are stopped.
    if (!image || image->width() <= 0 || image->height() <= 0) {
        ShowMessage(m_messages, 107, m_session.PcxFileName);
        Unreadable = true;
        AnimationInterval = 0;
        FlashRunning = false;
        return false;
    }
    ImageWidth = image->width();
    ImageHeight = image->height();
    // Integer division drops a partial tile at the edge: a width of 100 gives 3 tiles per row.
    TilesPerRow = ImageWidth / Tile;
    TileRows = ImageHeight / Tile;
    // A picture that fits the viewport needs no scrolling; one 1000 pixels wide can scroll by 230.
    HScrollMax = ImageWidth >= ViewportWidth ? ImageWidth - ViewportWidth : 0;
    VScrollMax = ImageHeight >= ViewportHeight ? ImageHeight - ViewportHeight : 0;

    if (ImageWidth < Tile || ImageHeight < Tile) {
        ImageUsable = false;
        NewEnabled = false;
        UpdateEnabled = false;
        addError(QStringLiteral("Image is smaller than 32 pixels."));
    }
    if (ImageWidth % Tile != 0 || ImageHeight % Tile != 0)
        addError(QStringLiteral("Image is not a multiple of 32. Any animation that wraps around the PCX may be wrong."));

    // The block is put on the first tile before the range checks below run, so they work from a
    // defined position. A macro's request is exempt.
    if (!macro && (m_record.GraphicBlockFound[TextFunctions::XPos] == 0 || m_record.GraphicBlockFound[TextFunctions::YPos] == 0)) {
        v.frames = 1;
        v.xpos = 0;
        v.ypos = 0;
        UpdateEnabled = false;
        addError(QStringLiteral("This element has a missing xpos or ypos command."));
    }

    // This comparison has to come before the block takes over the session's file name further
    // down; after that the two would be equal whatever the block held.
    if (v.pcx != m_session.PcxFileName)
        resetToOtherImage();
    else
        checkValues();

    if (!m_session.PcxCaller.isEmpty()) {
        if (m_session.PcxCaller == QLatin1String("PREVIEW")) {
            WindowLayout = Layout::MacroPreview;
            Caption = QStringLiteral("Quarlind BASIC - Preview");
            FlashRunning = false;
            StartMarker.reset();
            EndMarker.reset();
            InStartMarker.reset();
        } else {
            WindowLayout = Layout::MacroPick;
            Caption = QStringLiteral("Quarlind BASIC - PickFromPCX");
            TitleFlashing = true;
        }
        // The caller is used up here, so the next load does not take the macro layout again.
        m_session.PcxCaller.clear();
    }
    v.pcx = m_session.PcxFileName;
    SetAnimationTimer();

    // The two characters cut are the line breaks after the last problem.
    if (m_messages.NagFlags[2] == 1 && !ErrorList.isEmpty())
        ShowMessage(m_messages, 108, ErrorList.chopped(2));

    // The quick preview applies when no macro caller has already chosen a layout. Its caption is
    // the name, else the element, else "Error!".
    if (m_session.QuickPreviewMode && WindowLayout == Layout::Editing) {
        WindowLayout = Layout::QuickPreview;
        Caption = !v.name.isEmpty() ? v.name : !v.element.isEmpty() ? v.element : QStringLiteral("Error!");
    }
    // This comes last because resetToOtherImage may have turned the New button on again.
    if (m_mode != Graphics)
        NewEnabled = false;
    return true;
}

// The values belong to another picture, as for a file opened from a list: start from one frame at
// the top left.
void Model::resetToOtherImage()
{
    GraphicBlockValues &v = m_record.GraphicBlock;
    v.frames = 1;
    v.xpos = 0;
    v.ypos = 0;
    // -1 means that no start frame is set; restartAnimation tests for this value.
    v.start_frame = -1;
    v.anim_mode = QStringLiteral("loop");
    v.delay = 1;
    v.name.clear();
    v.global_sync = 0;
    v.reverse = 1;
    Caption = m_session.PcxFileName;
    CurrentFrame = 0;
    PlayDirection = 1;
    PingPongDirection = 1;
    if (m_session.PcxSource != 4 && ImageUsable)
        NewEnabled = true;
}

// The position is corrected before the frame total, because that check counts from FirstFrame.
// Each value out of range is replaced in the block and noted in the error list.
void Model::checkValues()
{
    GraphicBlockValues &v = m_record.GraphicBlock;
    if (v.xpos > TilesPerRow - 1) {
        v.xpos = 0;
        addError(QStringLiteral("The XPOS exceeds the width of the image."));
    }
    if (v.ypos > TileRows - 1) {
        v.ypos = 0;
        addError(QStringLiteral("The YPOS exceeds the height of the image."));
    }
    // The sum is the index just past the last frame, so equality still fits: in a grid of 3 by 3
    // tiles, 3 frames from tile 6 add up to 9.
    if (FirstFrame() + v.frames > TileRows * TilesPerRow) {
        v.frames = 1;
        addError(QStringLiteral("The frame total exceeds the size of the image."));
    }
    // LeftPick later measures the frame count up to this index.
    if (v.frames > 0) {
        GetEndFrame(v.frames);
        EndFrameIndex = EndRow * TilesPerRow + EndCol;
    }

    // Same order as Field.
    const std::array<GraphicBlockKey, FieldCount> keys{TextFunctions::Delay, TextFunctions::AnimMode,
                                                       TextFunctions::StartFrame, TextFunctions::GlobalSync,
                                                       TextFunctions::Offset, TextFunctions::Name};
    for (int f = 0; f < FieldCount; ++f)
        FieldEnabled[size_t(f)] = m_record.GraphicBlockFound[size_t(keys[size_t(f)])] != 0;

    if (!m_session.QuickPreviewMode)
        Caption = v.element + QStringLiteral(" - ") + m_session.PcxFileName;
    placeMarkers();
    // A reverse value other than -1 plays forwards.
    PlayDirection = v.reverse == -1 ? -1 : 1;

    // The first entry of the settings' list is left out of the comparison, so a mode that matches
    // that entry alone also falls back to "loop".
    if (!m_animModes.mid(1).contains(v.anim_mode)) {
        addError(QStringLiteral("The animation mode you typed doesn't exist. Defaulting to normal."));
        v.anim_mode = QStringLiteral("loop");
    }
    CurrentFrame = FirstFrame();
    CurrentMarker = tilePixel(v.xpos, v.ypos) + QPoint(9, 9);
    restartAnimation();
}

void Model::placeMarkers()
{
    const GraphicBlockValues &v = m_record.GraphicBlock;
    if (!ImageUsable)
        return;
    StartMarker = tilePixel(v.xpos, v.ypos);
    // GetEndFrame leaves its result in EndCol and EndRow, so the end marker has to be taken before
    // the second call overwrites them.
    GetEndFrame(v.frames);
    EndMarker = tilePixel(EndCol, EndRow);
    if (v.start_frame > 0) {
        // GetEndFrame subtracts one from the count, so one is added here: a start frame of 2 lands
        // two tiles after the first.
        GetEndFrame(v.start_frame + 1);
        InStartMarker = tilePixel(EndCol, EndRow);
    }
}

// Only whole tiles can be picked: the part of a tile at the right or bottom edge of a picture whose
// size is no multiple of 32 would give the index of a tile elsewhere.
std::optional<int> Model::tileAt(int x, int y, int &col, int &row) const
{
    // Negative pixels are refused before the division, which rounds towards zero and would put -5
    // in column 0. The caller may use col and row only when an index comes back.
    if (WindowLayout == Layout::MacroPreview || !ImageUsable || TilesPerRow <= 0 || TileRows <= 0 || x < 0 || y < 0)
        return std::nullopt;
    col = x / Tile;
    row = y / Tile;
    if (col >= TilesPerRow || row >= TileRows)
        return std::nullopt;
    return row * TilesPerRow + col;
}

void Model::afterPick()
{
    // The first frame is shown at once, without waiting for the next tick.
    DrawCurrentFrame(FirstFrame());
    restartAnimation();
}

bool Model::LeftPick(int x, int y)
{
    int col = 0, row = 0;
    const std::optional<int> first = tileAt(x, y, col, row);
    if (!first)
        return false;
    GraphicBlockValues &v = m_record.GraphicBlock;
    v.xpos = col;
    v.ypos = row;
    StartMarker = tilePixel(col, row);
    if (!CurrentMarker)
        CurrentMarker = tilePixel(col, row) + QPoint(9, 9);
    // The end stays where it was if it lies after the new start: with the end at 12, a pick at 9
    // gives 4 frames. Otherwise the block shrinks to one frame and the old end is forgotten.
    if (*first < EndFrameIndex) {
        v.frames = EndFrameIndex - *first + 1;
    } else {
        v.frames = 1;
        EndFrameIndex = -1;
        EndMarker.reset();
    }
    // The start frame counts from the first frame, so moving the first frame makes the old number
    // meaningless.
    v.start_frame = -1;
    InStartMarker.reset();
    afterPick();
    return true;
}

bool Model::RightPick(int x, int y)
{
    int col = 0, row = 0;
    const std::optional<int> index = tileAt(x, y, col, row);
    if (!index)
        return false;
    GraphicBlockValues &v = m_record.GraphicBlock;
    // Without a start marker the block's own position serves as the start, so the range has two
    // visible ends.
    if (!StartMarker) {
        StartMarker = tilePixel(v.xpos, v.ypos);
        if (!CurrentMarker)
            CurrentMarker = tilePixel(v.xpos, v.ypos) + QPoint(9, 9);
    }
    EndFrameIndex = *index;
    EndMarker = tilePixel(col, row);
    v.start_frame = -1;
    InStartMarker.reset();
    // Both ends count: from frame 5, a pick at 8 gives 4 frames and a pick at 5 gives 1. A pick at
    // 3 gives -1, which is raised to a single frame without an end marker.
    v.frames = EndFrameIndex - FirstFrame() + 1;
    if (v.frames <= 0) {
        v.frames = 1;
        EndMarker.reset();
    }
    afterPick();
    return true;
}

bool Model::MiddlePick(int x, int y)
{
    int col = 0, row = 0;
    const std::optional<int> index = tileAt(x, y, col, row);
    if (!index)
        return false;
    GraphicBlockValues &v = m_record.GraphicBlock;
    // The start frame is stored relative to the first: with the first at 23, a pick at 25 stores
    // 2. A tile before the first is refused and changes nothing.
    const int k = *index - FirstFrame();
    if (k < 0 || k > v.frames)
        return false;
    v.start_frame = k;
    InStartMarker = tilePixel(col, row);
    afterPick();
    return true;
}

void Model::CommitDelay(QString &text)
{
    m_record.GraphicBlock.delay = committedNumber(text);
    // The interval and the starting position both depend on the delay, so they are worked out
    // again.
    SetAnimationTimer();
}

void Model::CommitOffset(QString &text)
{
    m_record.GraphicBlock.offset = committedNumber(text);
}

void Model::CommitName(const QString &text)
{
    m_record.GraphicBlock.name = text;
}

void Model::SpinDelay(int index, int step)
{
    qint32 &delay = m_record.GraphicBlock.delay;
    // Going down stops at 1: a delay of 3 less a step of 5 becomes 1.
    delay = index == 0 ? delay + step : std::max(1, delay - step);
    SetAnimationTimer();
}

void Model::SetReverse(bool on)
{
    m_record.GraphicBlock.reverse = on ? -1 : 1;
    // The block's value and PlayDirection change together, as restartAnimation and the tick read
    // the direction from PlayDirection.
    PlayDirection = on ? -1 : 1;
    restartAnimation();
}

void Model::SetAnimMode(const QString &mode)
{
    m_record.GraphicBlock.anim_mode = mode;
    restartAnimation();
}

void Model::SetGlobalSync(bool on)
{
    m_record.GraphicBlock.global_sync = on ? 1 : 0;
}

// The tick moves one step before it draws, so the start sits one step before the start frame; from a
// delay of 100 on the marker timer draws the still frame, so it sits on it.
void Model::restartAnimation()
{
    const GraphicBlockValues &v = m_record.GraphicBlock;
    const int first = FirstFrame();
    // With one frame the ping modes do not move in the tick, so the start has to sit on the frame
    // itself.
    const bool pingSingle = v.anim_mode.left(4) == QLatin1String("ping") && v.frames == 1;
    if (PlayDirection == 1) {
        // With the first frame at 10 and no start frame, this gives 9 and the first tick draws 10;
        // a start frame of 2 gives 11, then 12.
        CurrentFrame = v.start_frame == -1 ? first - 1 : first + v.start_frame - 1;
        PingPongDirection = 1;
        if (v.delay >= 100)
            ++CurrentFrame;
        if (pingSingle)
            ++CurrentFrame;
    } else {
        // The mirror case for reverse play: 4 frames from 10 start at 14, and the first tick steps
        // back to 13.
        CurrentFrame = v.start_frame == -1 ? first + v.frames : first + v.start_frame + 1;
        if (v.delay >= 100)
            --CurrentFrame;
        PingPongDirection = -1;
        if (pingSingle)
            --CurrentFrame;
    }
}

int Model::randomFrame()
{
    // The draw is scaled to the frame count and rounded down: 0.5 with 5 frames gives the third
    // frame.
    return int(std::floor(m_random.Rnd() * m_record.GraphicBlock.frames)) + FirstFrame();
}

void Model::SetAnimationTimer()
{
    // This runs before the random choice below, which would otherwise be overwritten.
    restartAnimation();
    const qint32 delay = m_record.GraphicBlock.delay;
    if (delay < NoTimerDelay) {
        // A delay of 0 or less gives no interval: the timer stands, as a timer of interval 0 does.
        AnimationInterval = delay > 0 ? delay * TickPerDelay : 0;
        return;
    }
    AnimationInterval = 0;
    // With the timer stopped no tick will choose a frame, so the random mode picks and draws one
    // here.
    if (m_record.GraphicBlock.anim_mode == QLatin1String("random")) {
        CurrentFrame = randomFrame();
        DrawCurrentFrame(CurrentFrame);
    }
}

// Moves CurrentFrame by one step of the block's mode and draws it. In "loop" and "linear" the step
// follows PlayDirection; the ping modes keep their own PingPongDirection and flip it at the ends.
void Model::AnimationTick()
{
    const GraphicBlockValues &v = m_record.GraphicBlock;
    const QString &mode = v.anim_mode;
    const int first = FirstFrame(), last = LastFrame();
    bool draw = true;
    if (mode == QLatin1String("none")) {
        CurrentFrame = first;
    } else if (mode == QLatin1String("loop")) {
        // Stepping past one end goes on at the other: with frames 10 to 13, 14 becomes 10.
        CurrentFrame += PlayDirection;
        if (PlayDirection == 1 && CurrentFrame > last)
            CurrentFrame = first;
        else if (PlayDirection == -1 && CurrentFrame < first)
            CurrentFrame = last;
    } else if (mode == QLatin1String("linear")) {
        // At its end the frame stays put and is drawn again.
        if (PlayDirection == 1 && CurrentFrame < last)
            ++CurrentFrame;
        else if (PlayDirection == -1 && CurrentFrame > first)
            --CurrentFrame;
    } else if (mode == QLatin1String("pingpong")) {
        if (v.frames > 1) {
            // The direction flips on reaching an end, so each end shows once per turn: 10, 11, 12,
            // 13, 12, 11, 10.
            CurrentFrame += PingPongDirection;
            if (PingPongDirection == 1 && CurrentFrame >= last)
                PingPongDirection = -1;
            else if (PingPongDirection == -1 && CurrentFrame <= first)
                PingPongDirection = 1;
        }
    } else if (mode == QLatin1String("pingpong2")) {
        if (v.frames > 1) {
            CurrentFrame += PingPongDirection;
            // The turning tick goes back onto the end frame without drawing, so it shows twice.
            if (PingPongDirection == 1 && CurrentFrame == first + v.frames) {
                PingPongDirection = -1;
                CurrentFrame = last;
                draw = false;
            } else if (PingPongDirection == -1 && CurrentFrame == first - 1) {
                PingPongDirection = 1;
                CurrentFrame = first;
                draw = false;
            }
        }
    } else if (mode == QLatin1String("random")) {
        CurrentFrame = randomFrame();
    }
    // restartAnimation can leave -1 when the first frame is 0, and a mode that matches none of the
    // branches does not move it on.
    if (CurrentFrame < 0)
        CurrentFrame = 0;
    if (draw)
        DrawCurrentFrame(CurrentFrame);
}

void Model::DrawCurrentFrame(int frameIndex)
{
    // The reverse of FirstFrame's sum: with 16 tiles per row, frame 40 is row 2, column 8, so
    // pixel (256, 64). CurrentFrame is not changed here.
    const int row = TilesPerRow > 0 ? frameIndex / TilesPerRow : 0;
    const int col = frameIndex - row * TilesPerRow;
    const QPoint at(std::max(0, col * Tile), std::max(0, row * Tile));
    ShownTile = at;
    if (CurrentMarker)
        CurrentMarker = at + QPoint(9, 9);
}

void Model::FlashTick()
{
    // Counts from 1 to MarkerImageCount and starts over: 10 is followed by 1.
    MarkerImage = MarkerImage % MarkerImageCount + 1;
    if (m_record.GraphicBlock.delay > 100)
        DrawCurrentFrame(CurrentFrame);
}

void Model::EndCall()
{
    // Load clears the caller too, but not when it returns early for an unreadable picture.
    m_session.PcxCaller.clear();
}

}
