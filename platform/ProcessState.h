// The process's replaceable doors to the user and its one-shot state, in one place with one reset.
#pragma once
#include "Result.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The seams of all three programs live here, below every layer that uses them, so the types of
// the layers above are only declared.
class QFont;
class QWidget;
class EditorControl;
struct MessageBoxFields;
namespace CommonDialogs { struct OpenRequest; }
namespace PlainMessages { enum class Icon; }
namespace Z_ModCmnDlg { struct FileDialogRequest; struct FileDialogAnswer; }

// Each answers as its real dialog does; an empty one shows the real dialog. Tests script them.
struct Seams {
    // The catalogue's box: shows the five message fields and sets MsgResult and MsgResultIndex.
    std::function<void(MessageBoxFields &g)> message;
    // Tessarine's and Help's plain boxes.
    std::function<void(PlainMessages::Icon icon, const QString &title, const QString &text)> plainMessage;
    // Help's input box: the answer, false in *ok on Cancel.
    std::function<QString(const QString &prompt, const QString &title, const QString &answer, bool *ok)> helpInput;

    // The common dialogs: the chosen path, or "" when cancelled; the colour and font ones edit their
    // argument in place and answer whether the user confirmed.
    std::function<QString(QWidget *owner, const CommonDialogs::OpenRequest &request)> openDialog;
    std::function<bool(QWidget *owner, int &colour)> colorDialog;
    std::function<bool(QFont &font, bool fixedPitchOnly)> fontDialog;
    std::function<QString(QWidget *owner, const QString &title)> folderDialog;
    // The file dialog answers the chosen filter too; a bare path converts and keeps the request's.
    std::function<Z_ModCmnDlg::FileDialogAnswer(QWidget *owner, const Z_ModCmnDlg::FileDialogRequest &request)> fileDialog;
    // The input box: the typed text, or "" when cancelled.
    std::function<QString(QWidget *owner, const QString &title, const QString &prompt, const QString &text)> inputBox;

    // The editor's own dialogs: a line counted from 0, none when cancelled; find; replace.
    std::function<std::optional<int>(EditorControl &editor)> askLine;
    std::function<void(EditorControl &editor)> findDialog;
    std::function<void(EditorControl &editor)> replaceDialog;

    // The level viewer started and waited for: "" when it ran to its end, else why not.
    std::function<QString(const QString &program, const QStringList &arguments)> levelViewer;

    // The registry store's file; empty: the user's own.
    QString registryStorePath;

    // Asked before each file write, copy and new folder of FileIO: a failure it answers fails that step
    // with nothing touched. Tests fail the k-th write with it, since root writes read-only files anyway.
    std::function<Result(const QString &path)> fileWriteGate;
    // Whether the user may make and change things in a folder (the game's folders); empty: the system's
    // access rule. Tests answer for root, whom modes don't stop.
    std::function<bool(const QString &folder)> folderWritable;

    // The image library's and the zip library's files; empty: FreeImage 3 and libzip 4 as the system
    // installs them. Tests name missing ones.
    QString imageLibrary;
    QString zipLibrary;
    // Told why, at the first picture call that finds the image library missing; empty: nothing is
    // shown, and the calls fail as for a bad picture all the same.
    std::function<void(const QString &reason)> imageLibraryMissing;

    // Stands in for flock(fd, LOCK_EX | LOCK_NB): 0 when taken, else the errno of the failure; empty:
    // the system's. Tests answer as a file system without flock does, which no test machine has.
    std::function<int(int fd)> exclusiveFlock;
};

struct ProcessState {
    Seams seams;
    // One box per user action, not one per key, when user.ini cannot be written: the depth of the
    // UserIniAction scopes under way and whether the outermost has reported its failure.
    int userIniActionDepth = 0;
    bool userIniFailureShown = false;
    // One box a session when the image library cannot be loaded, not one per picture.
    bool imageLibraryFailureShown = false;
    // The editors' clipboard where the process has no window system (fuzzing, benchmarks).
    QString editorClipboard;
    // Folders the file dialogs list among their places beside the system's (the game's user folder).
    QStringList dialogPlaces;
};

ProcessState &TheProcessState();
// Back to the state of a fresh process; for tests.
void ResetProcessState();
