// The font and folder dialogs: what is seeded, what comes back, and cancel as the dialogs answer it.
#include "ScriptedDialogs.h"
#include "Z_ModCmnDlg.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

using Z_ModCmnDlg::FontFields;

// Drives the font, folder and file dialogs in two ways. Tests that create a ScriptedDialogs take
// their answers from its fields and read back what was seeded; the QtDialogs tests open Qt's own
// dialogs, where a timer started beforehand gives the answer, because the call under test does not
// return until the dialog closes. editorFont is the shared starting state, so comparing with a
// fresh copy through sameFields shows whether a cancel changed anything.
FontFields editorFont()
{
    FontFields f;
    f.FontName = "DejaVu Sans Mono";
    f.FontSize = 10.5f;
    f.FontBold = true;
    f.FontUnderline = true;
    f.FontColor = 0x123456;
    return f;
}

// A field added to FontFields has to be compared here too, or a cancel that alters it goes
// unnoticed.
bool sameFields(const FontFields &a, const FontFields &b)
{
    return a.FontName == b.FontName && a.FontSize == b.FontSize && a.FontBold == b.FontBold
        && a.FontItalic == b.FontItalic && a.FontUnderline == b.FontUnderline && a.FontStrikethru == b.FontStrikethru
        && a.FontColor == b.FontColor;
}

TEST(FontDialog, SeedsThePointSizeAndStyleAndTheFixedPitchChoice)
{
    ScriptedDialogs dialogs;
    FontFields fields = editorFont();
    Z_ModCmnDlg::ShowFontDialog(fields, Z_ModCmnDlg::FixedPitchOnly);
    ASSERT_EQ(dialogs.fontShown, 1);
    EXPECT_EQ(dialogs.seededFont.family(), "DejaVu Sans Mono");
    EXPECT_EQ(dialogs.seededFont.pointSizeF(), 10.5);
    EXPECT_EQ(dialogs.seededFont.weight(), QFont::Bold);
    EXPECT_TRUE(dialogs.seededFont.underline());
    EXPECT_FALSE(dialogs.seededFont.italic());
    EXPECT_TRUE(dialogs.fixedPitchOnly);

    // The call above had no fontAnswer and so counted as cancelled: fields still holds the editor
    // font, and the flag is the one thing that differs.
    Z_ModCmnDlg::ShowFontDialog(fields, 0);
    EXPECT_FALSE(dialogs.fixedPitchOnly);
}

struct ChoiceCase {
    const char *name;
    int weight;
    bool bold;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const ChoiceCase &c, std::ostream *os) { *os << c.name; }

class FontChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(FontChoice, ComesBackInTheFieldsWithBoldOnlyAtSevenHundred)
{
    ScriptedDialogs dialogs;
    QFont chosen("DejaVu Serif");
    chosen.setPointSizeF(12.5);
    chosen.setWeight(static_cast<QFont::Weight>(GetParam().weight));
    chosen.setItalic(true);
    chosen.setStrikeOut(true);
    dialogs.fontAnswer = chosen;
    FontFields fields = editorFont();
    EXPECT_TRUE(Z_ModCmnDlg::ShowFontDialog(fields, 0));
    EXPECT_EQ(fields.FontName, "DejaVu Serif");
    EXPECT_EQ(fields.FontSize, 12.5f);
    EXPECT_EQ(fields.FontBold, GetParam().bold);
    EXPECT_TRUE(fields.FontItalic);
    // The seed was underlined and the chosen font is not, so the answer must replace the flag and
    // not merely add to it.
    EXPECT_FALSE(fields.FontUnderline);
    EXPECT_TRUE(fields.FontStrikethru);
    // A QFont carries no colour, so the seeded one has to survive a confirmed choice.
    EXPECT_EQ(fields.FontColor, 0x123456);
}

// Bold means exactly 700 here, not a threshold: 600 and 800 lie on either side of it and both come
// back with FontBold false.
INSTANTIATE_TEST_SUITE_P(Weights, FontChoice, ::testing::Values(
    ChoiceCase{"Bold", 700, true}, ChoiceCase{"SemiBold", 600, false}, ChoiceCase{"ExtraBold", 800, false},
    ChoiceCase{"Normal", 400, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FontDialog, CancelLeavesEveryFieldAsItWas)
{
    ScriptedDialogs dialogs;
    FontFields fields = editorFont();
    EXPECT_FALSE(Z_ModCmnDlg::ShowFontDialog(fields, 0));
    EXPECT_TRUE(sameFields(fields, editorFont()));
}

TEST(FolderDialog, AnswersThePathWithoutATrailingSlashOrNothing)
{
    ScriptedDialogs dialogs;
    dialogs.folderAnswer = "/home/player/games/";
    EXPECT_EQ(Z_ModCmnDlg::BrowseForFolder(nullptr, "Pick a game"), "/home/player/games");
    EXPECT_EQ(dialogs.folderTitle, "Pick a game");
    // The root keeps its slash, since stripping it would leave the empty string that stands for no
    // choice.
    dialogs.folderAnswer = "/";
    EXPECT_EQ(Z_ModCmnDlg::BrowseForFolder(nullptr, "Pick"), "/");
    dialogs.folderAnswer.clear();
    EXPECT_EQ(Z_ModCmnDlg::BrowseForFolder(nullptr, "Pick"), "");
}

// Closes the next modal dialog that opens, as the user would, after letting look see it.
void closeNextDialog(bool accept, std::function<void(QDialog *)> look = {})
{
    // Call this before opening the dialog: the modal call runs its own event loop, in which the
    // timer ticks every 10 ms until it finds an active modal dialog. Without a dialog to follow,
    // it would go on waiting and close a later one.
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, accept, look] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            // Stopped before look and the answer run, so that no further tick acts on the same
            // dialog.
            timer->stop();
            timer->deleteLater();
            if (look)
                look(dialog);
            accept ? dialog->accept() : dialog->reject();
        }
    });
    timer->start(10);
}

TEST(QtDialogs, CancelIsTheDialogsOwnAnswer)
{
    FontFields fields = editorFont();
    closeNextDialog(false);
    EXPECT_FALSE(Z_ModCmnDlg::ShowFontDialog(fields, Z_ModCmnDlg::FixedPitchOnly));
    EXPECT_TRUE(sameFields(fields, editorFont()));
    closeNextDialog(false);
    EXPECT_EQ(Z_ModCmnDlg::BrowseForFolder(nullptr, "Pick"), "");
}

TEST(QtDialogs, FixedPitchOnlyOffersMonospacedFontsOnly)
{
    for (const int flags : {Z_ModCmnDlg::FixedPitchOnly, 0}) {
        FontFields fields = editorFont();
        // Stays empty unless a QFontDialog was seen. An empty optional equals neither true nor
        // false, so the comparison below also proves that the look took place.
        std::optional<bool> monospaced;
        closeNextDialog(false, [&monospaced](QDialog *dialog) {
            if (auto *fonts = qobject_cast<QFontDialog *>(dialog))
                monospaced = fonts->testOption(QFontDialog::MonospacedFonts);
        });
        Z_ModCmnDlg::ShowFontDialog(fields, flags);
        EXPECT_EQ(monospaced, flags != 0);
    }
}

TEST(QtDialogs, ConfirmedFontDialogKeepsTheSeededSize)
{
    FontFields fields = editorFont();
    fields.FontSize = 14;
    closeNextDialog(true);
    EXPECT_TRUE(Z_ModCmnDlg::ShowFontDialog(fields, 0));
    // Which fonts exist depends on the machine, so no particular family is expected.
    EXPECT_FALSE(fields.FontName.isEmpty());
    EXPECT_EQ(fields.FontSize, 14.0f);
    EXPECT_TRUE(fields.FontBold);
}

TEST(FileDialog, APresenterThatNamesNoFilterKeepsTheRequestsFilter)
{
    ScriptedDialogs dialogs;
    dialogs.fileAnswer = "/pics/a.png";
    Z_ModCmnDlg::FileDialogRequest request;
    request.filter = "Text (*.txt)|*.txt|Pictures (*.png)|*.png";
    // Filters count from 1, so 2 is the Pictures pair.
    request.filterIndex = 2;
    Z_ModCmnDlg::FileDialogAnswer answer = Z_ModCmnDlg::ShowFileDialogWithFilter(nullptr, request);
    EXPECT_EQ(answer.path, "/pics/a.png");
    EXPECT_EQ(answer.filterIndex, 2);
    // Once the presenter names a filter, its 1 wins over the 2 in the request.
    dialogs.fileFilterAnswer = 1;
    EXPECT_EQ(Z_ModCmnDlg::ShowFileDialogWithFilter(nullptr, request).filterIndex, 1);
}

TEST(QtDialogs, FileDialogStartsOnTheAskedFilterAndAnswersTheChosenOne)
{
    QTemporaryDir dir;
    QFile picture(dir.filePath("a.png"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.close();
    Z_ModCmnDlg::FileDialogRequest request;
    request.title = "Open";
    request.filter = "Text (*.txt)|*.txt|Pictures (*.png)|*.png|Everything|*";
    request.startFolder = dir.path();
    request.filterIndex = 2;
    QString startedOn;
    auto *timer = new QTimer;
    // Capturing locals by reference works because the timer fires while ShowFileDialogWithFilter
    // is still running inside this test.
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            startedOn = dialog->selectedNameFilter();
            // The pair "Everything|*" is listed as "Everything (*)", the form in which Qt reads
            // patterns from a filter name.
            dialog->selectNameFilter("Everything (*)");
            dialog->selectFile(dir.filePath("a.png"));
            // accept is protected in QFileDialog but public in QDialog; being virtual, it still
            // runs the file dialog's own version.
            static_cast<QDialog *>(dialog)->accept();
        }
    });
    timer->start(10);
    const Z_ModCmnDlg::FileDialogAnswer answer = Z_ModCmnDlg::ShowFileDialogWithFilter(nullptr, request);
    EXPECT_EQ(startedOn, "Pictures (*.png)");
    EXPECT_EQ(answer.filterIndex, 3);
    EXPECT_EQ(answer.path, dir.filePath("a.png"));
}

}
