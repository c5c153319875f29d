// The registry class: each member opens the store, does its one job and reports through LastError.
#include "cRegistry.h"

#include "Cp1252.h"
#include "FileAssociations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QtEndian>

using RegistryStore::Key;
using RegistryStore::Store;
using RegistryStore::Tree;

namespace {

QString errorSource()
{
    // The file path can be asked for only once an application object exists. Without one the
    // source is just ".cRegistry".
    const QString exe = QCoreApplication::instance()
                            ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                            : QString();
    return exe + QStringLiteral(".cRegistry");
}

// A text is stored expandable when a "%" is followed by a second one at least two characters on.
bool isExpandable(const QString &text)
{
    // "%A%" has its signs at 0 and 2 and qualifies; "%%" does not, as the search for the second
    // sign starts at 2. The name between them is not looked up, so "5% or 10%" counts as
    // expandable too.
    const qsizetype first = text.indexOf(u'%');
    return first >= 0 && text.indexOf(u'%', first + 2) >= 0;
}

// Names match as the environment of the original platform did: exactly, else without regard to case;
// TEMP and TMP always name the temporary folder there.
bool environmentValue(const QString &name, QString &value)
{
    // A variable that is set but empty counts as found, so its reference is replaced by nothing
    // instead of staying as written.
    if (qEnvironmentVariableIsSet(name.toLocal8Bit().constData())) {
        value = qEnvironmentVariable(name.toLocal8Bit().constData());
        return true;
    }
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Where several names differ only in case, the first one in the order of keys() wins.
    for (const QString &key : environment.keys())
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            value = environment.value(key);
            return true;
        }
    // Reached only when no spelling of the name is set, so a TEMP or TMP from the environment
    // takes precedence over Qt's temporary folder.
    if (name.compare(QLatin1String("TEMP"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("TMP"), Qt::CaseInsensitive) == 0) {
        value = QDir::tempPath();
        return true;
    }
    return false;
}

// "%NAME%" becomes the variable's value; an unknown name stays as written, and its closing "%" may
// open the next reference.
QString expandEnvironment(const QString &text)
{
    // In "50% of %HOME%" the first pair encloses " of ", which is normally no variable. "50" and
    // "% of " are copied, and i moves to the second "%", which then opens "%HOME%". Inserted
    // values go straight to out and are not scanned again, so a "%" inside a value starts no new
    // reference.
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(u'%', i);
        if (open < 0) {
            out += text.mid(i);
            break;
        }
        out += text.mid(i, open - i);
        const qsizetype close = text.indexOf(u'%', open + 1);
        if (close < 0) {
            out += text.mid(open);
            break;
        }
        QString value;
        // An empty name is refused before the lookup, so "%%" comes out unchanged.
        if (close > open + 1 && environmentValue(text.mid(open + 1, close - open - 1), value)) {
            out += value;
            i = close + 1;
        } else {
            out += text.mid(open, close - open);
            // close lies beyond open, so i moves forward in this branch too and the loop ends.
            i = close;
        }
    }
    return out;
}

// Text values end in one NUL; data without it is taken whole.
QString storedText(const QByteArray &data)
{
    // Just one NUL is dropped. A multi-string therefore keeps the NULs between its parts, and
    // decode returns it as one text.
    return Cp1252::decode(data.endsWith('\0') ? data.chopped(1) : data);
}

qint32 storedNumber(QByteArray data)
{
    // Short data is filled up with zero bytes and longer data is cut to four, so the read below
    // stays within the buffer: the single byte 05 gives 5, no data gives 0. The parameter is a
    // copy, so the stored value keeps its length.
    data.resize(4, '\0');
    return qFromLittleEndian<qint32>(data.constData());
}

QVariant decode(const RegistryStore::Value &v)
{
    switch (v.type) {
    case cRegistry::REG_SZ:
    case cRegistry::REG_MULTI_SZ:
        return storedText(v.data);
    case cRegistry::REG_EXPAND_SZ:
        return expandEnvironment(storedText(v.data));
    case cRegistry::REG_DWORD:
        return storedNumber(v.data);
    case cRegistry::REG_DWORD_BIG_ENDIAN:
        // storedNumber reads the bytes as little-endian, so they are turned round afterwards: 00
        // 00 00 05 is first read as 0x05000000 and becomes 5.
        return qbswap(storedNumber(v.data));
    default:
        // Binary data and types not named above are returned as raw bytes.
        return v.data;
    }
}

// Whole numbers that fit 32 bits, signed or not; floating point, text and the rest do not.
bool number32(const QVariant &value, qint32 &out)
{
    // The type decides, not whether the value could be converted: the text "5", the number 5.0 and
    // a bool are refused.
    switch (value.typeId()) {
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::Short: case QMetaType::Int:
    case QMetaType::Long: case QMetaType::LongLong: {
        const qlonglong n = value.toLongLong();
        // The accepted range runs from -2147483648 to 4294967295. The upper half keeps its bit
        // pattern, so 4294967295 goes out as -1.
        if (n < std::numeric_limits<qint32>::min() || n > qlonglong(std::numeric_limits<quint32>::max()))
            return false;
        out = qint32(quint32(n));
        return true;
    }
    case QMetaType::UChar: case QMetaType::UShort: case QMetaType::UInt: case QMetaType::ULong:
    case QMetaType::ULongLong: {
        // Unsigned types need their own conversion: through a signed one, 18446744073709551615
        // would turn into -1 and pass the range test.
        const qulonglong n = value.toULongLong();
        if (n > std::numeric_limits<quint32>::max())
            return false;
        out = qint32(quint32(n));
        return true;
    }
    default:
        return false;
    }
}

}

bool cRegistry::fail(qint32 number, const QString &description, const QString &reason)
{
    // Records the error and returns false, so that a failing member can end with "return
    // fail(...)". The members clear m_LastError when they start, so it describes the latest call
    // only.
    m_LastError = RegistryError{number, errorSource(), description, reason};
    return false;
}

QString cRegistry::readDescription() const
{
    return QStringLiteral("Failed to open key '") + QString::number(m_ClassKey) + QStringLiteral("',Section: '")
           + m_SectionKey + QStringLiteral("' for read access");
}

QString cRegistry::setValueDescription(const QVariant &value) const
{
    // The texts use the fields as they stand at the call, so ClassKey, SectionKey and ValueKey
    // must already name the value concerned. The class key appears as a decimal number.
    return QStringLiteral("Failed to set registry value Key: '") + QString::number(m_ClassKey)
           + QStringLiteral("',Section: '") + m_SectionKey + QStringLiteral("',Key: '") + m_ValueKey
           + QStringLiteral("' to value: '") + value.toString() + u'\'';
}

bool cRegistry::KeyExists()
{
    m_LastError = {};
    Tree tree;
    const Result loaded = Store().load(tree);
    if (!loaded.ok)
        return fail(ErrKeyOrValue, readDescription(), loaded.reason);
    // False has two meanings: with LastError empty the key is absent, with LastError filled the
    // store could not be loaded.
    return tree.findKey(m_ClassKey, m_SectionKey) != nullptr;
}

bool cRegistry::CreateKey()
{
    m_LastError = {};
    const Result result = Store().update([this](Tree &tree) {
        QString reason;
        // The tree's own reason is handed out through the Result, so that it can end up in
        // LastError.
        if (!tree.createKey(m_ClassKey, m_SectionKey, &reason))
            return Result{false, reason};
        return Result{};
    });
    if (!result.ok)
        return fail(ErrKeyOrValue, QStringLiteral("Failed to create registry Key: '") + m_SectionKey + u'\'',
                    result.reason);
    return true;
}

bool cRegistry::DeleteKey()
{
    m_LastError = {};
    // The outcome shows in the return value alone; LastError stays cleared after a failed delete.
    return Store()
        .update([this](Tree &tree) { return tree.deleteKey(m_ClassKey, m_SectionKey); })
        .ok;
}

bool cRegistry::DeleteValue()
{
    m_LastError = {};
    // Remembers how far the update came, as its Result alone does not tell a missing key from a
    // missing value. The two cases get different descriptions below.
    bool opened = false;
    const Result result = Store().update([&](Tree &tree) {
        Key *key = tree.findKey(m_ClassKey, m_SectionKey);
        if (!key)
            return Result{false, QStringLiteral("The key does not exist.")};
        opened = true;
        if (!key->removeValue(m_ValueKey))
            return Result{false, QStringLiteral("The value does not exist.")};
        return Result{};
    });
    if (result.ok)
        return true;
    // The text begins inside a quotation: the caller puts the opening quote before it.
    const QString where = QString::number(m_ClassKey) + QStringLiteral("',Section: '") + m_SectionKey;
    if (!opened)
        return fail(ErrKeyOrValue, QStringLiteral("Failed to open key '") + where + QStringLiteral("' for delete access"),
                    result.reason);
    return fail(ErrKeyOrValue,
                QStringLiteral("Failed to delete registry Key: '") + where + QStringLiteral("',Key: '") + m_ValueKey,
                result.reason);
}

QVariant cRegistry::Value()
{
    m_LastError = {};
    Tree tree;
    const Result loaded = Store().load(tree);
    if (!loaded.ok) {
        fail(ErrKeyOrValue, readDescription(), loaded.reason);
        // The default is returned for a failed load and for a missing key or value alike; only the
        // failed load fills LastError.
        return m_Default;
    }
    const Key *key = tree.findKey(m_ClassKey, m_SectionKey);
    const RegistryStore::Value *value = key ? key->value(m_ValueKey) : nullptr;
    if (!value)
        return m_Default;
    // The stored type stays in the object and decides how a later SetValue encodes. After reading
    // a REG_DWORD, writing a text is refused until ValueType is changed. A missing value leaves
    // the type as it was.
    m_ValueType = qint32(value->type);
    return decode(*value);
}

bool cRegistry::SetValue(const QVariant &value)
{
    return SetValues({{m_ValueKey, value}});
}

bool cRegistry::SetValues(const QList<std::pair<QString, QVariant>> &values)
{
    m_LastError = {};
    struct Encoded {
        QString name;
        quint32 type = 0;
        QByteArray data;
    };
    // All values are encoded before the store is touched. If the second of three cannot be
    // encoded, the first is not written either and the key is not created.
    QList<Encoded> encoded;
    for (const auto &[name, value] : values) {
        // encodeValue builds its error text from m_ValueKey, so the name has to be set first. The
        // field keeps the last name tried after the call.
        m_ValueKey = name;
        Encoded &e = encoded.emplace_back(Encoded{name, 0, {}});
        if (!encodeValue(value, e.type, e.data))
            return false;
    }
    // An empty list succeeds without creating the key, and keeps values.last() below from being
    // called on nothing.
    if (encoded.isEmpty())
        return true;
    bool opened = false;
    const Result result = Store().update([&](Tree &tree) {
        QString reason;
        // Writing creates a missing key, so CreateKey need not be called first.
        Key *key = tree.createKey(m_ClassKey, m_SectionKey, &reason);
        if (!key)
            return Result{false, reason};
        opened = true;
        for (const Encoded &e : encoded)
            key->setValue(e.name, e.type, e.data);
        return Result{};
    });
    // The code tells whether the key could be reached. The description names the last value of the
    // list, even when the update failed as a whole.
    if (!result.ok)
        return fail(opened ? ErrSetValue : ErrKeyOrValue, setValueDescription(values.last().second), result.reason);
    return true;
}

bool cRegistry::encodeValue(const QVariant &value, quint32 &type, QByteArray &data)
{
    const QString description = setValueDescription(value);
    switch (m_ValueType) {
    case REG_SZ:
    case REG_EXPAND_SZ: {
        const QString text = value.toString();
        bool lossless = true;
        // The NUL appended here is the one storedText takes off again when reading.
        data = Cp1252::encode(text, &lossless) + '\0';
        // Text that would lose characters is refused rather than stored altered.
        if (!lossless)
            return fail(ErrSetValue, description,
                        QStringLiteral("The text holds characters that Windows-1252 cannot store."));
        // The text chooses the type, whichever of the two was asked for: "%PATH%;x" under REG_SZ
        // is stored expandable, and "plain" under REG_EXPAND_SZ becomes REG_SZ.
        type = isExpandable(text) ? REG_EXPAND_SZ : REG_SZ;
        return true;
    }
    case REG_BINARY:
        // Text is not converted to bytes; the caller has to pass a QByteArray.
        if (value.typeId() != QMetaType::QByteArray)
            return fail(ErrKeyOrValue, QString(), QStringLiteral("A binary value must be given bytes."));
        data = value.toByteArray();
        type = REG_BINARY;
        return true;
    case REG_DWORD:
    case REG_DWORD_BIG_ENDIAN: {
        // Both are stored little-endian, as type 4.
        qint32 n = 0;
        if (!number32(value, n))
            return fail(ErrSetValue, description, QStringLiteral("A number value must be a whole number of 32 bits."));
        data.resize(4);
        qToLittleEndian(n, data.data());
        // Storing the plain type along with the little-endian bytes keeps the number right: decode
        // then does not swap them, and 5 reads back as 5.
        type = REG_DWORD;
        return true;
    }
    default:
        // REG_MULTI_SZ ends up here: it can be read but not written, and reading one leaves
        // ValueType at a type that SetValue refuses.
        return fail(ErrSetValue, description, QStringLiteral("Values of type %1 cannot be written.").arg(m_ValueType));
    }
}

bool cRegistry::EnumerateValues(QStringList &names, int &count)
{
    m_LastError = {};
    // Cleared before the load, so a failed call does not leave the caller with names from an
    // earlier one.
    names.clear();
    count = 0;
    Tree tree;
    const Result loaded = Store().load(tree);
    if (!loaded.ok)
        return fail(ErrKeyOrValue, readDescription(), loaded.reason);
    // A missing key is no error here: the result is true with a count of 0. EnumerateSections
    // treats the same case as a failure.
    if (const Key *key = tree.findKey(m_ClassKey, m_SectionKey))
        for (const RegistryStore::Value &value : key->values())
            names.append(value.name);
    count = int(names.size());
    return true;
}

bool cRegistry::EnumerateSections(QStringList &names, int &count)
{
    m_LastError = {};
    names.clear();
    count = 0;
    Tree tree;
    const Result loaded = Store().load(tree);
    if (!loaded.ok)
        return fail(ErrEnumerateSections, loaded.reason);
    const Key *key = tree.findKey(m_ClassKey, m_SectionKey);
    if (!key)
        return fail(ErrEnumerateSections, QStringLiteral("The key '%1' does not exist.").arg(m_SectionKey));
    names = key->subkeyNames();
    count = int(names.size());
    return true;
}

// The class roots: HKEY_CLASSES_ROOT at SectionKey, then HKEY_LOCAL_MACHINE under "SOFTWARE\Classes\".
// SectionKey is kept; ClassKey is left at the last root written.
bool cRegistry::writeClassesRoot(const QString &value)
{
    // SetValue works on the fields, so they are changed for the two writes. The section is put
    // back on failure as well, because CreateAdditionalEXEAssociations appends to it afterwards.
    const QString section = m_SectionKey;
    m_ClassKey = HKEY_CLASSES_ROOT;
    bool ok = SetValue(value);
    // The machine-wide copy is tried only after the first write succeeded. For ".abc" it goes to
    // "SOFTWARE\Classes\.abc".
    if (ok) {
        m_ClassKey = HKEY_LOCAL_MACHINE;
        m_SectionKey = QStringLiteral("SOFTWARE\\Classes\\") + section;
        ok = SetValue(value);
    }
    m_SectionKey = section;
    return ok;
}

bool cRegistry::CreateEXEAssociation(const QString &programPath, const QString &className,
                                     const QString &classDescription, const QString &extension,
                                     const QString &openText, bool allowPrint, const QString &printText,
                                     bool allowNew, const QString &newText, bool allowAdd, const QString &addText,
                                     int iconIndex, const QStringList &fileNames)
{
    m_LastError = {};
    QString quoted = programPath.trimmed();
    if (!quoted.startsWith(u'"'))
        quoted.prepend(u'"');
    // The length test covers an empty path: after the step above it is a single quote, which
    // already ends with one but still needs its partner.
    if (quoted.size() < 2 || !quoted.endsWith(u'"'))
        quoted.append(u'"');
    const auto command = [&](const char *switches) {
        // "%1" is meant literally, as the shell's placeholder for the opened file, so arg() must
        // not be applied to this text. With " /p " the command reads "C:\p.exe" /p "%1", the
        // quotes keeping paths with blanks together.
        return quoted + QLatin1String(switches) + QStringLiteral("\"%1\"");
    };
    const auto orDefault = [](const QString &text, const QString &fallback) { return text.isEmpty() ? fallback : text; };

    const QString shell = className + QStringLiteral("\\shell\\");
    QList<std::pair<QString, QString>> writes;  // key, value
    // A verb takes two keys: its own holds the menu text, the "command" key beneath it the command
    // line. They are only collected here and written in this order by the loop below.
    const auto verb = [&](const QString &name, const QString &text, const char *switches) {
        writes.append({shell + name, text});
        writes.append({shell + name + QStringLiteral("\\command"), command(switches)});
    };
    writes.append({u'.' + extension, className});
    writes.append({className, classDescription});
    verb(QStringLiteral("open"), orDefault(openText, QStringLiteral("&Open")), " ");
    if (allowPrint)
        verb(QStringLiteral("print"), orDefault(printText, QStringLiteral("&Print")), " /p ");
    // The fallback caption includes the extension: for "abc" it is "&Install abc".
    if (allowAdd)
        verb(QStringLiteral("add"), orDefault(addText, QStringLiteral("&Install ") + extension), " /a ");
    if (allowNew)
        verb(QStringLiteral("new"), orDefault(newText, QStringLiteral("&New")), " /n ");
    // A negative index means no icon entry; index 0 gives the quoted path followed by ",0".
    if (iconIndex >= 0)
        writes.append({className + QStringLiteral("\\DefaultIcon"), quoted + u',' + QString::number(iconIndex)});

    // An empty value name stands for a key's default value, which is where the shell looks for
    // these texts. The type is set as well, because an earlier Value call may have left another
    // one. Both fields stay changed after the call.
    m_ValueKey.clear();
    m_ValueType = REG_SZ;
    for (const auto &[section, value] : writes) {
        m_SectionKey = section;
        // The first failure ends the call with SetValue's error in place. Entries already written
        // remain, and the desktop registration below is not reached.
        if (!writeClassesRoot(value))
            return false;
    }

    // What the desktop acts on: the same type, opened by the same program.
    const QString program = quoted.mid(1, quoted.size() - 2);
    // The program is passed without the outer quotes that the registry commands need; inside, the
    // path is as given.
    const Result registered =
        FileAssociations::Register({program, className, classDescription, extension, fileNames});
    if (!registered.ok)
        return fail(ErrSetValue,
                    QStringLiteral("Failed to register the file type '.%1' of class '%2'").arg(extension, className),
                    registered.reason);
    return true;
}

bool cRegistry::CreateAdditionalEXEAssociations(const QString &className, const QVariant &triples)
{
    m_LastError = {};
    // The type is tested before the conversion, since a plain text would also convert, to a list
    // of one entry. An empty list passes both tests and writes nothing.
    const bool isList = triples.typeId() == QMetaType::QStringList || triples.typeId() == QMetaType::QVariantList;
    const QStringList list = isList ? triples.toStringList() : QStringList();
    if (!isList || list.size() % 3 != 0)
        return fail(ErrAssociationParameters, QStringLiteral("Invalid parameter list passed to "
                                                             "CreateAdditionalEXEAssociations - expected Name/Text/Command"));
    Tree tree;
    const Result loaded = Store().load(tree);
    if (!loaded.ok || !tree.findKey(m_ClassKey, className))
        return fail(ErrAssociationClassMissing,
                    QStringLiteral("Error - attempt to create additional associations before class defined."),
                    loaded.reason);
    // The texts and commands go into the default values of their keys, as in CreateEXEAssociation.
    m_ValueKey.clear();
    m_ValueType = REG_SZ;
    // Each write is tried; a failing one is skipped.
    for (qsizetype i = 0; i < list.size(); i += 3) {
        // A triple is name, menu text and command: "edit", "&Edit" and a command line fill
        // "\shell\edit" and "\shell\edit\command" under the class.
        m_SectionKey = className + QStringLiteral("\\shell\\") + list[i];
        (void)writeClassesRoot(list[i + 1]);
        // This relies on writeClassesRoot having put the section back; otherwise "\command" would
        // be appended to the machine-wide path.
        m_SectionKey += QStringLiteral("\\command");
        (void)writeClassesRoot(list[i + 2]);
    }
    // Skipped writes have left their error behind. It is cleared to match the result, which is
    // true even if some of them failed.
    m_LastError = {};
    return true;
}
