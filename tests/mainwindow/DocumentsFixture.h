// The main window with files in temporary folders, a scripted message box and scripted file dialogs,
// and two changed files open in two visible tabs: the fixtures of the document tests.
#pragma once
#include "ActivatedMainWindow.h"
#include "FilesDocuments.h"
#include "QsciEditor.h"
#include "ScriptedDialogs.h"
#include "ScriptedMessages.h"
#include "a_Settings.h"
#include "AppGlobals.h"
#include "frmProject.h"
#include "frmmain.h"

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

class Documents : public ::testing::Test, protected ActivatedMainWindow {
protected:
    void SetUp() override { activate(); }

    QString file(const QString &relative, const QByteArray &bytes)
    {
        folder.write(relative, bytes);
        return folder.path() + relative;
    }
    DocumentTabStrip *tabs() { return window->ssTxtWindows(); }
    QsciEditor *editor() { return window->currentEditor(); }

    // Shown and active, so that keys and clicks reach the window as a person's do.
    void showActive()
    {
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->timer(QStringLiteral("tmrLostFocus"))->stop();
    }
    void clickButton(const char *toolbar, const char *tag)
    {
        QAction *button = window->toolbarButton(QLatin1String(toolbar), QLatin1String(tag));
        QTest::mouseClick(window->toolbar(QLatin1String(toolbar))->widgetForAction(button), Qt::LeftButton);
    }
    void clickTab(int tab)
    {
        QTest::mouseClick(tabs()->tabBar(), Qt::LeftButton, {}, tabs()->tabBar()->tabRect(tab).center());
    }
    // Ctrl+O in the current editor; the open dialog answers the path.
    void openWithKeys(const QString &path)
    {
        dialogs.fileAnswer = path;
        editor()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
    }
    // A project stored under the name, opened by a double click in the projects window.
    void openProject(const QString &name, const QStringList &paths)
    {
        QString entries;
        for (int k = 0; k < paths.size(); ++k)
            entries += QString::number(k + 1) + u'=' + paths[k] + QChar(0);
        WriteUserIni(g, g, name, QStringLiteral("Projects"), QStringLiteral("1"));
        WriteUserIniSection(g, g, QStringLiteral("prj_") + name, entries);
        // The window is modal: the double click comes once it shows.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&poll] {
            auto *projects = qobject_cast<frmProject *>(QApplication::activeModalWidget());
            if (!projects || !projects->isVisible())
                return;
            poll.stop();
            QTreeWidget *tree = projects->treeProject();
            // A person's double click: a click, then the second press that the system reports as double.
            const QPoint at = tree->visualItemRect(tree->topLevelItem(0)).center();
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
            if (projects->isVisible()) {
                projects->reject();
                ADD_FAILURE() << "the double click did not open the project";
            }
        });
        poll.start(10);
        clickButton("tbFile", "project");
    }
    QStringList titlesShown() const { return box.titles(); }

    ScriptedMessages box{1};
    ScriptedDialogs dialogs;
};

// Two files open in two visible tabs of the shown window, each changed by keys typed into its focused
// editor; the message box is scripted per step.
class UnsavedWork : public Documents {
protected:
    void SetUp() override
    {
        Documents::SetUp();
        g.BackupOnSave = 0;
        a = file(QStringLiteral("set/a.conf"), "alpha\n");
        b = file(QStringLiteral("notes/b.txt"), "beta\n");
        ASSERT_TRUE(Files::LoadFile(window->documents(), *window, a, false));
        clickButton("tbFile", "open_tab");
        ASSERT_EQ(window->currentTab(), 1);
        ASSERT_TRUE(Files::LoadFile(window->documents(), *window, b, false));
        showActive();
        typeInto(0, "A");
        typeInto(1, "B");
    }
    void typeInto(int tab, const char *text)
    {
        clickTab(tab);
        ASSERT_EQ(window->currentTab(), tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QLatin1String(text));
    }
    QString a, b;
};
