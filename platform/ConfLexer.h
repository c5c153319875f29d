// The lexer of every editor language: colours the lines that QScintilla asks for, and no others.
#pragma once
#include "EditorSyntax.h"

#include <Qsci/qscilexercustom.h>

class ConfLexer : public QsciLexerCustom {
    Q_OBJECT
public:
    explicit ConfLexer(QObject *parent = nullptr);

    const char *language() const override { return "Quarlind"; }
    QString description(int style) const override;
    void styleText(int start, int end) override;

    // Without a language, or with colouring off, all text is Normal.
    void setLanguage(const CompiledLanguage *language, bool colour);

private:
    const CompiledLanguage *m_language = nullptr;
    bool m_colour = true;
};
