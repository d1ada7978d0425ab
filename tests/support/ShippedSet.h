#pragma once

#include "core/control/CPrmCtrl.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// The description folder the build installs into the bundle.
inline QString shippedFolder()
{
    return QStringLiteral(VORN_TEST_BUNDLE_DIR "/Contents/QNEDITOR/TALVO-VORN/");
}

// A copy of the shipped main description, with each text replaced, in a
// folder of its own; the folder's path, or empty when it could not be made.
// A text that is not there fails the test.
inline QString shippedVariant(QTemporaryDir& folder, const QList<QPair<QByteArray, QByteArray>>& changes)
{
    QFile shipped(shippedFolder() + QStringLiteral("TALVO-VORN.tpm"));
    if (!shipped.open(QIODevice::ReadOnly))
        return {};
    QByteArray text = shipped.readAll();
    for (const auto& change : changes) {
        EXPECT_TRUE(text.contains(change.first)) << change.first.toStdString();
        text.replace(change.first, change.second);
    }
    QFile copy(folder.filePath(QStringLiteral("TALVO-VORN.tpm")));
    if (!copy.open(QIODevice::WriteOnly) || copy.write(text) != text.size())
        return {};
    return folder.path();
}

// A hub built on such a copy; null when the building fails.
inline std::unique_ptr<CPrmCtrl> shippedHub(QTemporaryDir& folder, const QList<QPair<QByteArray, QByteArray>>& changes)
{
    const QString path = shippedVariant(folder, changes);
    auto hub = std::make_unique<CPrmCtrl>(nullptr);
    return !path.isEmpty() && hub->CreatePrmCtrl(0, path) == 1 ? std::move(hub) : nullptr;
}
