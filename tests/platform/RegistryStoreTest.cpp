// The registry store's file: exact round trips, every kind of damage refused by line, and updates that
// never write a damaged or unchanged store.
#include "RegistryStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using RegistryStore::CurrentUser;
using RegistryStore::LocalMachine;

// These tests build registry trees in memory, turn them into text with Serialize and read them
// back with Parse, so the text format is checked from both sides. Damaged texts run through one
// parameterised test that compares the whole refusal message and looks at what is left in the
// tree. The update tests work on a real file in a temporary folder and compare its bytes after
// each call. H and K, the header line and one key line, serve both as the base for damaged texts
// and as the expected contents of a small store.
QByteArray allBytes()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes += char(b);
    return bytes;
}

TEST(RegistryStoreFile, RoundTripKeepsEveryNameByteAndTypeExactly)
{
    RegistryStore::Tree tree;
    // The doubled backslashes count as one separator: the same key is found below through single
    // ones and in lower case.
    RegistryStore::Key *key = tree.createKey(CurrentUser, QStringLiteral("Software\\\\QuarlindBASIC\\\\[LevelReturn]"), nullptr);
    ASSERT_TRUE(key);
    // The length is given because a plain C string would end before the NUL, and this value must
    // keep its closing zero byte: two characters and a NUL make 3.
    key->setValue(QStringLiteral("bx1"), 1, QByteArray("-1\0", 3));
    // An empty name is a value of its own and must survive beside the named ones.
    key->setValue(QString(), 1, QByteArray("default\0", 8));
    key->setValue(QStringLiteral("quote \" back\\slash = \u00E9\u65E5\n"), 3, allBytes());
    // This is the largest type that 32 bits hold; one more, 4294967296, is refused as out of range
    // in the damage rows.
    key->setValue(QStringLiteral("empty"), 0xFFFFFFFFu, QByteArray());
    tree.createKey(CurrentUser, QStringLiteral("Software\\Empty Key/With Slash"), nullptr);
    tree.hive(LocalMachine)->setValue(QStringLiteral("root value"), 4, QByteArray("\x01\0\0\0", 4));

    const QByteArray text = RegistryStore::Serialize(tree);
    for (const char c : text)
        ASSERT_TRUE(c == '\n' || (c >= 0x20 && c <= 0x7E)) << "not plain ASCII: " << int(c);
    RegistryStore::Tree back;
    const Result parsed = RegistryStore::Parse(text, back);
    ASSERT_TRUE(parsed.ok) << parsed.reason.toStdString();
    // Writing the parsed tree again must give the same text, which also covers the keys and values
    // not looked at one by one below.
    EXPECT_EQ(RegistryStore::Serialize(back), text);

    const RegistryStore::Key *read = back.findKey(CurrentUser, QStringLiteral("software\\quarlindbasic\\[levelreturn]"));
    ASSERT_TRUE(read);
    // The size is asserted first because the lines below index into the list. Values keep the
    // order in which they were set, so index 2 is the quoted name and index 3 the empty one.
    ASSERT_EQ(read->values().size(), 4u);
    EXPECT_EQ(read->values()[2].name, QStringLiteral("quote \" back\\slash = \u00E9\u65E5\n"));
    EXPECT_EQ(read->values()[2].data, allBytes());
    EXPECT_EQ(read->values()[3].type, 0xFFFFFFFFu);
    EXPECT_TRUE(back.findKey(CurrentUser, QStringLiteral("Software\\Empty Key/With Slash")));
    EXPECT_EQ(back.hive(LocalMachine)->value(QStringLiteral("ROOT VALUE"))->data, QByteArray("\x01\0\0\0", 4));
}

TEST(RegistryStoreFile, ReadsHandEditedFiles)
{
    // Hand editing may mix CR LF with LF, add comments, blank lines, indents and extra spaces,
    // escape printable characters, and leave out the last line break. Key A comes after A\B here:
    // B's line made A only as a parent, so listing A itself later is no duplicate. The data
    // \x41\x62\" reads as the three bytes Ab".
    const QByteArray text = "QuarlindRegistry 1\r\n"
                            "# a comment\r\n"
                            "\r\n"
                            "key \"HKEY_CURRENT_USER\" \"A\" \"B\"\r\n"
                            "  value   1  \"n\"  \"\\x41\\x62\\\"\"\r\n"
                            "key \"HKEY_CURRENT_USER\" \"A\"\n"
                            "value 4 \"x\" \"\"";
    RegistryStore::Tree tree;
    const Result parsed = RegistryStore::Parse(text, tree);
    ASSERT_TRUE(parsed.ok) << parsed.reason.toStdString();
    EXPECT_EQ(tree.findKey(CurrentUser, QStringLiteral("A\\B"))->value(QStringLiteral("N"))->data, QByteArray("Ab\""));
    EXPECT_EQ(tree.findKey(CurrentUser, QStringLiteral("a"))->value(QStringLiteral("x"))->type, 4u);
}

struct Damage {
    // GoogleTest takes this as the last part of the test's name, so it must be unique in the list
    // and made of letters, digits or underscores.
    const char *name;
    QByteArray text;
    const char *reason;
};
// GoogleTest finds this overload by the argument's type and prints the short name instead of the
// struct's raw bytes.
void PrintTo(const Damage &c, std::ostream *os) { *os << c.name; }

class RegistryStoreDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(RegistryStoreDamage, IsRefusedWithItsLineAndLeavesAnEmptyTree)
{
    const Damage &c = GetParam();
    RegistryStore::Tree tree;
    // The tree starts with a key in it so that the last check can tell a cleared tree from one
    // that was never filled.
    tree.createKey(CurrentUser, QStringLiteral("Left\\Over"), nullptr);
    const Result parsed = RegistryStore::Parse(c.text, tree);
    EXPECT_FALSE(parsed.ok);
    EXPECT_EQ(parsed.reason.toStdString(), c.reason);
    // A refusal leaves no part of the text behind, not even the keys read before the damage, and
    // the old key is gone too: only the header is written.
    EXPECT_EQ(RegistryStore::Serialize(tree), "QuarlindRegistry 1\n");
}

const QByteArray H = "QuarlindRegistry 1\n";
const QByteArray K = "key \"HKEY_CURRENT_USER\" \"A\"\n";

// Several rows differ in one detail. A raw 0xE9 byte fails as unescaped, while the escape \xE9 is
// well formed but decodes to a lone byte that is no UTF-8. The control byte row gives its length,
// 16, because the text holds a NUL. Duplicate keys and values are spelled in different case, so
// they are caught only by a comparison that ignores case.
INSTANTIATE_TEST_SUITE_P(Files, RegistryStoreDamage, ::testing::Values(
    Damage{"Empty", "", "line 1 holds no \"QuarlindRegistry 1\" header"},
    Damage{"OtherVersion", "QuarlindRegistry 2\n", "line 1 holds no \"QuarlindRegistry 1\" header"},
    Damage{"CutHeader", "QuarlindReg", "line 1 holds no \"QuarlindRegistry 1\" header"},
    Damage{"ValueBeforeKey", H + "value 1 \"a\" \"b\"\n", "line 2 holds a value before any key"},
    Damage{"UnknownRecord", H + K + "val 1 \"a\" \"b\"\n", "line 3 holds neither a key nor a value"},
    Damage{"UnknownHive", H + "key \"HKEY_USERS\" \"A\"\n", "line 2 holds an unknown hive"},
    Damage{"KeyWithoutHive", H + "key\n", "line 2 holds a missing quoted field"},
    Damage{"UnterminatedName", H + "key \"HKEY_CURRENT_USER\" \"A\n", "line 2 holds an unterminated quoted field"},
    Damage{"EscapeAtEnd", H + K + "value 1 \"a\" \"b\\", "line 3 holds an unterminated quoted field"},
    Damage{"BadEscape", H + K + "value 1 \"a\" \"\\n\"\n", "line 3 holds a bad escape"},
    Damage{"ShortHexEscape", H + K + "value 1 \"a\" \"\\x4\"\n", "line 3 holds a bad escape"},
    Damage{"RawControlByte", H + K + QByteArray("value 1 \"a\" \"\0\"\n", 16), "line 3 holds a byte that must be escaped"},
    Damage{"RawHighByte", H + K + "value 1 \"\xE9\" \"\"\n", "line 3 holds a byte that must be escaped"},
    Damage{"MissingType", H + K + "value \"a\" \"b\"\n", "line 3 holds a missing type number"},
    Damage{"TypeTooLarge", H + K + "value 4294967296 \"a\" \"b\"\n", "line 3 holds a type number out of range"},
    Damage{"MissingData", H + K + "value 1 \"a\"\n", "line 3 holds a missing quoted field"},
    Damage{"ExtraField", H + K + "value 1 \"a\" \"b\" \"c\"\n", "line 3 holds more than a type, a name and the data"},
    Damage{"NameNotUtf8", H + K + "value 1 \"\\xE9\" \"\"\n", "line 3 holds a name that is not UTF-8"},
    Damage{"EmptyKeyName", H + "key \"HKEY_CURRENT_USER\" \"\"\n", "line 2 holds a key name that is empty or holds a backslash"},
    Damage{"BackslashInKeyName", H + "key \"HKEY_CURRENT_USER\" \"A\\\\B\"\n",
           "line 2 holds a key name that is empty or holds a backslash"},
    Damage{"KeyListedTwice", H + K + "key \"HKEY_CURRENT_USER\" \"a\"\n", "line 3 holds a key that is listed twice"},
    Damage{"ValueNamedTwice", H + K + "value 1 \"Name\" \"\"\nvalue 3 \"NAME\" \"\"\n",
           "line 4 holds a value that is named twice in its key"},
    Damage{"TooDeep", H + "key \"HKEY_CURRENT_USER\"" + QByteArray(" \"k\"").repeated(513) + "\n",
           "line 2 holds a key path that is too deep"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RegistryStoreTree, KeyPathsAreCaseBlindAndRefuseWhatCannotExist)
{
    RegistryStore::Tree tree;
    QString reason;
    EXPECT_FALSE(tree.createKey(0x7F, QStringLiteral("A"), &reason));
    EXPECT_FALSE(reason.isEmpty());
    // This path holds one name more than the limit. Cutting its last two characters, a k and a
    // backslash, leaves exactly MaxKeyDepth names, which must still be accepted.
    const QString deep = QStringLiteral("k\\").repeated(RegistryStore::MaxKeyDepth + 1);
    EXPECT_FALSE(tree.createKey(CurrentUser, deep, &reason));
    EXPECT_TRUE(tree.createKey(CurrentUser, deep.left(deep.size() - 2), &reason));

    // Leading, doubled and trailing backslashes add no empty names. Lookup ignores case, but the
    // key keeps the spelling it was made with.
    RegistryStore::Key *made = tree.createKey(CurrentUser, QStringLiteral("\\Software\\\\Mixed\\"), nullptr);
    EXPECT_EQ(made, tree.findKey(CurrentUser, QStringLiteral("SOFTWARE\\mixed")));
    EXPECT_EQ(made->name(), QStringLiteral("Mixed"));
    // An empty path means the hive itself, which can be found but, as the last check shows, not
    // deleted.
    EXPECT_EQ(tree.findKey(CurrentUser, QString()), tree.hive(CurrentUser));
    EXPECT_FALSE(tree.findKey(LocalMachine, QStringLiteral("Software")));
    // Software still holds Mixed, and a key with subkeys is not deleted; the leaf below it is.
    EXPECT_FALSE(tree.deleteKey(CurrentUser, QStringLiteral("Software")).ok);
    EXPECT_TRUE(tree.deleteKey(CurrentUser, QStringLiteral("software\\MIXED")).ok);
    EXPECT_FALSE(tree.findKey(CurrentUser, QStringLiteral("Software\\Mixed")));
    EXPECT_FALSE(tree.deleteKey(CurrentUser, QString()).ok);
}

class RegistryStoreUpdate : public ::testing::Test {
protected:
    QByteArray contents() const
    {
        QFile file(path);
        // The marker tells a file that cannot be opened from one that is there but empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    void put(const QByteArray &bytes) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The folder must be declared before the path, since members are initialised in order and the
    // path is built from it.
    QTemporaryDir dir;
    // The folder sub does not exist at first, so the first update that writes has to make it as
    // well.
    const QString path = dir.filePath(QStringLiteral("sub/registry"));
};

TEST_F(RegistryStoreUpdate, MissingStoreReadsEmptyAndIsNotMadeByAnUnchangedUpdate)
{
    RegistryStore::Store store(path);
    RegistryStore::Tree tree;
    EXPECT_TRUE(store.load(tree).ok);
    // A default Result means success, so this change succeeds but alters nothing, and no file may
    // appear.
    EXPECT_TRUE(store.update([](RegistryStore::Tree &) { return Result{}; }).ok);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(store.update([](RegistryStore::Tree &t) {
        t.createKey(CurrentUser, QStringLiteral("A"), nullptr);
        return Result{};
    }).ok);
    EXPECT_EQ(contents(), H + K);
}

TEST_F(RegistryStoreUpdate, AFailedChangeOrADamagedFileWritesNothing)
{
    RegistryStore::Store store(path);
    ASSERT_TRUE(store.update([](RegistryStore::Tree &t) {
        t.createKey(CurrentUser, QStringLiteral("A"), nullptr);
        return Result{};
    }).ok);
    const Result refused = store.update([](RegistryStore::Tree &t) {
        t.createKey(CurrentUser, QStringLiteral("B"), nullptr);
        // The key B is already in the tree when the change reports failure; it must be dropped,
        // and the reason handed back as given.
        return Result{false, QStringLiteral("no")};
    });
    EXPECT_EQ(refused.reason, QStringLiteral("no"));
    EXPECT_EQ(contents(), H + K);

    const QByteArray damaged = H + "key \"HKEY_CURRENT_USER\" \"A\n";
    put(damaged);
    // The flag shows that a damaged store is refused before the change is called, so a change
    // never works on a partly read tree.
    bool ran = false;
    const Result result = store.update([&](RegistryStore::Tree &) {
        ran = true;
        return Result{};
    });
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(ran);
    // The message must name the file as well as the damaged line, so that a user can find both.
    EXPECT_TRUE(result.reason.contains(path));
    EXPECT_TRUE(result.reason.contains(QStringLiteral("damaged: line 2")));
    EXPECT_EQ(contents(), damaged);
}

}
