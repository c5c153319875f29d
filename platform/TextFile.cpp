// Decoding and encoding of whole text files with their line ends.
#include "TextFile.h"

#include "Cp1252.h"

#include <QStringDecoder>
#include <algorithm>
#include <cstring>
#include <sys/mman.h>

namespace {

const QByteArray Utf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// What one pass over a file's bytes tells: where the first byte beyond ASCII is, the first line end,
// and whether every other line end is of its kind.
struct ByteSurvey {
    qsizetype firstNonAscii = -1;
    qsizetype firstNonText = -1;
    LineEnd firstEnd = LineEnd::LF;
    bool sawEnd = false;
    bool mixedEnds = false;
};

// A byte no text file holds: NUL and the control bytes but tab, LF, VT, FF, CR, SUB and ESC.
bool isNonText(unsigned char c)
{
    return c < 32 && !(c >= 9 && c <= 13) && c != 26 && c != 27;
}

ByteSurvey surveyBytes(QByteArrayView bytes)
{
    ByteSurvey s;
    const char *data = bytes.data();
    const qsizetype size = bytes.size();
    const auto noteEnd = [&s](LineEnd end) {
        if (!s.sawEnd) {
            s.sawEnd = true;
            s.firstEnd = end;
        } else if (end != s.firstEnd) {
            s.mixedEnds = true;
        }
    };
    const auto visit = [&](qsizetype i) -> qsizetype {
        const char c = data[i];
        if (s.firstNonText < 0 && isNonText(static_cast<unsigned char>(c)))
            s.firstNonText = i;
        if (static_cast<unsigned char>(c) >= 0x80) {
            if (s.firstNonAscii < 0)
                s.firstNonAscii = i;
        } else if (c == '\n') {
            noteEnd(i > 0 && data[i - 1] == '\r' ? LineEnd::CRLF : LineEnd::LF);
        } else if (c == '\r') {
            if (i + 1 < size && data[i + 1] == '\n') {
                noteEnd(LineEnd::CRLF);
                return i + 2;
            }
            noteEnd(LineEnd::CR);
        }
        return i + 1;
    };
    // Sixteen bytes at a step, as one vector where the machine has them.
    using Block = unsigned char __attribute__((vector_size(16)));
    qsizetype i = 0;
    while (i < size) {
        // What could still tell something new: a byte beyond ASCII until the first, and past the
        // first line end only what makes another kind: a CR in an LF file, an LF in a CR file, and
        // in a CR LF file a CR without an LF after it or an LF without a CR before it.
        const bool high = s.firstNonAscii < 0, ends = !s.mixedEnds, controls = s.firstNonText < 0;
        if (!high && !ends && !controls)
            break;
        const bool pairs = ends && s.sawEnd && s.firstEnd == LineEnd::CRLF;
        const auto all = [](bool on) { return on ? Block{} + 0xFF : Block{}; };
        const Block highs = high ? Block{} + 0x80 : Block{};
        const Block crs = all(ends && (!s.sawEnd || s.firstEnd == LineEnd::LF));
        const Block lfs = all(ends && (!s.sawEnd || s.firstEnd == LineEnd::CR));
        const Block crlfs = all(pairs);
        const Block nonTexts = all(controls);
        const qsizetype before = pairs ? 1 : 0;
        const auto hits = [&](qsizetype at) {
            Block block, previous;
            std::memcpy(&block, data + at, 16);
            std::memcpy(&previous, data + at - before, 16);
            // Below 32, less tab to CR (9 to 13), SUB and ESC (26, 27).
            const Block nonText = (block < 32) & ~((block >= 9) & (block <= 13)) & (block != 26) & (block != 27);
            return (block & highs) | ((block == '\r') & crs) | ((block == '\n') & lfs)
                   | (((previous == '\r') ^ (block == '\n')) & crlfs) | (nonText & nonTexts);
        };
        const auto any = [](Block hit) {
            quint64 halves[2];
            std::memcpy(halves, &hit, 16);
            return (halves[0] | halves[1]) != 0;
        };
        while (size - i >= 32 && !any(hits(i) | hits(i + 16)))
            i += 32;
        while (size - i >= 16 && !any(hits(i)))
            i += 16;
        // The block that holds something, or the last few bytes, one at a time; a CR LF file's
        // from the byte before, whose CR the block looked at only with the byte after it.
        i -= before;
        for (const qsizetype stop = qMin(i + 16, size); i < stop;)
            i = visit(i);
    }
    return s;
}

QByteArrayView lineEndBytes(LineEnd lineEnd)
{
    return lineEnd == LineEnd::CRLF ? "\r\n" : lineEnd == LineEnd::CR ? "\r" : "\n";
}

// The text after `prefix`, with every line end of any kind made `wanted`; each line's bytes go
// through `write(line, out)`, which writes no more bytes than the line has and returns its end.
template <typename WriteLine>
QByteArray rewriteLines(QByteArrayView text, LineEnd wanted, QByteArrayView prefix, WriteLine &&write)
{
    const QByteArrayView end = lineEndBytes(wanted);
    QByteArray out = TextBuffer(prefix.size() + text.size() + text.size() / 8 + end.size());
    if (!prefix.isEmpty())
        std::memcpy(out.data(), prefix.data(), size_t(prefix.size()));
    qsizetype used = prefix.size();
    const char *at = text.data(), *stop = at + text.size();
    while (at < stop) {
        const char *next = std::find_if(at, stop, [](char c) { return c == '\r' || c == '\n'; });
        const qsizetype room = (next - at) + end.size();
        if (out.size() - used < room)
            out.resize(qMax(out.size() * 2, used + room));
        used = write(QByteArrayView(at, next), out.data() + used) - out.constData();
        if (next == stop)
            break;
        std::memcpy(out.data() + used, end.data(), size_t(end.size()));
        used += end.size();
        at = next + (*next == '\r' && next + 1 < stop && next[1] == '\n' ? 2 : 1);
    }
    out.truncate(used);
    return out;
}

char *copyLine(QByteArrayView line, char *out)
{
    std::memcpy(out, line.data(), size_t(line.size()));
    return out + line.size();
}

QByteArray withLineEnds(QByteArrayView text, LineEnd wanted, QByteArrayView prefix = {})
{
    return rewriteLines(text, wanted, prefix, copyLine);
}

QStringDecoder keepingMarks()
{
    return QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
}

}

QByteArray TextBuffer(qsizetype size)
{
    QByteArray buffer(size, Qt::Uninitialized);
    // Only whole large pages inside the buffer; the system falls back to small ones where it has none.
    constexpr quintptr LargePage = quintptr(2) << 20;
    const auto at = reinterpret_cast<quintptr>(buffer.data());
    const quintptr from = (at + LargePage - 1) & ~(LargePage - 1), to = (at + quintptr(size)) & ~(LargePage - 1);
    if (to > from)
        ::madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
    return buffer;
}

QString NormalizeLineBreaks(QString text)
{
    return text.contains(u'\r') ? WithLineBreaks(std::move(text), u"\n") : text;
}

// One pass that copies the text between its breaks: QString's own replace moves the whole rest of the
// text for every thousand breaks it replaces, which a file of a million lines turns into minutes.
QString WithLineBreaks(QString text, QStringView lineBreak)
{
    const auto isBreak = [](QChar c) { return c == u'\n' || c == u'\r'; };
    const QChar *at = text.constBegin(), *const stop = text.constEnd();
    if (std::find_if(at, stop, isBreak) == stop)
        return text;
    QString out;
    out.reserve(text.size() + (lineBreak.size() - 1) * std::count_if(at, stop, isBreak));
    while (at < stop) {
        const QChar *next = std::find_if(at, stop, isBreak);
        out.append(at, next - at);
        if (next == stop)
            break;
        out.append(lineBreak);
        at = next + (*next == u'\r' && next + 1 < stop && next[1] == u'\n' ? 2 : 1);
    }
    return out;
}

QStringView LineEndText(LineEnd lineEnd)
{
    return lineEnd == LineEnd::CRLF ? u"\r\n" : lineEnd == LineEnd::CR ? u"\r" : u"\n";
}

QByteArrayView DecodeTextFileToUtf8(const QByteArray &bytes, QByteArray &decoded, TextFileForm &form, bool keepLineEnds)
{
    const ByteSurvey survey = surveyBytes(bytes);
    form.encoding = FileIO::EncodingOf(bytes, survey.firstNonAscii);
    form.lineEnd = survey.firstEnd;
    form.firstNonTextByte = survey.firstNonText;
    // A UTF-8 file's first byte order mark is no part of its text; the form keeps it for the save. A
    // second one stays in the text.
    form.byteOrderMark = form.encoding == FileIO::TextEncoding::Utf8 && bytes.startsWith(Utf8Bom);
    QByteArrayView text = bytes;
    if (survey.firstNonAscii >= 0 && form.encoding == FileIO::TextEncoding::Windows1252) {
        decoded = Cp1252::decodeToUtf8(bytes);
        text = decoded;
    }
    if (form.byteOrderMark)
        text = text.sliced(Utf8Bom.size());
    const LineEnd wanted = keepLineEnds ? survey.firstEnd : LineEnd::LF;
    // A file that is no text keeps its line ends as they stand, for the editor: they may be bytes of
    // something else.
    const bool rewriteEnds = !form.isText() ? !keepLineEnds && survey.sawEnd : survey.mixedEnds || survey.firstEnd != wanted;
    if (rewriteEnds) {
        QByteArray ends = withLineEnds(text, wanted);
        decoded = std::move(ends);
        text = decoded;
    }
    return text;
}

QByteArray DecodeTextFileToUtf8(const QByteArray &bytes, TextFileForm *form, bool keepLineEnds)
{
    QByteArray decoded;
    TextFileForm read;
    const QByteArrayView text = DecodeTextFileToUtf8(bytes, decoded, read, keepLineEnds);
    if (form)
        *form = read;
    // The bytes themselves, or the decoded text, are shared rather than copied.
    if (text.data() == bytes.constData() && text.size() == bytes.size())
        return bytes;
    if (text.data() == decoded.constData() && text.size() == decoded.size())
        return decoded;
    return text.toByteArray();
}

QString DecodeTextFile(const QByteArray &bytes, TextFileForm *form)
{
    return TextOfUtf8(DecodeTextFileToUtf8(bytes, form));
}

QString TextOfUtf8(QByteArrayView utf8)
{
    return keepingMarks().decode(utf8);
}

QChar *AppendTextOfUtf8(QChar *out, QByteArrayView utf8)
{
    return keepingMarks().appendToBuffer(out, utf8);
}

QByteArray EncodeTextFile(const QString &text, TextFileForm &form)
{
    return EncodeUtf8TextFile(text.toUtf8(), form);
}

QByteArray EncodeUtf8TextFile(const QByteArray &utf8, TextFileForm &form)
{
    // One survey tells whether the text is its file's bytes already, as most texts are: an ASCII or
    // UTF-8 text whose line ends are all the form's.
    const ByteSurvey survey = surveyBytes(utf8);
    const bool endsAsWanted = !survey.mixedEnds && (!survey.sawEnd || survey.firstEnd == form.lineEnd);
    if (form.encoding == FileIO::TextEncoding::Windows1252) {
        if (survey.firstNonAscii < 0)
            return endsAsWanted ? utf8 : withLineEnds(utf8, form.lineEnd);
        // Line ends and Windows-1252 in one pass; a text that needs UTF-8 takes the way below.
        bool lossless = true;
        QByteArray bytes = rewriteLines(utf8, form.lineEnd, {}, [&lossless](QByteArrayView line, char *out) {
            return Cp1252::encodeUtf8(line, out, lossless);
        });
        if (lossless)
            return bytes;
        form.encoding = FileIO::TextEncoding::Utf8;
    }
    const QByteArrayView mark = form.byteOrderMark ? QByteArrayView(Utf8Bom) : QByteArrayView();
    if (endsAsWanted && mark.isEmpty())
        return utf8;
    return withLineEnds(utf8, form.lineEnd, mark);
}
