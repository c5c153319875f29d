// The level part of the macro fixture runner.
#include "LevelFixtureRun.h"

#include "LevelFixtures.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

}

// One setting a line: "kind rnd20|rnd30|v10|v12|v14", "size <w> <h>", "time", "count", "name",
// "author", "cells 1|2", then one "row" line of numbers per map row. After the map, in their order:
// "custom <code> <name>" (a custom element record of file version 2.0), "cusx <code> <name>" and
// "note <element> <width> <text>" (tagged records of 3.0), "chunk <tag> <hex bytes>" (any chunk).
QByteArray LevelFixtureRun::LevelOf(const QString &gridText)
{
    using namespace LevelFixtures;
    Plan plan;
    QString kind = QStringLiteral("rnd20");
    for (const QString &line : gridText.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList words = line.simplified().split(u' ', Qt::SkipEmptyParts);
        const QString key = words.value(0);
        const QString rest = line.simplified().section(u' ', 1);
        if (key == u"kind") {
            kind = rest;
        } else if (key == u"size") {
            plan.width = words.value(1).toInt();
            plan.height = words.value(2).toInt();
        } else if (key == u"time") {
            plan.time = rest.toInt();
        } else if (key == u"count") {
            plan.count = rest.toInt();
        } else if (key == u"name") {
            plan.caveName = rest.toLatin1();
        } else if (key == u"author") {
            plan.author = rest.toLatin1();
        } else if (key == u"cells") {
            plan.twoByteCells = rest == u"2";
        } else if (key == u"custom") {
            plan.tail += Cus4(words.value(1).toInt(), words.value(2).toLatin1(), false, 0);
        } else if (key == u"cusx") {
            plan.tail += Cusx(words.value(1).toInt(), words.value(2).toLatin1(), false, 0);
        } else if (key == u"note") {
            plan.tail += Note(words.value(1).toInt(), words.value(2).toInt(), words.mid(3).join(u' ').toLatin1());
        } else if (key == u"chunk") {
            plan.tail += Chunk(words.value(1).toLatin1(), QByteArray::fromHex(words.mid(2).join(QString()).toLatin1()));
        } else if (key == u"row") {
            for (const QString &cell : words.mid(1))
                plan.cells << cell.toInt();
        }
    }
    if (kind == u"rnd30")
        return Rnd30(plan);
    if (kind == u"v10")
        return Version10(plan);
    if (kind == u"v12" || kind == u"v14")
        return Version1x(plan, kind == u"v12" ? "1.2" : "1.4");
    return Rnd20(plan);
}

LevelFixtureRun::LevelFixtureRun(const QDir &fixture) : m_fixture(fixture)
{
    if (!fixture.exists(QStringLiteral("input.grid")))
        return;
    m_active = true;
    for (const QString &name : fixture.entryList(QDir::Files))
        QFile::copy(fixture.filePath(name), m_copy.filePath(name));
    // input.grid and any other level the program loads; expected.grid only for the comparison.
    for (const QString &grid : fixture.entryList({QStringLiteral("*.grid")}, QDir::Files)) {
        if (grid != u"expected.grid")
            writeBytes(m_copy.filePath(QFileInfo(grid).completeBaseName() + QStringLiteral(".level")),
                       LevelOf(QString::fromUtf8(readBytes(fixture.filePath(grid)))));
    }
    m_savedCurrent = QDir::currentPath();
    QDir::setCurrent(m_copy.path());
}

LevelFixtureRun::~LevelFixtureRun()
{
    if (m_active)
        QDir::setCurrent(m_savedCurrent);
}

void LevelFixtureRun::Check() const
{
    if (!m_active)
        return;
    const QByteArray expected = LevelOf(QString::fromUtf8(readBytes(m_fixture.filePath(QStringLiteral("expected.grid")))));
    const QString output = m_copy.filePath(QStringLiteral("output.level"));
    const QString saved = QFile::exists(output) ? output : m_copy.filePath(QStringLiteral("input.level"));
    EXPECT_EQ(readBytes(saved).toHex(' ').toStdString(), expected.toHex(' ').toStdString()) << saved.toStdString();
}
