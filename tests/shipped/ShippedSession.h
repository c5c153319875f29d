// Running the built programs as they ship: a private X server, a fresh program folder linked from the
// build's, a fresh home and user folders, and each program as a process that answers the window probe
// (core/TestProbe.h) while the test drives it with real X input through the project's X11 layer.
#pragma once
#include "WindowSystem.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// Xvfb on a display it picks itself, with openbox when that is installed; both end with it.
class XServer {
public:
    explicit XServer(const QString &screen = QStringLiteral("1280x1024x24"));
    ~XServer();
    bool running() const { return !m_display.isEmpty(); }
    QByteArray display() const { return m_display; }
    WindowSystem &input() { return *m_input; }

private:
    QProcess m_server, m_windowManager;
    QByteArray m_display;
    std::unique_ptr<WindowSystem> m_input;
};

// The program folder as built (executables linked, data, Help.zip, previews copied) and the user's
// folders, all below one temporary folder.
class ShippedFolders {
public:
    ShippedFolders();
    bool ready() const { return m_ready; }
    QString programFolder() const { return m_root.path() + QStringLiteral("/program/"); }
    QString home() const { return m_root.path() + QStringLiteral("/home/"); }
    QString work() const { return m_root.path() + QStringLiteral("/work/"); }  // the user's files
    QString stateHome() const { return m_root.path() + QStringLiteral("/state/"); }
    QString dataHome() const { return m_root.path() + QStringLiteral("/xdg-data/"); }
    QString recoveryFolder() const { return stateHome() + QStringLiteral("Quarlind/recovery/"); }
    // The settings file the program uses, with [Misc] values set before it starts.
    void setSettings(const QList<std::pair<QString, QString>> &miscValues) const;
    QProcessEnvironment environment(const QByteArray &display) const;
    // A variable of the environment the programs start with from now on.
    void setEnvironment(const QString &name, const QString &value) { m_environment.insert(name, value); }

private:
    QProcessEnvironment m_environment;
    QTemporaryDir m_root;
    bool m_ready = false;
};

// One program started from the program folder; ask() sends a probe command and waits for its answer.
class ShippedProgram {
public:
    ShippedProgram(const ShippedFolders &folders, const QByteArray &display, const QString &program,
                   const QStringList &arguments = {}, const QString &workingFolder = {});
    ~ShippedProgram();

    bool running() const { return m_process.state() == QProcess::Running; }
    // The shared libraries mapped into the running process, from /proc.
    QString mappedFiles() const;
    QJsonValue ask(const QString &command);
    QJsonObject report(const QString &name) { return ask(QStringLiteral("report ") + name).toObject(); }
    QJsonObject widget(const QString &name) { return ask(QStringLiteral("widget ") + name).toObject(); }
    // The visible window whose class or name is given; empty when none.
    QJsonObject window(const QString &classOrName);
    // Polls (events of the test run meanwhile) for up to twenty seconds.
    bool eventually(const std::function<bool()> &condition, int timeoutMs = 20000);
    // SIGKILL, as a crash or a power cut would end it.
    void kill();
    // Any signal, as the session's end (SIGTERM) or a debugger's stop (SIGSTOP) sends it.
    void sendSignal(int number);
    bool waitForEnd(int timeoutMs = 20000);
    int exitCode() const { return m_process.exitCode(); }
    QString errorOutput() const { return QString::fromLocal8Bit(m_errors); }
    // Where its error output goes when it ends, for a failing test to show.
    void keepErrorsIn(QStringList *log) { m_log = log; }

private:
    QProcess m_process;
    QByteArray m_answers, m_errors;
    QStringList *m_log = nullptr;
};

// The middle of a probe rect [x, y, width, height].
QPoint CentreOf(const QJsonValue &rect);
// A press and release of a pointer button (1 left, 2 middle, 3 right) at a screen point.
void Click(WindowSystem &input, QPoint at, int button = 1);
// The button of that caption in a window's answer; a null point when it has none.
QPoint ButtonIn(const QJsonObject &window, const QString &caption);
