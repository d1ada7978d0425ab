// The four effect forms as their constructors leave them: widgets, size,
// names, the address lookup table, the rows each form draws its own way,
// translations, the binding signals and the addresses against the shipped
// set's name tables for every voice kind.
#include "tests/addons/detaildialogs/BoundControls.h"
#include "tests/addons/detaildialogs/EffectFormCases.h"

#include "memapi/TMemProxy.h"
#include "widgets/CFader.h"
#include "widgets/CPopup.h"
#include "widgets/CTextSlider.h"

#include "tests/support/FakeMemAPI.h"
#include "tests/support/LogCapture.h"
#include "tests/support/VoiceEditFixture.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <map>

namespace {

using EffectFormTest = ::testing::TestWithParam<EffectFormCase>;

// Builds the form with neither a memory interface nor a signal log, so a test sees what the
// constructor alone sets up. A null name is passed on as it is, and the form then takes its class
// name.
std::unique_ptr<DetailForm> makeForm(const EffectFormCase& c, const char* name = nullptr)
{
    return c.make(nullptr, nullptr, name);
}

// Translates every text of one context by marking it.
class MarkingTranslator : public QTranslator {
public:
    // Only the pointer is kept, so the context string must outlive the translator.
    explicit MarkingTranslator(const char* context) : m_context(context) {}
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // Qt asks the installed translators in turn, and a null string tells it to go on to the
        // next one or to the source text. Texts of other contexts therefore come out unmarked,
        // which shows a form that looks its texts up under a wrong context.
        if (qstrcmp(context, m_context) != 0)
            return QString();
        return QStringLiteral("~") + QString::fromLatin1(source);
    }
    // By default a translator with no file loaded counts as empty, and installTranslator reports
    // failure for an empty one. This one makes its texts in translate() and has to say that it
    // holds some.
    bool isEmpty() const override { return false; }

private:
    const char* m_context;
};

TEST_P(EffectFormTest, BuildsItsPagesAtAFixedSizeWithoutAFormError)
{
    const EffectFormCase& c = GetParam();
    // Capturing starts before the form is made, so that warnings logged during construction are
    // caught too.
    LogCapture formLog("vorn.form");
    const auto form = makeForm(c);
    EXPECT_TRUE(formLog.warnings().isEmpty()) << formLog.warnings().join(QLatin1Char('\n')).toStdString();

    QTabWidget* tabs = tabWidgetOf(*form);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 1);
    // The count takes in the tab widget, each page and each page's direct children. Two pages with
    // 10 and 5 children would give 1 + 11 + 6 = 18. Widgets that Qt creates inside the tab widget
    // or inside a control are left out.
    int widgets = 1;
    QStringList titles;
    for (int index = 0; index < tabs->count(); ++index) {
        widgets += 1 + int(tabs->widget(index)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size());
        titles << tabs->tabText(index);
    }
    EXPECT_EQ(widgets, c.widgets);
    EXPECT_EQ(titles, c.tabTitles);
    EXPECT_EQ(form->windowTitle(), QString::fromLatin1(c.caption));

    const QSize fixed(367, 349);
    EXPECT_EQ(form->size(), fixed);
    EXPECT_EQ(tabs->geometry(), QRect(QPoint(0, 0), fixed));
    // 500 by 200 is wider and lower than the fixed size, so one call tries the upper limit of the
    // width and the lower limit of the height.
    form->resize(500, 200);
    EXPECT_EQ(form->size(), fixed);
}

TEST_P(EffectFormTest, IsNamedAfterItsClassUnlessGivenAName)
{
    const EffectFormCase& c = GetParam();
    EXPECT_EQ(makeForm(c)->objectName(), QString::fromLatin1(c.className));
    EXPECT_EQ(makeForm(c, "Detail")->objectName(), QStringLiteral("Detail"));
    // The meta object has the form's own class name only if the class carries its own Q_OBJECT
    // macro; without it the base class would be reported here.
    EXPECT_STREQ(makeForm(c)->metaObject()->className(), c.className);
}

TEST_P(EffectFormTest, LookupTableNamesEachRowsLabelWithTheRowsAddress)
{
    const EffectFormCase& c = GetParam();
    const auto form = makeForm(c);
    std::map<QString, QString> expected;
    for (int row = 1; row <= 16; ++row)
        expected.emplace(c.nameLabel(row), c.paramAddress(row));
    for (const ReturnRow& r : c.returnRows)
        expected.emplace(QString::fromLatin1(r.label), c.address(r.param));
    // Comparing the maps as a whole fails on a missing label, on a wrong address and on an entry
    // too many.
    EXPECT_EQ(form->addressLookupTable(), expected);

    // The parameter-name labels wait for their names; the others keep their texts.
    for (int row = 1; row <= 16; ++row) {
        const auto* label = widgetOf<QLabel>(*form, c.nameLabel(row));
        ASSERT_NE(label, nullptr) << row;
        EXPECT_EQ(label->text(), QStringLiteral("StaticText"));
        EXPECT_EQ(widgetOf<QLabel>(*form, c.numberLabel(row))->text(), QStringLiteral("%1.").arg(row));
    }
    EXPECT_EQ(widgetOf<QLabel>(*form, c.typeLabel())->text(), QStringLiteral("Type"));
    for (const ReturnRow& r : c.returnRows)
        EXPECT_EQ(widgetOf<QLabel>(*form, QString::fromLatin1(r.label))->text(), QString::fromLatin1(r.text));
}

// A row's text slider and fader move together, and stand on their label's page.
TEST_P(EffectFormTest, EachRowsSliderAndFaderShareTheAddressOfItsLabel)
{
    const EffectFormCase& c = GetParam();
    const auto form = makeForm(c);
    const auto bound = boundControls(*form);
    int accounted = 0;
    // Works from the labels to the controls: for each label it gathers the bound controls with the
    // label's address and expects exactly one fader and one text slider among them.
    for (const auto& [labelName, address] : form->addressLookupTable()) {
        const QWidget* label = widgetOf(*form, labelName);
        ASSERT_NE(label, nullptr);
        QStringList classes;
        for (const auto& [control, controlAddress] : bound) {
            if (controlAddress != address)
                continue;
            classes << QString::fromLatin1(control->metaObject()->className());
            EXPECT_EQ(control->parentWidget(), label->parentWidget()) << qPrintable(control->objectName());
            ++accounted;
        }
        // Sorting makes the comparison independent of the order in which the controls were
        // created. A missing control or a second one of the same class still fails, since the list
        // keeps duplicates.
        classes.sort();
        EXPECT_EQ(classes, QStringList({QStringLiteral("CFader"), QStringLiteral("CTextSlider")}))
            << qPrintable(labelName);
    }
    // The rest is the type popup.
    ASSERT_EQ(int(bound.size()), accounted + 1);
    const CPopup* popup = form->findChildren<CPopup*>().constFirst();
    EXPECT_EQ(popup->namedAddress(), c.typeAddress());
}

TEST_P(EffectFormTest, RowsDrawnTheirOwnWayStandAsDrawn)
{
    const EffectFormCase& c = GetParam();
    const auto form = makeForm(c);
    for (int row = 1; row <= 16; ++row) {
        // Rows 1 to 8 stand in the left column and rows 9 to 16 in the right one, 175 pixels
        // further on. Row 3 has its number at 15 and its fader at 105, row 12 at 190 and 280. Only
        // the number of row 7 and the fader of row 13 take their place from the form's case.
        const int numberX = widgetOf(*form, c.numberLabel(row))->x();
        EXPECT_EQ(numberX, row == 7 ? c.row7NumberX : row <= 8 ? 15 : 190) << row;
        const int faderX = widgetOf(*form, c.fader(row))->x();
        EXPECT_EQ(faderX, row == 13 ? c.row13FaderX : row <= 8 ? 105 : 280) << row;
    }
    // Qt lists children in the order they were added and draws later siblings over earlier ones.
    // The positions in this list thus show which of the two labels was created first.
    const QObjectList children = widgetOf(*form, c.nameLabel(5))->parent()->children();
    const auto row5 = children.indexOf(widgetOf(*form, c.nameLabel(5)));
    const auto row6 = children.indexOf(widgetOf(*form, c.nameLabel(6)));
    EXPECT_EQ(row6 < row5, c.row6NameLabelFirst);
}

TEST_P(EffectFormTest, ControlsTakeTheEffectSettingsOfTheirKind)
{
    const EffectFormCase& c = GetParam();
    const auto form = makeForm(c);
    const QColor cyan(0, 255, 255);
    const auto popups = form->findChildren<CPopup*>();
    // Stops the test here unless there is exactly one popup, because the lines below index the
    // list.
    ASSERT_EQ(popups.size(), 1);
    EXPECT_TRUE(popups[0]->enableFocusRect());
    EXPECT_EQ(popups[0]->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(popups[0]->columnsCount(), 7);
    EXPECT_TRUE(popups[0]->greyOnDisable());
    for (const CTextSlider* slider : form->findChildren<CTextSlider*>()) {
        EXPECT_TRUE(slider->enableFocusRect()) << qPrintable(slider->objectName());
        EXPECT_TRUE(slider->useTableId());
        EXPECT_TRUE(slider->clickStepping());
        EXPECT_EQ(slider->palette().color(QPalette::WindowText), cyan);
    }
    for (const CFader* fader : form->findChildren<CFader*>()) {
        EXPECT_EQ(fader->orientation(), CSlider::Horizontal) << qPrintable(fader->objectName());
        EXPECT_EQ(fader->focusColor(), QColor(155, 255, 255));
    }
}

TEST_P(EffectFormTest, TextsPassThroughItsTranslationAndAddressesNever)
{
    const EffectFormCase& c = GetParam();
    // The plain form must be made before the translator is installed, as it is the reference for
    // the addresses below.
    const auto plain = makeForm(c);
    MarkingTranslator translator(c.className);
    QCoreApplication::installTranslator(&translator);
    const auto translated = makeForm(c);
    // The texts were looked up while the form was being built, so the translator can go at once.
    // It is a local object, and taking it out here also keeps the marks away from whatever is
    // built later.
    QCoreApplication::removeTranslator(&translator);

    EXPECT_EQ(translated->windowTitle(), QStringLiteral("~") + QString::fromLatin1(c.caption));
    QTabWidget* tabs = tabWidgetOf(*translated);
    for (int index = 0; index < tabs->count(); ++index)
        EXPECT_EQ(tabs->tabText(index), QStringLiteral("~") + c.tabTitles[index]);
    // This includes the row numbers and the placeholder texts: every label has to get its text
    // through the form's translation context.
    for (const QLabel* label : translated->findChildren<QLabel*>())
        EXPECT_TRUE(label->text().startsWith(QLatin1Char('~'))) << qPrintable(label->objectName());
    const auto before = boundControls(*plain);
    const auto after = boundControls(*translated);
    // The loop below pairs the controls by position, so the two lists must be equally long before
    // it indexes them.
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t index = 0; index < before.size(); ++index)
        EXPECT_EQ(after[index].second, before[index].second);
    EXPECT_EQ(translated->addressLookupTable(), plain->addressLookupTable());
}

TEST_P(EffectFormTest, ConnectMemAPISignalsOnlyWithAMemoryInterface)
{
    const EffectFormCase& c = GetParam();
    SignalLog unbound;
    // The form is a temporary and is destroyed at the end of this statement; the log is a separate
    // object that can be read afterwards.
    c.make(nullptr, &unbound, nullptr)->connectMemAPI();
    EXPECT_TRUE(unbound.isEmpty()) << unbound.join(QLatin1Char(',')).toStdString();

    auto* api = new FakeMemAPI;
    SignalLog bound;
    c.make(api, &bound, nullptr)->connectMemAPI();
    api->Release();
    // The order counts: the type address is registered first, then the initialise signal follows.
    // With an interface present these two entries are all that may be logged.
    EXPECT_EQ(bound,
              QStringList({QStringLiteral("register ") + c.typeAddress() + QStringLiteral(" false"),
                           QStringLiteral("initialise")}));
}

// What the population helper makes of each address for a plug-in or a drum
// voice names a parameter of the shipped set, as the drawn one does.
TEST_P(EffectFormTest, EveryAddressResolvesForEveryVoiceKind)
{
    const auto form = makeForm(GetParam());
    QStringList addresses;
    for (const auto& [control, address] : boundControls(*form))
        addresses << address;
    for (const auto& [label, address] : form->addressLookupTable())
        addresses << address;
    // The first kind replaces each part by itself and so checks the addresses as drawn. For the
    // second, an address of the form 00kNormalX/kNrmY becomes 00kPluginX/kPlgY.
    const std::pair<const char*, const char*> kinds[] = {{"Normal", "Nrm"}, {"Plugin", "Plg"}, {"Drum", "Drm"}};
    for (const auto& [block, param] : kinds) {
        // The address is taken by value because the replacements change it. Changing the list
        // itself would leave no Normal or Nrm to replace when the drum kind's turn comes.
        for (QString address : std::as_const(addresses)) {
            address.replace(QStringLiteral("Normal"), QString::fromLatin1(block));
            address.replace(QStringLiteral("Nrm"), QString::fromLatin1(param));
            const auto described = VoiceEditFixture::describe(address);
            EXPECT_TRUE(described && described->described) << qPrintable(address);
        }
    }
}

// GoogleTest wants unique test names made of letters, digits and underscores, so two cases must
// not share a class name.
INSTANTIATE_TEST_SUITE_P(Forms, EffectFormTest, ::testing::ValuesIn(effectFormCases()),
                         [](const auto& info) { return std::string(info.param.className); });

} // namespace
