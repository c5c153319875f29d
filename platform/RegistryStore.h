// The registry stand-in: hives of keys holding typed values, kept in one file per user that every
// program of the toolset shares, locked and replaced whole on each change.
//
// Key paths are backslash-separated; as in the Windows registry, a run of backslashes separates like
// one and leading or trailing ones are ignored, so "Software\\QuarlindBASIC\\x" names the key "x"
// below "QuarlindBASIC" below "Software". Key and value names match without regard to case and keep
// the case they were made with. Subkeys enumerate in case-blind name order, values in the order they
// were made. A value is a type number and its exact bytes; the store does not interpret either.
//
// File format (ASCII text, one record per line, LF or CR LF):
//   QuarlindRegistry 1                                      first line, always
//   key "HKEY_CURRENT_USER" "Software" "QuarlindBASIC"      a key: its hive, then each name of its path
//   value 1 "count" "12\x00"                                a value of the key above: type, name, bytes
// Quoted fields hold bytes: printable ASCII stands for itself except '"' and '\', written \" and \\;
// every other byte is \xHH. Names are UTF-8. Blank lines and lines starting with '#' are skipped.
// Parents are listed before their subkeys; a key listed twice, a value named twice in one key, an
// unknown hive, an empty key name or one holding '\' make the file damaged.
#pragma once
#include "Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace RegistryStore {

// Root handles of the hives, as the registry class numbers them.
constexpr qint32 ClassesRoot = qint32(0x80000000u);
constexpr qint32 CurrentUser = qint32(0x80000001u);
constexpr qint32 LocalMachine = qint32(0x80000002u);

// Deeper paths are refused, as the Windows registry refuses them.
constexpr int MaxKeyDepth = 512;

struct Value {
    QString name;
    quint32 type = 0;
    QByteArray data;
};

class Key {
public:
    explicit Key(QString name = QString()) : m_name(std::move(name)) {}
    const QString &name() const { return m_name; }

    Key *subkey(const QString &name) const;
    Key &addSubkey(const QString &name);  // the existing one when the name is taken
    bool removeSubkey(const QString &name);
    bool hasSubkeys() const { return !m_subkeys.empty(); }
    QStringList subkeyNames() const;

    const Value *value(const QString &name) const;
    // Replaces the bytes and type of an existing value (keeping its name's case) or appends one.
    void setValue(const QString &name, quint32 type, const QByteArray &data);
    bool removeValue(const QString &name);
    const std::vector<Value> &values() const { return m_values; }

private:
    QString m_name;
    std::vector<Value> m_values;
    std::map<QString, std::unique_ptr<Key>> m_subkeys;  // by case-folded name
};

// Every hive of one store.
class Tree {
public:
    Tree();
    static QString HiveName(qint32 root);  // "" for a root that is not a hive
    Key *hive(qint32 root);
    // The key at path below root; null when it or the hive does not exist.
    Key *findKey(qint32 root, const QString &path);
    // Makes the key and every key above it; null with a reason when that is impossible.
    Key *createKey(qint32 root, const QString &path, QString *reason);
    // Deletes a key that has no subkeys; a hive itself cannot be deleted.
    Result deleteKey(qint32 root, const QString &path);

    const std::array<Key, 3> &hives() const { return m_hives; }
    std::array<Key, 3> &hives() { return m_hives; }

private:
    std::array<Key, 3> m_hives;
};

// The names of a key path, without the empty ones.
QStringList SplitKeyPath(const QString &path);

// The file's text for a tree and back. Parse never crashes on any input: a damaged text is a failure
// that names the line.
QByteArray Serialize(const Tree &tree);
Result Parse(const QByteArray &bytes, Tree &tree);

// The store of the running user: $XDG_CONFIG_HOME/Quarlind/registry, unless the process state's
// registryStorePath names another.
QString UserStorePath();

class Store {
public:
    explicit Store(QString path = UserStorePath()) : m_path(std::move(path)) {}
    const QString &path() const { return m_path; }

    // The whole store as it is now; a missing file is an empty store. Reads take no lock: the file is
    // only ever replaced whole.
    Result load(Tree &tree) const;

    // Under the lock: reads the file, lets change work on it and, when change succeeds and the tree
    // differs, writes it back atomically. So concurrent changes from other processes are never lost.
    Result update(const std::function<Result(Tree &)> &change);

private:
    QString m_path;
};

}
