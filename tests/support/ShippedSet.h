#pragma once

#include "core/control/CPrmCtrl.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// The description folder the build installs into the bundle.
inline const QString kShippedFolder = QStringLiteral(VORN_TEST_BUNDLE_DIR "/Contents/QNEDITOR/TALVO-VORN/");

// A copy of the shipped set, boards included, in a folder of its own, whose
// main description has each text replaced; the folder's path, or empty when
// the copy could not be made. A text that is not there fails the test.
inline QString shippedWith(QTemporaryDir& folder, const QList<QPair<QByteArray, QByteArray>>& changes)
{
    const QDir shipped(kShippedFolder);
    QDirIterator files(kShippedFolder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString relative = shipped.relativeFilePath(files.next());
        const QString target = folder.filePath(relative);
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(files.filePath(), target))
            return {};
    }
    QFile main(folder.filePath(QStringLiteral("TALVO-VORN.tpm")));
    if (!main.open(QIODevice::ReadOnly))
        return {};
    QByteArray text = main.readAll();
    main.close();
    for (const auto& change : changes) {
        EXPECT_TRUE(text.contains(change.first)) << change.first.toStdString();
        text.replace(change.first, change.second);
    }
    if (!main.open(QIODevice::WriteOnly | QIODevice::Truncate) || main.write(text) != text.size())
        return {};
    return folder.path();
}

// A hub built on such a copy; null when the building fails.
inline std::unique_ptr<CPrmCtrl> shippedHub(QTemporaryDir& folder, const QList<QPair<QByteArray, QByteArray>>& changes)
{
    const QString path = shippedWith(folder, changes);
    auto hub = std::make_unique<CPrmCtrl>(nullptr);
    return !path.isEmpty() && hub->CreatePrmCtrl(0, path) == 1 ? std::move(hub) : nullptr;
}

// One hub built from the shipped set, shared by every test of a suite.
struct ShippedHubSuite : ::testing::Test {
    static void SetUpTestSuite()
    {
        QStandardPaths::setTestModeEnabled(true);
        hub = new CPrmCtrl(nullptr);
        ASSERT_EQ(hub->CreatePrmCtrl(0, kShippedFolder), 1);
    }
    static void TearDownTestSuite()
    {
        delete hub;
        hub = nullptr;
        QStandardPaths::setTestModeEnabled(false);
    }

    static inline CPrmCtrl* hub = nullptr;
};
