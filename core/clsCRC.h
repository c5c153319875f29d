// Checksums over bytes, texts and files: CRC-32 (reflected, polynomial 0xEDB88320, the one zip archives
// use) or CRC-16 (polynomial 0x1021, initial value 0, no reflection). Data can be fed in pieces.
#pragma once
#include "FileIO.h"

#include <QByteArrayView>
#include <QString>
#include <QVariant>

class clsCRC {
public:
    // A new object computes CRC-32 and starts cleared.
    clsCRC() = default;

    // Runs the register over the bytes and returns Value; no bytes leave it unchanged.
    qint32 AddBytes(QByteArrayView bytes);
    // The text as Windows-1252 bytes.
    qint32 AddString(const QString &text);

    // Any non-zero value selects CRC-32 (kept as -1), 0 selects CRC-16; both registers are cleared.
    void setAlgorithm(qint16 algorithm);
    qint16 Algorithm() const { return m_algorithm; }

    qint32 CalculateBytes(QByteArrayView bytes);
    qint32 CalculateString(const QString &text);
    // Streams the whole file in blocks. An empty file gives an empty result and computes nothing; a
    // file that cannot be read gives an empty result and a failure in *result.
    QVariant CalculateFile(const QString &path, Result *result = nullptr);

    // CRC-32: the complement of the register as a signed number (negative when the top bit is set);
    // CRC-16: the register's low 16 bits.
    qint32 Value() const;
    // Sets the current algorithm's register as given (for CRC-32 the raw register, not its complement).
    void setValue(quint32 value);
    // CRC-16 register to 0, CRC-32 register to 0xFFFFFFFF.
    void Clear();

private:
    qint16 m_algorithm = -1;
    quint32 m_crc32 = 0xFFFFFFFFu;
    quint32 m_crc16 = 0;
};
