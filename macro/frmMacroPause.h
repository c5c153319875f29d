// frmMacroPause: the topmost strip that holds a macro until it is clicked or its time is up.
#pragma once
#include <QDialog>
#include <functional>

class QLabel;
class QTimer;

class frmMacroPause : public QDialog {
    Q_OBJECT
public:
    // Shows the strip modally at the top left of the screen until it closes; intervalMs 0: only a click
    // closes it. The message "pausemouse" (any case) shows the pointer's position instead.
    // makeCurrentWindowTopmost brings the macro's current alias window up too; empty: nothing to do.
    static void Pause(const QString &message, int intervalMs, QWidget *parent,
                      const std::function<void()> &makeCurrentWindowTopmost = {});

    frmMacroPause(const QString &message, int intervalMs, QWidget *parent = nullptr);

    std::function<void()> MakeCurrentWindowTopmost;

    QLabel *lblMessage() const { return m_lblMessage; }
    QLabel *Image1() const { return m_Image1; }
    QTimer *Timer1() const { return m_Timer1; }
    QTimer *tmpPause() const { return m_tmpPause; }
    QTimer *tmrMouse() const { return m_tmrMouse; }

protected:
    void showEvent(QShowEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void done(int result) override;

private:
    void Form_Activate();
    void Timer1_Timer();
    void tmrMouse_Timer();

    QLabel *m_lblMessage = nullptr;
    QLabel *m_Image1 = nullptr;
    QTimer *m_Timer1 = nullptr;
    QTimer *m_tmpPause = nullptr;
    QTimer *m_tmrMouse = nullptr;
    int m_blink = 0;
};
