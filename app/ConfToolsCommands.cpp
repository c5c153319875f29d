// The main window's menu entries of the configuration tools.
#include "ConfToolsCommands.h"

#include "ConfTools.h"

#include "AppPaths.h"
#include "ConfLiveCheck.h"
#include "GameKeysSource.h"

#include "FileListBox.h"
#include "QsciEditor.h"
#include "ToolbarArt.h"
#include "TextFunctions_conf.h"
#include "AppGlobals.h"
#include "frmComment.h"
#include "frmInject.h"
#include "frmPCX.h"
#include "frmmain.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <QProgressBar>
#include <QTabWidget>
#include <array>

namespace {

// The main window's progress bar over its status bar, moved once a percent.
class WindowProgress : public ToolProgress {
public:
    explicit WindowProgress(frmmain &window) : m_window(window) {}
    void Show(int maximum) override
    {
        // A fresh counter replaces the old one, so Show has to come before the first Step of a
        // run, and a second run starts counting again from its own maximum.
        m_steps = PercentSteps(maximum);
        m_window.ShowProgressBar(maximum, 0);
    }
    void Step() override
    {
        // The bar is touched only when Advance answers true, which keeps a long run from
        // repainting the window at each step.
        if (m_steps.Advance())
            m_window.progressBar()->setValue(m_steps.Done());
    }
    void Hide() override
    {
        // Steps for which Advance answered false have not reached the bar yet, so the final count
        // is written before it disappears.
        m_window.progressBar()->setValue(m_steps.Done());
        m_window.progressBar()->hide();
    }

private:
    frmmain &m_window;
    PercentSteps m_steps;
};

// The side panel's Base, Extra and game lists on their pages, and the window's preview.
class SidePanelPictures : public PictureListsHost {
public:
    explicit SidePanelPictures(frmmain &window) : m_window(window) {}
    int ListCount(int list) const override { return lists()[size_t(list)]->count(); }
    // The item is dereferenced unchecked: index has to lie between 0 and ListCount(list) - 1.
    QString ListEntry(int list, int index) const override { return lists()[size_t(list)]->item(index)->text(); }
    bool ListEnabled(int list) const override { return lists()[size_t(list)]->isEnabled(); }
    void SelectListEntry(int list, int index) override { lists()[size_t(list)]->setListIndex(index); }
    void ShowListPage(int page) override { m_window.ssML()->setCurrentIndex(page); }
    void PreviewMediaFile() override { m_window.PreviewMediaFile(); }

private:
    std::array<FileListBox *, 3> lists() const
    {
        // The position here is the list number of the interface: 0 for PCXBrowser, 1 for
        // extraFileList, 2 for rndFileList. Callers index without a range check, so the order and
        // the size must stay in step with the numbers PictureListsHost is called with.
        return {m_window.PCXBrowser(), m_window.extraFileList(), m_window.rndFileList()};
    }

    frmmain &m_window;
};

// The element at the caret previewed through the side panel or edited in the element editor, and
// the frame picker over the current document.
class WindowElementPicker : public ElementPicker, public FramePickerService {
public:
    WindowElementPicker(frmmain &window, AppGlobals &g) : m_window(window), m_g(g) {}

    int PreviewElementAtCaret(int tab) override
    {
        SidePanelPictures pictures(m_window);
        AppGlobals &g = m_g;
        // The text comes from the editor of the given tab but the mode from the current document,
        // so the two belong together when tab is the current one.
        return TextFunctions::PreviewElementAtCaret(g, g, m_window.documents().currentMode(), *m_window.txt(tab),
                                                   pictures);
    }
    void EditElementAtCaret() override
    {
        AppGlobals &g = m_g;
        EditorControl &document = *m_window.currentEditor();
        // The dialog goes in as a callback, which leaves it to TextFunctions whether it opens at
        // all. It works on the document fetched above, even if another tab should become current
        // meanwhile.
        TextFunctions::EditElementAtCaret(g, g, g, document, m_window.txtBuffer(), [this, &g, &document] {
            frmInject popup(g, g, g, document, m_window.txtBuffer(), &m_window);
            popup.exec();
        });
    }
    void ShowFramePicker() override
    {
        AppGlobals &g = m_g;
        const CurrentDocument &current = m_window.documents();
        FramePicker::Model model(g, g, g, g.Random, g.AnimModes, current.currentMode());
        const QString picture =
            FramePicker::ImagePath(g, g, current.currentFolder(), m_window.extraFileList()->path());
        // The model is moved into the dialog and must not be used after this line.
        frmPCX picker(std::move(model), g, g, m_window.currentEditor(), picture, &m_window);
        picker.exec();
    }

private:
    frmmain &m_window;
    AppGlobals &m_g;
};

}

GameKeysSource &InstallConfToolsCommands(frmmain &window, AppGlobals &g)
{
    // Each entry acts on the editor of the tab that is current when it runs.
    const auto editor = [&window]() -> EditorControl & { return *window.currentEditor(); };
    // Handlers below keep this plain pointer; it stays good because the window owns the object and
    // outlives its own handlers.
    auto *keys = new GameKeysSource(g, g.DataFolder + QStringLiteral("gamekeys.txt"),
                                    UserDataFolder() + QStringLiteral("gamekeys-of-game.txt"), &window);
    // AddProbeReports finds the object through this name, so both strings have to change together.
    keys->setObjectName(QStringLiteral("gameKeys"));
    // The underlining looks pictures up as Check For Errors does, in lists read once and read again
    // when one of them changes.
    struct LivePictures {
        explicit LivePictures(frmmain &window) : lists(window) {}
        SidePanelPictures lists;
        // Has to stay below lists: members are initialised in the order they are declared, and
        // this one reads the lists while it is made.
        MiscFunctions::PictureLookup lookup = MiscFunctions::ListedPictures(lists);
        // Weak pointers, as a check may be deleted before this list is; they then turn null and
        // are skipped.
        QList<QPointer<ConfLiveCheck>> checks;
    };
    // Shared by the lambdas below, which keep it alive after this function has returned.
    const auto live = std::make_shared<LivePictures>(window);
    // Goes through live at each call instead of copying the lookup, so a lookup replaced later
    // reaches the checks that already exist.
    const MiscFunctions::PictureLookup livePictures = [live](const QString &name) { return live->lookup.Spelling(name); };
    window.forEveryEditor([&window, &g, keys, live, livePictures](int tab, QsciEditor &made) {
        // Mode and setting are handed over as functions, not values: a tab that changes its mode
        // or a switched UnderlineFaults is seen without making a new check.
        live->checks.append(new ConfLiveCheck(made, *keys, [&window, tab] { return window.documents().row(tab).Mode; },
                                              [&g] { return g.UnderlineFaults != 0; }, livePictures));
    });
    const auto listsChanged = [live] {
        // The lookup is renewed before the rechecks; the other way round they would still judge by
        // the old lists.
        live->lookup = MiscFunctions::ListedPictures(live->lists);
        for (ConfLiveCheck *check : std::as_const(live->checks))
            if (check)
                check->Recheck();
    };
    for (FileListBox *list : {window.PCXBrowser(), window.extraFileList(), window.rndFileList()}) {
        QAbstractItemModel *model = list->model();
        // Four signals cover a refill, added, removed and renamed entries. Each one rebuilds the
        // lookup and rechecks all living checks, so a change that emits two signals does the work
        // twice. With the window as context the connections end when it is destroyed.
        QObject::connect(model, &QAbstractItemModel::modelReset, &window, listsChanged);
        QObject::connect(model, &QAbstractItemModel::rowsInserted, &window, listsChanged);
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, &window, listsChanged);
        QObject::connect(model, &QAbstractItemModel::dataChanged, &window, listsChanged);
    }
    window.setCommandHandler(Cmd::mnuRNDErrorCheck, [&window, &g, editor, keys] {
        WindowProgress progress(window);
        const SidePanelPictures pictures(window);
        // The pictures are listed anew for this run, independent of the live lookup. The pointer
        // from get() is meant for this call only: should Current() answer a temporary, it lives
        // until the statement ends.
        MiscFunctions::CheckConfSyntax(g, window.documents().currentMode(), editor(),
                                       MiscFunctions::ListedPictures(pictures), progress, keys->Current().get());
    });
    window.setCommandHandler(Cmd::mnuCommentSel, [&window, editor] {
        WindowProgress progress(window);
        TextFunctions::CommentSelectedLines(editor(), progress);
    });
    window.setCommandHandler(Cmd::mnuUnCommentSel, [&window, editor] {
        WindowProgress progress(window);
        TextFunctions::UncommentSelectedLines(editor(), progress);
    });
    window.setCommandHandler(Cmd::mnuTidyup, [&window, &g, editor] {
        WindowProgress progress(window);
        TextFunctions::TidyUp(g, editor(), progress);
    });
    window.setCommandHandler(Cmd::mnuSelectEleBlock, [editor] { TextFunctions::SelectElementBlock(editor()); });
    window.setCommandHandler(Cmd::mnuSelectBetween,
                             [&g, editor] { TextFunctions::SelectBetweenSeparators(g, editor()); });
    window.setCommandHandler(Cmd::mnuFinishEle,
                             [&g, editor] { TextFunctions::QuickElement(g, g, g, g, editor(), 0, 0); });
    window.setCommandHandler(Cmd::mnuExtraHeadline,
                             [&window, editor] { MiscFunctions::MakeHeadline(editor(), &window); });
    // One object serves as both pickers, and the window shares its ownership through the two
    // setters. It refers back to the window by plain reference, so the two don't keep each other
    // alive.
    const auto picker = std::make_shared<WindowElementPicker>(window, g);
    window.setElementPicker(picker);
    window.setFramePicker(picker);
    window.setCommandHandler(Cmd::mnuComment, [&window, &g, editor] {
        QList<QIcon> pictures;
        // Pictures count from 1 and the list from 0, so picture 1 becomes pictures[0] and the last
        // one, SeparatorIconCells, is included.
        for (int i = 1; i <= TextFunctions::SeparatorIconCells; ++i)
            pictures.append(GotoPicture(i));
        frmComment dialog(g, editor(), pictures, &window);
        dialog.exec();
    });
    return *keys;
}
