/*
 * Gives the device tests their common ground: the shipped map and short ways to write messages and
 * addresses. The map is loaded on the first call of shippedMap() and shared read-only from then
 * on. A failed load is reported there, yet the map is still returned, so later checks may fail as
 * a consequence.
 */
#pragma once

#include "host/device/CDeviceMap.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <initializer_list>

namespace devicetest {

inline const QString kMapPath = QStringLiteral(VORN_TEST_BUNDLE_DIR "/Contents/Resources/TALVO-VORN.devmap");

// The shipped map, read once.
inline const CDeviceMap& shippedMap()
{
    static const CDeviceMap map = [] {
        CDeviceMap m;
        EXPECT_TRUE(m.load(kMapPath)) << m.error().toStdString();
        return m;
    }();
    return map;
}

// Takes ints so that values such as 0xF0 can stand in braces without a narrowing error; each is
// cut to its low eight bits.
inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

inline DeviceAddress address(int hi, int mid, int low)
{
    return {static_cast<unsigned char>(hi), static_cast<unsigned char>(mid), static_cast<unsigned char>(low)};
}

// Category and template numbers of the shipped map.
constexpr int kNormalUser1 = 0;
constexpr int kDrumUser = 2;
constexpr int kPluginUser1 = 3;
constexpr int kNormalPreset = 5;
constexpr int kNormal = 0;
constexpr int kDrum = 1;
constexpr int kPlugin = 2;
constexpr int kMultiCategory = 17;
constexpr int kMultiTemplate = 3;

} // namespace devicetest
