// frmAbout: the about box. A tune plays while a hidden text is typed into a window character by
// character, scrolling a line at each line break; ">" slides a picture in and, the second time, out
// again and shows the mail picture; "#" ends it with a blinking "error" and stops the tune.
#pragma once
#include <QDialog>

class AboutPrintBox;
class SoundPlayers;
class QLabel;
class QPlainTextEdit;
class QTimer;
class frmmain;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(SoundPlayers &players, QWidget *parent = nullptr);
    ~frmAbout() override;

    void Form_Load();
    void Form_Unload();
    void picemail_Click();
    void tmrMain_Timer();
    void typepause_Timer();
    void showme_Timer();
    void tmrErrFlash_Timer();

    // The typing state, in the window's units.
    int typingMode() const { return m_typingMode; }
    int position() const { return m_position; }
    int scrollCounter() const { return m_scrollCounter; }
    double text1Top() const { return m_text1Top; }
    double shape1Top() const { return m_shape1Top; }
    QString printedText() const;

    void done(int result) override;

private:
    void createControls();
    QChar textAt(int position) const;
    void placeText1();
    void placeShape1();

    SoundPlayers &m_players;
    QPlainTextEdit *m_Text2 = nullptr;
    AboutPrintBox *m_Text1 = nullptr;
    QWidget *m_Picture1 = nullptr, *m_textWindow = nullptr, *m_slideArea = nullptr, *m_shape1 = nullptr,
            *m_Shape1d = nullptr;
    QLabel *m_picme = nullptr, *m_picemail = nullptr, *m_picError = nullptr;
    QTimer *m_tmrMain = nullptr, *m_typepause = nullptr, *m_showme = nullptr, *m_tmrErrFlash = nullptr;
    QString m_text;  // Text2's text with its line breaks as carriage return and line feed

    int m_typingMode = 1;  // 1 typing, 0 scrolling
    int m_position = 1;    // 1-based, in m_text
    int m_scrollCounter = 0;
    bool m_ready = false;
    int m_blinkState = 0;
    int m_slideStep = 1;
    double m_text1Top = 0, m_shape1Top = 0;
    bool m_unloaded = false;
};

// Gives the Help menu's "About" entry its command: the about box, shown modally over the window.
void InstallHelpAbout(frmmain &window, SoundPlayers &players);
