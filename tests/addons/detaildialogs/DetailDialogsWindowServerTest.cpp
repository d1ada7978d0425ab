// A detail window as the window server keeps it: opened by module and id
// from the bundle's add-on on the core's memory interface, hidden when closed and the same window again
// when opened once more.
#include "memapi/ModuleIdentifiers.h"
#include "tests/component/WorkspaceServerFixture.h"

#include <QLabel>
#include <QPointer>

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

class DetailDialogsWindowServerTest : public WorkspaceServerFixture {
protected:
    // The core's own memory interface on the bundle's shipped set.
    CompIMPInitialise::TMemApiFactory memApiFactory() const override { return nullptr; }

    QWidget* open(int editorId)
    {
        QWidget* window = nullptr;
        server->CS_openEditor(DetailDialogsModule::guid, editorId, &window, nullptr, true);
        return window;
    }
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
