/*
 * Checks, from one table of control classes, what Qt code can find out about a control by name:
 * its class and bases, its properties and its slots. The table tests loop over kClasses, make each
 * control on a local window through the row's factory and compare the answers with the row. The
 * bound flag ties them together, since it decides whether a control must have TMemProxy, its
 * properties and the process slot. Radio buttons get a test of their own, because their grouping
 * depends on the parent frame.
 */
#include "widgets/CDial.h"
#include "widgets/CFader.h"
#include "widgets/CHotspotLabel.h"
#include "widgets/CNameEditor.h"
#include "widgets/CPixmapSwitcher.h"
#include "widgets/CPopup.h"
#include "widgets/CPullDownMenu.h"
#include "widgets/CRadioButton.h"
#include "widgets/CTabWidget.h"
#include "widgets/CTextSlider.h"
#include "widgets/StateDisplayWidget.h"

#include <QButtonGroup>
#include <QFrame>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// One row of the table; a new control class needs only a row to go through the table tests. The
// names in isNot are plain strings, so a misspelt one would pass unnoticed.
struct ClassCase {
    const char* className;
    std::function<QWidget*(QWidget*)> make;
    std::vector<const char*> is;
    std::vector<const char*> isNot;
    // True when the class also derives from TMemProxy. CSlider has false while CFader, which
    // inherits it, has true.
    bool bound;
};

// The windows test controls by class name, so the tree is part of the interface.
const ClassCase kClasses[] = {
    {"CDial",
     [](QWidget* p) { return new CDial(p, QStringLiteral("d")); },
     {"QDial", "QAbstractSlider"},
     {"CSlider"},
     true},
    {"CTextSlider",
     [](QWidget* p) { return new CTextSlider(p, QStringLiteral("t")); },
     {"QWidget"},
     {"CSlider", "QAbstractSlider"},
     true},
    {"CSlider",
     [](QWidget* p) { return new CSlider(p, QStringLiteral("s")); },
     {"QWidget"},
     {"QAbstractSlider"},
     false},
    {"CFader", [](QWidget* p) { return new CFader(p, QStringLiteral("f")); }, {"CSlider"}, {"QAbstractSlider"}, true},
    {"COnOffButton",
     [](QWidget* p) { return new COnOffButton(p, QStringLiteral("b")); },
     {"QPushButton", "QAbstractButton"},
     {"CPopup"},
     true},
    {"CPopup",
     [](QWidget* p) { return new CPopup(p, QStringLiteral("p")); },
     {"COnOffButton", "QPushButton"},
     {"QLabel"},
     true},
    {"CPullDownMenu",
     [](QWidget* p) { return new CPullDownMenu(p, QStringLiteral("m")); },
     {"QLabel"},
     {"QAbstractButton"},
     true},
    {"CRadioButton",
     [](QWidget* p) { return new CRadioButton(p, QStringLiteral("r")); },
     {"QAbstractButton"},
     {"COnOffButton", "QPushButton"},
     true},
    {"CLabelDisplay",
     [](QWidget* p) { return new CLabelDisplay(p, QStringLiteral("l")); },
     {"QLabel"},
     {"CHotspotLabel"},
     false},
    {"CHotspotLabel",
     [](QWidget* p) { return new CHotspotLabel(p, QStringLiteral("h")); },
     {"CLabelDisplay", "QLabel"},
     {},
     false},
    {"CPixmapSwitcher",
     [](QWidget* p) { return new CPixmapSwitcher(p, QStringLiteral("x")); },
     {"QWidget"},
     {"QLabel"},
     false},
    {"CNameEditor", [](QWidget* p) { return new CNameEditor(p, QStringLiteral("n")); }, {"QLineEdit"}, {}, false},
    {"CTabWidget", [](QWidget* p) { return new CTabWidget(p, QStringLiteral("w")); }, {"QTabWidget"}, {}, false},
    {"StateDisplayWidget",
     [](QWidget* p) { return new StateDisplayWidget(p, QStringLiteral("s")); },
     {"QWidget"},
     {"QLabel"},
     false},
};

} // namespace

TEST(ClassTreeTest, EveryClassAnswersItsBasesByName)
{
    QWidget window;
    for (const ClassCase& c : kClasses) {
        SCOPED_TRACE(c.className);
        QWidget* control = c.make(&window);
        // The meta-object gives this name only if the class has its own Q_OBJECT; otherwise the
        // name of the nearest base that has one comes back.
        EXPECT_STREQ(control->metaObject()->className(), c.className);
        EXPECT_TRUE(control->inherits(c.className));
        EXPECT_EQ(control->parentWidget(), &window);
        EXPECT_FALSE(control->objectName().isEmpty());
        for (const char* base : c.is)
            EXPECT_TRUE(control->inherits(base)) << base;
        for (const char* other : c.isNot)
            EXPECT_FALSE(control->inherits(other)) << other;
        // For an unbound class both casts give null, so the pointer comparison below holds there
        // too.
        EXPECT_EQ(dynamic_cast<TMemProxy*>(control) != nullptr, c.bound);
        // The cast by class name finds the binding as the dynamic cast does.
        EXPECT_EQ(control->qt_metacast("TMemProxy"), static_cast<void*>(dynamic_cast<TMemProxy*>(control)));
        EXPECT_EQ(control->inherits("TMemProxy"), c.bound);
    }
}

TEST(ClassTreeTest, BoundControlsTakeTheirAddressAsAProperty)
{
    QWidget window;
    for (const ClassCase& c : kClasses) {
        if (!c.bound)
            continue;
        SCOPED_TRACE(c.className);
        QWidget* control = c.make(&window);
        // setProperty returns true only for a property the class declares; for an unknown name Qt
        // adds a dynamic one and returns false. Reading back through TMemProxy shows that the
        // value reached the binding.
        EXPECT_TRUE(control->setProperty("namedAddress", QStringLiteral("FEkVolume")));
        EXPECT_EQ(dynamic_cast<TMemProxy*>(control)->namedAddress(), QStringLiteral("FEkVolume"));
        EXPECT_TRUE(control->setProperty("undoEnable", false));
        EXPECT_FALSE(dynamic_cast<TMemProxy*>(control)->isUndoEnable());
        EXPECT_TRUE(control->setProperty("numDefaultKind", 3));
        EXPECT_EQ(dynamic_cast<TMemProxy*>(control)->numDefaultKind(), 3);
    }
}

// The observers connect their trigger to it by name.
TEST(ClassTreeTest, BoundControlsHaveTheProcessSlot)
{
    // indexOfSlot compares text, so the signature must have the normal form that moc stores, here
    // without the spaces after the commas.
    const QByteArray slot = QMetaObject::normalizedSignature("process(const quint8*, int, quint32)");
    QWidget window;
    for (const ClassCase& c : kClasses) {
        SCOPED_TRACE(c.className);
        QWidget* control = c.make(&window);
        // A missing slot gives -1, so an unbound class must not have a slot with this signature.
        EXPECT_EQ(control->metaObject()->indexOfSlot(slot.constData()) >= 0, c.bound);
    }
}

TEST(ClassTreeTest, RadioButtonsJoinTheFirstGroupOfTheirFrameInOrder)
{
    QFrame frame;
    auto* group = new QButtonGroup(&frame);
    // A later group in the same frame, there to show that the buttons join the first one and not
    // the latest.
    new QButtonGroup(&frame);
    auto* first = new CRadioButton(&frame, QStringLiteral("a"));
    auto* second = new CRadioButton(&frame, QStringLiteral("b"));
    EXPECT_EQ(first->buttonGroup(), group);
    EXPECT_EQ(group->buttons(), (QList<QAbstractButton*>{first, second}));
    EXPECT_EQ(first->radioValue(), 0);
    EXPECT_EQ(second->radioValue(), 1);
    group->removeButton(first);
    EXPECT_EQ(group->buttons(), QList<QAbstractButton*>{second});

    // A parent without a button group leaves the button ungrouped; none is made for it.
    QWidget bare;
    auto* alone = new CRadioButton(&bare, QStringLiteral("c"));
    EXPECT_EQ(alone->buttonGroup(), nullptr);
}
