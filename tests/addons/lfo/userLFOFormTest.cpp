// The User LFO window as its constructor leaves it: controls in creation
// order, geometry, kinds, texts and addresses, size, focus chain, its
// background's lettering, and what it does with no memory interface or with
// one that has no document object.
#include "addons/lfo/userLFO.h"

#include "addons/lfo/CUserLFO.h"
#include "addons/lfo/CommonLFOIEditorExtensions.h"
#include "addons/lfo/LFOBackgrounds.h"
#include "memapi/CSimpleNotifier.h"
#include "tests/support/FakeMemAPI.h"
#include "widgets/CDial.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPopup.h"
#include "widgets/CTextSlider.h"

#include "tests/addons/lfo/CaptionTranslator.h"
#include "tests/addons/lfo/WindowControls.h"
#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The number put in for %1 is the step, 1 to 16. A step's knob and its value field carry the same
// address, so sixteen step addresses serve thirty-two controls.
const QString kStepAddress = QStringLiteral("FEkNormalCommonLFO/kNrmComUserWaveStepValue%1");
const QColor kCyan(0, 255, 255);
const QColor kFocusCyan(155, 255, 255);

QString knobOf(int step)
{
    return QStringLiteral("m_Step%1").arg(step);
}

// Step 1's field has no number in its name: fieldOf(1) gives "stepVal", while fieldOf(2) gives
// "stepVal_2".
QString fieldOf(int step)
{
    return step == 1 ? QStringLiteral("stepVal") : QStringLiteral("stepVal_%1").arg(step);
}

// Steps 1-8 stand in the upper row, 9-16 in the lower; the knob of step 10
// stands one pixel right of step 2's.
QRect knobRect(int step)
{
    static const int upper[] = {20, 63, 108, 152, 196, 240, 284, 328};
    static const int lower[] = {20, 64, 108, 152, 196, 240, 284, 328};
    // The step must lie in 1 to 16, since it indexes the tables directly. Step 10 takes lower[1],
    // so its knob stands at x 64, y 402, where step 2's stands at x 63, y 338.
    return step <= 8 ? QRect(upper[step - 1], 338, 26, 26) : QRect(lower[step - 9], 402, 26, 26);
}

QRect fieldRect(int step)
{
    static const int xs[] = {22, 65, 109, 153, 197, 241, 285, 329};
    // Both rows share one set of columns, unlike the knobs. Step 10 gives (10 - 1) % 8 = 1, so x
    // is 65, the same as for step 2, and y is 431.
    return QRect(xs[(step - 1) % 8], step <= 8 ? 368 : 431, 25, 12);
}

// The value fields in the order the window declares them.
const int kFieldOrder[] = {9, 1, 10, 2, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15, 8, 16};

// What one direct child of the window must look like. The class name is compared with the meta
// object's own, so a subclass with its own meta object does not pass for its base. The rectangle
// is in the window's coordinates, and an empty address means the control is bound to no parameter.
struct Expected {
    QString name;
    const char* className;
    QRect rect;
    QString address;
};

// Every control in creation order, the graph last.
QList<Expected> expectedControls()
{
    QList<Expected> controls{
        {QStringLiteral("output"), "CTextSlider", {60, 630, 410, 30}, {}},
        {QStringLiteral("TotSteps"),
         "CTextSlider",
         {16, 44, 23, 15},
         QStringLiteral("FEkNormalCommonLFO/kNrmComUserWaveTotalStep")},
        {QStringLiteral("SlopeComboBox"),
         "CPopup",
         {13, 82, 78, 15},
         QStringLiteral("FEkNormalCommonLFO/kNrmComUserWaveSlope")},
    };
    // Step 1's knob is made after the other fifteen, so the list cannot simply count up.
    for (int step : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 1})
        controls.append({knobOf(step), "CDial", knobRect(step), kStepAddress.arg(step)});
    for (int step : kFieldOrder)
        controls.append({fieldOf(step), "CTextSlider", fieldRect(step), kStepAddress.arg(step)});
    controls.append({QStringLiteral("templateComboBox"), "CPopup", {122, 294, 71, 11}, {}});
    controls.append({QStringLiteral("ResetButton"), "COnOffButton", {315, 294, 40, 11}, {}});
    // The graph has no object name, so tests reach it through graph() rather than by looking up a
    // name.
    controls.append({QString(), "CUserLFO", {119, 32, 241, 256}, {}});
    return controls;
}

// Holds a bare window with no memory interface. Each test gets a new one, so a test may grey
// controls or call slots without affecting the next.
struct userLFOFormTest : ::testing::Test {
    void SetUp() override { window = std::make_unique<userLFO>(); }

    template <class T>
    T* control(const QString& name) const
    {
        // A missing control and one of another type both end as null here, because qobject_cast
        // passes null through. The expectation records the failure but does not stop the test, so
        // the caller can still receive null.
        T* found = qobject_cast<T*>(window->find(name));
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    std::unique_ptr<userLFO> window;
};

TEST_F(userLFOFormTest, ControlsInCreationOrderWithTheirGeometryAndAddresses)
{
    // Qt lists children in the order they were added, which is what makes creation order testable;
    // raising or lowering a child would change that order too. Widgets that a control makes inside
    // itself are left out by the direct-children option.
    const QList<QWidget*> children = window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    const QList<Expected> expected = expectedControls();
    // Stops the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(children.size(), expected.size());
    int addresses = 0;
    for (qsizetype i = 0; i < children.size(); ++i) {
        const Expected& e = expected[i];
        const std::string name = e.name.toStdString();
        EXPECT_EQ(children[i]->objectName(), e.name) << i;
        EXPECT_STREQ(children[i]->metaObject()->className(), e.className) << name;
        EXPECT_EQ(children[i]->geometry(), e.rect) << name;
        // Even controls without a parameter must be a TMemProxy; theirs just reports an empty
        // address. The pointer is asserted because the next check reads through it.
        auto* proxy = dynamic_cast<TMemProxy*>(children[i]);
        ASSERT_NE(proxy, nullptr) << name;
        EXPECT_EQ(proxy->namedAddress(), e.address) << name;
        addresses += e.address.isEmpty() ? 0 : 1;
    }
    // The step count, the slope, sixteen knobs and sixteen fields make 34. The off-screen slider,
    // the pattern popup, the reset button and the graph carry no address.
    EXPECT_EQ(addresses, 34);
    EXPECT_EQ(children.last(), window->graph());
    // Off the window's fixed area, where nobody sees it.
    EXPECT_FALSE(window->rect().intersects(children.first()->geometry()));
}

TEST_F(userLFOFormTest, TheWindowIsFixedOverItsBackgroundWithItsCaption)
{
    EXPECT_EQ(window->objectName(), QStringLiteral("userLFO"));
    // A name handed to the constructor replaces the default one.
    EXPECT_EQ(userLFO(nullptr, "another").objectName(), QStringLiteral("another"));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    EXPECT_EQ(window->minimumSize(), QSize(376, 465));
    EXPECT_EQ(window->maximumSize(), QSize(376, 465));
    EXPECT_EQ(window->size(), QSize(376, 465));
    EXPECT_TRUE(window->autoFillBackground());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Talvo ... User LFO"));
}

TEST_F(userLFOFormTest, ThePatternPopupHasItsLabelsBeforeBindingAndTheSlopePopupNone)
{
    auto* patterns = control<CPopup>(QStringLiteral("templateComboBox"));
    ASSERT_NE(patterns, nullptr);
    // The order matters as well as the texts, because a pattern is known by its position: position
    // 2 must stay "All 64", which the popup shows after a reset.
    EXPECT_EQ(patterns->labels(),
              QStringList({QStringLiteral("Random"),
                           QStringLiteral("All 0"),
                           QStringLiteral("All 64"),
                           QStringLiteral("All 127"),
                           QStringLiteral("Saw Up"),
                           QStringLiteral("Saw Down"),
                           QStringLiteral("Even Step"),
                           QStringLiteral("Odd Step")}));
    // The slope labels come from the bound parameter, so an unbound window has none to show.
    EXPECT_TRUE(control<CPopup>(QStringLiteral("SlopeComboBox"))->labels().isEmpty());
    // Stricter than an empty text: a label set to "" would not be null and would fail here.
    EXPECT_TRUE(control<COnOffButton>(QStringLiteral("ResetButton"))->text().isNull());
}

TEST_F(userLFOFormTest, KindSettingsReachTheControls)
{
    // Sliders and knobs are told apart by type while going through the table. The popups and the
    // reset button get their own checks after the loop.
    for (const Expected& e : expectedControls()) {
        const std::string name = e.name.toStdString();
        if (auto* slider = qobject_cast<CTextSlider*>(window->find(e.name))) {
            EXPECT_TRUE(slider->enableFocusRect()) << name;
            EXPECT_TRUE(slider->greyOnDisable()) << name;
            EXPECT_EQ(slider->focusPolicy(), Qt::StrongFocus) << name;
            // The off-screen slider shares only the focus and greying settings above; the colour,
            // table and stepping checks are for the step count and the step fields.
            if (e.name == QLatin1String("output"))
                continue;
            EXPECT_EQ(slider->palette().color(QPalette::WindowText), kCyan) << name;
            EXPECT_EQ(slider->palette().color(QPalette::Window), Qt::black) << name;
            EXPECT_EQ(slider->tableId(), 0) << name;
            EXPECT_TRUE(slider->useTableId()) << name;
            EXPECT_TRUE(slider->clickStepping()) << name;
        } else if (auto* knob = qobject_cast<CDial*>(window->find(e.name))) {
            EXPECT_EQ(knob->minimum(), 0) << name;
            EXPECT_EQ(knob->maximum(), 127) << name;
            // No parameter has been read yet, so this is the constructor's own starting value.
            EXPECT_EQ(knob->value(), 75) << name;
            EXPECT_EQ(knob->nSubImages(), 29) << name;
            EXPECT_EQ(knob->focusColor(), kFocusCyan) << name;
            EXPECT_TRUE(knob->numberToolTip()) << name;
            EXPECT_TRUE(knob->isTransparent()) << name;
            EXPECT_EQ(knob->focusPolicy(), Qt::StrongFocus) << name;
        }
    }
    auto* slope = control<CPopup>(QStringLiteral("SlopeComboBox"));
    auto* patterns = control<CPopup>(QStringLiteral("templateComboBox"));
    ASSERT_TRUE(slope && patterns);
    for (CPopup* popup : {slope, patterns}) {
        const std::string name = popup->objectName().toStdString();
        EXPECT_EQ(popup->focusPolicy(), Qt::StrongFocus) << name;
        EXPECT_EQ(popup->focusColor(), kFocusCyan) << name;
        EXPECT_EQ(popup->columnsCount(), 1) << name;
        EXPECT_EQ(popup->buttonTextColor(), kCyan) << name;
        EXPECT_FALSE(popup->grouping()) << name;
        EXPECT_TRUE(popup->labelSizeToContents()) << name;
        EXPECT_TRUE(popup->greyOnDisable()) << name;
    }
    EXPECT_EQ(slope->palette().color(QPalette::WindowText), kCyan);
    EXPECT_EQ(slope->palette().color(QPalette::Window), Qt::black);
    EXPECT_EQ(patterns->nSubImages(), 8);
    EXPECT_EQ(control<COnOffButton>(QStringLiteral("ResetButton"))->nSubImages(), 1);
}

// Tab runs from the step count, slope and patterns through each step's knob
// and field to the off-screen slider.
TEST_F(userLFOFormTest, TheFocusChainFollowsTheTabChain)
{
    QStringList expected{
        QStringLiteral("TotSteps"), QStringLiteral("SlopeComboBox"), QStringLiteral("templateComboBox")};
    // Tab visits a step's knob and then its field, in step order. Creation order differs, with all
    // knobs before the fields and step 1's knob last, so the chain has to be set explicitly.
    for (int step = 1; step <= 16; ++step)
        expected << knobOf(step) << fieldOf(step);
    expected << QStringLiteral("output");
    // Three controls, sixteen pairs and the slider: 3 + 32 + 1 = 36.
    ASSERT_EQ(expected.size(), 36);
    EXPECT_EQ(walkFocusChain(*window, expected), expected);
}

// A translation may change the pattern names too.
class MappingTranslator : public CaptionTranslator {
public:
    MappingTranslator()
        : CaptionTranslator("userLFO", "Talvo ... User LFO", "FEkNormalCommonLFO/kNrmComUserWaveSlope",
                            "FEkNormalCommonLFO/kNrmComUserWaveTotalStep")
    {
    }
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
    {
        // The pattern names are translated as one string separated by semicolons, so a translation
        // must keep all eight parts in their order. Other texts go on to the base class.
        if (qstrcmp(context, "userLFO") == 0 && QLatin1String(source).startsWith(QLatin1String("Random;")))
            return QStringLiteral("R;A0;A64;A127;SU;SD;ES;OS");
        return CaptionTranslator::translate(context, source, disambiguation, n);
    }
};

TEST(userLFOTranslation, CaptionAndPatternsAreTranslatedAndAddressesAreNot)
{
    MappingTranslator translator;
    // The translator has to be in place before the window is built, as the constructor fetches its
    // texts then. It is removed straight afterwards so that later tests see the source texts; the
    // built window keeps the translated ones.
    QCoreApplication::installTranslator(&translator);
    userLFO window;
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("translated caption"));
    auto* patterns = qobject_cast<CPopup*>(window.find(QStringLiteral("templateComboBox")));
    ASSERT_NE(patterns, nullptr);
    EXPECT_EQ(patterns->labels().size(), 8);
    EXPECT_EQ(patterns->labels().at(2), QStringLiteral("A64"));
    auto* slope = qobject_cast<CPopup*>(window.find(QStringLiteral("SlopeComboBox")));
    ASSERT_NE(slope, nullptr);
    EXPECT_EQ(slope->namedAddress(), QStringLiteral("FEkNormalCommonLFO/kNrmComUserWaveSlope"));
}

// Inside the picture and clear of every control the window shows, the graph
// included, once init has placed it.
TEST_F(userLFOFormTest, TheBackgroundsLetteringKeepsClearOfTheBuiltWindow)
{
    const QString background = QStringLiteral("talvo_TLV_UserLFO.png");
    // Visibility is asked relative to the window, which this test never shows; plain isVisible()
    // would be false for each child and leave this empty. The unnamed graph is entered as
    // "m_graph".
    QHash<QString, QRect> shown;
    for (const QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(window.get()))
            shown.insert(child == window->graph() ? QStringLiteral("m_graph") : child->objectName(), child->geometry());
    // Equal hashes need the same names and the same rectangles, so moving, adding or hiding a
    // control in the window means updating the background's table too.
    EXPECT_EQ(LFOBackgrounds::controlRects(background), shown);
    const QList<PlacedCaption> captions = LFOBackgrounds::captions(background);
    // Asserted before the loop, which would pass without checking anything if the list were empty.
    ASSERT_EQ(captions.size(), 2 + 3 + 3 + 16);
    for (const PlacedCaption& caption : captions) {
        const std::string text = caption.text.toStdString();
        EXPECT_TRUE(window->rect().contains(caption.rect)) << text;
        // Rectangles intersect only if they share a pixel, so a caption may end right beside a
        // control.
        for (auto control = shown.constBegin(); control != shown.constEnd(); ++control)
            EXPECT_FALSE(caption.rect.intersects(*control)) << text << " covers " << control.key().toStdString();
    }
}

TEST_F(userLFOFormTest, WithoutAMemoryInterfaceNothingIsBoundOrGreyed)
{
    window->connectMemAPI();
    EXPECT_TRUE(window->findChildren<CSimpleNotifier*>().isEmpty());
    // Greyed by hand so that the final loop proves something: one of the two slot calls below must
    // enable the graph again, and compare mode switched on must grey nothing.
    window->graph()->setEnabled(false);
    window->onEnterCompareMode(true);
    window->stepsChanged(0);
    for (QWidget* child : window->findChildren<QWidget*>())
        EXPECT_TRUE(child->isEnabled()) << child->objectName().toStdString();
}

// A memory interface whose Qt object offers no voice data: compare mode
// counts as off, so binding enables what was greyed.
TEST(userLFOWithoutDocument, BindingTreatsCompareModeAsOff)
{
    FakeMemAPI* api = new FakeMemAPI;
    const QStringList slopes{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
    // The names are registered without the "FE" that starts the controls' addresses, and the
    // binding still finds them. The number pair after each name is repeated in its addParam call.
    api->addName(QStringLiteral("kNormalCommonLFO/kNrmComUserWaveSlope"), 1, 0);
    api->addParam(1, 0, 0, 0, 3, 1, slopes);
    api->addName(QStringLiteral("kNormalCommonLFO/kNrmComUserWaveTotalStep"), 1, 1);
    api->addParam(1, 1, 0, 0, 6, 2);
    {
        CommonLFOIEditorExtensions<userLFO> window(nullptr, nullptr, nullptr, {}, QString(), nullptr);
        // These three carry no parameter address, so their being enabled below comes from the
        // compare state and not from a bound parameter.
        const QStringList greyed{
            QStringLiteral("output"), QStringLiteral("templateComboBox"), QStringLiteral("ResetButton")};
        for (const QString& name : greyed)
            window.find(name)->setEnabled(false);
        ASSERT_EQ(window.EX_postInitialize(api), S_OK);
        for (const QString& name : greyed)
            EXPECT_TRUE(window.find(name)->isEnabled()) << name.toStdString();
        auto* slope = qobject_cast<CPopup*>(window.find(QStringLiteral("SlopeComboBox")));
        ASSERT_NE(slope, nullptr);
        EXPECT_EQ(slope->labels(), slopes);
        EXPECT_EQ(qobject_cast<CPopup*>(window.find(QStringLiteral("templateComboBox")))->labels().size(), 8);
    }
    // Comes after the inner block, so the window bound to the interface is destroyed before this
    // reference is given up.
    api->Release();
}

} // namespace
