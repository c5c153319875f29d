// The start's file read ahead on a worker thread.
#include "FileReadAhead.h"

#include "FileIO.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

QString normalPath(const QString &path)
{
    return path.isEmpty() ? path : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

}

FileReadAhead::FileReadAhead(const QString &path) : m_path(normalPath(path))
{
    // Only a plain file: reading a pipe or a device ahead would take what the real open should read,
    // and could wait for ever.
    if (!m_path.isEmpty() && QFileInfo(m_path).isFile())
        m_worker = std::thread([this] { run(); });
}

FileReadAhead::~FileReadAhead()
{
    giveDocument(nullptr);
    if (m_worker.joinable())
        m_worker.join();
}

FileReadAhead::Stat FileReadAhead::statOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    return {info.size(), info.lastModified().toMSecsSinceEpoch()};
}

void FileReadAhead::giveDocument(std::unique_ptr<PreparedDocument> document)
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_documentSettled)
            return;
        m_document = std::move(document);
        m_documentSettled = true;
    }
    m_documentCame.notify_one();
}

std::unique_ptr<PreparedDocument> FileReadAhead::waitForDocument()
{
    std::unique_lock lock(m_mutex);
    m_documentCame.wait(lock, [this] { return m_documentSettled; });
    return std::move(m_document);
}

void FileReadAhead::run()
{
    const Stat before = statOf(m_path);
    FileRead read;
    if (!FileIO::ReadWholeFile(m_path, read.bytes).ok)
        return;
    // A file that changed while it was read is left to the real open.
    m_readStat = statOf(m_path);
    if (m_readStat != before || m_readStat.size != read.bytes.size())
        return;
    QByteArray decoded;
    const QByteArrayView text = DecodeTextFileToUtf8(read.bytes, decoded, read.form, true);
    std::unique_ptr<PreparedDocument> document = waitForDocument();
    if (document && document->append(text))
        read.document = std::move(document);
    m_read = std::move(read);
}

std::optional<FileRead> FileReadAhead::take(const QString &path)
{
    if (m_path.isEmpty() || normalPath(path) != m_path || !m_worker.joinable())
        return std::nullopt;
    giveDocument(nullptr);
    m_worker.join();
    std::optional<FileRead> read = std::exchange(m_read, std::nullopt);
    if (!read || statOf(m_path) != m_readStat)
        return std::nullopt;
    return read;
}
