// A private X server, the shipped program folder and the programs as processes with the probe on.
#include "ShippedSession.h"

#include "IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QThread>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// A child that goes with the test, even when the test crashes.
void endWithTest(QProcess &process)
{
    // The modifier runs in the child between fork and exec, and the kernel keeps the death signal
    // across exec. It has to be set before start(); a process already running is not affected.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

// The condition is tested before the clock, so one that already holds succeeds even with a timeout
// of 0. It is called again each round and may therefore gather data as it goes. The timeout is
// checked only between rounds, so a slow condition can overrun it.
bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        // QProcess learns of new output and of a child's exit through the event loop. Without this
        // call a condition that reads output or state() would see no change.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    return true;
}

// The programs an installed copy holds (packaging/CMakeLists.txt); the rest of the build folder's
// executables are tests.
const char *const ShippedPrograms[] = {"quarlind", "tessarine", "quarlind-help", "quarlind-decode-image"};

}

// Every early return leaves m_display empty, which is how running() reports the failure. input()
// dereferences m_input, so check running() first.
XServer::XServer(const QString &screen)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        return;
    endWithTest(m_server);
    // -displayfd 1: the server picks a free display and prints its number on its standard output.
    m_server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                          QStringLiteral("0"), screen, QStringLiteral("-nolisten"),
                          QStringLiteral("tcp")});
    if (!m_server.waitForStarted(10000))
        return;
    QByteArray number;
    // The number can arrive in pieces, so the output is gathered until its newline. A server that
    // exits early ends the wait too, instead of costing the full twenty seconds.
    waitFor([&] {
        number += m_server.readAllStandardOutput();
        return number.contains('\n') || m_server.state() != QProcess::Running;
    }, 20000);
    if (!number.contains('\n'))
        return;
    // Output of "99\n" becomes the display name ":99".
    m_display = ':' + number.trimmed();
    m_input = OpenX11WindowSystem(m_display);
    if (!m_input->available()) {
        // The server runs but can't be driven, so the empty name makes running() false.
        m_display.clear();
        return;
    }
    // A window manager gives the windows focus and close requests as on a desktop; without one the
    // programs set the focus themselves.
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (!openbox.isEmpty()) {
        endWithTest(m_windowManager);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The inherited DISPLAY would put the window manager on the desktop the test was started
        // from.
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_display));
        m_windowManager.setProcessEnvironment(environment);
        m_windowManager.start(openbox, {QStringLiteral("--sm-disable")});
        m_windowManager.waitForStarted(10000);
        // waitForStarted() only tells that the process exists, not that it manages windows yet;
        // the pause gives it time to take over the display.
        QThread::msleep(500);
    }
}

XServer::~XServer()
{
    m_input.reset();  // its connection goes before the server does
    // The window manager is a client of the server, so it ends first.
    for (QProcess *process : {&m_windowManager, &m_server}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        // Each process gets five seconds to end by itself before it is killed. The last wait
        // collects a killed process and returns at once for one that has already ended.
        process->terminate();
        if (!process->waitForFinished(5000))
            process->kill();
        process->waitForFinished(5000);
    }
}

ShippedFolders::ShippedFolders()
{
    if (!m_root.isValid())
        return;
    // Names are appended to this directly, so the macro's value has to end with a slash.
    const QString built = QStringLiteral(QUARLIND_PROGRAM_DIR);
    const QString program = programFolder();
    for (const QString &folder : {program, home(), work(), stateHome(), dataHome(),
                                  m_root.path() + QStringLiteral("/config/"), m_root.path() + QStringLiteral("/tmp/")})
        QDir().mkpath(folder);
    QDir().mkpath(m_root.path() + QStringLiteral("/runtime"));
    // The XDG rules ask for a runtime folder that only its owner can enter.
    QFile::setPermissions(m_root.path() + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // After the first failure ok stays false and the && skips the remaining links and copies, so
    // m_ready is true only when all of them worked.
    bool ok = true;
    for (const char *name : ShippedPrograms) {
        // A hard link works only within one file system; across two, link() fails and the file is
        // copied. A linked program shares its contents with the build's, so a test must not write
        // to it.
        const QString from = built + QLatin1String(name), to = program + QLatin1String(name);
        // A link keeps the sanitizer builds' executables from being copied for every test.
        ok = ok && (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0
                    || QFile::copy(from, to));
    }
    // Everything else the build lays out beside them, except a user.ini a developer's own run made.
    for (const QString &sub : {QStringLiteral("data"), QStringLiteral("previews"), QStringLiteral("Macros")}) {
        QDir().mkpath(program + sub);
        // A missing folder yields no files and does not count as a failure, unlike a missing
        // Help.zip below.
        QDirIterator files(built + sub, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString from = files.next();
            const QString relative = QDir(built).relativeFilePath(from);
            if (relative == QLatin1String("data/user.ini"))
                continue;
            // QFile::copy() does not create folders, so those of nested files are made first.
            QDir().mkpath(QFileInfo(program + relative).path());
            ok = ok && QFile::copy(from, program + relative);
        }
    }
    ok = ok && QFile::copy(built + QStringLiteral("Help.zip"), program + QStringLiteral("Help.zip"));
    m_ready = ok;
}

// Call it before the program starts. Repeated calls add up: the file is made from the shipped one
// only when there is none, and values set earlier stay unless the same key is given again.
void ShippedFolders::setSettings(const QList<std::pair<QString, QString>> &miscValues) const
{
    const QString data = programFolder() + QStringLiteral("data/");
    const QString settings = data + QStringLiteral("user.ini");
    if (!QFile::exists(settings))
        QFile::copy(data + QStringLiteral("user.ini.shipped"), settings);
    // A copy takes over the permissions of its source, so a read-only shipped file would otherwise
    // refuse the writes below.
    QFile::setPermissions(settings, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    for (const auto &[key, value] : miscValues)
        IniFile::write(settings, QStringLiteral("Misc"), key, value);
}

QProcessEnvironment ShippedFolders::environment(const QByteArray &display) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString root = m_root.path();
    environment.insert(QStringLiteral("HOME"), home());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome());
    environment.insert(QStringLiteral("XDG_STATE_HOME"), stateHome());
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/runtime"));
    environment.insert(QStringLiteral("TMPDIR"), root + QStringLiteral("/tmp"));
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QUARLIND_TEST_PROBE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    // A leak report at exit would otherwise change the exit code of a sanitizer build.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    // With this gone, a toolkit in the program can't find the desktop's Wayland session.
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // These come last so that a value from setEnvironment() wins over any set above, DISPLAY
    // included.
    environment.insert(m_environment);
    return environment;
}

ShippedProgram::ShippedProgram(const ShippedFolders &folders, const QByteArray &display, const QString &program,
                               const QStringList &arguments, const QString &workingFolder)
{
    // The modifier, the environment and the working folder take effect only at start(), so they
    // are set before it. A failed start is not reported here; running() is then false.
    endWithTest(m_process);
    m_process.setProcessEnvironment(folders.environment(display));
    m_process.setWorkingDirectory(workingFolder.isEmpty() ? folders.home() : workingFolder);
    QObject::connect(&m_process, &QProcess::readyReadStandardError, &m_process,
                     [this] { m_errors += m_process.readAllStandardError(); });
    m_process.start(folders.programFolder() + program, arguments);
    m_process.waitForStarted(10000);
}

ShippedProgram::~ShippedProgram()
{
    // There is no polite request first, so a program that hangs or was stopped by a signal ends as
    // well.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
    // Takes what arrived after the last read signal, so that the log holds the final lines. The
    // list given to keepErrorsIn() has to outlive this object.
    m_errors += m_process.readAllStandardError();
    if (m_log)
        *m_log << QStringLiteral("%1 (exit %2):\n%3").arg(m_process.program()).arg(m_process.exitCode()).arg(errorOutput());
}

// Gives a null value when the program is not running, ends without answering or takes longer than
// twenty seconds. Answers carry no mark of their command and are matched by order alone, so one
// command is sent at a time.
QJsonValue ShippedProgram::ask(const QString &command)
{
    if (!running())
        return {};
    m_process.write(command.toUtf8() + '\n');
    QJsonValue value;
    waitFor([&] {
        m_answers += m_process.readAllStandardOutput();
        // Lines that are no answer (something the program printed) are passed over.
        for (qsizetype end; (end = m_answers.indexOf('\n')) >= 0;) {
            const QJsonObject line = QJsonDocument::fromJson(m_answers.left(end)).object();
            m_answers.remove(0, end + 1);
            if (line.contains(QStringLiteral("answer"))) {
                value = line.value(QStringLiteral("answer"));
                return true;
            }
        }
        // Checked after the lines, so an answer sent just before the program ended still counts.
        return !running();
    }, 20000);
    return value;
}

// The first match in the order of the answer wins. No answer reads as an empty list and so gives
// an empty object.
QJsonObject ShippedProgram::window(const QString &classOrName)
{
    for (const QJsonValue &window : ask(QStringLiteral("windows")).toArray()) {
        const QJsonObject object = window.toObject();
        if (object.value(QStringLiteral("class")).toString() == classOrName
            || object.value(QStringLiteral("name")).toString() == classOrName)
            return object;
    }
    return {};
}

bool ShippedProgram::eventually(const std::function<bool()> &condition, int timeoutMs)
{
    return waitFor(condition, timeoutMs);
}

QString ShippedProgram::mappedFiles() const
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(m_process.processId()));
    return maps.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(maps.readAll()) : QString();
}

void ShippedProgram::kill()
{
    ::kill(pid_t(m_process.processId()), SIGKILL);
    // Waits until QProcess has noticed the end, so running() is false when this returns.
    m_process.waitForFinished(10000);
}

// Does not wait for any effect; follow a signal that ends the program with waitForEnd().
void ShippedProgram::sendSignal(int number)
{
    ::kill(pid_t(m_process.processId()), number);
}

bool ShippedProgram::waitForEnd(int timeoutMs)
{
    // Polling keeps the event loop going, so error output is still gathered while the program
    // shuts down.
    return waitFor([this] { return m_process.state() == QProcess::NotRunning; }, timeoutMs);
}

QPoint CentreOf(const QJsonValue &rect)
{
    // [10, 20, 101, 40] gives (60, 40), as halves are rounded down. A value that is no array reads
    // as zeros and gives a null point.
    const QJsonArray r = rect.toArray();
    return {r.at(0).toInt() + r.at(2).toInt() / 2, r.at(1).toInt() + r.at(3).toInt() / 2};
}

void Click(WindowSystem &input, QPoint at, int button)
{
    input.movePointer(at);
    // Gives the window under the pointer time to handle the move before the press arrives.
    QThread::msleep(50);
    input.button(button, true);
    input.button(button, false);
}

QPoint ButtonIn(const QJsonObject &window, const QString &caption)
{
    // The caption has to match exactly, and the first such button wins.
    for (const QJsonValue &button : window.value(QStringLiteral("buttons")).toArray())
        if (button.toObject().value(QStringLiteral("text")).toString() == caption)
            return CentreOf(button.toObject().value(QStringLiteral("rect")));
    return {};
}
