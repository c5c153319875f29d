// Records the soft assertions that fail while alive, in place of their log lines.
#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

class SoftAssertLog {
public:
    SoftAssertLog() : m_outer(s_current), m_previous(qInstallMessageHandler(&record)) { s_current = this; }
    ~SoftAssertLog()
    {
        qInstallMessageHandler(m_previous);
        s_current = m_outer;
    }
    SoftAssertLog(const SoftAssertLog &) = delete;
    SoftAssertLog &operator=(const SoftAssertLog &) = delete;

    QStringList failures;  // "Soft assertion "cond" failed at file:line"

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (text.startsWith(QLatin1String("Soft assertion")))
            s_current->failures << text;
        else
            s_current->m_previous(type, context, text);
    }

    static inline SoftAssertLog *s_current = nullptr;
    SoftAssertLog *m_outer;
    QtMessageHandler m_previous;
};
