// cRegistry over the user's registry store in a temporary folder: value types, names, enumeration,
// deletion, errors, damaged stores, concurrent writers and file associations.
#include "FileAssociations.h"
#include "TestProgramFolder.h"
#include "cRegistry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// The literal holds two backslash characters between the names at run time, not one.
// DoubledBackslashesReachTheSameKeysAsSingleOnes shows that the single form reaches the same keys,
// so tests may mix both. Error texts quote the section as it was set, which is why expected
// messages are built from this constant.
const QString MacroKey = QStringLiteral("Software\\\\QuarlindBASIC\\\\tidy up");
const QString LevelReturnKey = QStringLiteral("Software\\\\QuarlindBASIC\\\\[LevelReturn]");

class Registry : public ::testing::Test {
protected:
    // Leaves reg on the current user's MacroKey with text as the type to write. Setting these
    // properties creates nothing in the store, so KeyExists() stays false until a write or
    // CreateKey succeeds; the refused-write tests rely on that.
    Registry()
    {
        reg.SetClassKey(cRegistry::HKEY_CURRENT_USER);
        reg.SetValueType(cRegistry::REG_SZ);
        reg.SetSectionKey(MacroKey);
    }
    // Looked up again on each call, so the path follows the $XDG_CONFIG_HOME in force at that
    // moment rather than the user's real configuration folder.
    static QString storePath()
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
               + QStringLiteral("/Quarlind/registry");
    }
    // A missing or unreadable file gives an empty array, the same as an empty file. Comparing the
    // bytes before and after a call therefore proves something only when the store already has
    // content.
    static QByteArray storeBytes()
    {
        QFile file(storePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A value put straight into the store, as another program might have written it.
    static void putRaw(const QString &section, const QString &name, quint32 type, const QByteArray &data)
    {
        // Goes past cRegistry and its checks, so a test can store a type that SetValue refuses,
        // such as 7, or text without its closing zero. createKey also makes the section if it is
        // not there yet.
        const Result result = RegistryStore::Store().update([&](RegistryStore::Tree &tree) {
            tree.createKey(cRegistry::HKEY_CURRENT_USER, section, nullptr)->setValue(name, type, data);
            return Result{};
        });
        // A fatal assertion needs a function returning void and leaves just this helper; the
        // calling test runs on after a failure here.
        ASSERT_TRUE(result.ok) << result.reason.toStdString();
    }
    // The caller supplies the tree because the returned pointer refers to a value held in it, so
    // the tree must outlive the pointer. A missing key gives null. EXPECT is used since ASSERT
    // cannot stand in a function that returns a value.
    static const RegistryStore::Value *raw(RegistryStore::Tree &tree, qint32 root, const QString &section,
                                           const QString &name)
    {
        EXPECT_TRUE(RegistryStore::Store().load(tree).ok);
        const RegistryStore::Key *key = tree.findKey(root, section);
        return key ? key->value(name) : nullptr;
    }
    // Stores under the current class key, section and value type, and leaves the value key on this
    // name for later calls. The type may have been changed by an earlier read, so set it first
    // where it matters.
    void write(const QString &name, const QVariant &value)
    {
        reg.SetValueKey(name);
        ASSERT_TRUE(reg.SetValue(value)) << reg.LastError().Description.toStdString() << " / "
                                         << reg.LastError().Reason.toStdString();
    }
    // Moves the value key to this name. When the value is found, Value() also replaces ValueType
    // with the stored type, so a write after a read uses that type; when it is missing, ValueType
    // is kept.
    QVariant read(const QString &name)
    {
        reg.SetValueKey(name);
        return reg.Value();
    }

    // Must be declared before reg: members are constructed in order of declaration and destroyed
    // in reverse, so the environment is redirected before the cRegistry exists and stays so until
    // it is gone.
    TestProgramFolder folder;  // points $XDG_CONFIG_HOME and $XDG_DATA_HOME into a temporary folder
    cRegistry reg;
};

// ---- writing and reading back every value type

struct RoundTrip {
    const char *name;
    // Type set before writing. The write may store another one, see storedType.
    qint32 valueType;
    QVariant written;
    // Type reported after reading. It differs from valueType where the write chooses for itself:
    // text with a %name% pair goes from 1 to 2, and a number written as 5 is stored as 4.
    qint32 storedType;
    QVariant read;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RoundTrip. Failure messages then show the row's name instead of a dump of the struct's bytes.
void PrintTo(const RoundTrip &c, std::ostream *os) { *os << c.name; }

// WithParamInterface adds GetParam() without bringing in a second ::testing::Test base, which
// TestWithParam would do next to Registry.
class RegistryRoundTrip : public Registry, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(RegistryRoundTrip, ReadsBackWhatWasWrittenWithTheStoredType)
{
    const RoundTrip &c = GetParam();
    // The expansion rows need this variable until the value has been read. It belongs to the whole
    // process, so it is removed before the checks to keep it out of later tests.
    qputenv("QL_REGISTRY_TEST", "filled");
    reg.SetValueType(c.valueType);
    write(QStringLiteral("v"), c.written);
    // Clears the type used for writing, so the ValueType() check below can pass only if the read
    // took the type from the store.
    reg.SetValueType(0);
    const QVariant value = read(QStringLiteral("v"));
    qunsetenv("QL_REGISTRY_TEST");
    EXPECT_EQ(reg.ValueType(), c.storedType);
    // Checked on its own because QVariant's comparison can treat different numeric types as equal.
    EXPECT_EQ(value.typeId(), c.read.typeId());
    EXPECT_EQ(value, c.read);
    if (c.read.typeId() == QMetaType::QByteArray) {
        EXPECT_EQ(value.toByteArray().size(), c.read.toByteArray().size());
    }
}

// Text becomes type 2 when two percent signs enclose a name, whether or not the variable exists;
// otherwise it becomes type 1, even if 2 was asked for, as with "50%". Numbers come back as signed
// 32-bit values: 0xFFFFFFF0 is 2^32 - 16 and so reads as -16. Byte arrays with zeros pass their
// length, since a plain literal would end at the first zero. The row names become part of the test
// names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(ValueTypes, RegistryRoundTrip, ::testing::Values(
    RoundTrip{"Text", 1, QStringLiteral("12"), 1, QStringLiteral("12")},
    RoundTrip{"EmptyText", 1, QString(), 1, QStringLiteral("")},
    RoundTrip{"Windows1252Text", 1, QStringLiteral("\u20AC\u00FC\u0081 \"q\" \\ |"), 1,
              QStringLiteral("\u20AC\u00FC\u0081 \"q\" \\ |")},
    RoundTrip{"TextWithLineBreaks", 1, QStringLiteral("a\r\nb\n"), 1, QStringLiteral("a\r\nb\n")},
    RoundTrip{"PercentPairIsExpanded", 1, QStringLiteral("%QL_REGISTRY_TEST%\\x"), 2, QStringLiteral("filled\\x")},
    RoundTrip{"ExpandableTypeAlsoDecidesByText", 2, QStringLiteral("50%"), 1, QStringLiteral("50%")},
    RoundTrip{"SinglePercentIsPlain", 1, QStringLiteral("100% sure"), 1, QStringLiteral("100% sure")},
    RoundTrip{"AdjacentPercentsArePlain", 1, QStringLiteral("a%%b"), 1, QStringLiteral("a%%b")},
    RoundTrip{"UnknownVariableStaysAsWritten", 1, QStringLiteral("%QL_NOT_SET_ANYWHERE%!"), 2,
              QStringLiteral("%QL_NOT_SET_ANYWHERE%!")},
    RoundTrip{"VariableNamesIgnoreCase", 1, QStringLiteral("<%ql_registry_test%>"), 2, QStringLiteral("<filled>")},
    RoundTrip{"BinaryWithZeroBytes", 3, QByteArray("\0a\0\xff\0", 5), 3, QByteArray("\0a\0\xff\0", 5)},
    RoundTrip{"EmptyBinary", 3, QByteArray(), 3, QByteArray()},
    RoundTrip{"Number", 4, 0x12345678, 4, qint32(0x12345678)},
    RoundTrip{"NegativeNumber", 4, -2, 4, qint32(-2)},
    RoundTrip{"Short", 4, QVariant::fromValue<short>(-7), 4, qint32(-7)},
    RoundTrip{"UnsignedNumberKeepsItsBits", 4, QVariant::fromValue<quint32>(0xFFFFFFF0u), 4, qint32(-16)},
    RoundTrip{"BigEndianIsWrittenLittleEndian", 5, 0x01020304, 4, qint32(0x01020304)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Registry, TextIsStoredAsWindows1252WithItsTerminatingZero)
{
    write(QStringLiteral("t"), QStringLiteral("\u20AC"));
    write(QStringLiteral("e"), QString());
    RegistryStore::Tree tree;
    // The euro sign is the single byte 0x80 in Windows-1252, so with the closing zero the value
    // has two bytes. Empty text still stores its one zero byte. A round trip could not show this,
    // because reading drops the terminator.
    EXPECT_EQ(raw(tree, cRegistry::HKEY_CURRENT_USER, MacroKey, QStringLiteral("t"))->data, QByteArray("\x80\0", 2));
    EXPECT_EQ(raw(tree, cRegistry::HKEY_CURRENT_USER, MacroKey, QStringLiteral("e"))->data, QByteArray("\0", 1));
    EXPECT_TRUE(QFile::exists(storePath()));
}

TEST_F(Registry, TemporaryFolderVariablesAlwaysExpand)
{
    write(QStringLiteral("p"), QStringLiteral("%TEMP%/x"));
    // TEMP is often unset on Unix systems. The expected text then uses QDir::tempPath(), unlike
    // other unknown variables, which stay in the text as written.
    EXPECT_EQ(read(QStringLiteral("p")).toString(), qEnvironmentVariable("TEMP", QDir::tempPath()) + QStringLiteral("/x"));
}

// ---- values that other writers may have stored

struct Stored {
    const char *name;
    // Type number put into the store unchecked; the read must report the same number even when it
    // has no special handling for it, as with 11.
    quint32 type;
    QByteArray data;
    QVariant read;
};
void PrintTo(const Stored &c, std::ostream *os) { *os << c.name; }

class RegistryStoredValue : public Registry, public ::testing::WithParamInterface<Stored> {};

TEST_P(RegistryStoredValue, IsReadByItsStoredType)
{
    const Stored &c = GetParam();
    // SetValue could not produce these rows: it refuses type 7, writes type 5 as 4 and adds a zero
    // to text.
    putRaw(MacroKey, QStringLiteral("v"), c.type, c.data);
    const QVariant value = read(QStringLiteral("v"));
    EXPECT_EQ(reg.ValueType(), qint32(c.type));
    EXPECT_EQ(value.typeId(), c.read.typeId());
    EXPECT_EQ(value, c.read);
}

// One closing zero is dropped from text: the six bytes a,0,b,c,0,0 give five characters, with the
// inner zeros kept. Type 5 has its most significant byte first, so 01 02 03 04 reads as
// 0x01020304. A type 4 value with the single byte 05 is filled up with zeros and reads as 5.
INSTANTIATE_TEST_SUITE_P(Types, RegistryStoredValue, ::testing::Values(
    Stored{"MultiStringKeepsInnerZeros", 7, QByteArray("a\0bc\0\0", 6), QString::fromLatin1("a\0bc\0", 5)},
    Stored{"TextWithoutZeroIsTakenWhole", 1, "abc", QStringLiteral("abc")},
    Stored{"TextWithNoBytesIsEmpty", 1, QByteArray(), QStringLiteral("")},
    Stored{"BigEndianNumberIsSwapped", 5, QByteArray("\x01\x02\x03\x04", 4), qint32(0x01020304)},
    Stored{"ShortNumberIsPadded", 4, QByteArray("\x05", 1), qint32(5)},
    Stored{"OtherTypeGivesItsBytes", 11, QByteArray("\0\x01", 2), QByteArray("\0\x01", 2)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Registry, MissingValueOrKeyGivesDefaultAndKeepsValueType)
{
    reg.SetDefault(QStringLiteral("fallback"));
    reg.SetValueType(3);
    // At this point the section itself does not exist. The write below creates it, so the second
    // read misses just the value, and the third misses the key again; all three must behave alike.
    EXPECT_EQ(read(QStringLiteral("nothere")), QVariant(QStringLiteral("fallback")));
    write(QStringLiteral("here"), QByteArray("x"));
    EXPECT_EQ(read(QStringLiteral("nothere")), QVariant(QStringLiteral("fallback")));
    reg.SetSectionKey(QStringLiteral("Software\\Nothing"));
    EXPECT_EQ(read(QStringLiteral("here")), QVariant(QStringLiteral("fallback")));
    // Neither the misses nor the successful binary write changed the type. A miss is also no
    // error, so LastError() stays clear.
    EXPECT_EQ(reg.ValueType(), 3);
    EXPECT_FALSE(reg.LastError());

    // A new object has no default set, so a missing value gives an invalid QVariant, which still
    // converts to empty text.
    cRegistry fresh;
    fresh.SetClassKey(cRegistry::HKEY_CURRENT_USER);
    fresh.SetSectionKey(MacroKey);
    fresh.SetValueKey(QStringLiteral("nothere"));
    EXPECT_FALSE(fresh.Value().isValid());
    EXPECT_EQ(fresh.Value().toString(), QString());
}

// ---- refused writes

struct Refused {
    const char *name;
    qint32 valueType;
    QVariant value;
    qint32 number;
    // Whether a description is expected. A refusal reported as ErrKeyOrValue for a wrong binary
    // value comes without one, and the test then compares with empty text.
    bool described;
};
void PrintTo(const Refused &c, std::ostream *os) { *os << c.name; }

class RegistryRefusedWrite : public Registry, public ::testing::WithParamInterface<Refused> {};

TEST_P(RegistryRefusedWrite, ReportsAndWritesNothing)
{
    const Refused &c = GetParam();
    reg.SetValueType(c.valueType);
    reg.SetValueKey(QStringLiteral("v"));
    EXPECT_FALSE(reg.SetValue(c.value));
    EXPECT_EQ(reg.LastError().Number, c.number);
    EXPECT_TRUE(reg.LastError().Source.endsWith(QStringLiteral(".cRegistry")));
    // The root appears as a signed 32-bit number: HKEY_CURRENT_USER is 0x80000001, which is
    // -2147483647. Section and value are quoted as the caller gave them, so the doubled
    // backslashes of MacroKey appear too.
    const QString described = QStringLiteral("Failed to set registry value Key: '-2147483647',Section: '") + MacroKey
                              + QStringLiteral("',Key: 'v' to value: '") + c.value.toString() + u'\'';
    EXPECT_EQ(reg.LastError().Description, c.described ? described : QString());
    // The section did not exist before, so this shows that a refused value does not leave an empty
    // key behind.
    EXPECT_FALSE(reg.KeyExists());
    EXPECT_EQ(reg.ValueType(), c.valueType);
}

// No row is converted to fit: the text "12" is refused as a number although it holds digits, and
// 1.5 is not rounded. 0x100000000 is 4294967296, one more than 32 bits can hold. The Japanese
// characters have no byte in Windows-1252.
INSTANTIATE_TEST_SUITE_P(Values, RegistryRefusedWrite, ::testing::Values(
    Refused{"NoType", 0, QStringLiteral("x"), cRegistry::ErrSetValue, true},
    Refused{"MultiStringCannotBeWritten", 7, QStringLiteral("x"), cRegistry::ErrSetValue, true},
    Refused{"TextOutsideWindows1252", 1, QStringLiteral("\u65E5\u672C"), cRegistry::ErrSetValue, true},
    Refused{"BinaryGivenText", 3, QStringLiteral("bytes"), cRegistry::ErrKeyOrValue, false},
    Refused{"NumberGivenFraction", 4, 1.5, cRegistry::ErrSetValue, true},
    Refused{"NumberGivenText", 4, QStringLiteral("12"), cRegistry::ErrSetValue, true},
    Refused{"NumberBeyond32Bits", 4, QVariant::fromValue<qint64>(0x100000000LL), cRegistry::ErrSetValue, true}),
    [](const auto &info) { return std::string(info.param.name); });

// Several values go in one change of the store; one that cannot be stored keeps all of them out,
// and the description names it.
TEST_F(Registry, SeveralValuesAreWrittenTogetherOrNotAtAll)
{
    // Gives the first batch an existing value to overwrite next to two new ones.
    write(QStringLiteral("kept"), QStringLiteral("before"));
    ASSERT_TRUE(reg.SetValues({{QStringLiteral("a"), QStringLiteral("one")},
                               {QStringLiteral("kept"), QStringLiteral("after")},
                               {QStringLiteral("b"), QString()}}));
    EXPECT_EQ(read(QStringLiteral("a")), QVariant(QStringLiteral("one")));
    EXPECT_EQ(read(QStringLiteral("kept")), QVariant(QStringLiteral("after")));
    EXPECT_EQ(read(QStringLiteral("b")), QVariant(QString()));

    // In the next batch "c" could be stored and comes before the bad "d", while "kept" comes after
    // it. Equal bytes afterwards prove that neither the earlier nor the later entry got through.
    const QByteArray before = storeBytes();
    EXPECT_FALSE(reg.SetValues({{QStringLiteral("c"), QStringLiteral("fine")},
                                {QStringLiteral("d"), QStringLiteral("\u65E5")},
                                {QStringLiteral("kept"), QStringLiteral("lost")}}));
    EXPECT_EQ(reg.LastError().Number, cRegistry::ErrSetValue);
    EXPECT_TRUE(reg.LastError().Description.contains(QStringLiteral("Key: 'd'"))) << reg.LastError().Description.toStdString();
    EXPECT_EQ(storeBytes(), before);
}

TEST_F(Registry, UnknownHiveCannotBeWrittenOrCreated)
{
    // This number is none of the registry roots. The write fails while reaching the key, hence
    // ErrKeyOrValue rather than the ErrSetValue given for an unsuitable value.
    reg.SetClassKey(0x12345);
    reg.SetValueKey(QStringLiteral("v"));
    EXPECT_FALSE(reg.SetValue(QStringLiteral("x")));
    EXPECT_EQ(reg.LastError().Number, cRegistry::ErrKeyOrValue);
    EXPECT_FALSE(reg.CreateKey());
    EXPECT_EQ(reg.LastError().Description, QStringLiteral("Failed to create registry Key: '") + MacroKey + u'\'');
    EXPECT_FALSE(reg.KeyExists());
}

// ---- names, keys and enumeration

TEST_F(Registry, NamesMatchWithoutCaseAndKeepTheirFirstCase)
{
    reg.SetSectionKey(QStringLiteral("Software\\Quarlind\\Mixed Case"));
    write(QStringLiteral("Count"), QStringLiteral("1"));
    reg.SetSectionKey(QStringLiteral("SOFTWARE\\quarlind\\MIXED CASE"));
    // Finds the existing "Count" and replaces its data while keeping its spelling. The key
    // therefore holds two values, not three, and the listing below shows "Count".
    write(QStringLiteral("COUNT"), QStringLiteral("2"));
    write(QStringLiteral("Other"), QStringLiteral("3"));
    EXPECT_EQ(read(QStringLiteral("count")), QVariant(QStringLiteral("2")));

    QStringList names;
    // Starts at a value no enumeration can give, so a call that left it untouched would be
    // noticed.
    int count = -1;
    ASSERT_TRUE(reg.EnumerateValues(names, count));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(names, QStringList({QStringLiteral("Count"), QStringLiteral("Other")}));
    reg.SetSectionKey(QStringLiteral("software\\QUARLIND"));
    ASSERT_TRUE(reg.EnumerateSections(names, count));
    EXPECT_EQ(names, QStringList({QStringLiteral("Mixed Case")}));
}

TEST_F(Registry, DoubledBackslashesReachTheSameKeysAsSingleOnes)
{
    write(QStringLiteral("count"), QStringLiteral("12"));
    reg.SetSectionKey(LevelReturnKey);
    write(QStringLiteral("bx1"), QStringLiteral("-1"));
    // Single backslashes now, while the value was written through the doubled form. If the gap
    // between two backslashes counted as a key of its own, this read would miss it.
    reg.SetSectionKey(QStringLiteral("Software\\QuarlindBASIC\\tidy up"));
    EXPECT_EQ(read(QStringLiteral("COUNT")), QVariant(QStringLiteral("12")));

    QStringList names;
    int count = 0;
    reg.SetSectionKey(QStringLiteral("Software\\\\QuarlindBASIC"));
    ASSERT_TRUE(reg.EnumerateSections(names, count));
    // Exactly two subkeys, with no empty name among them, although both were made through doubled
    // separators.
    EXPECT_EQ(names, QStringList({QStringLiteral("[LevelReturn]"), QStringLiteral("tidy up")}));
    EXPECT_EQ(count, 2);
}

TEST_F(Registry, EnumerationListsValuesInOrderOfMakingAndSubkeysByName)
{
    // The empty name is a value in its own right, the key's default value, and is listed in its
    // place like the others.
    for (const char *name : {"zeta", "Alpha", "", "mid"})
        write(QString::fromLatin1(name), QStringLiteral("x"));
    for (const char *sub : {"b", "C", "a"}) {
        reg.SetSectionKey(MacroKey + u'\\' + QString::fromLatin1(sub));
        ASSERT_TRUE(reg.CreateKey());
    }
    // The loop left the section on the last subkey, so it has to return to the parent before
    // enumerating.
    reg.SetSectionKey(MacroKey);
    QStringList names;
    int count = 0;
    ASSERT_TRUE(reg.EnumerateValues(names, count));
    EXPECT_EQ(names, QStringList({QStringLiteral("zeta"), QStringLiteral("Alpha"), QString(), QStringLiteral("mid")}));
    ASSERT_TRUE(reg.EnumerateSections(names, count));
    // Sorted without regard to case: by character code "C" would come before "a". Values, in
    // contrast, keep the order in which they were first written.
    EXPECT_EQ(names, QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("C")}));
    EXPECT_EQ(count, 3);
}

TEST_F(Registry, EnumeratingAMissingKey)
{
    reg.SetSectionKey(QStringLiteral("Software\\Absent"));
    // Old content in both outputs, to show that the call clears them rather than adding to them or
    // leaving them alone.
    QStringList names{QStringLiteral("stale")};
    int count = 5;
    // The two enumerations differ on a missing key: listing values succeeds with nothing found,
    // while listing sections fails with an error. Callers cannot use the result of EnumerateValues
    // to test whether a key exists.
    EXPECT_TRUE(reg.EnumerateValues(names, count));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(names.isEmpty());
    EXPECT_FALSE(reg.EnumerateSections(names, count));
    EXPECT_EQ(reg.LastError().Number, cRegistry::ErrEnumerateSections);
    EXPECT_FALSE(reg.LastError().Description.isEmpty());
}

TEST_F(Registry, CreateKeyMakesEveryKeyAboveAndOpensAnExistingOne)
{
    reg.SetSectionKey(QStringLiteral("Software\\A\\B\\C"));
    ASSERT_TRUE(reg.CreateKey());
    // The second call finds the key already there and must succeed as well, so callers need not
    // check first.
    ASSERT_TRUE(reg.CreateKey());
    EXPECT_TRUE(reg.KeyExists());
    reg.SetSectionKey(QStringLiteral("Software\\A"));
    EXPECT_TRUE(reg.KeyExists());
    // The same path under another root must not be found; keys made below one root do not show up
    // below this one.
    reg.SetClassKey(cRegistry::HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(reg.KeyExists());
}

// ---- deletion

TEST_F(Registry, DeleteValueRemovesOnlyThatValue)
{
    write(QStringLiteral("keep"), QStringLiteral("1"));
    write(QStringLiteral("Gone"), QStringLiteral("2"));
    // Spelled differently from the stored "Gone", so deletion has to match names without case as
    // reading does.
    reg.SetValueKey(QStringLiteral("GONE"));
    ASSERT_TRUE(reg.DeleteValue());
    EXPECT_EQ(read(QStringLiteral("keep")), QVariant(QStringLiteral("1")));
    // No default is set on reg, so an invalid QVariant means that the value is missing.
    EXPECT_FALSE(read(QStringLiteral("Gone")).isValid());
}

TEST_F(Registry, DeleteValueReportsAMissingValueAndAMissingKey)
{
    write(QStringLiteral("keep"), QStringLiteral("1"));
    reg.SetValueKey(QStringLiteral("absent"));
    EXPECT_FALSE(reg.DeleteValue());
    EXPECT_EQ(reg.LastError().Number, cRegistry::ErrKeyOrValue);
    EXPECT_EQ(reg.LastError().Description,
              QStringLiteral("Failed to delete registry Key: '-2147483647',Section: '") + MacroKey
                  + QStringLiteral("',Key: 'absent"));
    // With the key missing, the failure comes before any value is looked up, and the message
    // speaks of opening the key instead of deleting the value.
    reg.SetSectionKey(QStringLiteral("Software\\Absent"));
    EXPECT_FALSE(reg.DeleteValue());
    EXPECT_EQ(reg.LastError().Description,
              QStringLiteral("Failed to open key '-2147483647',Section: 'Software\\Absent' for delete access"));
}

TEST_F(Registry, DeleteKeyRemovesAKeyWithItsValuesButNotOneWithSubkeys)
{
    write(QStringLiteral("count"), QStringLiteral("12"));
    write(QStringLiteral("name"), QStringLiteral("x"));
    reg.SetSectionKey(QStringLiteral("Software\\\\QuarlindBASIC"));
    // "tidy up" still lies below this key, so deletion is refused; it does not work down through
    // subkeys. Values alone are no obstacle, as the deletion of MacroKey shows.
    EXPECT_FALSE(reg.DeleteKey());
    EXPECT_TRUE(reg.KeyExists());

    reg.SetSectionKey(MacroKey);
    EXPECT_TRUE(reg.DeleteKey());
    EXPECT_FALSE(reg.KeyExists());
    EXPECT_FALSE(reg.DeleteKey());
    // The parent stays even though its last subkey is gone.
    reg.SetSectionKey(QStringLiteral("Software\\\\QuarlindBASIC"));
    EXPECT_TRUE(reg.KeyExists());
    // With no section the call would be aimed at the root itself, and it is refused.
    reg.SetSectionKey(QString());
    EXPECT_FALSE(reg.DeleteKey());
}

// ---- a damaged store

TEST_F(Registry, DamagedStoreIsReportedAndLeftAsItWas)
{
    const QByteArray damaged = "QuarlindRegistry 1\nkey \"HKEY_CURRENT_USER\" \"Software\nvalue 1 \"a\" \"b\"\n";
    // Nothing has been written yet in this test, so the folder of the store has to be made by
    // hand.
    QDir().mkpath(QFileInfo(storePath()).path());
    {
        // The enclosing block closes the file, which flushes the bytes to disk before the registry
        // reads them.
        QFile file(storePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    reg.SetDefault(QStringLiteral("dflt"));
    // The caller gets the default just as for a missing value; only LastError() tells the two
    // apart.
    EXPECT_EQ(read(QStringLiteral("a")), QVariant(QStringLiteral("dflt")));
    EXPECT_TRUE(reg.LastError().Reason.contains(QStringLiteral("damaged")));
    EXPECT_TRUE(reg.LastError().Reason.contains(QStringLiteral("line 2")));
    reg.SetValueKey(QStringLiteral("a"));
    EXPECT_FALSE(reg.SetValue(QStringLiteral("new")));
    EXPECT_EQ(reg.LastError().Number, cRegistry::ErrKeyOrValue);
    EXPECT_FALSE(reg.CreateKey());
    EXPECT_FALSE(reg.DeleteKey());
    QStringList names;
    int count = 0;
    EXPECT_FALSE(reg.EnumerateValues(names, count));
    EXPECT_FALSE(reg.EnumerateSections(names, count));
    // Writing, creating and deleting were all tried above. None of them may replace the file, as a
    // store rebuilt from a failed load would lose what it held.
    EXPECT_EQ(storeBytes(), damaged);
}

// ---- programs writing at once

TEST_F(Registry, ConcurrentWritersLoseNothing)
{
    // Four writers with 40 values each make 160, plus the one written beforehand: 161 values in
    // the end.
    constexpr int Writers = 4, PerWriter = 40;
    write(QStringLiteral("before"), QStringLiteral("kept"));
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int w = 0; w < Writers; ++w) {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Separate processes, so that locking inside a single process would not be enough. The
        // arguments are the store, the section, the prefix for the names and the number of values.
        // start() does not wait, so all writers are under way before the first wait below.
        process->start(QStringLiteral(QUARLIND_REGISTRY_WRITER),
                       {storePath(), MacroKey, QStringLiteral("w%1_").arg(w), QString::number(PerWriter)});
        writers.push_back(std::move(process));
    }
    for (auto &process : writers) {
        // Up to two minutes for each writer. On a timeout the test returns, and destroying the
        // QProcess objects kills those still running.
        ASSERT_TRUE(process->waitForFinished(120000));
        EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process->exitCode(), 0);
    }
    QStringList names;
    int count = 0;
    ASSERT_TRUE(reg.EnumerateValues(names, count));
    EXPECT_EQ(count, Writers * PerWriter + 1);
    // The count alone could hide mixed-up data, so each value is checked too: writer 0 leaves
    // names w0_1 to w0_40, and w0_1 holds "w0_ wrote 1".
    for (int w = 0; w < Writers; ++w)
        for (int i = 1; i <= PerWriter; ++i)
            EXPECT_EQ(read(QStringLiteral("w%1_%2").arg(w).arg(i)), QVariant(QStringLiteral("w%1_ wrote %2").arg(w).arg(i)));
    EXPECT_EQ(read(QStringLiteral("before")), QVariant(QStringLiteral("kept")));
}

// ---- file associations

class Association : public Registry {
protected:
    // All three verb flags are false, so only the open verb is registered, although captions for
    // print and new are passed. The last argument is the icon index, which ends up as ",0" after
    // the quoted program.
    bool registerConf()
    {
        return reg.CreateEXEAssociation(program, QStringLiteral("Quarlind.StartUpFile"),
                                        QStringLiteral("Rocks'n'Diamonds Config File"), QStringLiteral("CONF"),
                                        QStringLiteral("&Open"), false, QStringLiteral("&Print"), false,
                                        QStringLiteral("&New"), false, QString(), 0);
    }
    // Uses its own cRegistry so that the keys and last error of reg stay as the call under test
    // left them. No value key is set, so this reads the default value. The local machine root
    // keeps its classes below SOFTWARE\Classes, while the classes root holds them directly.
    QString classValue(qint32 root, const QString &section)
    {
        cRegistry r;
        r.SetClassKey(root);
        r.SetSectionKey(root == cRegistry::HKEY_LOCAL_MACHINE ? QStringLiteral("SOFTWARE\\Classes\\") + section : section);
        return r.Value().toString();
    }
    QString dataHome() const { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }

    // Initialised from folder, which is safe because the base class is constructed first. The
    // space in the path makes the quotes in the registered commands matter.
    const QString program = folder.path() + QStringLiteral("my tools/quarlind");
};

TEST_F(Association, RegistersTheTypeUnderBothClassRootsAndWithTheDesktop)
{
    ASSERT_TRUE(registerConf()) << reg.LastError().Description.toStdString() << " / "
                                << reg.LastError().Reason.toStdString();
    const QString quoted = u'"' + program + u'"';
    for (const qint32 root : {cRegistry::HKEY_CLASSES_ROOT, cRegistry::HKEY_LOCAL_MACHINE}) {
        SCOPED_TRACE(root);
        EXPECT_EQ(classValue(root, QStringLiteral(".CONF")), QStringLiteral("Quarlind.StartUpFile"));
        EXPECT_EQ(classValue(root, QStringLiteral("Quarlind.StartUpFile")), QStringLiteral("Rocks'n'Diamonds Config File"));
        EXPECT_EQ(classValue(root, QStringLiteral("Quarlind.StartUpFile\\shell\\open")), QStringLiteral("&Open"));
        EXPECT_EQ(classValue(root, QStringLiteral("Quarlind.StartUpFile\\shell\\open\\command")),
                  quoted + QStringLiteral(" \"%1\""));
        EXPECT_EQ(classValue(root, QStringLiteral("Quarlind.StartUpFile\\DefaultIcon")), quoted + QStringLiteral(",0"));
        QStringList verbs;
        int count = 0;
        cRegistry r;
        r.SetClassKey(root);
        r.SetSectionKey((root == cRegistry::HKEY_LOCAL_MACHINE ? QStringLiteral("SOFTWARE\\Classes\\") : QString())
                        + QStringLiteral("Quarlind.StartUpFile\\shell"));
        ASSERT_TRUE(r.EnumerateSections(verbs, count));
        EXPECT_EQ(verbs, QStringList{QStringLiteral("open")});
    }
    // The call moves reg to the root it wrote last, and the section key is left without the
    // SOFTWARE\Classes prefix. Code that goes on using the object has to set both again.
    EXPECT_EQ(reg.ClassKey(), cRegistry::HKEY_LOCAL_MACHINE);
    EXPECT_EQ(reg.SectionKey(), QStringLiteral("Quarlind.StartUpFile\\DefaultIcon"));
    // Both file names come from the class name in lower case, with a dash for the dot.
    EXPECT_TRUE(QFile::exists(dataHome() + QStringLiteral("/mime/packages/quarlind-startupfile.xml")));
    EXPECT_TRUE(QFile::exists(dataHome() + QStringLiteral("/applications/quarlind-startupfile.desktop")));
}

TEST_F(Association, AllowedVerbsGetTheirCommands)
{
    // The blanks around the program must be trimmed, since the commands below have none inside the
    // quotes. Captions left empty get standard texts, the install one including the extension.
    ASSERT_TRUE(reg.CreateEXEAssociation(u' ' + program + u' ', QStringLiteral("QuarlindTS.StartUpFile"),
                                         QStringLiteral("Rocks'n'Diamonds Level"), QStringLiteral("LEVEL"), QString(),
                                         true, QString(), true, QString(), true, QString(), -1));
    const QString quoted = u'"' + program + u'"';
    const qint32 root = cRegistry::HKEY_CLASSES_ROOT;
    EXPECT_EQ(classValue(root, QStringLiteral("QuarlindTS.StartUpFile\\shell\\open")), QStringLiteral("&Open"));
    EXPECT_EQ(classValue(root, QStringLiteral("QuarlindTS.StartUpFile\\shell\\print")), QStringLiteral("&Print"));
    EXPECT_EQ(classValue(root, QStringLiteral("QuarlindTS.StartUpFile\\shell\\print\\command")),
              quoted + QStringLiteral(" /p \"%1\""));
    EXPECT_EQ(classValue(root, QStringLiteral("QuarlindTS.StartUpFile\\shell\\add")), QStringLiteral("&Install LEVEL"));
    EXPECT_EQ(classValue(root, QStringLiteral("QuarlindTS.StartUpFile\\shell\\add\\command")),
              quoted + QStringLiteral(" /a \"%1\""));
    EXPECT_EQ(classValue(root, QStringLiteral("QuarlindTS.StartUpFile\\shell\\new")), QStringLiteral("&New"));
    EXPECT_EQ(classValue(root, QStringLiteral("QuarlindTS.StartUpFile\\shell\\new\\command")),
              quoted + QStringLiteral(" /n \"%1\""));
    // An icon index of -1 means that no DefaultIcon key is made at all.
    reg.SetClassKey(root);
    reg.SetSectionKey(QStringLiteral("QuarlindTS.StartUpFile\\DefaultIcon"));
    EXPECT_FALSE(reg.KeyExists());
}

TEST_F(Association, ADesktopThatCannotBeWrittenEndsTheSequenceKeepingTheRecords)
{
    // A file where the data folder should be: no folder can be made below it, even by root.
    const QString blocked = folder.path() + QStringLiteral("not-a-folder");
    folder.write(QStringLiteral("not-a-folder"), "x");
    // Replaces the folder chosen by the fixture for this test. The registry store lies under
    // $XDG_CONFIG_HOME and stays writable, so only the desktop step can fail.
    qputenv("XDG_DATA_HOME", QFile::encodeName(blocked));
    EXPECT_FALSE(registerConf());
    EXPECT_EQ(reg.LastError().Number, cRegistry::ErrSetValue);
    EXPECT_FALSE(reg.LastError().Reason.isEmpty());
    // The registry records are written before the desktop files and are not rolled back when that
    // later step fails.
    EXPECT_EQ(classValue(cRegistry::HKEY_CLASSES_ROOT, QStringLiteral(".CONF")), QStringLiteral("Quarlind.StartUpFile"));
}

TEST_F(Association, AdditionalCommandsNeedTriplesAndARegisteredClass)
{
    const QString cls = QStringLiteral("Quarlind.StartUpFile");
    reg.SetClassKey(cRegistry::HKEY_CLASSES_ROOT);
    // A single text is no list of triples. The class is not registered yet either, so this error
    // code also shows that the parameters are checked before the class.
    EXPECT_FALSE(reg.CreateAdditionalEXEAssociations(cls, QStringLiteral("edit")));
    EXPECT_EQ(reg.LastError().Number, cRegistry::ErrAssociationParameters);
    EXPECT_EQ(reg.LastError().Description, QStringLiteral("Invalid parameter list passed to "
                                                          "CreateAdditionalEXEAssociations - expected Name/Text/Command"));
    EXPECT_FALSE(reg.CreateAdditionalEXEAssociations(cls, QStringList{QStringLiteral("edit"), QStringLiteral("&Edit")}));
    EXPECT_EQ(reg.LastError().Number, cRegistry::ErrAssociationParameters);
    // Name, caption and command, in that order; lists are read in groups of three, so the two
    // items above were refused.
    const QStringList triple{QStringLiteral("edit"), QStringLiteral("&Edit"), QStringLiteral("quarlind -e \"%1\"")};
    EXPECT_FALSE(reg.CreateAdditionalEXEAssociations(cls, triple));
    EXPECT_EQ(reg.LastError().Number, cRegistry::ErrAssociationClassMissing);
    EXPECT_EQ(reg.LastError().Description,
              QStringLiteral("Error - attempt to create additional associations before class defined."));

    ASSERT_TRUE(registerConf());
    // The registration leaves the object on HKEY_LOCAL_MACHINE, where the class sits below SOFTWARE\Classes.
    EXPECT_FALSE(reg.CreateAdditionalEXEAssociations(cls, triple));
    reg.SetClassKey(cRegistry::HKEY_CLASSES_ROOT);
    // The same triple as a QVariantList instead of a QStringList; both forms are accepted.
    ASSERT_TRUE(reg.CreateAdditionalEXEAssociations(cls, QVariant(QVariantList(triple.begin(), triple.end()))));
    // Though reg was set to the classes root, the verb must appear under both roots. The command
    // is stored exactly as passed, with no quoting added.
    for (const qint32 root : {cRegistry::HKEY_CLASSES_ROOT, cRegistry::HKEY_LOCAL_MACHINE}) {
        EXPECT_EQ(classValue(root, cls + QStringLiteral("\\shell\\edit")), QStringLiteral("&Edit"));
        EXPECT_EQ(classValue(root, cls + QStringLiteral("\\shell\\edit\\command")), triple[2]);
    }
}

}
