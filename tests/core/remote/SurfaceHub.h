#pragma once

#include "core/control/CPrmCtrl.h"
#include "core/description/ScopedRemoteCtrlMode.h"
#include "core/remote/CRemoteCtrlMng.h"
#include "tests/core/remote/RemoteCtrlMngPeer.h"
#include "tests/core/remote/SurfaceFolder.h"
#include "tests/support/FakePrefs.h"
#include "tests/support/HubAssociation.h"
#include "tests/support/RecordingDialogs.h"
#include "tests/support/RecordingProxy.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <array>

// A hub built from the shipped set beside the surface's description, with
// the remote switch on: its own manager is set up on the fixture, the device
// port and the surface port record, and the manager's window requests are
// kept. The surface's start-up messages are cleared away.
struct SurfaceHub {
    // initRoute replaces the fixture's initial route ("2-0-5"); empty keeps it.
    explicit SurfaceHub(const QByteArray& initRoute = {})
        : SurfaceHub(initRoute.isEmpty() ? QList<QPair<QByteArray, QByteArray>>{}
                                         : QList<QPair<QByteArray, QByteArray>>{
                                             {"[InitDispWindowTree]\r\nSize=1\r\n0=0\r\n",
                                              "[InitDispWindowTree]\r\nSize=1\r\n0=" + initRoute + "\r\n"}})
    {
    }
    // Each change (text, replacement) made to the fixture's description; the
    // hub on the memory interface api, when one is given.
    explicit SurfaceHub(const QList<QPair<QByteArray, QByteArray>>& changes, IMemAPI* api = nullptr)
        : folder(true, changes), hub(api)
    {
        associateHub(hub, &device, prefs);
        hub.SetMIDI(&surface, 1);
        built = hub.CreatePrmCtrl(0, folder.path()) == 1;
        QObject::connect(&mng(), &CRemoteCtrlMng::openGuiWindow, [this](int display, int item, int previous) {
            opened.append({display, item, previous});
        });
        started = surface.messages();
        clear();
    }

    CRemoteCtrlMng& mng() { return hub.GetRemoteCtrlMng(); }
    RemoteCtrlMngPeer peer() { return RemoteCtrlMngPeer{mng()}; }

    // One message from the surface ("E00040"), as the memory interface hands
    // it on; answers the manager's result.
    int receive(const char* hex)
    {
        const QByteArray message = QByteArray::fromHex(hex);
        return mng().SetReceiveMsg(uchar(message.at(0)), uchar(message.at(1)), uchar(message.at(2)), true, nullptr);
    }

    QList<QByteArray> toSurface() const { return surface.messages(); }
    QList<QByteArray> toDevice() const { return device.messages(); }
    void clear()
    {
        surface.clear();
        device.clear();
        opened.clear();
    }

    // The LCD row copy as text: 0 the upper row, 1 the lower.
    QByteArray lcdRow(int row)
    {
        const auto& copy = peer().lcdShadow()[size_t(row)];
        return QByteArray(reinterpret_cast<const char*>(copy.data()), CRemoteCtrlMng::kLcdRowLength);
    }

    ScopedRemoteCtrlMode mode;
    RecordingDialogs dialogs;
    SurfaceFolder folder;
    // The ports outlive the hub that writes to them.
    RecordingProxy device;
    RecordingProxy surface;
    FakePrefs prefs;
    CPrmCtrl hub;
    bool built = false;
    QList<QByteArray> started;
    QList<std::array<int, 3>> opened;
};
