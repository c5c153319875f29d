// Whole-file reads and atomic writes, and the choice between UTF-8 and Windows-1252.
#include "FileIO.h"

#include "Cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace FileIO {

Result WriteFileAtomically(const QString &path, const QByteArray &bytes)
{
    return WriteFileAtomically(path, [&bytes](QIODevice &out) -> Result {
        if (out.write(bytes) != bytes.size())
            return {false, out.errorString()};
        return {};
    });
}

Result WriteFileAtomically(const QString &path, const std::function<Result(QIODevice &out)> &produce)
{
    const QFileInfo info(path);
    // The owner's write bit is the read-only attribute, even for a user who may write anyway.
    if (info.exists() && (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner)))
        return {false, QStringLiteral("The file is read-only: %1").arg(path)};
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString()};
    const Result produced = produce(file);
    if (!produced.ok) {
        file.cancelWriting();
        return produced;
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {};
}

Result ReadWholeFile(const QString &path, QByteArray &bytes)
{
    QFile file(path);
    if (!file.exists())
        return {false, QStringLiteral("The file does not exist: %1").arg(path)};
    if (!file.open(QIODevice::ReadOnly))
        return {false, file.errorString()};
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {false, file.errorString()};
    return {};
}

TextEncoding DetectEncoding(const QByteArray &bytes)
{
    bool nonAscii = false;
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            nonAscii = true;
            break;
        }
    if (!nonAscii)
        return TextEncoding::Windows1252;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return decoder.hasError() ? TextEncoding::Windows1252 : TextEncoding::Utf8;
}

QString DecodeText(const QByteArray &bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8)
        return QString::fromUtf8(bytes);
    return Cp1252::decode(bytes);
}

QByteArray EncodeText(const QString &text, TextEncoding encoding, bool *lossless)
{
    if (encoding == TextEncoding::Utf8) {
        if (lossless)
            *lossless = true;
        return text.toUtf8();
    }
    return Cp1252::encode(text, lossless);
}

}
