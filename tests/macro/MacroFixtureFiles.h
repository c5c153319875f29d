// The file side of a macro fixture folder: work/ copied to a fresh folder made current, the links of
// links made in it (one a line, "<name> <target>", the target as the link holds it), the paths of
// readonly made read-only, the dialogs answered from answers, and the folder compared with expected/
// (where a link of the work folder stands for a file "<name>" holding "link to <target>").
#pragma once
#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <memory>

struct MacroRig;

class MacroFixtureFiles {
public:
    // answers: one dialog a line, "kind|caption|answer", kind one of message, input, file, folder;
    // the caption is the dialog's title (the message's title too) and "%WORK%" stands for the work
    // folder in captions and answers.
    MacroFixtureFiles(const QDir &fixture, MacroRig &rig);
    ~MacroFixtureFiles();
    MacroFixtureFiles(const MacroFixtureFiles &) = delete;
    MacroFixtureFiles &operator=(const MacroFixtureFiles &) = delete;

    // Read-only paths mean nothing to root: such a fixture is skipped.
    bool skipped() const { return m_skipped; }
    // The work folder's path written "%WORK%", for texts that show it.
    QString normalised(QString text) const;
    // Expectations: every dialog of answers shown, in order, with its caption; the work folder equal
    // to expected/ when that exists.
    void verify() const;

private:
    struct Dialog {
        QString kind, caption, answer;
    };
    QString next(const QString &kind, const QString &caption);

    QDir m_fixture;
    MacroRig &m_rig;
    QTemporaryDir m_work;
    QString m_savedCurrent;
    QStringList m_readOnly;
    bool m_skipped = false;
    std::deque<Dialog> m_answers;
    QStringList m_shown, m_expectedShown;
    struct SeamsHeld;
    std::unique_ptr<SeamsHeld> m_seams;
};
