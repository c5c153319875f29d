// A stand-in for the level viewer in pick mode, for the test across two processes: it takes the
// request from the registry store as the viewer does and answers with a fixed area, or with a
// cancel when the prompt says "cancel me"; a missing level file gets no area.
#include "LevelReturn.h"

#include <QCoreApplication>
#include <QFileInfo>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    using namespace LevelReturn;
    const QStringList arguments = app.arguments();
    const bool picking = GetLevelReturn(TessarineMode) == u"true";
    const QString prompt = GetLevelReturn(Message);
    if (!SetLevelReturn(TessarineMode, QStringLiteral("false")).ok)
        return 2;
    if (!picking || arguments.size() != 2 || !QFileInfo(arguments[1]).isFile())
        return SetLevelReturn(Bx1, QStringLiteral("-1")).ok ? 0 : 2;
    const std::pair<QString, QString> answer[] = {
        {Cancel, prompt == u"cancel me" ? QStringLiteral("1") : QStringLiteral("0")},
        {Bx1, QStringLiteral("2")}, {By1, QStringLiteral("3")}, {Bx2, QStringLiteral("4")}, {By2, QStringLiteral("5")}};
    for (const auto &[name, value] : answer) {
        if (!SetLevelReturn(name, value).ok)
            return 2;
    }
    return 0;
}
