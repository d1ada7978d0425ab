#pragma once

#include "tests/addons/library/ViewOwnerWindow.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/FakeVoiceData.h"

#include <QAbstractItemView>
#include <QDropEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// The library window on the fake document of three banks of 20 voices, shown
// large enough for every row of a page, the page of bank 1 current.
struct ViewFixture : ::testing::Test {
    static constexpr int kBank = 1;
    static constexpr int kVoices = 20;

    void SetUp() override
    {
        api = new FakeMemAPI;
        // The memory interface owns its document.
        doc = new FakeVoiceData;
        api->setQSelf(doc);
        doc->makeBanks(3, kVoices);
        window = std::make_unique<ViewOwnerWindow>(api);
        window->resize(616, 900);
        window->CreateVoiceLists();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        api->Release();
    }

    // Drag events go to the viewport at viewport points, as Qt sends them: a
    // drop and moves reach only the widget that accepted the entry, and every
    // drag ends with a drop or a leave.
    template <class Event>
    static bool send(QAbstractItemView& view, const QMimeData* mime, const QPoint& at)
    {
        Event event(at, Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &event);
        return event.isAccepted();
    }
    static void leave(QAbstractItemView& view)
    {
        QDragLeaveEvent event;
        QCoreApplication::sendEvent(view.viewport(), &event);
    }
    static bool enters(QAbstractItemView& view, const QMimeData* mime, const QPoint& at)
    {
        const bool accepted = send<QDragEnterEvent>(view, mime, at);
        leave(view);
        return accepted;
    }
    static bool entersAndMoves(QAbstractItemView& view, const QMimeData* mime, const QPoint& at)
    {
        const bool accepted = send<QDragEnterEvent>(view, mime, at) && send<QDragMoveEvent>(view, mime, at);
        leave(view);
        return accepted;
    }
    // The drop's data may differ from the entry's, as when the drag ended in between.
    static bool drops(QAbstractItemView& view, const QMimeData* entry, const QMimeData* dropped, const QPoint& at)
    {
        if (!send<QDragEnterEvent>(view, entry, at)) {
            leave(view);
            return false;
        }
        return send<QDropEvent>(view, dropped, at);
    }

    FakeVoiceData* doc = nullptr;
    FakeMemAPI* api = nullptr;
    std::unique_ptr<ViewOwnerWindow> window;
};
