// A window probe for the tests that run the programs as they ship: with QUARLIND_TEST_PROBE=1 in the
// environment the program answers, one JSON line on standard output per command line read on standard
// input, what its windows show; without it nothing is started and nothing is read.
//
// Commands:
//   windows              the visible top-level windows: name, class, title, id, rect, modal, active,
//                        their visible buttons (text, rect) and label texts
//   widget NAME          the visible widget of that object name ("outer/inner" for one inside another):
//                        class, rect, enabled, focus, text, items (lists, combo boxes, trees),
//                        tabs (tab bars and tab widgets: text, rect, visible) and the current tab
//   focus                the focused widget's name and class
//   report NAME          what the program registered under the name (AddReport)
//   grab NAME PATH       the widget drawn into a PNG file at PATH
// Rects are global screen pixels [x, y, width, height]. An unknown command or name answers {"error"}.
#pragma once
#include <QJsonValue>
#include <QString>
#include <functional>

namespace TestProbe {

// Starts answering when the environment asks for it; true when it does.
bool StartIfAsked();
bool Active();
// A program's own state for "report NAME"; kept only while the probe is active.
void AddReport(const QString &name, std::function<QJsonValue()> report);

}
