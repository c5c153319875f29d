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

FileReadAhead::FileReadAhead(const QString &path, DocumentMaker makeDocument) : m_path(normalPath(path))
{
    // Only a plain file: reading a pipe or a device ahead would take what the real open should read,
    // and could wait for ever.
    const QFileInfo file(m_path);
    if (m_path.isEmpty() || !file.isFile())
        return;
    m_size = file.size();
    m_makeDocument = std::move(makeDocument);
    m_worker = std::thread([this] { run(); });
}

FileReadAhead::~FileReadAhead()
{
    join();
}

void FileReadAhead::join()
{
    if (!m_worker.joinable())
        return;
    m_worker.join();
    m_makeDocument = nullptr;
}

FileReadAhead::Stat FileReadAhead::statOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    return {info.size(), info.lastModified().toMSecsSinceEpoch()};
}

void FileReadAhead::run()
{
    if (m_makeDocument)
        m_document = m_makeDocument(m_size);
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
    if (m_document && m_document->append(text))
        read.document = std::move(m_document);
    m_read = std::move(read);
}

std::optional<FileRead> FileReadAhead::take(const QString &path)
{
    if (m_path.isEmpty() || normalPath(path) != m_path || !m_worker.joinable())
        return std::nullopt;
    join();
    std::optional<FileRead> read = std::exchange(m_read, std::nullopt);
    if (!read || statOf(m_path) != m_readStat)
        return std::nullopt;
    return read;
}
