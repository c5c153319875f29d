// Styling whole lines from the line that holds the first position asked for.
#include "ConfLexer.h"

#include <Qsci/qsciscintilla.h>

#include <cstring>

// Turns a range of editor positions into style bytes, one for each byte of text. styleText widens
// the range to whole lines, fetches their text, has StyleLine split each line into runs and sends
// the collected styles back. The language and the colour switch come from setLanguage, which
// stores the bare pointer and starts no restyling itself, so the compiled language has to live as
// long as it is set here.
ConfLexer::ConfLexer(QObject *parent)
    : QsciLexerCustom(parent)
{
}

QString ConfLexer::description(int style) const
{
    // Same order as SyntaxStyle.
    static const char *names[SyntaxStyleCount] = {"Normal", "Number", "Element", "Operator",
                                                  "Comment", "Action", "GfxCom", "Special"};
    return style >= 0 && style < SyntaxStyleCount ? QString::fromLatin1(names[style]) : QString();
}

void ConfLexer::setLanguage(const CompiledLanguage *language, bool colour)
{
    m_language = language;
    m_colour = colour;
}

void ConfLexer::styleText(int start, int end)
{
    QsciScintilla *editor = this->editor();
    if (!editor || end <= start)
        return;
    const long length = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const long firstLine = editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, start);
    const long lastLine = editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, end - 1);
    start = int(editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, firstLine));
    end = int(qMin(length, editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, lastLine + 1)));
    // Where the position of the line after the last gives no usable end, the range runs to the end
    // of the document.
    if (end <= start)
        end = int(length);
    startStyling(start);
    if (!m_language || !m_colour) {
        setStyling(end - start, int(SyntaxStyle::Normal));
        return;
    }
    // The styles of the whole range go to the component in one call: a call per run has it report a
    // style change per run, which costs more than finding the runs.
    const int total = end - start;
    // SCI_GETTEXTRANGE ends the text with a NUL, hence the extra byte; the styles are passed with
    // their length and need none.
    QByteArray text(total + 1, Qt::Uninitialized), styled(total, Qt::Uninitialized);
    editor->SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, start, end, text.data());
    const char *bytes = text.constData();
    char *styles = styled.data();
    std::vector<SyntaxRun> runs;
    int lineStart = 0;
    while (lineStart < total) {
        int lineEnd = lineStart;
        while (lineEnd < total && bytes[lineEnd] != '\n' && bytes[lineEnd] != '\r')
            ++lineEnd;
        int next = lineEnd;
        // A \r\n pair is one line end of two bytes: in "ab\r\ncd" lineEnd is 2 and next is 4.
        if (next < total)
            next += (bytes[next] == '\r' && next + 1 < total && bytes[next + 1] == '\n') ? 2 : 1;
        runs.clear();
        StyleLine(m_language, bytes + lineStart, lineEnd - lineStart, runs);
        char *at = styles + lineStart;
        // The runs lie end to end and have to add up to the line's length, so that the fill after
        // the loop begins at the line end.
        for (const SyntaxRun &run : runs) {
            std::memset(at, int(run.style), size_t(run.length));
            at += run.length;
        }
        std::memset(at, int(SyntaxStyle::Normal), size_t(next - lineEnd));
        lineStart = next;
    }
    editor->SendScintilla(QsciScintillaBase::SCI_SETSTYLINGEX, static_cast<unsigned long>(total), styles);
}
