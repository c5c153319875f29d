// frmZip: the wait window that runs one whole-folder zip or one unzip and records its result.
#pragma once
#include "Result.h"

#include <QDialog>
#include <QString>

struct MacroSharedState;
class QLabel;
class QTimer;

class frmZip : public QDialog {
    Q_OBJECT
public:
    explicit frmZip(MacroSharedState &shared, QWidget *parent = nullptr);

    // Write-only properties, set before the window is shown.
    void setZmode(int zmode) { m_zmode = zmode; }  // 0 zip, 1 unzip
    void setZfile(const QString &zfile) { m_zfile = zfile; }
    void setZZip(const QString &zZip) { m_zZip = zZip; }
    void setZDest(const QString &zDest) { m_zDest = zDest; }
    // Zipping keeps the case of the file's or top folder's name (the macro language's zip).
    void setZKeepCase(bool keepCase) { m_zKeepCase = keepCase; }
    // Once the window closed: whether its operation worked (ZipSucceeded) and, when not, why.
    const Result &outcome() const { return m_outcome; }

public slots:
    void Form_Load();
    void tmrStart_Timer();
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createControls();

    MacroSharedState &m_shared;
    int m_zmode = 0;
    QString m_zfile, m_zZip, m_zDest;
    bool m_zKeepCase = false;
    QLabel *m_lblZip = nullptr;
    QTimer *m_tmrStart = nullptr;
    bool m_loaded = false;
    bool m_finished = false;
    Result m_outcome{false, QString()};
};
