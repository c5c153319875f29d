// The editor control's global object: the registered languages, the find and replace texts and
// their histories, shared by every editor of the process.
#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

// The colour classes of text inside an editor; the numbers are the lexer's style numbers.
enum class SyntaxStyle : unsigned char { Normal = 0, Number = 1, Element = 2, Operator = 3, Comment = 4,
                                         Action = 5, GfxCom = 6, Special = 7 };
constexpr int SyntaxStyleCount = 8;

// A language as its builder fills it: word lists of words each followed by a line feed, the text
// that starts a comment, operators one per line and the string delimiter.
struct EditorLanguage {
    QString ElementWords, ActionWords, GfxComWords, SpecialWords;
    QString LineComment;
    QString Operators;
    QString StringDelimiter;  // kept with the definition; no language colours strings
};

// A registered language, ready for colouring: every word by hash, keys in ASCII lower case.
struct CompiledLanguage {
    explicit CompiledLanguage(const EditorLanguage &language);

    EditorLanguage definition;
    // Folded words to their class, looked up by views of the line's bytes.
    struct WordHash {
        using is_transparent = void;
        size_t operator()(std::string_view word) const { return std::hash<std::string_view>()(word); }
    };
    std::unordered_map<std::string, SyntaxStyle, WordHash, std::equal_to<>> words;
    QByteArray lineComment;
    QList<QByteArray> operators;  // longest first, so "::" wins over ":"
    bool operatorStart[256] = {};
    // Letters, digits, "_" and bytes of UTF-8 sequences; brackets too where a listed word holds one
    // ("[player]", "boring[1]"), so that such a word is coloured and completed whole.
    bool wordByte[256] = {};
    bool IsWordChar(QChar c) const
    {
        return c.isLetterOrNumber() || c == u'_' || ((c == u'[' || c == u']') && wordByte[c.unicode()]);
    }
};

// ASCII letters to lower case, other bytes as they are: the one folding of word lookups.
QByteArray FoldWord(const QByteArray &utf8);

struct FindOptions {
    bool matchCase = false;
    bool wholeWord = false;
    bool wrapAround = false;
    // ECMAScript patterns matched within a line; "\1".."\9" in the replacement take their groups.
    bool regularExpression = false;
};

// Searches with the find options as they are, but the text taken literally, for as long as it lives:
// a search whose text is not a pattern (a macro's, a comment prefix) stays what it says whatever the
// user chose in the find dialog.
class LiteralFind {
public:
    explicit LiteralFind(FindOptions &options) : m_options(options), m_was(options.regularExpression)
    {
        m_options.regularExpression = false;
    }
    ~LiteralFind() { m_options.regularExpression = m_was; }
    LiteralFind(const LiteralFind &) = delete;
    LiteralFind &operator=(const LiteralFind &) = delete;

private:
    FindOptions &m_options;
    bool m_was;
};

struct EditorGlobals {
    // Names match without regard to case.
    void RegisterLanguage(const QString &name, const EditorLanguage &language);
    void UnregisterAll();
    std::shared_ptr<const CompiledLanguage> Language(const QString &name) const;

    // Each history is one text, entries separated by line feeds, newest first.
    QString FindHistory() const { return m_findHistory; }
    void SetFindHistory(const QString &history) { m_findHistory = history; }
    QString ReplaceHistory() const { return m_replaceHistory; }
    void SetReplaceHistory(const QString &history) { m_replaceHistory = history; }
    // Puts a text at the head of its history; an equal older entry goes.
    void RecordFind(const QString &text);
    void RecordReplace(const QString &text);

    QString FindText, ReplaceText;
    FindOptions Options;
    // The program's menu keys in portable text ("Ctrl+L", "Shift+F3"). An editor made afterwards binds
    // none of them, so that each runs its menu entry whichever editor has the focus.
    QStringList MenuShortcuts;

private:
    // Compiled at the first request: most of the registered languages are never shown in a session.
    struct RegisteredLanguage {
        EditorLanguage definition;
        mutable std::shared_ptr<const CompiledLanguage> compiled;
    };
    QMap<QString, RegisteredLanguage> m_languages;
    QString m_findHistory, m_replaceHistory;
};

// The one instance of the process, and its reset for tests.
EditorGlobals &TheEditorGlobals();
void ResetEditorGlobals();
