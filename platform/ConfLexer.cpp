// Styling whole lines from the line that holds the first position asked for.
#include "ConfLexer.h"

#include <Qsci/qsciscintilla.h>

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
    if (end <= start)
        end = int(length);
    startStyling(start);
    if (!m_language || !m_colour) {
        setStyling(end - start, int(SyntaxStyle::Normal));
        return;
    }
    m_bytes.resize(end - start + 1);
    editor->SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, start, end, m_bytes.data());
    const char *bytes = m_bytes.constData();
    int lineStart = 0;
    const int total = end - start;
    while (lineStart < total) {
        int lineEnd = lineStart;
        while (lineEnd < total && bytes[lineEnd] != '\n' && bytes[lineEnd] != '\r')
            ++lineEnd;
        m_runs.clear();
        StyleLine(m_language, bytes + lineStart, lineEnd - lineStart, m_runs);
        for (const SyntaxRun &run : m_runs)
            setStyling(run.length, int(run.style));
        int next = lineEnd;
        if (next < total)
            next += (bytes[next] == '\r' && next + 1 < total && bytes[next + 1] == '\n') ? 2 : 1;
        if (next > lineEnd)
            setStyling(next - lineEnd, int(SyntaxStyle::Normal));
        lineStart = next;
    }
}
