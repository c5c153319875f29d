// Loading the user settings at the main window's first activation: the editors' histories, the
// window's position and its coolbar.
#include "EditorGlobals.h"
#include "IniFile.h"
#include "UserIniKeys.h"
#include "a_Settings.h"
#include "a__Variables.h"

#include <algorithm>

namespace {

// Keys "1", "2", ... up to the first missing one, joined by line feeds.
QString readHistory(const ProgramPaths &g, const QString &section)
{
    // The first gap ends the list: with keys "1", "2" and "4" stored, two entries come back and
    // "4" is not looked at. Only NotFound stops the loop, so an entry that reads as empty text is
    // kept and the reading goes on.
    QStringList entries;
    for (int i = 1;; ++i) {
        const QString value = GetIni(g, section, QString::number(i), QStringLiteral("user"));
        if (value == IniFile::NotFound)
            break;
        entries << value;
    }
    // No entries join to an empty string, which LoadEditorHistories takes as nothing to restore.
    return entries.join(u'\n');
}

// Bands 1..7 have shipped keys; further bands keep what they have where their key is missing.
const UserIniKey *bandKey(int band, int letter)
{
    // Bands count from 1 and the table from 0, so the range test has to come before the indexing.
    // The letter is not checked: callers pass 0 to 3 for T, C, W and N. A null result tells the
    // caller that the band has no shipped key.
    return band >= 1 && band <= UserIni::ShippedCoolbarBands ? &UserIni::CoolbarBandKeys[band - 1][letter] : nullptr;
}

// The letter and the prefix must name the same key, since the letter serves the shipped bands and
// the prefix only the further ones. A mismatch would therefore show in one group of bands alone.
QString readBandText(const ProgramPaths &g, int band, int letter, const char *prefix)
{
    if (const UserIniKey *key = bandKey(band, letter))
        return ReadUserText(g, *key);
    // The key name is put together here: band 9 with prefix "W" reads "W9".
    return GetIni(g, QStringLiteral("Coolbar Bands"), QString::fromLatin1(prefix) + QString::number(band),
                  QStringLiteral("user"));
}

// Loading and saving both walk this table, so an option added here is read and written without
// further code. The member pointer lets one loop reach differently named fields.
const std::pair<const UserIniKey *, bool FindOptions::*> findOptionKeys[] = {
    {&UserIni::FindMatchCase, &FindOptions::matchCase},
    {&UserIni::FindWholeWord, &FindOptions::wholeWord},
    {&UserIni::FindWrapAround, &FindOptions::wrapAround},
    {&UserIni::FindRegularExpression, &FindOptions::regularExpression},
};

}

const QStringList &CoolbarBandChildren()
{
    // Built on the first call and handed out by reference afterwards. LoadCoolbarBands takes its
    // begin and end iterators from separate calls, which works only because both calls return the
    // same list.
    static const QStringList names = {QStringLiteral("tbFile"), QStringLiteral("tbEdit"), QStringLiteral("tbFind"),
                                      QStringLiteral("cmbFind"), QStringLiteral("tbView"), QStringLiteral("tbRnD"),
                                      QStringLiteral("tbExtra")};
    return names;
}

void LoadEditorHistories(const ProgramPaths &g, EditorGlobals &editorGlobals)
{
    const QString findHistory = readHistory(g, QStringLiteral("Find History"));
    // An empty history is not passed on, so what the editors already hold stays. The find options
    // below have no such test and are assigned on each load.
    if (!findHistory.isEmpty())
        editorGlobals.SetFindHistory(findHistory);
    const QString replaceHistory = readHistory(g, QStringLiteral("Replace History"));
    if (!replaceHistory.isEmpty())
        editorGlobals.SetReplaceHistory(replaceHistory);
    for (const auto &[key, option] : findOptionKeys)
        editorGlobals.Options.*option = ReadUserBool(g, *key);
}

// The normal size and place first, so that a maximised window returns to them.
void LoadWindowPosition(const ProgramPaths &g, SettingsView &view)
{
    using namespace UserIni;
    view.SetWindowState(0);
    view.SetWindowGeometry(ReadUserNumber(g, WindowLeft), ReadUserNumber(g, WindowTop),
                           ReadUserNumber(g, WindowWidth), ReadUserNumber(g, WindowHeight));
    int state = ReadUserInt(g, WindowMax);
    // A state outside 0 to 2 counts as 0: a stored 5 opens the window as a stored 0 does.
    if (state < 0 || state > 2)
        state = 0;
    view.SetWindowState(state);
    // The flag is only ever raised here; for states 0 and 1 it keeps its earlier value.
    if (state == 2)
        view.SetWasMaximised(true);
}

// A band whose C key names no allowed control keeps its child; band 1 always starts its row.
void LoadCoolbarBands(const ProgramPaths &g, SettingsView &view)
{
    // The coolbar is hidden while its bands change and shown again after the last one, whatever
    // its visibility was before.
    view.SetCoolbarVisible(false);
    for (int band = 1; band <= view.CoolbarBandCount(); ++band) {
        const QString tag = readBandText(g, band, 0, "T");
        if (tag != IniFile::NotFound)
            view.SetBandTag(band, tag);

        const QString child = readBandText(g, band, 1, "C").trimmed();
        const auto known = std::find_if(CoolbarBandChildren().cbegin(), CoolbarBandChildren().cend(),
                                        [&](const QString &name) { return name.compare(child, Qt::CaseInsensitive) == 0; });
        // The spelling from the list is passed on, not the one from the settings: a stored
        // "TBFILE" sets "tbFile".
        if (known != CoolbarBandChildren().cend())
            view.SetBandChild(band, *known);

        bool numeric = false;
        const int width = readBandText(g, band, 2, "W").trimmed().toInt(&numeric);
        // Text that is no whole number, or one too large for an int, falls back to the shipped
        // width: "abc" for band 3 gives that band's shipped value, while for band 9, without a
        // shipped key, the width is left alone. Zero and negative numbers count as numeric and are
        // passed on.
        if (numeric)
            view.SetBandWidth(band, width);
        else if (const UserIniKey *key = bandKey(band, 2))
            view.SetBandWidth(band, QByteArray(key->shipped).toInt());

        if (band >= 2) {
            const QString newRow = readBandText(g, band, 3, "N").trimmed();
            // Only the two words count, in either case; "1" or an empty text leaves the band's row
            // setting unchanged.
            if (newRow.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
                view.SetBandNewRow(band, true);
            else if (newRow.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
                view.SetBandNewRow(band, false);
        }
    }
    view.SetCoolbarVisible(true);
}

bool SaveFindOptions(const ProgramPaths &paths, MessageBoxFields &box, const EditorGlobals &editorGlobals)
{
    bool written = true;
    // The write stands to the left of "&&", so a failed key does not keep the later ones from
    // being tried. One failure among the four still makes the result false.
    for (const auto &[key, option] : findOptionKeys)
        written = WriteUserKey(paths, box, *key, editorGlobals.Options.*option ? 1 : 0) && written;
    return written;
}

bool SaveCoolbarBands(const ProgramPaths &paths, MessageBoxFields &box, const SettingsView &view)
{
    const QString section = QStringLiteral("Coolbar Bands");
    bool ok = true;
    for (int band = 1; band <= view.CoolbarBandCount(); ++band) {
        const QString n = QString::number(band);
        // The names built here, such as "T3" and "C3", must match the prefixes LoadCoolbarBands
        // passes. As in SaveFindOptions, the write comes before "&& ok", so the remaining keys are
        // still tried after a failure.
        ok = WriteUserIni(paths, box, view.BandTag(band), section, u'T' + n) && ok;
        ok = WriteUserIni(paths, box, view.BandChild(band), section, u'C' + n) && ok;
        ok = WriteUserIni(paths, box, QString::number(view.BandWidth(band)), section, u'W' + n) && ok;
        // Written as the words the loader compares with. Band 1 gets its key too, though loading
        // does not read it.
        ok = WriteUserIni(paths, box, view.BandNewRow(band) ? QStringLiteral("True") : QStringLiteral("False"), section,
                          u'N' + n)
             && ok;
    }
    return ok;
}
