#pragma once

#include "core/description/CMidiFormat.h"
#include "tests/core/description/DescriptionFixtures.h"

#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// A copy description read after the message templates of the same file.
template <typename Copies>
struct CopyDescriptionModel {
    int read(const QString& path)
    {
        if (!formats.MakeList(path))
            return -1;
        copies.InitSet(&formats, nullptr);
        return copies.MakeList(path);
    }

    CMidiFormat formats;
    Copies copies;
};

inline QString controlFixture(const QString& name)
{
    return QStringLiteral(VORN_TEST_SOURCE_DIR "/core/control/fixtures/") + name;
}

inline QStringList controlFixtureLines(const QString& name)
{
    QFile file(controlFixture(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// The fixture with whole lines exchanged; an empty replacement drops the line.
// A line that is not there fails the test, so no case runs on the fixture
// unchanged.
inline QStringList edited(QStringList lines, const QList<QPair<QString, QString>>& changes)
{
    for (const auto& change : changes) {
        const qsizetype at = lines.indexOf(change.first);
        if (at < 0) {
            ADD_FAILURE() << "no line " << change.first.toStdString();
            continue;
        }
        if (change.second.isEmpty())
            lines.removeAt(at);
        else
            lines[at] = change.second;
    }
    return lines;
}

// The fixture without one section and its keys.
inline QStringList withoutSection(QStringList lines, const QString& section)
{
    qsizetype at = lines.indexOf(QLatin1Char('[') + section + QLatin1Char(']'));
    if (at < 0) {
        ADD_FAILURE() << "no section " << section.toStdString();
        return lines;
    }
    do
        lines.removeAt(at);
    while (at < lines.size() && !lines.at(at).startsWith(QLatin1Char('[')));
    return lines;
}
