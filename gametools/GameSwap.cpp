// The swap record of a fast launch, and putting its steps back.
#include "GameSwap.h"

#include "AppPaths.h"
#include "FileIO.h"
#include "LevelSetup.h"
#include "ZipArchive.h"
#include "a__Variables.h"
#include "clsCRC.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace GameSwap {

namespace {

// One step a line, tab-separated: "rename<TAB>from<TAB>to", "test<TAB>path<TAB>size<TAB>crc",
// "run<TAB>path" or "series<TAB>levelsetup.conf<TAB>series".
// Paths hold no tab or line break that Quarlind would write.
QByteArray lineOf(const Step &step)
{
    if (step.kind == Step::Rename)
        return "rename\t" + step.from.toUtf8() + '\t' + step.to.toUtf8() + '\n';
    // The archive field is left out when there is none, so a "run" line has two or three fields
    // and ReadRecord takes both.
    if (step.kind == Step::RunFolder)
        return "run\t" + step.from.toUtf8() + (step.to.isEmpty() ? QByteArray() : '\t' + step.to.toUtf8()) + '\n';
    if (step.kind == Step::CurrentSeries)
        return "series\t" + step.from.toUtf8() + '\t' + step.to.toUtf8() + '\n';
    // Size and CRC are written as plain decimal numbers, as in
    // "test<TAB>/l/005.level<TAB>2048<TAB>305419896".
    return "test\t" + step.from.toUtf8() + '\t' + QByteArray::number(step.size) + '\t'
           + QByteArray::number(step.crc) + '\n';
}

// QFileInfo::exists() follows a link and is false when its target is gone. The second test makes
// such a link count as taken, so its name is not used for something else.
bool exists(const QString &path) { return QFileInfo(path).exists() || QFileInfo(path).isSymLink(); }

// A free name beside the path for something kept rather than deleted.
QString keptName(const QString &path, const QString &tag)
{
    // For "005.level" and the tag "changed" the names tried are "005.level.changed", then
    // "005.level.changed2", "005.level.changed3" and so on.
    for (int n = 1;; ++n) {
        const QString candidate = path + u'.' + tag + (n == 1 ? QString() : QString::number(n));
        if (!exists(candidate))
            return candidate;
    }
}

// The series levelsetup.conf names now, when it differs from the one the step sets back; "" when it
// names that one or has no such line.
QString changedSeries(const Step &step)
{
    QByteArray setup;
    if (!FileIO::ReadWholeFile(step.from, setup).ok)
        return {};
    bool found = false;
    const QString now = LevelSetup::ReadCurrentSeries(setup, &found);
    return found && now != step.to ? now : QString();
}

// The size is compared first, so a file of another length is told apart without being read.
bool sameBytes(const QString &path, qint64 size, quint32 crc)
{
    if (QFileInfo(path).size() != size)
        return false;
    QByteArray bytes;
    return FileIO::ReadWholeFile(path, bytes).ok && Crc(bytes) == crc;
}

}

quint32 Crc(const QByteArray &bytes)
{
    clsCRC crc;
    return quint32(crc.CalculateBytes(bytes));
}

QString RecordPath(const ProgramPaths &paths)
{
    return QFileInfo(UserIniPath(paths)).absolutePath() + QStringLiteral("/fastlaunch.swap");
}

std::vector<Step> ReadRecord(const QString &recordPath, bool *damaged)
{
    std::vector<Step> steps;
    // Cleared before the early return, so the caller's flag is set even when there is no record.
    if (damaged)
        *damaged = false;
    QByteArray bytes;
    if (!QFileInfo::exists(recordPath) || !FileIO::ReadWholeFile(recordPath, bytes).ok)
        return steps;
    for (const QByteArray &line : bytes.split('\n')) {
        if (line.isEmpty())
            continue;
        // The number of fields must fit the kind exactly. A "test" line cut off after its size has
        // three fields and counts as damaged, rather than becoming a step with CRC 0.
        const QList<QByteArray> parts = line.split('\t');
        Step step;
        bool good = false;
        // No kind is set here because a new Step is a Rename already.
        if (parts.size() == 3 && parts[0] == "rename") {
            step.from = QString::fromUtf8(parts[1]);
            step.to = QString::fromUtf8(parts[2]);
            good = !step.from.isEmpty() && !step.to.isEmpty();
        } else if ((parts.size() == 2 || parts.size() == 3) && parts[0] == "run") {
            step.kind = Step::RunFolder;
            step.from = QString::fromUtf8(parts[1]);
            if (parts.size() == 3)
                step.to = QString::fromUtf8(parts[2]);
            good = !step.from.isEmpty();
        } else if (parts.size() == 3 && parts[0] == "series") {
            step.kind = Step::CurrentSeries;
            step.from = QString::fromUtf8(parts[1]);
            step.to = QString::fromUtf8(parts[2]);
            // The series may be empty here; just the path of levelsetup.conf is required.
            good = !step.from.isEmpty();
        } else if (parts.size() == 4 && parts[0] == "test") {
            bool sizeOk = false, crcOk = false;
            step.kind = Step::TestFile;
            step.from = QString::fromUtf8(parts[1]);
            step.size = parts[2].toLongLong(&sizeOk);
            step.crc = parts[3].toUInt(&crcOk);
            // Both numbers must parse, since Restore deletes a file on the strength of them.
            good = sizeOk && crcOk && !step.from.isEmpty();
        }
        // A damaged line does not stop the reading: the good steps around it are still returned
        // and can be put back.
        if (good)
            steps.push_back(step);
        else if (damaged)
            *damaged = true;
    }
    return steps;
}

Result WriteRecord(const QString &recordPath, const std::vector<Step> &steps)
{
    QByteArray bytes;
    for (const Step &step : steps)
        bytes += lineOf(step);
    // The result is not looked at: if the folder is missing after this, the write below reports
    // the failure.
    QDir().mkpath(QFileInfo(recordPath).absolutePath());
    return FileIO::WriteFileAtomically(recordPath, bytes);
}

// A group without entries gets no heading, so a report with nothing in it gives "". filesPutBack
// is left out, as its files stand among the undone lines already.
QString RestoreReport::describe() const
{
    QStringList lines;
    if (!undone.isEmpty())
        lines << QStringLiteral("Put back:") << undone;
    if (!kept.isEmpty())
        lines << QStringLiteral("Changed during the run, kept as:") << kept;
    if (!failed.isEmpty())
        lines << QStringLiteral("Could not put back:") << failed;
    return lines.join(u'^');
}

// Goes over the steps in five passes: run folders, renamed folders, test files, renamed files,
// current series. Each pass looks at what is on disk now, so after a failure Restore can be called
// again with the same record and takes up just what is left.
RestoreReport Restore(const QString &recordPath)
{
    RestoreReport report;
    const std::vector<Step> steps = ReadRecord(recordPath);
    // The set-aside document comes back last, after the test file has gone from its path; folders
    // come back first, in the order they went.
    const auto putBack = [&report](const Step &step) {
        if (!exists(step.to))
            return;  // recorded but never made, or already back
        // Nothing is overwritten: when both names are taken, both stay as they are and the step
        // counts as failed, which keeps the record.
        if (exists(step.from)) {
            report.failed << QStringLiteral("%1 (%2 is in the way)").arg(step.to, step.from);
            return;
        }
        if (QFile::rename(step.to, step.from) || QDir().rename(step.to, step.from)) {
            report.undone << QStringLiteral("%1 from %2").arg(step.from, step.to);
            // Folders are left out because this list serves to find open documents that are stale.
            if (QFileInfo(step.from).isFile())
                report.filesPutBack << step.from;
        } else
            report.failed << step.to;
    };
    // Run folders go first because one may stand at the very path that a renamed folder has to
    // come back to; putBack would find it in the way.
    for (const Step &step : steps) {
        if (step.kind != Step::RunFolder || !exists(step.from))
            continue;
        // The copy is the archive's as long as nothing changed it during the run: then it goes.
        const QString top = QFileInfo(step.from).fileName();
        if (!step.to.isEmpty() && ZipArchive::MatchesFolder(step.to, step.from, top).ok) {
            if (QDir(step.from).removeRecursively())
                report.undone << QStringLiteral("%1 (removed: installed for one run from %2)").arg(step.from, step.to);
            else
                report.failed << step.from;
            continue;
        }
        // Reached when the run changed the folder or no archive was recorded. A folder "Zelda" is
        // then kept as "Zelda.played", so what was played in it is not lost.
        const QString kept = keptName(step.from, QStringLiteral("played"));
        if (QDir().rename(step.from, kept))
            report.kept << kept;
        else
            report.failed << step.from;
    }
    // A folder that could not come back still lies at its set-aside name, so the file pass further
    // down skips it and does not report it twice.
    for (const Step &step : steps)
        if (step.kind == Step::Rename && QFileInfo(step.to).isDir())
            putBack(step);
    for (const Step &step : steps) {
        if (step.kind != Step::TestFile || !exists(step.from))
            continue;
        // Only while the document is set aside is the file at its path one of ours.
        const bool setAside = std::any_of(steps.begin(), steps.end(), [&step](const Step &other) {
            return other.kind == Step::Rename && other.from == step.from && exists(other.to);
        });
        if (!setAside)
            continue;
        // Size and CRC still match what was written, so the file holds nothing new and can go.
        // Otherwise it was edited during the run and is kept under a new name.
        if (sameBytes(step.from, step.size, step.crc)) {
            if (!QFile::remove(step.from))
                report.failed << step.from;
        } else {
            const QString kept = keptName(step.from, QStringLiteral("changed"));
            if (QFile::rename(step.from, kept))
                report.kept << kept;
            else
                report.failed << step.from;
        }
    }
    for (const Step &step : steps)
        if (step.kind == Step::Rename && !QFileInfo(step.to).isDir())
            putBack(step);
    for (const Step &step : steps) {
        if (step.kind != Step::CurrentSeries || changedSeries(step).isEmpty())
            continue;
        // The new text is made from the file as it is now, not from a copy of before the run.
        QByteArray setup;
        ::Result written = FileIO::ReadWholeFile(step.from, setup);
        if (written.ok)
            written = FileIO::WriteFileAtomically(step.from, LevelSetup::WithCurrentSeries(setup, step.to));
        if (written.ok)
            report.undone << QStringLiteral("%1: the current series %2").arg(step.from, step.to);
        else
            report.failed << QStringLiteral("%1 (%2)").arg(step.from, written.reason);
    }
    // Entries under kept are no failures, so the record goes even when something was moved to a
    // new name. After a failure it stays for another try.
    if (report.ok())
        QFile::remove(recordPath);
    return report;
}

// Looks at the disk for each step, so a step that left no trace gives no line and the result can
// be "" although there are steps.
QString Describe(const std::vector<Step> &steps)
{
    QStringList lines;
    for (const Step &step : steps) {
        if (step.kind == Step::Rename && exists(step.to))
            lines << QStringLiteral("%1 (now %2)").arg(step.from, step.to);
        else if (step.kind == Step::TestFile && exists(step.from))
            lines << QStringLiteral("%1 (the test file)").arg(step.from);
        else if (step.kind == Step::RunFolder && exists(step.from))
            lines << QStringLiteral("%1 (installed for one run)").arg(step.from);
        else if (step.kind == Step::CurrentSeries)
            if (const QString now = changedSeries(step); !now.isEmpty())
                lines << QStringLiteral("%1 (current series %2, was %3)").arg(step.from, now, step.to);
    }
    return lines.join(u'^');
}

QString FreeSetAsideName(const QString &path, RandomSource &random)
{
    for (;;) {
        QString suffix;
        // A random value of 0.5 gives 65 + 10 = 75, which is "K". Five letters out of 20 make
        // 3,200,000 names, and the loop draws again until one is free.
        for (int i = 0; i < 5; ++i)
            suffix += QChar(65 + int(random.Rnd() * 20));
        if (!exists(path + suffix))
            return path + suffix;
    }
}

}
