#pragma once

#include "core/remote/CRemoteCtrlMng.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/RecordingProxy.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

class CPrmCtrl;

// Writes into folder the surface's description from the fixtures folder,
// starting from initRoute ("2-0-5"; empty keeps the fixture's), beside its
// parts file. False when a file could not be written.
bool WriteSurfaceFolder(const QString& folder, const QString& fixtures, const QByteArray& initRoute);

// A manager of its own, set up on the surface's description in a folder, on
// a hub built elsewhere, whose ports it holds for its lifetime: the device
// (port 0) and the surface (port 1) record, and every box is kept. The
// remote switch must be on, so that the hub hands the surface port out.
class SurfaceRig {
public:
    SurfaceRig(CPrmCtrl& hub, const QString& folder);
    ~SurfaceRig();
    SurfaceRig(const SurfaceRig&) = delete;
    SurfaceRig& operator=(const SurfaceRig&) = delete;

    // Plays the script step by step, checking the manager after each step;
    // answers the first broken rule with the step, or empty.
    QString Play(QByteArrayView script);
    // The first rule the manager or the messages written since the last
    // check break, or empty. The rules hold whatever the manager was fed.
    QString Fault();

    CRemoteCtrlMng& Manager() { return *m_manager; }
    // Messages written to the device and the surface over the rig's life.
    int DeviceWrites() const { return m_deviceWrites; }
    int SurfaceWrites() const { return m_surfaceWrites; }

private:
    CPrmCtrl& m_hub;
    RecordingDialogs m_dialogs;
    RecordingProxy m_device;
    RecordingProxy m_surface;
    std::unique_ptr<CRemoteCtrlMng> m_manager;
    int m_deviceWrites = 0;
    int m_surfaceWrites = 0;
};
