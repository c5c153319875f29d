// The window fixtures of the macro runner: windows.txt scripts the fake window system before the run,
// calls.txt lists the calls it must have seen.
#pragma once
#include "FakeWindowSystem.h"

// One line per item, words "key=value":
//   program <path> pid= window= exits= child= title=   a program start() knows; orphan-child: its
//                                                        child is seen only once the program has ended
//   window pid= title= from= state=min|max hidden dead owner=<n-th window, from 1> x= y= w= h=
//   absent                                               no X display
//   own pid=                                             Quarlind's process
//   wait ms=                                             execute's bound for the window
// Blanks in titles are written "|"; a title may end in "\0*n" for n NUL characters.
void ScriptWindows(FakeWindowSystem &system, int &aliasWaitMs, const QString &script);
