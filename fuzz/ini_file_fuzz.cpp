// libFuzzer target: the ini reader and writer over any file. The input's first line names a section,
// a key and a value (separated by tabs), the rest is the file. Writing the key either fails with a
// reason and leaves the file byte for byte as it was, or the key reads back as written and every other
// line of the file stays as it was.
#include "Cp1252.h"
#include "FuzzScratch.h"
#include "IniFile.h"

#include <QFile>
#include <QStringList>
#include <cstdint>
#include <cstdlib>

namespace {

// Lines as the ini reader splits them: LF, CR LF and lone CR each end one.
QStringList linesOf(const QByteArray &bytes)
{
    QString text = Cp1252::decode(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        abort();
    return file.readAll();
}

// The new lines are the old ones with the key's line replaced or inserted, or with the section
// appended at the end (after one blank line where the file did not end with one). A replaced line
// keeps the file's spelling of the key.
bool onlyTheKeyChanged(const QStringList &before, const QStringList &after, const QString &section,
                       const QString &key, const QString &value)
{
    const auto isKeyLine = [&](const QString &line) {
        return line.size() == key.size() + 1 + value.size() && line.left(key.size()).compare(key, Qt::CaseInsensitive) == 0
               && line.mid(key.size()) == u'=' + value;
    };
    qsizetype same = 0;
    while (same < before.size() && same < after.size() && before[same] == after[same])
        ++same;
    if (after.size() == before.size())
        return same < after.size() && isKeyLine(after[same]) && after.mid(same + 1) == before.mid(same + 1);
    if (after.size() == before.size() + 1 && same < after.size() && isKeyLine(after[same])
        && after.mid(same + 1) == before.mid(same))
        return true;
    if (same != before.size())
        return false;
    QStringList tail = after.mid(same);
    if (tail.size() == 3 && tail.first().isEmpty())
        tail.removeFirst();
    return tail == QStringList{u'[' + section + u']', key + u'=' + value};
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype newline = input.indexOf('\n');
    const QByteArray file = newline < 0 ? QByteArray() : input.mid(newline + 1);
    const QList<QByteArray> names = input.left(newline < 0 ? input.size() : newline).split('\t');
    const QString section = Cp1252::decode(names.value(0)), key = Cp1252::decode(names.value(1)),
                  value = Cp1252::decode(names.value(2));
    const QString path = WriteScratchFile(QStringLiteral("test.ini"), file);

    IniFile::readSectionKeys(path, section);
    const QString sectionText = IniFile::readSection(path, section);
    const QString old = IniFile::read(path, section, key);
    const IniFile::Result written = IniFile::write(path, section, key, value);
    const QByteArray after = readAll(path);
    if (!written.ok) {
        if (written.reason.isEmpty() || after != file)
            abort();
        return 0;
    }
    if (IniFile::read(path, section, key) != value.trimmed())
        abort();
    // A key that reads back its value is left alone (a missing one reads "[NOT FOUND]" and is added).
    if (old == value && old != IniFile::NotFound) {
        if (after != file)
            abort();
        return 0;
    }
    if (!onlyTheKeyChanged(linesOf(file), linesOf(after), section, key, value))
        abort();
    return sectionText.size() == -1;
}
