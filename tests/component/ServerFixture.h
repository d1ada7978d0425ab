/*
 * Gives tests a bound window server plus the test add-on's descriptor, and helpers to open its
 * editors, find their frames and read what the add-on received. SetUp has to succeed before the
 * helpers are used.
 */
#pragma once

#include "component/TAddOnList.h"
#include "tests/component/WorkspaceServerFixture.h"
#include "tests/support/addons/TestAddOnHook.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QMdiSubWindow>

// The bound window server of a component from a copy of the bundle with the
// test add-on, and the test add-on's entry in its module list.
class ServerFixture : public WorkspaceServerFixture {
protected:
    void SetUp() override
    {
        WorkspaceServerFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so it is checked before
        // the component is used.
        if (HasFatalFailure())
            return;
        for (const auto& entry : component->modules().entries())
            if (entry->classId == QUuid(TestAddOnModule::guid))
                descriptor = entry.get();
        ASSERT_NE(descriptor, nullptr) << "the test add-on is not in the bundle copy";
    }

    QWidget* open(int index, const QRect* geometry = nullptr, bool activate = true, HRESULT* result = nullptr)
    {
        QWidget* window = nullptr;
        const HRESULT answer = server->CS_openEditor(TestAddOnModule::guid, index, &window, geometry, activate);
        if (result)
            *result = answer;
        return window;
    }

    // Null for a null window or one whose parent is not an MDI frame.
    static QMdiSubWindow* frameOf(const QWidget* window)
    {
        return window ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr;
    }

    // Runs the deferred deletions a close has posted.
    static void runDeferredDeletions() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    static TestAddOnReceived received()
    {
        const QString path = QDir(QStringLiteral(VORN_TEST_BUNDLE_COPY))
                                 .filePath(QStringLiteral("Contents/PlugIns/") + QLatin1String(kTestAddOnFileName));
        // The temporary QLibrary doesn't unload the library when destroyed. A symbol that can't be
        // resolved gives an empty record.
        const auto hook = reinterpret_cast<TestAddOnHook>(QLibrary(path).resolve(kTestAddOnHookSymbol));
        return hook ? hook() : TestAddOnReceived{};
    }

    TAddOnDescriptor* descriptor = nullptr;
};
