// The scan of a graphics configuration for element tiles.
#include "PreviewScan.h"

#include "MiscFunctions.h"
#include "PictureFiles.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace PreviewScan {

namespace {

// Finds the tiles to paint in one pass over the configuration lines, with a single Waiting record
// as its state. ScanElementLines first maps names to codes; then an element line fills the record
// with a code and a picture file, and that line or later ones fill in the two positions. Both
// start at -1, which means not given yet. Once neither is negative, the record becomes a TileDraw
// and is cleared. A new known element replaces an unfinished one, which is then dropped.
struct Waiting {
    int code = 0;
    QString pcxFile;
    int xpos = -1, ypos = -1;
};

// The number after a line's first ":", rounded half to even as the design's integer conversion does,
// held within 32 bits.
int positionValue(const QString &line)
{
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const double value = std::nearbyint(MiscFunctions::LeadingNumber(
        MiscFunctions::CleanLine(line.mid(line.indexOf(u':') + 1))));
    constexpr double low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
    // NaN has no int value and clamp would not catch it, so it becomes -1, the mark for a position
    // not given.
    if (std::isnan(value))
        return -1;
    return int(std::clamp(value, low, high));
}

bool isElementLine(const QString &line)
{
    return PictureFiles::IsPictureFileName(line) && !line.contains(u'#') && line.contains(u':');
}

}

QString ElementNameFor(const QString &name)
{
    static const QHash<QString, QString> aliases = [] {
        QHash<QString, QString> table;
        for (const char *element : {"bug", "spaceship", "pacman", "mole", "bd_butterfly", "bd_firefly"})
            for (const char *direction : {"left", "right", "up", "down"}) {
                const QString plain = QLatin1String(element) + u'.' + QLatin1String(direction);
                const QString target = QLatin1String(element) + u'_' + QLatin1String(direction);
                table.insert(plain, target);
                if (QLatin1String(element).startsWith(QLatin1String("bd_")))
                    table.insert(plain + EditorSuffix(), target);
            }
        return table;
    }();
    return aliases.value(name, name);
}

QList<TileDraw> ScanElementLines(const QStringList &lines, const QStringList &mapElementNames, bool useEditorInfo)
{
    // The first code of each name wins; so does it for a name with the editor suffix.
    QHash<QString, int> plainCodes, editorCodes;
    // Going from the last code to the first lets the lower code overwrite the higher, so a name at
    // 3 and 7 ends up with 3.
    for (int code = int(mapElementNames.size()) - 1; code >= 0; --code) {
        const QString &name = mapElementNames[code];
        if (name.isEmpty())
            continue;
        plainCodes.insert(name, code);
        if (useEditorInfo)
            editorCodes.insert(name + EditorSuffix(), code);
    }

    QList<TileDraw> draws;
    std::optional<Waiting> waiting;
    for (int index = 0; index < lines.size(); ++index) {
        QString line = lines[index];
        // The breaks must go first, because isElementLine judges the line by its end.
        while (line.endsWith(u'\r') || line.endsWith(u'\n'))
            line.chop(1);
        if (isElementLine(line)) {
            const QString name = ElementNameFor(line.left(line.indexOf(u':')));
            int code = plainCodes.value(name, -1);
            const int editorCode = editorCodes.value(name, -1);
            // When a name matches both plainly and with the suffix, the lower code wins.
            if (editorCode >= 0 && (code < 0 || editorCode < code))
                code = editorCode;
            // An unknown name leaves the element already waiting in place, so that one can still
            // take positions from the lines below.
            if (code >= 0)
                waiting = Waiting{code, MiscFunctions::CleanLine(line.mid(line.indexOf(u':') + 1))};
        }
        if (!waiting)
            continue;
        if (line.contains(u':')) {
            if (line.contains(QLatin1String(".xpos")))
                waiting->xpos = positionValue(line);
            if (line.contains(QLatin1String(".ypos")))
                waiting->ypos = positionValue(line);
        }
        if (waiting->xpos > -1 && waiting->ypos > -1) {
            draws.append({waiting->code, waiting->pcxFile, waiting->xpos, waiting->ypos, index});
            waiting.reset();
        }
    }
    return draws;
}

}
