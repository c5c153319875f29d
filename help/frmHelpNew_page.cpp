// The Help viewer window: one page shown from its layout.
#include "frmHelpNew.h"

#include "FileIO.h"
#include "HelpArchive.h"
#include "HelpMessages.h"
#include "Module1.h"

#include <QLabel>
#include <algorithm>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTreeWidget>

namespace {

// Shows one page of the archive in the window's right side. ClickFile reads and decodes the entry,
// and ShowPage clears the old page, has HelpPage::LayoutPage work out texts, positions and
// colours, and lets applyLayout carry them over to the widgets. The layout stays in m_layout and
// calls back into loadPicture for pictures. resetPage must run before applyLayout, which appends
// new text boxes and mostly shows parts without hiding those of the previous page.
void setColours(QWidget *widget, const QColor &text, const QColor &back)
{
    QPalette palette = widget->palette();
    // The Disabled group is set as well, so the page keeps its colours while SetBrowsing(false)
    // has the frame disabled.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Text and Base colour the text boxes and the link list; WindowText and Window colour the
        // labels and the page itself.
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Base, back);
        palette.setColor(group, QPalette::Window, back);
    }
    widget->setPalette(palette);
}

QFont boxFont(const QString &family, QFont::StyleHint hint, int pixelSize)
{
    QFont font(family);
    font.setStyleHint(hint);
    // Sized in pixels, not points, because the layout counts lines in pixels and a point size
    // would change with the screen's resolution.
    font.setPixelSize(pixelSize);
    return font;
}

}

void frmHelpNew::placeFrame(int frameLeft, int treeWidth)
{
    picScroll->move(frameLeft, picScroll->y());
    lstZipTree->resize(treeWidth, lstZipTree->height());
}

void frmHelpNew::ClickFile(int index)
{
    // Covers -1 from SelectedIndex when nothing is selected: the call then changes nothing.
    if (index < 0 || index >= m_tree.count())
        return;
    const QString key = m_tree.node(index).key;
    if (!m_tree.IsPage(index)) {
        // A folder or a picture: no page.
        picHelp->hide();
        VScroll->hide();
        placeFrame(HelpPage::FrameLeft, HelpPage::TreeWidth);
        return;
    }
    m_state.LastUnzippedName = Module1::GetFileName(key);
    QByteArray bytes;
    if (HelpArchive::ReadEntry(m_state.HelpZipPath, key, bytes) != HelpArchive::Fetch::Ok) {
        HelpMessages::Show(this, HelpMessages::Icon::Critical, HelpMessages::ErrorTitle,
                           QStringLiteral("Couldn't unpack the page: ") + m_state.LastUnzippedName);
        // On a failed read the page shown before stays, as nothing has been reset yet.
        return;
    }
    ShowPage(FileIO::DecodeText(bytes, FileIO::DetectEncoding(bytes)), key);
}

void frmHelpNew::resetPage()
{
    // Hidden first, so the page is not seen while its boxes are taken away. ShowPage and
    // showNotFound show it again.
    picHelp->hide();
    qDeleteAll(txtMain);
    // qDeleteAll frees the boxes but leaves their pointers in the list, so the list is emptied
    // too.
    txtMain.clear();
    qDeleteAll(txtExample);
    txtExample.clear();
    txtTitle->hide();
    txtUse->hide();
    picImageExample->hide();
    lstLinkView->hide();
    lblSeeAlso->hide();
    picHelp->setGeometry(0, 0, HelpPage::PageWidth, HelpPage::ViewHeight);
    // If the old page was scrolled, this runs VScroll_Change, which also gives the focus to the
    // tree.
    VScroll->setValue(0);
    VScroll->setRange(0, 0);
    VScroll->hide();
    placeFrame(HelpPage::FrameLeft, HelpPage::TreeWidth);
}

void frmHelpNew::ShowPage(const QString &text, const QString &pageEntry)
{
    resetPage();
    m_layout = HelpPage::LayoutPage(text, pageEntry,
                                    [this](const QString &entry) { return loadPicture(entry); });
    applyLayout();
    // With an error text the page stays hidden, and the message takes its place.
    if (!m_layout.errorText.isEmpty()) {
        HelpMessages::Show(this, HelpMessages::Icon::Critical, HelpMessages::ErrorTitle, m_layout.errorText);
        return;
    }
    picHelp->show();
}

HelpPage::PictureFetch frmHelpNew::loadPicture(const QString &entryPath)
{
    m_state.LastUnzippedName = Module1::GetFileName(entryPath);
    HelpPage::PictureFetch fetch;
    QByteArray bytes;
    const HelpArchive::Fetch read = HelpArchive::ReadEntry(m_state.HelpZipPath, entryPath, bytes);
    // Keeps two failures apart: a missing archive clears archiveReachable, while an entry that
    // cannot be read leaves it true and only found is false.
    fetch.archiveReachable = read != HelpArchive::Fetch::MissingArchive;
    // Decoding is tried only after a good read, and data that is no readable picture counts as not
    // found.
    fetch.found = read == HelpArchive::Fetch::Ok && fetch.image.loadFromData(bytes);
    return fetch;
}

QPlainTextEdit *frmHelpNew::newTextBox(const HelpPage::TextBox &box, const QFont &font, int lineHeight, bool framed)
{
    auto *edit = new QPlainTextEdit(picHelp);
    edit->setReadOnly(true);
    edit->setFont(font);
    // Without wrapping, each line break in the text is exactly one line, which the height computed
    // below relies on.
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setFrameShape(framed ? QFrame::Box : QFrame::NoFrame);
    edit->document()->setDocumentMargin(framed ? 1 : 0);
    // Without focus the boxes take no keys, so these stay with the tree.
    edit->setFocusPolicy(Qt::NoFocus);
    edit->viewport()->setCursor(Qt::ArrowCursor);
    setColours(edit, box.textColour, box.backColour);
    edit->setPlainText(box.text);
    // Lines lie as far apart as the page's layout counts them.
    QTextCursor all(edit->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat spacing;
    spacing.setLineHeight(lineHeight, QTextBlockFormat::FixedHeight);
    // Has to follow setPlainText, since the format is applied to the blocks that exist at this
    // moment.
    all.mergeBlockFormat(spacing);
    // Never shorter than its lines: a box cut below the last line's baseline hides "_" and the
    // descenders of the letters.
    const int lines = int(box.text.count(u'\n')) + 1;
    edit->setGeometry(HelpPage::BoxLeft, box.top, HelpPage::BoxWidth, std::max(box.height, lines * lineHeight));
    // A start of -1 means that nothing is highlighted.
    if (box.highlightStart > -1) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(edit->document());
        // characterCount includes the closing paragraph mark: "abc" counts 4, so the last valid
        // position is 3. A highlight from 2 with length 5 is therefore cut to 2..3.
        const int end = int(edit->document()->characterCount()) - 1;
        mark.cursor.setPosition(std::min(box.highlightStart, end));
        mark.cursor.setPosition(std::min(box.highlightStart + box.highlightLength, end), QTextCursor::KeepAnchor);
        mark.format.setBackground(palette().color(QPalette::Highlight));
        mark.format.setForeground(palette().color(QPalette::HighlightedText));
        edit->setExtraSelections({mark});
    }
    edit->show();
    return edit;
}

void frmHelpNew::applyLayout()
{
    const HelpPage::Layout &page = m_layout;
    const HelpPage::ColourScheme &colours = page.colours;
    setColours(picHelp, colours.bodyText, colours.page);

    setColours(txtTitle, colours.titleText, colours.titleBack);
    txtTitle->setText(page.title);
    txtTitle->setVisible(page.titleShown);

    if (page.usageShown) {
        // Works on a copy, because the usage box takes its colours from the page's scheme and
        // m_layout is not to change.
        HelpPage::TextBox usage = page.usage;
        usage.textColour = colours.usageText;
        usage.backColour = colours.usageBack;
        // newTextBox always creates a widget, so the old one is freed first. The name and tooltip
        // must then be set again.
        delete txtUse;
        txtUse = newTextBox(usage, boxFont(QStringLiteral("Arial"), QFont::SansSerif, 12), 16, false);
        txtUse->setObjectName(QStringLiteral("txtUse"));
        txtUse->setToolTip(QStringLiteral("(Required)  -  [Optional]"));
    }

    const QFont bodyFont = boxFont(font().family(), QFont::SansSerif, 11);
    for (const HelpPage::TextBox &box : page.bodies) {
        txtMain.append(newTextBox(box, bodyFont, 13, false));
        txtMain.last()->setObjectName(QStringLiteral("txtMain"));
    }
    const QFont exampleFont = boxFont(QStringLiteral("Courier New"), QFont::Monospace, 11);
    for (const HelpPage::TextBox &box : page.examples) {
        txtExample.append(newTextBox(box, exampleFont, 15, true));
        txtExample.last()->setObjectName(QStringLiteral("txtExample"));
    }

    if (page.pictureShown) {
        setColours(picImageExample, colours.bodyText, colours.page);
        picImageExample->setPixmap(QPixmap::fromImage(page.picture));
        picImageExample->setGeometry(page.pictureLeft, page.pictureTop, page.picture.width(), page.picture.height());
        picImageExample->show();
    }

    // Runs even for a page without links, so no rows of the previous page remain.
    lstLinkView->clear();
    if (page.linksShown) {
        for (const HelpPage::SeeAlsoLink &link : page.links) {
            auto *item = new QListWidgetItem(link.title, lstLinkView);
            // lstLinkView_ItemClick reads this tag back and looks it up as a topic.
            item->setData(Qt::UserRole, link.tag);
            item->setForeground(colours.linkText);
            // Fixes the row height, so that the rows match the list height taken from the layout;
            // with the scroll bars off, excess rows would be cut.
            item->setSizeHint(QSize(HelpPage::BoxWidth, HelpPage::LinkRowHeight));
        }
        setColours(lstLinkView, colours.linkText, colours.page);
        setColours(lblSeeAlso, colours.bodyText, colours.page);
        lblSeeAlso->setGeometry(HelpPage::BoxLeft, page.seeAlsoTop, HelpPage::BoxWidth, 15);
        lstLinkView->setGeometry(HelpPage::BoxLeft, page.linkListTop, HelpPage::BoxWidth, page.linkListHeight());
        lblSeeAlso->show();
        lstLinkView->show();
    }

    // The page takes its full height here, often more than the frame shows, and the scroll range
    // below covers the rest.
    picHelp->setGeometry(0, 0, HelpPage::PageWidth, page.pageHeight);
    VScroll->setRange(0, page.scrollMaximum);
    VScroll->setVisible(page.scrollShown);
    placeFrame(page.frameLeft, page.treeWidth);
}
