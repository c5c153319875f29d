// The bare program beside which bench/startup-vs-scite times the start: a QScintilla window of the
// editor's size that shows the file, read whole and handed over as bytes, and no more.
// Usage: bare_editor_window FILE
#include <QApplication>
#include <QFile>
#include <Qsci/qsciscintilla.h>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QsciScintilla editor;
    editor.setUtf8(true);
    if (argc > 1) {
        QFile file(QString::fromLocal8Bit(argv[1]));
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray text = file.readAll();
            editor.SendScintilla(QsciScintillaBase::SCI_SETTEXT, text.constData());
        }
    }
    editor.resize(1000, 790);
    editor.show();
    return QApplication::exec();
}
