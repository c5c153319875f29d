// frmTessarine: the Info, Envelopes and Hex Dump tabs, and the list of the level's custom elements.
#include "frmTessarine.h"

#include "Cp1252.h"
#include "HexDump.h"
#include "IniFile.h"
#include "MiscFunctions.h"
#include "TextFunctions.h"
#include "clsCRC.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QUrl>
#include <cmath>

namespace {

// Fills three tabs from the loaded level: a text page of header facts, the envelope texts and a
// hex listing with a byte inspector. sstab_Click drives this lazily: it makes a tab's controls,
// then fills them only while they are still empty. ListCustomElements gathers the names, record
// positions and borrowed graphics that the quick jump uses here and the map uses for drawing. It
// must therefore run before the map is counted, and the counts on the text page need SetupMap to
// have run. The hex listing shows 16 bytes a line, so a file position divided by 16 gives its row.
constexpr int InfoLabelWidth = 29;
const QString KnownAuthors = QStringLiteral("Known Authors");
const QString NotAvailableText = QStringLiteral("Not Available");

// Draws each hex line's text at a fixed distance from the line's left edge, so that a click's
// character column follows from its x alone.
class HexLineDelegate : public QStyledItemDelegate {
public:
    static constexpr int TextLeft = 6;
    using QStyledItemDelegate::QStyledItemDelegate;

    // The style draws the row's background and selection from an item whose text was emptied, then
    // the text is drawn here. Left in, the text would appear twice, once at the style's own
    // margin.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem item(option);
        initStyleOption(&item, index);
        const QString text = item.text;
        item.text.clear();
        const QWidget *widget = item.widget;
        (widget ? widget->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
        // The view uses one painter for its rows, so font and pen are put back afterwards.
        painter->save();
        painter->setFont(item.font);
        painter->setPen(item.palette.color((item.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                 : QPalette::Text));
        painter->drawText(item.rect.adjusted(TextLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        painter->restore();
    }
};

// The row nearest to a fractional line number, halves to even; the list keeps its place when it has
// no such row.
void selectRow(QListWidget *list, double line)
{
    // With the usual rounding mode, 130.5 gives row 130 and 97.5 gives row 98.
    const double row = std::nearbyint(line);
    if (row < 0 || row >= list->count())
        return;
    list->setCurrentRow(int(row));
    list->scrollToItem(list->item(int(row)));
}

QString byteCharacter(int value)
{
    return Cp1252::decode(QByteArray(1, char(value)));
}

}

// Runs once, when the tab is first needed; until then lstHex, cmbCustom and the value boxes are
// null.
void frmTessarine::createHexTab(QWidget *tab)
{
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    lstHex = new QListWidget(tab);
    lstHex->setObjectName(QStringLiteral("lstHex"));
    lstHex->setGeometry(8, 8, 700, 548);
    lstHex->setFont(fixed);
    // Lets the list measure one row and use that size for the rest. A 64 KB level has 4096 rows.
    lstHex->setUniformItemSizes(true);
    // The view does not take ownership of a delegate, so the list is made its parent and deletes
    // it.
    lstHex->setItemDelegate(new HexLineDelegate(lstHex));
    // Mouse events of a list arrive at its viewport, not at the list itself.
    lstHex->viewport()->installEventFilter(this);

    const int x = 724;
    auto *jump = new QLabel(QStringLiteral("Quick Jump"), tab);
    jump->setObjectName(QStringLiteral("lblQuickJump"));
    jump->setGeometry(x, 8, 250, 20);
    cmbCustom = new QComboBox(tab);
    cmbCustom->setObjectName(QStringLiteral("cmbCustom"));
    cmbCustom->setGeometry(x, 28, 260, 24);
    // The activated signal comes only from the user's choice, even of the item already current.
    // Refilling the box in showQuickJump therefore does not make the list jump.
    connect(cmbCustom, &QComboBox::activated, this, &frmTessarine::cmbCustom_Click);

    // Makes a caption with a read-only field 20 pixels below it. The field is passed by reference
    // so that the member itself is set; its name without "txt" gives the caption's, as in
    // "lblValHex".
    const auto box = [&](QLineEdit *&edit, const QString &name, const QString &caption, int top) {
        auto *l = new QLabel(caption, tab);
        l->setObjectName(QStringLiteral("lbl") + name.mid(3));
        l->setGeometry(x, top, 260, 20);
        edit = new QLineEdit(tab);
        edit->setObjectName(name);
        edit->setGeometry(x, top + 20, 260, 22);
        edit->setReadOnly(true);
        edit->setFont(fixed);
    };
    auto *value = new QLabel(QStringLiteral("Value"), tab);
    value->setObjectName(QStringLiteral("lblValue"));
    value->setGeometry(x, 72, 260, 20);
    box(txtValHex, QStringLiteral("txtValHex"), QStringLiteral("Current Value (Hex)"), 92);
    box(txtValDec, QStringLiteral("txtValDec"), QStringLiteral("Current Value (Decimal)"), 136);
    box(txtValChr, QStringLiteral("txtValChr"), QStringLiteral("Current Value (ASCII)"), 180);
    auto *address = new QLabel(QStringLiteral("Address"), tab);
    address->setObjectName(QStringLiteral("lblAddress"));
    address->setGeometry(x, 236, 260, 20);
    box(txtAddHex, QStringLiteral("txtAddHex"), QStringLiteral("Current Address (Hex)"), 256);
    box(txtAddDec, QStringLiteral("txtAddDec"), QStringLiteral("Current Address (Decimal)"), 300);
    // The items may have been gathered before this box existed, so they are put in now.
    showQuickJump();
}

// Does nothing until the Hex Dump tab has been made. The items stay in QuickJumpItems, and
// createHexTab calls this again.
void frmTessarine::showQuickJump()
{
    if (!cmbCustom)
        return;
    cmbCustom->clear();
    cmbCustom->addItems(QuickJumpItems);
    cmbCustom->setCurrentIndex(0);
}

// The tab is recognised by its caption, so a changed caption must be changed here too. What was
// filled once is kept until the controls are emptied.
void frmTessarine::sstab_Click(int /*previousTab*/)
{
    ensureTab(Tab(sstab->currentIndex()));
    const QString shown = sstab->tabText(sstab->currentIndex());
    if (shown == QStringLiteral("Info")) {
        if (txtInfo->document()->isEmpty())
            ShowInfo();
    } else if (shown == QStringLiteral("Hex Dump")) {
        if (lstHex->count() == 0) {
            // Lets the newly chosen tab appear before the listing holds up the window.
            QApplication::processEvents();
            DumpHex(m_level.bytes);
        }
    } else if (shown == QStringLiteral("Envelopes")) {
        bool empty = true;
        for (QPlainTextEdit *box : txtEnv)
            empty = empty && box->document()->isEmpty();
        if (empty)
            ShowEnvelopes();
    }
}

// Text goes in at the cursor, hence the move to the end first. "Unscratched Cave Name:" has 22
// characters and gets 7 spaces; two empty strings give a blank line.
void frmTessarine::AddInfoLine(const QString &label, const QString &value)
{
    txtInfo->moveCursor(QTextCursor::End);
    txtInfo->insertPlainText(label.leftJustified(InfoLabelWidth, u' ') + value + u'\n');
}

void frmTessarine::ShowInfo()
{
    using LevelFile::NotAvailable;
    ensureTab(InfoTab);
    // Hidden first, so that a link from an earlier author does not stay when this one has none.
    txtHyperLink->hide();
    AuthorName.clear();
    QString rawAuthor;
    if (!m_level.hasAuthor()) {
        AuthorName = rawAuthor = NotAvailableText;
    } else {
        bool ended = false;
        for (const char c : m_level.authorField) {
            // The first control byte ends the name for good. "Bob", a zero byte and "x" give the
            // author "Bob" but the raw text "Bob..". The cast matters where char is signed: bytes
            // from 128 up would otherwise be negative and end the name too.
            ended = ended || quint8(c) < 32;
            const QString character = ended ? QStringLiteral(".") : Cp1252::decode(QByteArray(1, c));
            rawAuthor += character;
            if (!ended)
                AuthorName += character;
        }
    }
    // This one spelling keeps its small first letter; other names go through ProperCase.
    if (AuthorName != QStringLiteral("quelmor"))
        AuthorName = TextFunctions::ProperCase(AuthorName);

    txtInfo->clear();
    // The NotAvailable marker is tested before the value is taken as a number. Otherwise zero and
    // below give the caller's word, such as "None" or "Infinite".
    const auto count = [](int value, const QString &none) {
        if (value == int(NotAvailable))
            return NotAvailableText;
        return value < 1 ? none : QString::number(value);
    };
    AddInfoLine(QStringLiteral("Cave Name:"), CaveName);
    AddInfoLine(QStringLiteral("Level Number:"), QString::number(qint64(MiscFunctions::LeadingNumber(LevelNumberText))));
    AddInfoLine(QStringLiteral("Author:"), AuthorName);
    // The key is the author in lower case without outer spaces. txtHyperLink_Click must build it
    // the same way to find the same entry.
    const QString link = TessarineStartup::ReadLinksIni(m_state, KnownAuthors, AuthorName.toLower().trimmed());
    if (link != IniFile::NotFound) {
        txtHyperLink->setText(AuthorName);
        txtHyperLink->show();
    }
    AddInfoLine(QStringLiteral("File Version:"), Cookie);
    clsCRC crc;
    // The sum is taken from the file on disk, not from the bytes in memory. An invalid result
    // leaves the CRC line empty.
    const QVariant sum = crc.CalculateFile(LevelPath);
    // The sum arrives as a signed number; as quint32 its bits read as plain hex, so -1 gives
    // FFFFFFFF. Short sums get no leading zeros.
    CrcText = sum.isValid() ? QString::number(quint32(sum.toInt()), 16).toUpper() : QString();
    AddInfoLine(QStringLiteral("CRC:"), CrcText);
    // Both the date line and the age below come from the time of the file's last change.
    const QDateTime stamp = QFileInfo(LevelPath).lastModified();
    const QLocale locale = QLocale::system();
    AddInfoLine(QStringLiteral("Date Created:"), locale.toString(stamp.date(), QLocale::LongFormat) + QStringLiteral("  ")
                                                     + locale.toString(stamp.time(), QLocale::ShortFormat));
    // Whole calendar days; a file of today (or of the future) is newborn.
    const qint64 days = stamp.date().daysTo(QDate::currentDate());
    AddInfoLine(QStringLiteral("Days Old:"), days < 1 ? QStringLiteral("Born Today!") : QString::number(days));
    AddInfoLine(QString(), QString());
    AddInfoLine(QStringLiteral("Emeralds Needed:"), count(m_level.count, QStringLiteral("None")));
    AddInfoLine(QStringLiteral("Penguins To Rescue:"), count(PenguinCount, QStringLiteral("None")));
    AddInfoLine(QStringLiteral("Lamps To Switch On:"), count(LampCount, QStringLiteral("None")));
    AddInfoLine(QStringLiteral("Sokoban Lamps To Push:"), count(SokobanLampCount, QStringLiteral("None")));
    AddInfoLine(QStringLiteral("Cave Time\\Steps:"), count(m_level.time, QStringLiteral("Infinite")));
    AddInfoLine(QString(), QString());
    AddInfoLine(QStringLiteral("Width:"), QString::number(m_level.width));
    AddInfoLine(QStringLiteral("Height:"), QString::number(m_level.height));
    // Widened before the multiplication, so that the product is not limited to int.
    AddInfoLine(QStringLiteral("Tiles:"), QString::number(qint64(m_level.width) * m_level.height));
    QLocale plain = locale;
    // The text is cut to four characters below, and a group separator would use up one of them.
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    const qint64 size = m_level.bytes.size();
    // The kilobytes are cut, not rounded: 3000 bytes are 2.9296875k and show as 2.92k, with the
    // system's decimal sign.
    AddInfoLine(QStringLiteral("Disk Size:"),
                QStringLiteral("%1 bytes (%2k)")
                    .arg(size)
                    .arg(plain.toString(double(size) / 1024, 'f', QLocale::FloatingPointShortest).left(4)));
    AddInfoLine(QString(), QString());
    QString rawName;
    // Here a control byte becomes a dot but does not end the text, unlike the author above: "A", a
    // zero byte and "B" give "A.B".
    for (const char c : m_level.caveNameField)
        rawName += quint8(c) < 32 ? QStringLiteral(".") : Cp1252::decode(QByteArray(1, c));
    AddInfoLine(QStringLiteral("Unscratched Cave Name:"), rawName);
    AddInfoLine(QStringLiteral("Unscratched Author:"), rawAuthor);
    // Adding lines left the view at the bottom; this brings the first line back into sight.
    txtInfo->moveCursor(QTextCursor::Start);
}

// Looks the link up again rather than keeping it from ShowInfo. A blank entry opens nothing, and
// fromUserInput completes an entry written without a scheme.
void frmTessarine::txtHyperLink_Click()
{
    const QString link = TessarineStartup::ReadLinksIni(m_state, KnownAuthors, AuthorName.toLower().trimmed());
    if (link != IniFile::NotFound && !link.trimmed().isEmpty())
        QDesktopServices::openUrl(QUrl::fromUserInput(link.trimmed()));
}

void frmTessarine::DumpHex(const QByteArray &byteArray)
{
    ensureTab(HexTab);
    // Disabled and hidden while it is filled, so that the list is not redrawn meanwhile. It must
    // be shown and enabled again before setFocus, as a hidden or disabled list can't take the
    // focus.
    lstHex->setEnabled(false);
    lstHex->hide();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lstHex->clear();
    lstHex->addItems(HexDump::Lines(byteArray));
    lstHex->setEnabled(true);
    lstHex->show();
    lstHex->setCurrentRow(0);
    lstHex->setFocus();
    // Each override cursor needs its own restore; a return added in between would leave the wait
    // cursor on.
    QApplication::restoreOverrideCursor();
}

// Turns a click into a byte of the listing. The boxes are emptied first, so a click that hits no
// byte leaves them blank rather than showing the previous one.
void frmTessarine::lstHex_MouseUp(int x, int y)
{
    QListWidgetItem *item = lstHex->itemAt(x, y);
    // Below the last row there is no item, so the current row is used with the click's x.
    if (!item)
        item = lstHex->currentItem();
    for (QLineEdit *box : {txtValHex, txtValDec, txtValChr, txtAddHex, txtAddDec})
        box->clear();
    if (!item)
        return;
    // The character column under the pointer, counted from 1.
    const double charWidth = QFontMetricsF(lstHex->font()).horizontalAdvance(QLatin1Char('0'));
    // The row's left edge moves with horizontal scrolling, so subtracting it gives the place
    // within the line. With characters 8 pixels wide and the edge at 0, x = 30 gives (30 - 6) / 8
    // = 3, which is column 4. This needs the fixed-width font and the delegate's TextLeft.
    const double along = x - lstHex->visualItemRect(item).left() - HexLineDelegate::TextLeft;
    if (along < 0 || charWidth <= 0)
        return;
    const std::optional<HexDump::Pick> pick = HexDump::ByteAt(item->text(), int(along / charWidth) + 1);
    if (!pick)
        return;
    txtValHex->setText(u'$' + pick->pair);
    txtValDec->setText(QString::number(pick->value()));
    txtValChr->setText(byteCharacter(pick->value()));
    txtAddDec->setText(QString::number(pick->address));
    txtAddHex->setText(u'$' + QString::number(pick->address, 16).toUpper());
}

void frmTessarine::cmbCustom_Click(int index)
{
    const QString item = cmbCustom->itemText(index);
    if (item == QStringLiteral("Header")) {
        selectRow(lstHex, 0);
    } else if (item == QStringLiteral("Map")) {
        selectRow(lstHex, double(m_level.offsets[LevelFile::Mapdata] / 16));
    } else {
        // Three characters hold the largest number, 256. The range check below turns away rows
        // without an element number and keeps the array index valid.
        const int n = int(MiscFunctions::LeadingNumber(item.left(3)));
        if (n < 1 || n > LevelFile::CustomCount)
            return;
        // Past the record and back, so that its lines show near the top.
        const double line = double(CustomRecordPos[n]) / 16;
        selectRow(lstHex, line + 30);
        selectRow(lstHex, line - 3);
    }
}

// Overwrites each box, so it can be repeated. When no envelope has text the boxes stay empty, and
// the next visit to the tab reads them again.
void frmTessarine::ShowEnvelopes()
{
    ensureTab(EnvelopesTab);
    const std::array<QString, LevelFile::EnvelopeCount> texts = LevelFile::ReadEnvelopes(m_level, m_formats.Records());
    for (int i = 0; i < LevelFile::EnvelopeCount; ++i)
        txtEnv[i]->setPlainText(texts[i]);
}

// Appends to QuickJumpItems, so the header and map entries must already be there, and a second run
// for one level would list its elements twice.
void frmTessarine::ListCustomElements()
{
    QuickJumpItems.append(QStringLiteral("-----Custom Elements-----"));
    for (const LevelFile::CustomElement &element : LevelFile::ListCustomElements(m_level, m_formats.Records())) {
        CustomName[element.number] = element.name;
        CustomRecordPos[element.number] = element.position;
        // Only a borrowed element is written. The entries must hold -1 beforehand, because
        // ShownCode takes any other value, 0 included, as the element to show.
        if (element.gfxOf != -1)
            CustomGfxOf[element.number] = element.gfxOf;
        // cmbCustom_Click reads the number back from the start of this text, so it must stay in
        // front.
        QuickJumpItems.append(QStringLiteral("%1 - %2").arg(element.number).arg(element.name));
    }
}
