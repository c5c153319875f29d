// The game's levelsetup.conf as the level manager reads and changes it: only the uncommented
// "last_level_series:" line, every other byte kept; and the identifier a series is known by there.
#pragma once
#include <QByteArray>
#include <QString>

namespace LevelSetup {

// The value of the first line that starts with "last_level_series:" (blanks before it allowed, "#"
// lines not), without blanks or its line end; found is false when there is no such line. Later
// lines, such as the history that games since 4.2.3.0 write after it, play no part.
QString ReadCurrentSeries(const QByteArray &setup, bool *found = nullptr);
// The same bytes with that line's value replaced: "last_level_series:", 22 blanks, the name, and the
// line's own end. The bytes unchanged when there is no such line (found false).
QByteArray WithCurrentSeries(const QByteArray &setup, const QString &name, bool *found = nullptr);
// A setup file of its own for a user whose game has made none yet: the game's header and the series
// line, as the game writes them.
QByteArray NewSetup(const QString &name);
// The name the game knows a series folder by: levelinfo.conf's "identifier:" when it has one, else
// the folder's own name.
QString SeriesIdentifier(const QString &seriesFolder);

}
