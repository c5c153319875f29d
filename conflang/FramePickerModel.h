// The frame picker without its window: the tile grid of an element's picture, the markers, the mouse
// picks, the value fields and the animation preview, over the graphic block record of the globals.
#pragma once
#include "DocumentTabs.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class RandomSource;
struct MessageBoxFields;
struct GraphicBlockRecord;
struct GameFolders;
struct WindowSession;

namespace FramePicker {

constexpr int Tile = 32;
constexpr int ViewportWidth = 770, ViewportHeight = 521;
constexpr int MarkerImageCount = 10;
// The animation timer's milliseconds per unit of delay; from NoTimerDelay on the preview stands still.
constexpr int TickPerDelay = 22;
constexpr int NoTimerDelay = 200;

// Which layout the window takes after loading.
enum class Layout { Editing, QuickPreview, MacroPreview, MacroPick };

// The fields that stay disabled when the block lacks their key, since the writer only rewrites lines
// that exist.
enum class Field { Delay, AnimMode, Start, GlobalSync, Offset, Name };
constexpr int FieldCount = 6;

// The path of the picture by PcxSource: 1 the current folder, 2 the Extra folder, 3 the game's
// graphics folder, 4 a macro's path as given; a name not found with its case is looked for without.
QString ImagePath(const GameFolders &game, const WindowSession &session, const QString &documentFolder,
                  const QString &extraFolder);

// The element text of the New Element panel: the element, then ".action" and ".direction" when
// chosen. Empty without an element.
QString NewElementText(const QString &element, const QString &action, const QString &direction);

class Model {
public:
    // The picture's request (PcxSource, PcxFileName, PcxCaller, QuickPreviewMode) is the session's; the
    // block is the record's; the random mode draws from `random`; `animModes` are the settings' list.
    Model(MessageBoxFields &messages, GraphicBlockRecord &record, WindowSession &session, RandomSource &random,
          const QStringList &animModes, DocumentMode mode)
        : m_messages(messages), m_record(record), m_session(session), m_random(random), m_animModes(animModes),
          m_mode(mode)
    {
    }

    // What the window writes through besides the model's own fields: its messages and the block.
    MessageBoxFields &messages() const { return m_messages; }
    GraphicBlockRecord &record() const { return m_record; }
    // The window closes: a macro's call of the picker is over.
    void EndCall();

    // Loads the window from the globals for a picture of the given size, or none when it could not be
    // read (message 107; the window is to close). Lists the problems found (message 108 while its nag
    // flag is on) and resets what the picture cannot hold.
    bool Load(std::optional<QSize> image);

    // The last frame's tile for a frame count: EndCol, EndRow.
    void GetEndFrame(int frames);

    // Mouse picks at a pixel of the picture; true when accepted.
    bool LeftPick(int x, int y);
    bool RightPick(int x, int y);
    bool MiddlePick(int x, int y);

    // Field commits. A number text longer than 7 characters becomes "1"; the text is changed to what
    // is stored.
    void CommitDelay(QString &text);
    void CommitOffset(QString &text);
    void CommitName(const QString &text);
    // The spin buttons: up (0) or down (1) by the step; the delay stays at least 1.
    void SpinDelay(int index, int step);
    void SetReverse(bool on);
    void SetAnimMode(const QString &mode);
    void SetGlobalSync(bool on);

    // The animation preview.
    void restartAnimation();
    void SetAnimationTimer();
    void AnimationTick();
    void DrawCurrentFrame(int frameIndex);
    // The marker timer: the next marker picture, and the still frame redrawn for long delays.
    void FlashTick();

    // Window state.
    int ImageWidth = 0, ImageHeight = 0;
    int TilesPerRow = 0, TileRows = 0;
    int EndCol = 0, EndRow = 0;
    int EndFrameIndex = -1;
    int CurrentFrame = 0;
    int PlayDirection = 1;
    int PingPongDirection = 1;
    int MarkerImage = 1;
    QString ErrorList;

    int HScrollMax = 0, VScrollMax = 0;
    bool ImageUsable = true;      // Frame2, picScroll and the scroll bars
    bool UpdateEnabled = true;    // cmdQuit(2)
    bool NewEnabled = true;       // cmdQuit(1)
    std::array<bool, FieldCount> FieldEnabled{true, true, true, true, true, true};
    bool Unreadable = false;      // the window closes at once
    bool FlashRunning = true;     // tmrFlash
    bool TitleFlashing = false;   // tmrFlashTitle and the banner
    Layout WindowLayout = Layout::Editing;
    QString Caption;

    // Markers on the picture, in pixels; none while out of sight.
    std::optional<QPoint> StartMarker, EndMarker, InStartMarker, CurrentMarker;
    // The tile the preview shows, in pixels of the picture; none before the first draw.
    std::optional<QPoint> ShownTile;
    // The animation timer's interval in milliseconds; 0 while it is stopped.
    int AnimationInterval = 0;

    int FirstFrame() const;
    int LastFrame() const;

private:
    void addError(const QString &text);
    void resetToOtherImage();
    void checkValues();
    void placeMarkers();
    // A pick's tile index, or none when the picture has no tiles or the pixel is off it.
    std::optional<int> tileAt(int x, int y, int &col, int &row) const;
    void afterPick();
    int randomFrame();

    MessageBoxFields &m_messages;
    GraphicBlockRecord &m_record;
    WindowSession &m_session;
    RandomSource &m_random;
    const QStringList &m_animModes;
    DocumentMode m_mode;  // the current document's: only a graphics document takes new elements
};

}
