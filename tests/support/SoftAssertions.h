// Records the soft assertions (QL_ASSERT) that fail while one lives, so a test can see a fault reported.
#pragma once
#include <QStringList>
#include <QtGlobal>

class SoftAssertions {
public:
    SoftAssertions() : m_previous(qInstallMessageHandler(record)) { current() = this; }
    ~SoftAssertions()
    {
        current() = nullptr;
        qInstallMessageHandler(m_previous);
    }
    SoftAssertions(const SoftAssertions &) = delete;
    SoftAssertions &operator=(const SoftAssertions &) = delete;

    // Each failed condition with the file and line that report it.
    QStringList failed;

private:
    static SoftAssertions *&current()
    {
        static SoftAssertions *recorder = nullptr;
        return recorder;
    }
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (current() && text.startsWith(QLatin1String("Soft assertion")))
            current()->failed.append(text);
        else if (current() && current()->m_previous)
            current()->m_previous(type, context, text);
    }

    QtMessageHandler m_previous;
};
