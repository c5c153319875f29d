// The swap record of a game run that changes files for its length (a fast launch, a series played
// from its archive): what was set aside or changed, so that every way out (a failed step, a crash,
// Quarlind being killed) can put it back.
#pragma once
#include "Result.h"

#include <QString>
#include <QStringList>
#include <vector>

class RandomSource;
struct ProgramPaths;

namespace GameSwap {

// One step, recorded before it is made: a rename of a file or folder from one name to another; the
// test file written at a path with its size and CRC, so that only that very file is ever deleted; a
// folder installed for one run from the archive in to, which a restore deletes while it is still the
// archive's and keeps under a new name once the run changed it; or the
// game's current series changed for one run, which a restore sets back to the series in to.
struct Step {
    enum Kind { Rename, TestFile, RunFolder, CurrentSeries };
    Kind kind = Rename;
    QString from, to;  // TestFile and RunFolder: the path in from (RunFolder: its archive in to); CurrentSeries: levelsetup.conf's path
    qint64 size = 0;
    quint32 crc = 0;
};

// The record lies beside user.ini.
QString RecordPath(const ProgramPaths &paths);

// The steps of a record file; an empty list when there is none. A line it cannot read makes
// *damaged true and is skipped.
std::vector<Step> ReadRecord(const QString &recordPath, bool *damaged = nullptr);
// Writes the whole list, replacing the record atomically.
Result WriteRecord(const QString &recordPath, const std::vector<Step> &steps);

// What a restore did, in words for a message.
struct RestoreReport {
    QStringList undone;  // "folder/file ← set-aside name" lines
    QStringList failed;  // what could not be put back
    QStringList kept;    // a changed test file or a run's folder, kept under this name
    QStringList filesPutBack;  // files back under their own names: open documents of them are stale
    bool ok() const { return failed.isEmpty(); }
    QString describe() const;
};

// Puts the steps back in the order the launch undoes them: a run's folder moves out of the way, the
// sound and music folders come back, then the test file goes and the set-aside file comes back. A step that was recorded but never made
// changes nothing. Deletes no file it did not write: a test file whose size or CRC differs is kept
// under a new name. The record is removed when everything was put back, and kept otherwise.
RestoreReport Restore(const QString &recordPath);

// The files and folders a leftover record names, one per line, for the offer to restore.
QString Describe(const std::vector<Step> &steps);

// A name beside the path that is free: the path followed by five capitals "A" to "T".
QString FreeSetAsideName(const QString &path, RandomSource &random);

quint32 Crc(const QByteArray &bytes);

}
