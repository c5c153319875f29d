// Fixture folder parts: caret markup, host script and host log.
#include "MacroFixtureParts.h"
#include "CaretMarkup.h"
#include "EditorControl.h"

#include <QFile>
#include <gtest/gtest.h>

// Sets up a macro rig from a fixture folder before the run and compares the result with the folder
// afterwards. PrepareFixture loads the editor and turns host.txt into queued answers and settings;
// the caller then runs the macro and calls ExpectFixtureOutcome. Both look for the same marker
// file, so the text is read and written back in the same form. A missing file reads as empty text,
// which makes host.txt optional.
QString ReadFixtureText(const QDir &dir, const QString &name)
{
    QFile f(dir.filePath(name));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

namespace {

// Only the marker's presence counts; its content is not read.
bool usesMarkup(const QDir &dir)
{
    return dir.exists(QStringLiteral("caret-markup"));
}

// Position i in the state belongs to MacroKeyNames[i]. A name outside that table sets nothing, and
// an empty list means that no key is down.
MacroKeyState keysNamed(const QStringList &names)
{
    MacroKeyState state;
    for (int i = 0; i < MacroKeyCount; ++i)
        state.down[size_t(i)] = names.contains(QLatin1StringView(MacroKeyNames[i]));
    return state;
}

}

void PrepareFixture(MacroRig &rig, const QDir &dir)
{
    const QString input = ReadFixtureText(dir, QStringLiteral("input.txt"));
    if (usesMarkup(dir)) {
        // A failed ASSERT returns from this function, so host.txt is then not applied.
        ASSERT_TRUE(SetCaretMarkup(rig.editor, input));
    } else {
        rig.editor.SetText(input);
    }
    // No fixture sees what an earlier one left on the clipboard.
    ClearEditorClipboard();
    // Captions, key states and choice answers queue up in line order, while a repeated setting
    // overwrites the earlier one.
    for (const QString &line : ReadFixtureText(dir, QStringLiteral("host.txt")).split(u'\n', Qt::SkipEmptyParts)) {
        // Only the first space divides the line: "caption Save all" gives the word "caption" and
        // the rest "Save all".
        const QString word = line.section(u' ', 0, 0), rest = line.section(u' ', 1);
        if (word == u"caption")
            rig.host.captions.push_back(rest);
        else if (word == u"keys")
            rig.host.keyStates.push_back(keysNamed(rest.split(u' ', Qt::SkipEmptyParts)));
        else if (word == u"no-keys")
            rig.host.keysUnavailable = true;
        else if (word == u"line")
            rig.host.linePrompt = rest.toInt();
        else if (word == u"supertab")
            rig.g.SuperTab = rest.toInt();
        else if (word == u"spacer")
            rig.g.SpacerWidth = rest.toInt();
        else if (word == u"safe-system")
            rig.g.SafeSystemBASIC = 1;
        else if (word == u"choice" || word == u"pick") {
            // choice <ok|cancel> [number choice], pick <ok|cancel> [element.action.direction]
            const QStringList parts = rest.split(u' ', Qt::SkipEmptyParts);
            // "choice ok 2 wall" gives the result "ok", number 2 and choice "wall"; "pick ok"
            // leaves the pick empty. Fields are split at spaces, so each is a single word.
            MacroChoiceResult answer;
            answer.messageResult = parts.value(0);
            if (word == u"choice") {
                answer.number = parts.value(1).toInt();
                answer.choice = parts.value(2);
            } else {
                answer.pick = parts.value(1);
            }
            rig.host.choiceAnswers.push_back(answer);
        } else if (word == u"clipboard")
            SetEditorClipboardText(rest);
        else if (word == u"game") {
            rig.g.RndExePath = dir.filePath(rest + QStringLiteral("/rocksndiamonds"));
            rig.g.RavSfxFolder = QStringLiteral("sounds");
        } else
            ADD_FAILURE() << "unknown host instruction: " << line.toStdString();
    }
}

void ExpectFixtureOutcome(MacroRig &rig, const QDir &dir, const std::function<QString(const QString &)> &normalised)
{
    const QString expected = ReadFixtureText(dir, QStringLiteral("expected.txt"));
    QString text = usesMarkup(dir) ? CaretMarkupOf(rig.editor) : rig.editor.Text();
    // The default argument is an empty function, which must not be called.
    if (normalised)
        text = normalised(text);
    EXPECT_EQ(text.toStdString(), expected.toStdString());
    if (dir.exists(QStringLiteral("host-log.txt"))) {
        // Each log entry ends in a newline, the last one too: entries a and b compare as "a\nb\n",
        // and an empty log as a lone newline.
        const QString log = rig.host.log.join(u'\n') + u'\n';
        EXPECT_EQ(log.toStdString(), ReadFixtureText(dir, QStringLiteral("host-log.txt")).toStdString());
    }
}
