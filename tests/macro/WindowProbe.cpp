// A small window for the X11 tests: titled by its first argument, it appends every key, click and its
// close to the file its second argument names.
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QWidget>

namespace {

class Probe : public QWidget {
public:
    explicit Probe(QString logPath) : m_log(std::move(logPath)) {}

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Modifier keys alone are not strokes of their own.
        if (event->key() == Qt::Key_Shift || event->key() == Qt::Key_Control || event->key() == Qt::Key_Alt)
            return;
        // A character beyond ASCII as typed: its key's name would be the capital's.
        if (const QString text = event->text(); text.size() == 1 && text[0].unicode() > 0x7e) {
            write("key " + text);
            return;
        }
        write("key " + QKeySequence(int(event->modifiers()) | event->key()).toString(QKeySequence::PortableText));
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        const QPoint p = event->globalPosition().toPoint();
        write(QStringLiteral("click %1 %2 %3").arg(int(event->button())).arg(p.x()).arg(p.y()));
    }
    void closeEvent(QCloseEvent *event) override
    {
        write(QStringLiteral("close"));
        event->accept();
    }

private:
    void write(const QString &line)
    {
        if (m_log.isEmpty())  // started without a log, as the help examples start it
            return;
        QFile f(m_log);
        if (f.open(QIODevice::Append))
            f.write(line.toUtf8() + '\n');
    }
    QString m_log;
};

}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    Probe probe(args.value(2));
    probe.setWindowTitle(args.value(1));
    probe.resize(320, 240);
    probe.show();
    return app.exec();
}
