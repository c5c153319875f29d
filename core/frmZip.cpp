// The zip wait window: shows what it does, runs the operation from its start timer, then closes.
#include "frmZip.h"

#include "a__Variables.h"
#include "modZip.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

frmZip::frmZip(MacroSharedState &shared, QWidget *parent) : QDialog(parent), m_shared(shared)
{
    createControls();
}

void frmZip::createControls()
{
    setWindowTitle(QStringLiteral("Quarlind"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    m_lblZip = new QLabel(this);
    m_lblZip->setObjectName(QStringLiteral("lblZip"));
    m_lblZip->setMinimumWidth(280);
    layout->addWidget(m_lblZip);
    // Long enough for the label to be painted before the work blocks the window.
    m_tmrStart = new QTimer(this);
    m_tmrStart->setObjectName(QStringLiteral("tmrStart"));
    m_tmrStart->setInterval(20);
    connect(m_tmrStart, &QTimer::timeout, this, &frmZip::tmrStart_Timer);
}

void frmZip::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
}

void frmZip::Form_Load()
{
    m_lblZip->setText(m_zmode == 0 ? QStringLiteral("Zipping files, please wait..........")
                                   : QStringLiteral("Unzipping files, please wait.........."));
    m_tmrStart->start();
}

void frmZip::tmrStart_Timer()
{
    m_tmrStart->stop();
    if (m_zmode == 0)
        m_outcome = {modZip::ZipPath(m_zfile, m_zZip, m_zKeepCase), QString()};
    else
        m_outcome = modZip::UnzipArchive(m_zfile, m_zZip, m_zDest);
    m_shared.ZipSucceeded = m_outcome.ok;
    m_finished = true;
    accept();
}

// The window closes itself when its work is done, and only then.
void frmZip::reject()
{
    if (m_finished)
        QDialog::reject();
}
