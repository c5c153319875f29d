// The recent-files list: [Recent] of user.ini, newest first, shown in the main window's popup tree.
#pragma once
#include "RecentNames.h"

#include <QString>

class frmmain;

namespace Recent {

void LoadRecentList(frmmain &window);
void AddRecentFile(frmmain &window, const QString &path);
void OpenRecentItem(frmmain &window);

}
