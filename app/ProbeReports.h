// What the main window shows for the test probe (TestProbe.h): its documents with the checker's
// underlines, and where the checker's keys come from.
#pragma once

class frmmain;

void AddProbeReports(frmmain &window);
