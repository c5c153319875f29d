// Languages, find texts and histories of the editor control's global object.
#include "EditorGlobals.h"

#include <QStringList>
#include <algorithm>

// Turns registered languages into tables for colouring and keeps the find and replace histories of
// the process's one global object. A language is stored as given under its upper-case name and
// compiled at the first lookup into hashed words, ordered operators and byte tables. The result
// stays with the registration and is handed out by shared pointer. Word keys are folded here when
// stored, so a lookup must fold its word the same way or it misses.
QByteArray FoldWord(const QByteArray &utf8)
{
    QByteArray folded = utf8;
    for (char &c : folded)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return folded;
}

CompiledLanguage::CompiledLanguage(const EditorLanguage &language)
    : definition(language), lineComment(language.LineComment.toUtf8())
{
    // A word in two lists takes the first list's class, in the order of the four lists.
    const std::pair<const QString *, SyntaxStyle> lists[] = {
        {&language.ElementWords, SyntaxStyle::Element}, {&language.ActionWords, SyntaxStyle::Action},
        {&language.GfxComWords, SyntaxStyle::GfxCom}, {&language.SpecialWords, SyntaxStyle::Special}};
    for (int c = 0; c < 256; ++c)
        wordByte[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c >= 0x80;
    for (const auto &[list, style] : lists)
        for (const QString &word : list->split(u'\n', Qt::SkipEmptyParts)) {
            const QByteArray key = FoldWord(word.trimmed().toUtf8());
            if (!key.isEmpty())
                words.try_emplace(key.toStdString(), style);
            for (const char bracket : {'[', ']'})
                if (key.contains(bracket))
                    wordByte[static_cast<unsigned char>(bracket)] = true;
        }
    // Blank lines and repeats are dropped, so no stored operator is empty; taking its first byte
    // below and matching it while colouring rely on that.
    for (const QString &op : language.Operators.split(u'\n', Qt::SkipEmptyParts)) {
        const QByteArray bytes = op.trimmed().toUtf8();
        if (!bytes.isEmpty() && !operators.contains(bytes))
            operators.append(bytes);
    }
    std::stable_sort(operators.begin(), operators.end(),
                     [](const QByteArray &a, const QByteArray &b) { return a.size() > b.size(); });
    for (const QByteArray &op : operators)
        operatorStart[static_cast<unsigned char>(op[0])] = true;
}

void EditorGlobals::RegisterLanguage(const QString &name, const EditorLanguage &language)
{
    // Registering a name again replaces its entry along with the compiled form, so the next
    // request compiles the new definition.
    m_languages.insert(name.toUpper(), RegisteredLanguage{language, nullptr});
}

void EditorGlobals::UnregisterAll()
{
    m_languages.clear();
}

std::shared_ptr<const CompiledLanguage> EditorGlobals::Language(const QString &name) const
{
    const auto registered = m_languages.constFind(name.toUpper());
    if (registered == m_languages.cend())
        return nullptr;
    // The map entry is const here; the pointer is mutable so that this first request can fill it.
    if (!registered->compiled)
        registered->compiled = std::make_shared<const CompiledLanguage>(registered->definition);
    return registered->compiled;
}

namespace {

void recordIn(QString &history, const QString &text)
{
    // A history entry is one line: a text with a line feed cannot be one.
    if (text.isEmpty() || text.contains(u'\n'))
        return;
    // Splitting an empty text would give one empty entry, hence the separate case. Recording "b"
    // in "a\nb" gives "b\na".
    QStringList entries = history.isEmpty() ? QStringList() : history.split(u'\n');
    entries.removeAll(text);
    entries.prepend(text);
    history = entries.join(u'\n');
}

}

void EditorGlobals::RecordFind(const QString &text)
{
    recordIn(m_findHistory, text);
}

void EditorGlobals::RecordReplace(const QString &text)
{
    recordIn(m_replaceHistory, text);
}

EditorGlobals &TheEditorGlobals()
{
    static EditorGlobals instance;
    return instance;
}

void ResetEditorGlobals()
{
    // Assigns into the existing object, so references to it stay valid while languages, histories,
    // texts, options and menu keys return to their defaults.
    TheEditorGlobals() = EditorGlobals{};
}
