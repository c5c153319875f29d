// Underlines as the user types what the game would not read as written: a short pause after the last
// keystroke or scroll, over the lines in view and the lines changed, with the message as the tooltip.
// It says of each line what Check For Errors says of it (ConfLineReport), each finding where it stands.
#pragma once
#include "DocumentTabs.h"
#include "MiscFunctions_conf.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class GameKeys;
class GameKeysSource;
class QsciScintilla;

class ConfLiveCheck : public QObject {
    Q_OBJECT
public:
    // mode: the document's mode now; enabled: whether underlining is switched on now; pictures: the
    // picture lists as Check For Errors reads them (call Recheck when they change).
    ConfLiveCheck(QsciScintilla &editor, GameKeysSource &source, std::function<DocumentMode()> mode,
                  std::function<bool()> enabled, MiscFunctions::PictureLookup pictures = {});

    // Something the findings depend on changed (the picture lists): the marks are made again.
    void Recheck();

    // The pause after typing or scrolling before the lines are checked; a text shown, come back to or
    // given new rules is checked at once. The window's first painting does not wait for the key list:
    // the lines are checked for their form and pictures then, and with the keys once it has painted.
    static constexpr int IdlePauseMs = 400;
    // QScintilla leaves indicators from 8 up to its users: faults red, notes (read, but maybe not as
    // meant) orange.
    static constexpr int Indicator = 8;
    static constexpr int NoteIndicator = 9;
    // A line changed beyond this many lines is checked when it comes into view.
    static constexpr int ChangedLinesChecked = 1000;

    // A fault is marked at a place of the text; a note is.
    bool MarkedAt(int line, int column) const;
    bool NotedAt(int line, int column) const;
    // The message of each finding at a place of the text, as Check For Errors words it, one a line;
    // "" where there is none.
    QString MessageAt(int line, int column) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void schedule();
    void scheduleNow();
    void pass();
    void clearAll();
    void clearRange(long from, long length);
    // Whether lines of the document are checked now, and with which keys (none: their form alone).
    bool checking(DocumentMode mode) const;
    bool firstPaintingDue() const;
    void checkLine(int line, int count, DocumentMode mode, const GameKeys *keys, int *next);
    long positionOf(int line, int column) const;

    QsciScintilla &m_editor;
    // Compared with only: the filter also sees the editor's last events while it is taken apart.
    const QObject *const m_viewport;
    GameKeysSource &m_source;
    std::function<DocumentMode()> m_mode;
    std::function<bool()> m_enabled;
    MiscFunctions::PictureLookup m_pictures;
    QTimer m_idle;
    int m_changedFrom = -1, m_changedTo = -1;
    int m_checkedMode = -1;
    const void *m_checkedKeys = nullptr;
    bool m_rulesChanged = false;
    bool m_painted = false;
    bool m_keysAfterPainting = false;
};
