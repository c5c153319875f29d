// The registry stand-in's tree, its file format and the locked read-modify-write of the file.
#include "RegistryStore.h"

#include "FileIO.h"
#include "ProcessLock.h"
#include "ProcessState.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QThread>

namespace RegistryStore {

namespace {

// These spellings are both the names of a new tree's hives and the first quoted field of a key
// record. readKeyLine compares them exactly, case included, so changing one makes files that use
// the old spelling fail to parse.
const char *const HiveNames[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE"};
constexpr qint32 HiveRoots[] = {ClassesRoot, CurrentUser, LocalMachine};  // same order as HiveNames

// Serialize writes this as the first line and Parse demands it byte for byte, so files written
// under another header are refused as damaged.
const QByteArray Header = "QuarlindRegistry 1";

// The index found here serves HiveNames, HiveRoots and a tree's m_hives alike, so the three must
// keep one order and one length. An unknown root gives -1, which callers check before indexing.
int hiveIndex(qint32 root)
{
    for (int i = 0; i < 3; ++i)
        if (HiveRoots[i] == root)
            return i;
    return -1;
}

}

// ---- keys and values

Key *Key::subkey(const QString &name) const
{
    // Subkeys are filed under their case-folded name, so lookup ignores case while the Key itself
    // keeps the spelling it was made with. The pointer returned is still owned by the map.
    const auto it = m_subkeys.find(name.toCaseFolded());
    return it == m_subkeys.end() ? nullptr : it->second.get();
}

Key &Key::addSubkey(const QString &name)
{
    // Indexing makes an empty slot for a new name, which the next step fills. An existing key
    // comes back untouched: adding "Software" and then "SOFTWARE" yields one key, still named
    // "Software".
    std::unique_ptr<Key> &slot = m_subkeys[name.toCaseFolded()];
    if (!slot)
        slot = std::make_unique<Key>(name);
    return *slot;
}

bool Key::removeSubkey(const QString &name)
{
    // Erasing the entry destroys the key and everything below it, and pointers into that subtree
    // dangle afterwards. Tree::deleteKey therefore refuses keys that still have subkeys before it
    // gets here.
    return m_subkeys.erase(name.toCaseFolded()) > 0;
}

QStringList Key::subkeyNames() const
{
    QStringList names;
    names.reserve(qsizetype(m_subkeys.size()));
    for (const auto &entry : m_subkeys)
        names.append(entry.second->name());
    return names;
}

const Value *Key::value(const QString &name) const
{
    // The result points into m_values, so adding or removing a value can invalidate it. An empty
    // name is looked up like any other.
    for (const Value &v : m_values)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

void Key::setValue(const QString &name, quint32 type, const QByteArray &data)
{
    // A value that exists is overwritten where it stands: it keeps its position and its first
    // spelling, and just the type and data change.
    for (Value &v : m_values)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0) {
            v.type = type;
            v.data = data;
            return;
        }
    m_values.push_back(Value{name, type, data});
}

bool Key::removeValue(const QString &name)
{
    for (auto it = m_values.begin(); it != m_values.end(); ++it)
        if (it->name.compare(name, Qt::CaseInsensitive) == 0) {
            m_values.erase(it);
            return true;
        }
    return false;
}

// ---- the tree

Tree::Tree() : m_hives{Key(QString::fromLatin1(HiveNames[0])), Key(QString::fromLatin1(HiveNames[1])),
                       Key(QString::fromLatin1(HiveNames[2]))}
{
}

QString Tree::HiveName(qint32 root)
{
    const int i = hiveIndex(root);
    return i < 0 ? QString() : QString::fromLatin1(HiveNames[i]);
}

Key *Tree::hive(qint32 root)
{
    const int i = hiveIndex(root);
    return i < 0 ? nullptr : &m_hives[i];
}

QStringList SplitKeyPath(const QString &path)
{
    return path.split(u'\\', Qt::SkipEmptyParts);
}

Key *Tree::findKey(qint32 root, const QString &path)
{
    Key *key = hive(root);
    for (const QString &name : SplitKeyPath(path)) {
        // Stops at the first missing name, and also covers an unknown root, for which hive() gave
        // null.
        if (!key)
            break;
        key = key->subkey(name);
    }
    return key;
}

Key *Tree::createKey(qint32 root, const QString &path, QString *reason)
{
    Key *key = hive(root);
    if (!key) {
        if (reason)
            *reason = QStringLiteral("There is no registry hive %1.").arg(root);
        return nullptr;
    }
    const QStringList names = SplitKeyPath(path);
    // The depth is checked before the first key is added, so a refused path leaves the tree as it
    // was. readKeyLine applies the same limit, counted without the hive, so a path accepted here
    // is not too deep when read back.
    if (names.size() > MaxKeyDepth) {
        if (reason)
            *reason = QStringLiteral("The key path is deeper than %1 keys.").arg(MaxKeyDepth);
        return nullptr;
    }
    for (const QString &name : names)
        key = &key->addSubkey(name);
    return key;
}

Result Tree::deleteKey(qint32 root, const QString &path)
{
    const QStringList names = SplitKeyPath(path);
    if (names.isEmpty())
        return {false, QStringLiteral("A registry hive cannot be deleted.")};
    // Removal goes through the parent, which owns the key. For a path of one name the joined rest
    // is empty, and findKey then returns the hive as the parent.
    Key *parent = findKey(root, QStringList(names.mid(0, names.size() - 1)).join(u'\\'));
    Key *key = parent ? parent->subkey(names.last()) : nullptr;
    if (!key)
        return {false, QStringLiteral("The key does not exist.")};
    if (key->hasSubkeys())
        return {false, QStringLiteral("The key has subkeys.")};
    parent->removeSubkey(names.last());
    return {};
}

// ---- the file format

namespace {

// Printable ASCII stays readable and other bytes become \xHH, so a line feed in a name or in data
// cannot split a record: Parse cuts the file at raw line feeds before it looks at quotes.
void appendQuoted(QByteArray &out, const QByteArray &bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    out += '"';
    for (const char c : bytes) {
        // The unsigned value keeps the shift and the table index from going negative for bytes
        // above 0x7F. Byte 0xE9 gives digits 14 and 9, written as \xE9.
        const auto b = static_cast<unsigned char>(c);
        if (b == '"' || b == '\\') {
            out += '\\';
            out += c;
        } else if (b >= 0x20 && b <= 0x7E) {
            out += c;
        } else {
            out += "\\x";
            out += hex[b >> 4];
            out += hex[b & 15];
        }
    }
    out += '"';
}

// Works depth first, with path as a stack shared by the whole recursion: each call pushes its key
// and pops it before returning. A key without values still gets its line, or it would be lost on
// the next read.
void serializeKey(QByteArray &out, const Key &key, QList<const Key *> &path)
{
    path.append(&key);
    // A hive's own line is needed only for values of its own.
    if (path.size() > 1 || !key.values().empty()) {
        out += "key";
        for (const Key *k : path) {
            out += ' ';
            appendQuoted(out, k->name().toUtf8());
        }
        out += '\n';
        // Values must follow their own key line before any subkey is written, because Parse gives
        // a value to the latest key record.
        for (const Value &v : key.values()) {
            out += "value ";
            out += QByteArray::number(v.type);
            out += ' ';
            appendQuoted(out, v.name.toUtf8());
            out += ' ';
            appendQuoted(out, v.data);
            out += '\n';
        }
    }
    for (const QString &name : key.subkeyNames())
        serializeKey(out, *key.subkey(name), path);
    path.removeLast();
}

// Reads the fields of one record line; every failure names what is wrong.
class LineReader {
public:
    // The reader keeps a view and not a copy, so the line's bytes must outlive it. Its methods
    // move one cursor forward, so fields have to be asked for in the order they stand in.
    explicit LineReader(QByteArrayView line) : m_line(line) {}

    bool atEnd()
    {
        skipBlanks();
        return m_pos >= m_line.size();
    }

    bool word(QByteArray &out)
    {
        skipBlanks();
        const qsizetype start = m_pos;
        while (m_pos < m_line.size() && m_line[m_pos] >= 'a' && m_line[m_pos] <= 'z')
            ++m_pos;
        // Stops at the first byte that is not a lower-case letter. Parse ignores the result, since
        // an empty word matches neither record kind and is reported there.
        out = m_line.sliced(start, m_pos - start).toByteArray();
        return !out.isEmpty();
    }

    bool number(quint32 &out)
    {
        skipBlanks();
        quint64 n = 0;
        const qsizetype start = m_pos;
        while (m_pos < m_line.size() && m_line[m_pos] >= '0' && m_line[m_pos] <= '9') {
            n = n * 10 + quint64(m_line[m_pos] - '0');
            // Checked at each digit, so n cannot overflow its 64 bits. 4294967296 fails at its
            // tenth digit by value; the digit count stops longer runs of leading zeros, such as
            // 00000000001 at its eleventh digit.
            if (n > 0xFFFFFFFFu || m_pos - start >= 10) {
                m_error = "a type number out of range";
                return false;
            }
            ++m_pos;
        }
        if (m_pos == start) {
            m_error = "a missing type number";
            return false;
        }
        out = quint32(n);
        return true;
    }

    // On success the cursor stands just past the closing quote. On failure out may hold the part
    // read so far, so callers must not use it.
    bool quoted(QByteArray &out)
    {
        skipBlanks();
        out.clear();
        if (m_pos >= m_line.size() || m_line[m_pos] != '"') {
            m_error = "a missing quoted field";
            return false;
        }
        for (++m_pos; m_pos < m_line.size(); ++m_pos) {
            const auto b = static_cast<unsigned char>(m_line[m_pos]);
            if (b == '"') {
                ++m_pos;
                return true;
            }
            // The same range that appendQuoted leaves unescaped. Text typed into the file by hand
            // must escape non-ASCII characters and tabs too.
            if (b < 0x20 || b > 0x7E) {
                m_error = "a byte that must be escaped";
                return false;
            }
            if (b != '\\') {
                out += char(b);
                continue;
            }
            // A backslash that ends the line leaves the loop and is reported as an unterminated
            // field.
            if (++m_pos >= m_line.size())
                break;
            const char e = m_line[m_pos];
            if (e == '"' || e == '\\') {
                out += e;
            } else if (e == 'x' && m_pos + 2 < m_line.size() && hexDigit(m_line[m_pos + 1]) >= 0
                       && hexDigit(m_line[m_pos + 2]) >= 0) {
                // For \x4A this gives 4 * 16 + 10 = 74. The cursor is on the x, so two steps reach
                // the last digit and the loop's own step goes past it.
                out += char(hexDigit(m_line[m_pos + 1]) * 16 + hexDigit(m_line[m_pos + 2]));
                m_pos += 2;
            } else {
                m_error = "a bad escape";
                return false;
            }
        }
        m_error = "an unterminated quoted field";
        return false;
    }

    // A quoted field that is a name: valid UTF-8.
    bool name(QString &out)
    {
        QByteArray bytes;
        if (!quoted(bytes))
            return false;
        // Stateless makes a sequence cut off at the end of the field an error, where a stateful
        // decoder would wait for more bytes.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
        out = decoder.decode(bytes);
        // Ask after the assignment above: the decoding takes place when its result is turned into
        // the QString.
        if (decoder.hasError()) {
            m_error = "a name that is not UTF-8";
            return false;
        }
        return true;
    }

    const char *error() const { return m_error; }
    // Keeps the pointer without copying the text, so pass string literals.
    void setError(const char *error) { m_error = error; }

private:
    // Takes lower-case digits as well, though appendQuoted writes upper case.
    static int hexDigit(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    }
    void skipBlanks()
    {
        while (m_pos < m_line.size() && (m_line[m_pos] == ' ' || m_line[m_pos] == '\t'))
            ++m_pos;
    }

    QByteArrayView m_line;
    qsizetype m_pos = 0;
    const char *m_error = "a damaged line";
};

// One "key" record: the hive, then the path; null with an error set in reader when it is damaged.
Key *readKeyLine(LineReader &reader, Tree &tree)
{
    QString hiveName;
    if (!reader.name(hiveName))
        return nullptr;
    Key *key = nullptr;
    for (Key &hive : tree.hives())
        if (hive.name() == hiveName)
            key = &hive;
    if (!key) {
        reader.setError("an unknown hive");
        return nullptr;
    }
    int depth = 0;
    while (!reader.atEnd()) {
        QString name;
        if (!reader.name(name))
            return nullptr;
        // Such a name could not be reached through a path, because SplitKeyPath drops empty parts
        // and splits at backslashes.
        if (name.isEmpty() || name.contains(u'\\')) {
            reader.setError("a key name that is empty or holds a backslash");
            return nullptr;
        }
        if (++depth > MaxKeyDepth) {
            reader.setError("a key path that is too deep");
            return nullptr;
        }
        // Parents that are missing are made on the way, so a key line does not depend on lines for
        // its parents. If a later field is damaged, the keys already added go when Parse resets
        // the tree.
        key = &key->addSubkey(name);
    }
    return key;
}

}

QByteArray Serialize(const Tree &tree)
{
    QByteArray out = Header + '\n';
    QList<const Key *> path;
    for (const Key &hive : tree.hives())
        serializeKey(out, hive, path);
    return out;
}

Result Parse(const QByteArray &bytes, Tree &tree)
{
    tree = Tree();
    // Holds the keys that had a line of their own, not parents made in passing, so a parent may
    // still be listed later. Subkeys sit behind unique_ptr, so their addresses stay good as the
    // tree grows.
    QSet<const Key *> listed;
    Key *current = nullptr;
    QSet<QString> currentNames;  // case-folded value names of current
    int lineNumber = 0;
    bool sawHeader = false;
    for (QByteArrayView rest(bytes); !rest.isEmpty() || lineNumber == 0;) {
        const qsizetype end = rest.indexOf('\n');
        QByteArrayView line = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        ++lineNumber;
        if (line.endsWith('\r'))
            line.chop(1);
        const auto damaged = [&](const char *what) {
            // A damaged file yields an empty tree, not a partial one. This destroys the keys that
            // current and listed point to, so callers return at once.
            tree = Tree();
            return Result{false, QStringLiteral("line %1 holds %2").arg(lineNumber).arg(QLatin1String(what))};
        };
        if (!sawHeader) {
            if (line != QByteArrayView(Header))
                return damaged("no \"QuarlindRegistry 1\" header");
            sawHeader = true;
            continue;
        }
        // Comments need the # as the first byte of the line. They are not kept in the tree, so the
        // next update that writes the file drops them.
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        LineReader reader(line);
        QByteArray record;
        reader.word(record);
        if (record == "key") {
            current = readKeyLine(reader, tree);
            if (!current)
                return damaged(reader.error());
            // Names differing just in case lead to the same Key, so "Software" and "SOFTWARE"
            // under one hive count as a repeat.
            if (listed.contains(current))
                return damaged("a key that is listed twice");
            listed.insert(current);
            currentNames.clear();
        } else if (record == "value") {
            if (!current)
                return damaged("a value before any key");
            quint32 type = 0;
            QString name;
            QByteArray data;
            if (!reader.number(type) || !reader.name(name) || !reader.quoted(data))
                return damaged(reader.error());
            if (!reader.atEnd())
                return damaged("more than a type, a name and the data");
            const QString folded = name.toCaseFolded();
            // Tested before setValue, which would otherwise quietly let the later line replace the
            // earlier one.
            if (currentNames.contains(folded))
                return damaged("a value that is named twice in its key");
            currentNames.insert(folded);
            current->setValue(name, type, data);
        } else {
            return damaged("neither a key nor a value");
        }
    }
    return {};
}

// ---- the file

QString UserStorePath()
{
    // A path set in the process state wins over the user's own location and is returned as it
    // stands.
    if (const QString &replaced = TheProcessState().seams.registryStorePath; !replaced.isEmpty())
        return replaced;
    // GenericConfigLocation follows $XDG_CONFIG_HOME.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Quarlind/registry");
}

Result Store::load(Tree &tree) const
{
    tree = Tree();
    // A store that was never written counts as an empty tree and not as an error, which lets the
    // first update create the file.
    if (!QFileInfo::exists(m_path))
        return {};
    QByteArray bytes;
    const Result read = FileIO::ReadWholeFile(m_path, bytes);
    if (!read.ok)
        return {false, QStringLiteral("The registry file %1 cannot be read: %2").arg(m_path, read.reason)};
    const Result parsed = Parse(bytes, tree);
    if (!parsed.ok)
        return {false, QStringLiteral("The registry file %1 is damaged: %2.").arg(m_path, parsed.reason)};
    return {};
}

namespace {

// Waits briefly and often: holders keep it for a few milliseconds only.
bool acquire(ProcessLock &lock, QString &reason)
{
    QDeadlineTimer deadline(10000);
    int sleep = 1;
    while (!lock.tryLock()) {
        // A lock file that cannot be made is reported at once; just a lock held elsewhere is worth
        // waiting for, up to ten seconds.
        if (!lock.failure().isEmpty()) {
            reason = QStringLiteral("its lock file cannot be made");
            return false;
        }
        if (deadline.hasExpired()) {
            reason = QStringLiteral("another program holds its lock");
            return false;
        }
        QThread::msleep(sleep);
        // The waits go 1, 2, 4, 8, 16 and then 20 milliseconds each.
        sleep = qMin(sleep * 2, 20);
    }
    return true;
}

}

Result Store::update(const std::function<Result(Tree &)> &change)
{
    // The folder comes first because the lock file lies in it, beside the store.
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder))
        return {false, QStringLiteral("The folder %1 cannot be made.").arg(folder)};
    // Taken before the load and held through the write, so that no other updater's change falls
    // between them and gets lost. The change callback runs under it too and should be quick, as
    // others give up after ten seconds.
    ProcessLock lock(m_path + QStringLiteral(".lock"));
    QString why;
    if (!acquire(lock, why))
        return {false, QStringLiteral("The registry file %1 cannot be changed: %2.").arg(m_path, why)};
    Tree tree;
    const Result loaded = load(tree);
    // Returning here also keeps an unreadable or damaged file from being replaced by a nearly
    // empty one.
    if (!loaded.ok)
        return loaded;
    // The text is compared instead of tracking edits, so a change that ends where it began costs
    // no write. With no file yet and nothing added, both texts are the bare header and no file is
    // made.
    const QByteArray before = Serialize(tree);
    const Result changed = change(tree);
    // A callback that fails may leave its tree half changed; that tree is local and is dropped
    // with the file untouched.
    if (!changed.ok)
        return changed;
    const QByteArray after = Serialize(tree);
    if (after == before)
        return {};
    const Result written = FileIO::WriteFileAtomically(m_path, after);
    if (!written.ok)
        return {false, QStringLiteral("The registry file %1 cannot be written: %2").arg(m_path, written.reason)};
    return {};
}

}
