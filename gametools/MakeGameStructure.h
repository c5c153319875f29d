// Making a new game's folder tree: folders, configuration files, example media and the game's own
// default data, each step reported.
#pragma once
#include "WizardModel.h"

#include <QStringList>
#include <functional>

// The game's dump options, as the dump menu numbers them.
enum DumpOption { GraphicsDump = 1, SoundsDump, MusicDump, HelpTextDump, HelpAnimDump, EditorSetupDump };

// How one run of the game with a dump option went.
struct DumpRun {
    bool endedInTime = false;  // it ended by itself before its time limit
    int exitCode = -1;
    QString outputFile;        // where its standard output was caught
    QString reason;            // why it did not start or end by itself, in words
};
using DumpRunner = std::function<DumpRun(int option)>;

// What Finish hands over: the folder to make the game in, its short name, the four texts as the pages
// show them (line feeds) and the ticks.
struct GamePlan {
    QString targetFolder;  // ends in "/"
    QString shortName;
    QString levelinfoText, graphicsText, soundsText, musicText;
    WizardTicks ticks;
};
GamePlan PlanOf(const WizardModel &model);

struct GameStructureReport {
    QString gameFolder;       // ends in "/"
    QStringList made;         // in the order made, relative to the target folder; folders end in "/"
    QString failedStep;       // e.g. "write the file:^^<path>^^<reason>"; empty when every step worked
    QStringList failedDumps;  // "<file>: <reason>" for each dump that gave nothing
    bool ok() const { return failedStep.isEmpty(); }
};

// Runs the steps in order; the first failed folder or file step ends the run and nothing made is
// removed. A failed dump is recorded and the rest is made: its configuration file keeps its lines
// without the placeholder, and an extra file it was for is left out.
GameStructureReport MakeGameStructure(const GamePlan &plan, const DumpRunner &runDump);

// What Finish shows at the end: 149 with the failed step and what was made, 150 with the short name
// and the dumps that gave nothing, or 111 with the short name.
WizardMessage ClosingMessage(const GameStructureReport &report, const QString &shortName);

// The text with the placeholder line replaced by the game's output from after the output's own
// "sort_priority:" line (all of it when it has none); a text without the placeholder gets it at its
// end. The text has line feeds; the output is the game's bytes as DecodeTextFile reads a file.
QString MergeDump(const QString &text, const QString &placeholder, const QByteArray &output);
// The text without its placeholder line.
QString DropPlaceholder(const QString &text, const QString &placeholder);
// The bytes of a configuration file as the game's files are: Windows-1252, CR LF.
QByteArray ConfFileBytes(const QString &text);
