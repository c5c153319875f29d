// Files that a later start of Quarlind hands to the one that runs.
#pragma once
#include <QStringList>

class InstanceHandOver;
class frmmain;

namespace HandedFiles {

// A later start's side: the command line's files handed to the running copy; true once it took them.
bool HandOver(const InstanceHandOver &handOver, const QStringList &arguments);
// The running copy's side, from now on: each hand-over raises the window and opens its files.
void Accept(InstanceHandOver &handOver, frmmain &window);
// Raises the window and opens the files as Open Tab does: each in a free tab (a file already open is
// shown), those that find none named in one message.
void Open(frmmain &window, const QStringList &paths);

}
