// Drives a modal window that the code under test is about to open: the steps run on it once it
// shows, as a person's clicks do; one still open afterwards is rejected, so a failing test ends.
#pragma once
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

template <typename Window>
void OnModal(std::function<void(Window &)> steps)
{
    QTimer::singleShot(0, [steps = std::move(steps)] {
        Window *shown = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *candidate = qobject_cast<Window *>(top); candidate && candidate->isVisible())
                shown = candidate;
        }
        if (!shown) {
            ADD_FAILURE() << "the window was not shown";
            return;
        }
        steps(*shown);
        if (shown->isVisible())
            shown->reject();
    });
}
