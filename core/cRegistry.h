// cRegistry: keys, values, enumeration and file-type associations over the toolset's registry store.
#pragma once
#include "RegistryStore.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>

// What a member reports when it fails. Nothing is thrown: each member that can fail returns false
// (or Default) and leaves this set until the next member runs.
struct RegistryError {
    qint32 Number = 0;    // 0 while the last member succeeded
    QString Source;       // the executable's name followed by ".cRegistry"
    QString Description;  // the class's text
    QString Reason;       // why the store refused, when it did ("" otherwise)
    explicit operator bool() const { return Number != 0; }
};

class cRegistry {
public:
    // Hives.
    static constexpr qint32 HKEY_CLASSES_ROOT = RegistryStore::ClassesRoot;
    static constexpr qint32 HKEY_CURRENT_USER = RegistryStore::CurrentUser;
    static constexpr qint32 HKEY_LOCAL_MACHINE = RegistryStore::LocalMachine;

    // Value types.
    static constexpr qint32 REG_SZ = 1;
    static constexpr qint32 REG_EXPAND_SZ = 2;
    static constexpr qint32 REG_BINARY = 3;
    static constexpr qint32 REG_DWORD = 4;
    static constexpr qint32 REG_DWORD_BIG_ENDIAN = 5;
    static constexpr qint32 REG_MULTI_SZ = 7;

    // Error numbers.
    static constexpr qint32 ErrKeyOrValue = 26001;                         // create, open, delete, binary
    static constexpr qint32 ErrSetValue = qint32(0x800469A9u);             // writing a value
    static constexpr qint32 ErrEnumerateSections = qint32(0x800469AAu);    // enumerating subkeys
    static constexpr qint32 ErrAssociationParameters = qint32(0x800469ACu);
    static constexpr qint32 ErrAssociationClassMissing = qint32(0x800469ADu);

    bool KeyExists();
    // Creates SectionKey and the keys above it, or opens it when it exists.
    [[nodiscard]] bool CreateKey();
    // A key with subkeys is not deleted; false then, and when it does not exist.
    bool DeleteKey();
    [[nodiscard]] bool DeleteValue();

    // The value by its stored type: text for 1, 2 (expanded) and 7; a 32-bit number for 4 and 5; the
    // exact bytes for any other type. Default when the key or value cannot be read. Sets ValueType.
    QVariant Value();
    // Writes by ValueType: 1 or 2 as text (2 when it holds "%...%"), 3 a QByteArray, 4 or 5 an
    // integer that fits 32 bits (stored as type 4). Creates the key when missing.
    [[nodiscard]] bool SetValue(const QVariant &value);
    // Several values of SectionKey, each written as SetValue writes it, in one change of the store:
    // all of them or, on a failure, none. ValueKey names the last one after.
    [[nodiscard]] bool SetValues(const QList<std::pair<QString, QVariant>> &values);

    // Names at indices 0 to count - 1. A missing key gives none and succeeds.
    bool EnumerateValues(QStringList &names, int &count);
    // A missing key is a failure.
    [[nodiscard]] bool EnumerateSections(QStringList &names, int &count);

    // Registers a file type under both class roots and with the desktop; stops at the first failure,
    // keeping what was written before it. fileNames: the exact names the desktop matches in place of
    // every file of the extension.
    [[nodiscard]] bool CreateEXEAssociation(const QString &programPath, const QString &className,
                                            const QString &classDescription, const QString &extension,
                                            const QString &openText, bool allowPrint, const QString &printText,
                                            bool allowNew, const QString &newText, bool allowAdd,
                                            const QString &addText, int iconIndex,
                                            const QStringList &fileNames = {});
    // triples: a QVariantList or QStringList of (command name, menu text, command line) triples.
    [[nodiscard]] bool CreateAdditionalEXEAssociations(const QString &className, const QVariant &triples);

    qint32 ValueType() const { return m_ValueType; }
    void SetValueType(qint32 type) { m_ValueType = type; }
    qint32 ClassKey() const { return m_ClassKey; }
    void SetClassKey(qint32 root) { m_ClassKey = root; }
    QString SectionKey() const { return m_SectionKey; }
    void SetSectionKey(const QString &path) { m_SectionKey = path; }
    QString ValueKey() const { return m_ValueKey; }
    void SetValueKey(const QString &name) { m_ValueKey = name; }
    QVariant Default() const { return m_Default; }
    void SetDefault(const QVariant &value) { m_Default = value; }

    const RegistryError &LastError() const { return m_LastError; }

private:
    bool fail(qint32 number, const QString &description, const QString &reason = QString());
    // The value as ValueType stores it; false (after fail) when it cannot be.
    bool encodeValue(const QVariant &value, quint32 &type, QByteArray &data);
    QString readDescription() const;
    QString setValueDescription(const QVariant &value) const;
    bool writeClassesRoot(const QString &value);

    qint32 m_ClassKey = 0;
    QString m_SectionKey;
    QString m_ValueKey;
    QVariant m_Default;
    qint32 m_ValueType = 0;
    RegistryError m_LastError;
};
