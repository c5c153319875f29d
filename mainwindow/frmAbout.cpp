// The about box: its controls, the tune, and the timers that type, scroll, slide and blink.
#include "frmAbout.h"

#include "AboutArt.h"
#include "AppPaths.h"
#include "MiscFunctions.h"
#include "SoundPlayer.h"
#include "frmmain.h"

#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTimer>
#include <QUrl>
#include <cmath>

namespace {

// The window's units are pixels. The text moves on a line step of 17, as each line break scrolls
// 34 half units.
constexpr int LineStep = 17;
constexpr QSize WindowSize(560, 340);
constexpr QRect TextWindow(22, 86, 330, 232);
constexpr QRect SlideArea(372, 0, 170, 334);
constexpr int PictureSize = 150;
// The slid picture hangs this far above the line its top is counted from, so that at the resting
// top of -8 it is wholly above the window and at 181 wholly in view.
constexpr int SlideLift = 150;
// At half a unit a tick, 16 ms ticks scroll a line in about half a second; 1 ms ticks would make
// the scroll a jump.
constexpr int MainTickMs = 16;

// A new mail about Quarlind, addressed by the user.
const char *const MailLink = "mailto:?subject=Quarlind";

// The typed text: ">" slides the picture in, the second ">" out again and shows the letter; "#"
// ends the show.
const char *const AboutText =
    "Quarlind\n"
    "the configuration editor for\n"
    "Rocks'n'Diamonds add-on games\n"
    "\n"
    "> Edit the graphics, sounds,\n"
    "  music, levels and help of\n"
    "  your game, preview them,\n"
    "  check them, then run the\n"
    "  game and see.\n"
    "\n"
    "Quarlind BASIC macros do the\n"
    "dull parts for you.\n"
    "\n"
    "Made by the Quarlind developers\n"
    "with Qt, QScintilla, SDL_mixer,\n"
    "FreeImage and libzip.\n"
    "\n"
    "> Ideas, questions, bugs?\n"
    "  Click the letter and write.\n"
    "\n"
    "Thanks for making games!\n"
    "#";

}

// Text1: the picture box the text is printed into, at its print position, without line breaks of
// its own.
class AboutPrintBox : public QWidget {
public:
    // The list starts with one empty string, because Print appends to m_lines.last(), which must
    // not be called on an empty list.
    explicit AboutPrintBox(QWidget *parent) : QWidget(parent), m_lines(1)
    {
        // The size is set in pixels, so the 14 pixel letters fit the 17 pixel LineStep whatever
        // the screen's resolution.
        QFont font(QStringLiteral("Courier New"));
        font.setStyleHint(QFont::TypeWriter);
        font.setPixelSize(14);
        font.setBold(true);
        setFont(font);
    }

    // Only a line feed begins a new line. The carriage return before it never arrives here, as
    // tmrMain_Timer turns it into a scroll instead of printing it.
    void Print(QChar c)
    {
        if (c == u'\n')
            m_lines.append(QString());
        else
            m_lines.last().append(c);
        update();
    }

    QString printed() const { return m_lines.join(u'\n'); }

protected:
    // Every line is drawn on each repaint, line i at 2 + 17 * i plus the font's ascent. What has
    // scrolled out is cut off by the parent, textWindow.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(QColor(0xa8f0b8));
        const int ascent = fontMetrics().ascent();
        for (int i = 0; i < m_lines.size(); ++i)
            p.drawText(6, 2 + i * LineStep + ascent, m_lines[i]);
    }

private:
    QStringList m_lines;
};

namespace {

// Picture1: the background, painted around the text window.
class Backdrop : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        PaintAboutBackground(p, rect(), TextWindow);
    }
};

class ClickablePicture : public QLabel {
public:
    // onClick must hold a function: mouseReleaseEvent calls it without a test, and calling an
    // empty std::function throws.
    ClickablePicture(QWidget *parent, std::function<void()> onClick) : QLabel(parent), m_onClick(std::move(onClick)) {}

protected:
    void mouseReleaseEvent(QMouseEvent *) override { m_onClick(); }

private:
    std::function<void()> m_onClick;
};

// The parent owns the timer and is also the context of the connection, so the handler cannot run
// once the parent is gone. A timer made with enabled false keeps its interval for a later start()
// without arguments, as showme needs.
QTimer *makeTimer(QObject *parent, const char *name, int interval, bool enabled, std::function<void()> handler)
{
    auto *timer = new QTimer(parent);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(interval);
    QObject::connect(timer, &QTimer::timeout, parent, std::move(handler));
    if (enabled)
        timer->start();
    return timer;
}

}

// The size comes first, since createControls takes rect() for the backdrop, and Form_Load comes
// last, since it places controls made there. The timers are already started by then but fire only
// from an event loop, normally that of exec().
frmAbout::frmAbout(SoundPlayers &players, QWidget *parent) : QDialog(parent), m_players(players)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(WindowSize);
    createControls();
    Form_Load();
}

// Covers a box destroyed without having been closed through done(); after done() the call returns
// at once.
frmAbout::~frmAbout()
{
    Form_Unload();
}

void frmAbout::createControls()
{
    m_Picture1 = new Backdrop(this);
    m_Picture1->setObjectName(QStringLiteral("Picture1"));
    m_Picture1->setGeometry(rect());

    m_Text2 = new QPlainTextEdit(this);
    m_Text2->setObjectName(QStringLiteral("Text2"));
    m_Text2->hide();
    // Connected before the text is set below, because this handler is what fills m_text. Each line
    // break becomes two characters there: "Quarlind" takes positions 1 to 8, its carriage return 9
    // and its line feed 10.
    connect(m_Text2, &QPlainTextEdit::textChanged, this, [this] {
        m_text = m_Text2->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    });
    m_Text2->setPlainText(QString::fromUtf8(AboutText));

    m_textWindow = new QWidget(m_Picture1);  // clips the text as it scrolls
    m_textWindow->setObjectName(QStringLiteral("textWindow"));
    m_textWindow->setGeometry(TextWindow);
    m_Text1 = new AboutPrintBox(m_textWindow);
    m_Text1->setObjectName(QStringLiteral("Text1"));

    // Made after textWindow and with the same rectangle, so it lies on top of the text once it is
    // shown.
    m_picError = new QLabel(m_Picture1);
    m_picError->setObjectName(QStringLiteral("picError"));
    m_picError->setGeometry(TextWindow);
    m_picError->setPixmap(AboutErrorPicture(TextWindow.size()));
    m_picError->hide();
    m_Shape1d = new QWidget(m_picError);  // a frame around the word "ERROR"
    m_Shape1d->setObjectName(QStringLiteral("Shape1d"));
    // Centred across the picture: 330 / 2 - 70 = 95, which leaves 95 pixels on either side of the
    // 140 wide frame.
    m_Shape1d->setGeometry(TextWindow.width() / 2 - 70, 18, 140, 52);
    m_Shape1d->setStyleSheet(QStringLiteral("border: 3px solid #ff3030;"));
    m_Shape1d->setAttribute(Qt::WA_StyledBackground);
    m_Shape1d->hide();

    m_slideArea = new QWidget(m_Picture1);
    m_slideArea->setObjectName(QStringLiteral("slideArea"));
    m_slideArea->setGeometry(SlideArea);
    // shape1 carries the picture and is what moves; picme inside it is only shown and hidden.
    m_shape1 = new QWidget(m_slideArea);
    m_shape1->setObjectName(QStringLiteral("shape1"));
    m_shape1->resize(PictureSize, PictureSize);
    m_picme = new QLabel(m_shape1);
    m_picme->setObjectName(QStringLiteral("picme"));
    m_picme->setPixmap(AboutSlidePicture(PictureSize));
    m_picme->setGeometry(0, 0, PictureSize, PictureSize);
    m_picme->hide();

    m_picemail = new ClickablePicture(m_slideArea, [this] { picemail_Click(); });
    m_picemail->setObjectName(QStringLiteral("picemail"));
    const QPixmap letter = AboutMailPicture();
    m_picemail->setPixmap(letter);
    m_picemail->setGeometry((SlideArea.width() - letter.width()) / 2, SlideArea.height() - letter.height() - 16,
                            letter.width(), letter.height());
    m_picemail->setCursor(Qt::PointingHandCursor);
    m_picemail->setToolTip(QStringLiteral("Write to us"));
    m_picemail->hide();

    // tmrMain does the work every 16 ms, while typepause merely allows the next character every
    // 120 ms. The error timer runs from the start without visible effect, since its frame sits in
    // the hidden picError.
    m_tmrMain = makeTimer(this, "tmrMain", MainTickMs, true, [this] { tmrMain_Timer(); });
    m_typepause = makeTimer(this, "typepause", 120, true, [this] { typepause_Timer(); });
    m_showme = makeTimer(this, "showme", 30, false, [this] { showme_Timer(); });
    m_tmrErrFlash = makeTimer(this, "tmrErrFlash", 1000, true, [this] { tmrErrFlash_Timer(); });
}

void frmAbout::Form_Load()
{
    m_players.StopAllPlayback();
    // The tune goes through a work file in the private temporary folder, gone once the player has it.
    const QString folder = PrivateTempFolder();
    // The tune is optional: without a folder, or if extracting or opening fails, the box opens
    // silently. The file name is joined without a separator, so the folder has to end in one.
    if (!folder.isEmpty()) {
        const QString tune = folder + QStringLiteral("about.mod");
        if (MiscFunctions::ExtractResource(QStringLiteral("TOON"), QStringLiteral("CUSTOM"), tune).ok) {
            if (m_players.ModPlugin1().open(tune).ok)
                m_players.ModPlugin1().play();
            QFile::remove(tune);
        }
    }
    // m_ready starts false, so the first character waits for the first typepause tick.
    m_typingMode = 1;
    m_position = 1;
    m_scrollCounter = 0;
    m_ready = false;
    m_blinkState = 0;
    m_slideStep = 1;
    // 232 - 17 - 6 = 209, the top of a 22 pixel box that ends at 231, just inside the text window.
    // Each scroll lifts the box by 17 and each printed line lies 17 lower in it, so the line being
    // typed stays at the same height.
    m_text1Top = TextWindow.height() - LineStep - 6;
    m_Text1->setGeometry(0, 0, TextWindow.width(), LineStep + 5);
    placeText1();
    m_shape1Top = -8;
    placeShape1();
}

// Reached from done() and again from the destructor; the flag lets only the first call stop
// playback, so a sound started in between is left alone.
void frmAbout::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    m_players.StopAllPlayback();
}

// The tune stops before QDialog::done hides the box and ends exec().
void frmAbout::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

// Positions outside the text, 0 included, give a null QChar, which tmrMain_Timer does not print.
QChar frmAbout::textAt(int position) const
{
    return position >= 1 && position <= m_text.size() ? m_text.at(position - 1) : QChar();
}

// Rounding down keeps each pixel for two ticks below zero too. Plain truncation would hold 0.5, 0
// and -0.5 all at 0, a short halt in the scroll.
void frmAbout::placeText1()
{
    m_Text1->move(0, int(std::floor(m_text1Top)));
}

// Centred in the slide area at x = (170 - 150) / 2 = 10. A top of -8 puts the picture at y = -158,
// one of 181 at y = 31.
void frmAbout::placeShape1()
{
    m_shape1->move((SlideArea.width() - PictureSize) / 2, qRound(m_shape1Top) - SlideLift);
}

QString frmAbout::printedText() const
{
    return m_Text1->printed();
}

// Ticks do not add up: several during a scroll still allow just one character after it.
void frmAbout::typepause_Timer()
{
    m_ready = true;
}

// Either scrolls by one step or types one character. A carriage return switches to scrolling, and
// the line feed after it is typed when the scroll is over.
void frmAbout::tmrMain_Timer()
{
    if (m_typingMode == 0) {
        m_text1Top -= 0.5;
        placeText1();
        // 34 ticks of 0.5 make 17 pixels, one LineStep. The box grows by 18 so that the new line
        // has room.
        if (++m_scrollCounter == 34) {
            m_scrollCounter = 0;
            m_typingMode = 1;
            m_Text1->resize(m_Text1->width(), m_Text1->height() + 18);
        }
        return;
    }
    if (!m_ready)
        return;
    const QChar c = textAt(m_position);
    if (c == u'\r')
        m_typingMode = 0;
    if (m_typingMode == 1 && !c.isNull())
        m_Text1->Print(c);
    ++m_position;
    m_ready = false;
    const QChar next = textAt(m_position);
    // The marks are looked at one character ahead, so the slide or the ending begins before the
    // mark itself is typed, and once per mark because the position has just moved on.
    if (next == u'#') {
        m_Text1->hide();
        m_picError->show();
        m_tmrErrFlash->start();
        m_players.StopAllPlayback();
    }
    if (next == u'>') {
        // isHidden() tells whether picme itself was hidden, whereas isVisible() would also depend
        // on its parents. Hidden means this is the first ">".
        if (m_picme->isHidden()) {
            m_picme->show();
            m_slideStep = 1;
        } else {
            m_slideStep = -1;
            m_picemail->show();
        }
        m_showme->start();
    }
}

// From -8 to 181 takes 189 ticks of 30 ms, a little under six seconds. The limits lie one step
// inside the resting tops: the first step in gives -7 and the first step out 180, and neither
// stops the timer.
void frmAbout::showme_Timer()
{
    m_shape1Top += m_slideStep;
    placeShape1();
    if (m_shape1Top > 180)
        m_showme->stop();
    if (m_shape1Top < -7) {
        m_showme->stop();
        m_picme->hide();
    }
}

void frmAbout::tmrErrFlash_Timer()
{
    m_blinkState = (m_blinkState + 1) % 2;
    m_Shape1d->setVisible(m_blinkState == 1);
}

void frmAbout::picemail_Click()
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(MailLink)));
}

// The handler keeps references, so window and players must outlive it. Each command builds a new
// box, and the show starts from its beginning.
void InstallHelpAbout(frmmain &window, SoundPlayers &players)
{
    window.setCommandHandler(Cmd::mnuHelpAbout, [&window, &players] {
        frmAbout about(players, &window);
        about.exec();
    });
}
