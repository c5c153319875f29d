// The window helpers of MiscFunctions, kept apart so that the rest links QtCore only.
#include "MiscFunctions.h"

#include "SoftAssert.h"

#include <QWidget>

namespace MiscFunctions {

void SetRedraw(QWidget *window, bool lock)
{
    QL_ASSERT(window, return);
    window->setUpdatesEnabled(!lock);
}

}
