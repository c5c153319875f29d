// GetIni and WriteUserIni over the ini stand-in.
#include "a_Settings.h"

#include "AppPaths.h"
#include "IniFile.h"
#include "MessageCatalogue.h"
#include "ProcessState.h"
#include "a__Variables.h"

namespace {

// The base name "user", in any case, leads to UserIniPath, the same file the write functions below
// use, so a read sees what they wrote. Any other name is appended directly to DataFolder, which
// must therefore already end in a separator.
QString iniPath(const ProgramPaths &g, const QString &iniBaseName)
{
    if (iniBaseName.compare(QStringLiteral("user"), Qt::CaseInsensitive) == 0)
        return UserIniPath(g);
    return g.DataFolder + iniBaseName + QStringLiteral(".ini");
}

bool reportWrite(const ProgramPaths &paths, MessageBoxFields &box, const Result &result)
{
    ProcessState &state = TheProcessState();
    if (!result.ok && !state.userIniFailureShown) {
        // Outside any UserIniAction the depth is 0, so the flag stays false and each failed write
        // shows its own box; inside one, the first failure sets it and silences the rest.
        state.userIniFailureShown = state.userIniActionDepth > 0;
        QString path = UserIniPath(paths), reason = result.reason;
        ShowMessage(box, 130, path, reason);
    }
    return result.ok;
}

}

QString GetIni(const ProgramPaths &g, const QString &section, const QString &key, const QString &iniBaseName)
{
    return IniFile::read(iniPath(g, iniBaseName), section, key);
}

QHash<QString, QString> GetIniSection(const ProgramPaths &g, const QString &section, const QString &iniBaseName)
{
    return IniFile::readSectionKeys(iniPath(g, iniBaseName), section);
}

QStringList ConfFileNames(const ProgramPaths &g)
{
    // A missing key is not caught here: with extension "conf" and no ConfName entry, the name
    // becomes "[NOT FOUND].conf".
    const QString extension = GetIni(g, QStringLiteral("RND Compatibility"), QStringLiteral("ConfigExtension"),
                                     QStringLiteral("compat"));
    QStringList names;
    for (int k = Graphics; k < DocumentModeCount; ++k)
        names.append(GetIni(g, QStringLiteral("RND Compatibility"), QStringLiteral("ConfName%1").arg(k),
                            QStringLiteral("compat"))
                     + u'.' + extension);
    return names;
}

void FillConfNames(const ProgramPaths &paths, ModeLanguageTables &tables)
{
    const QStringList names = ConfFileNames(paths);
    tables.ConfNames[Text].clear();
    // The list starts at Graphics, not at mode 0, so Graphics takes names[0]; both loops must keep
    // the same bounds.
    for (int k = Graphics; k < DocumentModeCount; ++k)
        tables.ConfNames[k] = names[k - Graphics];
}

bool WriteUserIni(const ProgramPaths &paths, MessageBoxFields &box, const QString &value, const QString &section,
                  const QString &key)
{
    return reportWrite(paths, box, IniFile::write(UserIniPath(paths), section, key, value));
}

UserIniAction::UserIniAction()
{
    ++TheProcessState().userIniActionDepth;
}

UserIniAction::~UserIniAction()
{
    // With two nested actions the depth goes 2, 1, 0, and only the last step rearms the message.
    // Without the test for a positive depth, a reset would leave the count at -1 and the next
    // action would count as none.
    ProcessState &state = TheProcessState();
    // A process-state reset inside the scope has already closed the action.
    if (state.userIniActionDepth > 0 && --state.userIniActionDepth == 0)
        state.userIniFailureShown = false;
}

QString ReadUserIniSection(const ProgramPaths &g, const QString &section)
{
    return IniFile::readSection(UserIniPath(g), section);
}

bool WriteUserIniSection(const ProgramPaths &paths, MessageBoxFields &box, const QString &section,
                         const QString &entries)
{
    // Shares the failure flag with WriteUserIni, so a section and single keys failing in one
    // action give one box.
    return reportWrite(paths, box, IniFile::writeSection(UserIniPath(paths), section, entries));
}
