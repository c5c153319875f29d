// A text file's words and its manner: encoding and line end, so that an unchanged text saves back
// byte for byte.
#pragma once
#include "FileIO.h"

enum class LineEnd { LF, CRLF, CR };

struct TextFileForm {
    FileIO::TextEncoding encoding = FileIO::TextEncoding::Windows1252;
    LineEnd lineEnd = LineEnd::LF;  // the first line end of the file; LF when it has none
    bool byteOrderMark = false;     // a UTF-8 file that starts with one keeps it, outside the text
    // Where the first byte lies that no text file holds (NUL, or a control byte other than tab, line
    // and page breaks, ESC and the end-of-file mark); -1 in a text file. Such a file is read with its
    // bytes as they stand, line ends too, and is not edited: a save as text would change them.
    qsizetype firstNonTextByte = -1;
    bool isText() const { return firstNonTextByte < 0; }
    bool operator==(const TextFileForm &) const = default;
};

// LF, CR LF and lone CR all become LF in the text (in a text file: see TextFileForm).
QString DecodeTextFile(const QByteArray &bytes, TextFileForm *form = nullptr);
// The same text as UTF-8 bytes, for an editor that holds UTF-8: an ASCII or UTF-8 file needs no
// decoding at all. With `keepLineEnds` every line end becomes the file's first one instead of LF, as
// an editor that holds the file's own line ends needs it.
QByteArray DecodeTextFileToUtf8(const QByteArray &bytes, TextFileForm *form = nullptr, bool keepLineEnds = false);
// The same without a copy where none is needed: a view of the bytes themselves when they are the
// text already (ASCII or UTF-8 with the wanted line ends, a byte order mark left out), else of
// `decoded`, which then holds the text. One pass over the bytes finds the encoding and the line
// ends; decoding or rewriting line ends is a second only where it is needed.
QByteArrayView DecodeTextFileToUtf8(const QByteArray &bytes, QByteArray &decoded, TextFileForm &form, bool keepLineEnds);
// CR LF and lone CR become LF, as a paste does.
QString NormalizeLineBreaks(QString text);
// Line breaks of every kind become `lineBreak`.
QString WithLineBreaks(QString text, QStringView lineBreak);
// The characters of a line end.
QStringView LineEndText(LineEnd lineEnd);
// Text of those bytes, every character kept (a second byte order mark too).
QString TextOfUtf8(QByteArrayView utf8);
// The same characters written at out, which has room for utf8.size() of them, for a text built
// from parts without a copy between; returns the end of what was written.
QChar *AppendTextOfUtf8(QChar *out, QByteArrayView utf8);

// Room for a whole text of `size` bytes, not yet written. A large one is laid out in the system's
// large pages where it offers them: every small page costs a fault when it is first written, which in
// a document of tens of megabytes takes most of the time of a copy.
QByteArray TextBuffer(qsizetype size);

// The text in the given form, its line ends of every kind the form's. A text that Windows-1252 cannot hold is written as UTF-8, and
// *form says so.
QByteArray EncodeTextFile(const QString &text, TextFileForm &form);
// The same from the text's UTF-8 bytes, as an editor that holds UTF-8 has them: no copy when they are
// the file's bytes already, else one pass that writes the form's line ends and encoding together.
QByteArray EncodeUtf8TextFile(const QByteArray &utf8, TextFileForm &form);
