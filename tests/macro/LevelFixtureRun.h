// The level part of a macro fixture folder: input.grid and expected.grid, cell grids written by hand
// with their header, become input.level and expected.level through the tests' level writer (any
// other <name>.grid becomes <name>.level beside them); the
// program runs in a temporary copy of the folder, and the level it saves (output.level, or
// input.level when it saves none) must hold expected.level's bytes.
#pragma once
#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

class LevelFixtureRun {
public:
    // Copies the folder and makes the copy current; nothing when the folder has no input.grid.
    explicit LevelFixtureRun(const QDir &fixture);
    ~LevelFixtureRun();
    LevelFixtureRun(const LevelFixtureRun &) = delete;
    LevelFixtureRun &operator=(const LevelFixtureRun &) = delete;

    // Compares the saved level with expected.grid's; gtest failures when they differ.
    void Check() const;

    // The level file a grid text describes.
    static QByteArray LevelOf(const QString &gridText);

private:
    QDir m_fixture;
    QTemporaryDir m_copy;
    QString m_savedCurrent;
    bool m_active = false;
};
