// A detail window as the window server keeps it: opened by module and id
// from the bundle's add-on on the core's memory interface, hidden when closed and the same window again
// when opened once more.
#include "component/CUserInterfaceServer.h"
#include "component/EditorIPrefsQuery.h"
#include "memapi/ModuleIdentifiers.h"
#include "memapi/PreferenceIds.h"
#include "tests/component/ComponentFixture.h"

#include <QLabel>
#include <QMainWindow>
#include <QPointer>

#include <memory>

namespace {

// What a window shows: each widget's name, whether it is hidden and a label's text.
QStringList rows(const QWidget& window)
{
    QStringList list;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        const auto* label = qobject_cast<const QLabel*>(widget);
        list.append(QStringLiteral("%1 %2 %3")
                        .arg(widget->objectName(),
                             widget->isHidden() ? QStringLiteral("hidden") : QString(),
                             label ? label->text() : QString()));
    }
    return list;
}

class DetailDialogsWindowServerTest : public ComponentFixture {
protected:
    // The core's own memory interface on the bundle's shipped set.
    CompIMPInitialise::TMemApiFactory memApiFactory() const override { return nullptr; }

    void SetUp() override
    {
        ComponentFixture::SetUp();
        ASSERT_EQ(connect(), S_OK);
        // No preset receive dialog from the bundle's dialogs add-on.
        component->prefs()->setProperty(NS_Preferences::kPresetLoaded, 1);
        server = component->server();
        mainWindow = std::make_unique<QMainWindow>();
        QMdiArea* workspace = component->workspace(mainWindow.get());
        mainWindow->setCentralWidget(workspace);
        mainWindow->show();
        server->UI_assignContext(mainWindow->menuBar(), workspace);
        component->createUIElements(server);
    }

    void TearDown() override
    {
        server->UI_assignContext(nullptr, nullptr);
        component->workspace(nullptr);
        mainWindow.reset();
        ComponentFixture::TearDown();
    }

    QWidget* open(int editorId)
    {
        QWidget* window = nullptr;
        server->CS_openEditor(DetailDialogsModule::guid, editorId, &window, nullptr, true);
        return window;
    }

    CUserInterfaceServer* server = nullptr;
    std::unique_ptr<QMainWindow> mainWindow;
};

TEST_F(DetailDialogsWindowServerTest, TheReverbWindowClosedAndOpenedAgainIsTheSameWindowAsItWas)
{
    QPointer<QWidget> window = open(7);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), QStringLiteral("Reverb"));
    const QStringList before = rows(*window);
    // Bound and its rows named after the current type's parameters.
    const auto* firstName = window->findChild<QLabel*>(QStringLiteral("textLabel2677"));
    ASSERT_NE(firstName, nullptr);
    EXPECT_FALSE(firstName->text().isEmpty());

    ASSERT_EQ(server->CS_closeEditor(window), S_OK);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(window, nullptr) << "the window was deleted on close";
    EXPECT_TRUE(window->isHidden());

    EXPECT_EQ(open(7), window.data());
    EXPECT_FALSE(window->isHidden());
    EXPECT_EQ(rows(*window), before);
}

} // namespace
