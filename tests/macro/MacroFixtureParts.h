// The optional parts of a macro fixture folder: caret markup in the editor texts (a file "caret-markup"),
// a host script (host.txt) and the expected host log (host-log.txt).
#pragma once
#include "FakeMacroHost.h"

#include <QDir>
#include <functional>

QString ReadFixtureText(const QDir &dir, const QString &name);

// host.txt, one instruction a line:
//   caption <text>    the macro message box's next pressed caption
//   keys [name...]    the keys held at the next key poll
//   no-keys           no key-state service
//   line <n>          the editor's line prompt answers n
//   supertab <n>, spacer <n>   the padding settings
//   clipboard <text>  the clipboard's text before the run (else it is empty)
//   game <folder>     the game's executable in this fixture folder's <folder>, sounds in "sounds"
//   safe-system       the SystemSafe setting on
//   choice <ok|cancel> [number text]    the choice dialog's next answer to a list
//   pick <ok|cancel> [name]             its next answer on the element page
void PrepareFixture(MacroRig &rig, const QDir &dir);
// The editor's text (with its selection under caret markup) and the host log, where expected; texts
// that name the case's temporary folder go through `normalised` first.
void ExpectFixtureOutcome(MacroRig &rig, const QDir &dir,
                          const std::function<QString(const QString &)> &normalised = {});
