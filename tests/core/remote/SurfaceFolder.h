#pragma once

#include "tests/support/ShippedSet.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The surface's description fixture, as tests find it.
inline QByteArray surfaceFixture(const char* name)
{
    QFile file(qEnvironmentVariable("VORN_TEST_FIXTURES") + QLatin1Char('/') + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// A description folder holding the surface's description, each change
// (text, replacement) made to it: beside a copy of the shipped set, or alone.
// Only the owner may write it, as the search demands.
class SurfaceFolder {
public:
    explicit SurfaceFolder(bool withShippedSet, const QList<QPair<QByteArray, QByteArray>>& changes = {})
    {
        if (withShippedSet) {
            EXPECT_FALSE(shippedWith(m_dir, {}).isEmpty());
        }
        const QString tpr = m_dir.filePath(QStringLiteral("Q7W.tpr"));
        QFile file(tpr);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray text = surfaceFixture("Q7W.tpr");
        for (const auto& change : changes) {
            EXPECT_TRUE(text.contains(change.first)) << change.first.toStdString();
            text.replace(change.first, change.second);
        }
        file.write(text);
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// The messages the fixture's description sends first to the surface.
inline const QList<QByteArray> kSurfaceInitMessages = {QByteArray::fromHex("90297F"),
                                                       QByteArray::fromHex("F07D103E0E600041F7")};
