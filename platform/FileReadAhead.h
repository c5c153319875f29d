// The start's file, read, decoded and laid into an editor document on a worker thread while the
// window is still being made: opening it then costs the window no more than taking the document.
#pragma once
#include "PreparedDocument.h"
#include "TextFile.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

// A file's bytes as read; when it was read ahead, also its text in `form`, already in a document.
struct FileRead {
    QByteArray bytes;
    TextFileForm form;
    std::unique_ptr<PreparedDocument> document;
};

class FileReadAhead {
public:
    using DocumentMaker = std::function<std::unique_ptr<PreparedDocument>(qint64 bytes)>;
    // Starts reading `path` when it names a plain file, into the document `makeDocument` gives for the
    // file's size (without one the file is only read). The worker makes the document: laying out a
    // long text's buffers would hold up the thread that builds the windows. `makeDocument` is
    // dropped on this thread once the worker is done. Any other path (or none) reads nothing and
    // makes no document.
    FileReadAhead(const QString &path, DocumentMaker makeDocument);
    // Waits for the worker.
    ~FileReadAhead();

    // What was read of `path`, once: only while the file's size and time are still those it was read
    // with. Nothing for another path, a failed read, or a file changed since.
    std::optional<FileRead> take(const QString &path);

    FileReadAhead(const FileReadAhead &) = delete;
    FileReadAhead &operator=(const FileReadAhead &) = delete;

private:
    struct Stat {
        qint64 size = -1, modifiedMs = -1;
        bool operator==(const Stat &) const = default;
    };
    static Stat statOf(const QString &path);
    void run();

    // Waits for the worker, then drops the document maker here.
    void join();

    const QString m_path;
    qint64 m_size = 0;
    // The worker's, from its start until it is joined; a document it did not fill is dropped here.
    DocumentMaker m_makeDocument;
    std::unique_ptr<PreparedDocument> m_document;
    // The worker's results, read only after it is joined.
    std::optional<FileRead> m_read;
    Stat m_readStat;
    std::thread m_worker;
};
