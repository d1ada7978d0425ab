// The reverb window of a plug-in voice (editor 12) made by the add-on's
// editor table and bound to the memory interface built on the shipped set:
// what its population helper makes of it, and the rows following the type
// chosen in its Type popup.
#include "addons/detaildialogs/DetailDialogsEditorTable.h"
#include "memapi/CSimpleNotifier.h"
#include "memapi/IEditorExtensions.h"
#include "memapi/TMemProxy.h"
#include "tests/addons/detaildialogs/EffectFormCases.h"
#include "tests/addons/lfo/ShippedSetFixture.h"
#include "tests/support/WaitFor.h"
#include "widgets/CPopup.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int kPluginReverb = 12;
constexpr int kRows = 16;

// The list must contain a case with the class name Reverb, since the search result is dereferenced
// at once. The tests take only widget names from this case; the plug-in voice's addresses come
// from pluginParam().
const EffectFormCase& reverbCase()
{
    const auto& cases = effectFormCases();
    return *std::find_if(cases.begin(), cases.end(), [](const EffectFormCase& c) {
        return QLatin1String(c.className) == QLatin1String("Reverb");
    });
}

// The row number goes in without padding: row 3 gives 00kPluginCommonReverb/kPlgRevParam3.
QString pluginParam(int row)
{
    return QStringLiteral("00kPluginCommonReverb/kPlgRevParam%1").arg(row);
}

class PluginReverbPopulationTest : public ShippedSetFixture<> {
protected:
    void SetUp() override
    {
        ShippedSetFixture::SetUp();
        // A fatal assertion in the base SetUp() only returns from that function, so this one has
        // to check for it before it uses what the base should have built.
        if (HasFatalFailure())
            return;
        window.reset(DetailDialogsEditorTable::createWindow(kPluginReverb, nullptr, &cs));
        ASSERT_NE(window, nullptr);
        auto* extensions = dynamic_cast<IEditorExtensions*>(window.get());
        ASSERT_NE(extensions, nullptr);
        // Binding comes after creation, and settle() after binding, so that the tests start from a
        // window whose rows have been named and refreshed.
        ASSERT_EQ(extensions->EX_postInitialize(api), S_OK);
        settle();
    }
    void TearDown() override
    {
        // The window goes first, while the interface it is bound to is still set up; the base
        // fixture then takes down the rest.
        window.reset();
        ShippedSetFixture::TearDown();
    }

    // A missing child is recorded as a failure but the test runs on, so the caller gets null and
    // has to be ready for it.
    template <class T = QWidget>
    T* child(const QString& name) const
    {
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    IMemAPI::TSingleBaseAddress entry(const QString& address) const
    {
        IMemAPI::TCompleteAddress parsed{0, nullptr};
        api->MAPI_parse(parsed, &address);
        // The parsed array belongs to the caller. The smart pointer frees it on return, after the
        // first entry has been copied into the result.
        const std::unique_ptr<IMemAPI::TSingleAddress[]> entries(parsed.addresses);
        EXPECT_GT(parsed.count, 0) << address.toStdString();
        // An address that names nothing yields a zeroed entry along with the recorded failure, so
        // the array is not read when it has no elements.
        return parsed.count > 0 ? entries[0] : IMemAPI::TSingleBaseAddress{};
    }
    QString parameterName(const QString& address) const
    {
        const IMemAPI::TSingleBaseAddress at = entry(address);
        QString name;
        // With 1 as the second argument the text returned is the parameter's name. The popup test
        // below passes 0 and gets the text of a value instead.
        api->MAPI_getDisplayStringForValue(at.channel, 1, &name, nullptr, 0, 0, at.element, at.param);
        return name;
    }
    bool rowShownInMemory(int row) const
    {
        const IMemAPI::TSingleBaseAddress at = entry(pluginParam(row));
        // Both flags are filled in by the call and start as true. Only the visible flag decides
        // whether the row is shown; the other is there because the call needs it.
        bool visible = true;
        bool enabled = true;
        api->MAPI_getIndParamEditState(at.element, at.param, at.channel, visible, enabled);
        return visible;
    }
    // Each row's slider, fader and name label shown exactly when the current
    // type uses the row's parameter.
    bool rowsFollowTheType() const
    {
        // Answers with a bool and records no failure, so that waitFor() can ask repeatedly while
        // the window is still catching up.
        const EffectFormCase& c = reverbCase();
        for (int row = 1; row <= kRows; ++row) {
            const bool hidden = !rowShownInMemory(row);
            // isHidden() reports the control's own state. isVisible() would also be false for a
            // control on a tab page that is not in front.
            for (const QString& name : {c.slider(row), c.fader(row), c.nameLabel(row)})
                if (window->findChild<QWidget*>(name)->isHidden() != hidden)
                    return false;
        }
        return true;
    }
    CPopup* typePopup() const
    {
        const QList<CPopup*> popups = window->findChildren<CPopup*>();
        EXPECT_EQ(popups.size(), 1);
        return popups.value(0);
    }

    std::unique_ptr<QWidget> window;
};

TEST_F(PluginReverbPopulationTest, EveryControlAndTheNotifierUseThePluginReverbBlock)
{
    int bound = 0;
    for (QObject* object : window->findChildren<QObject*>()) {
        auto* proxy = dynamic_cast<TMemProxy*>(object);
        // The notifier is a memory proxy as well. It is left out of the count and checked on its
        // own below.
        if (!proxy || qobject_cast<CSimpleNotifier*>(object))
            continue;
        ++bound;
        EXPECT_TRUE(proxy->namedAddress().startsWith(QStringLiteral("00kPluginCommonReverb/kPlgRev")))
            << proxy->namedAddress().toStdString();
    }
    // The Type popup, the rows, and the RETURN page's Return and Pan pairs.
    EXPECT_EQ(bound, 1 + 2 * kRows + 4);

    const QList<CSimpleNotifier*> notifiers = window->findChildren<CSimpleNotifier*>();
    ASSERT_EQ(notifiers.size(), 1);
    EXPECT_EQ(notifiers.first()->namedAddress(), QStringLiteral("00kPluginCommonReverb/kPlgRevType"));
}

TEST_F(PluginReverbPopulationTest, TheTypePopupListsTheSetsReverbTypes)
{
    const IMemAPI::TSingleBaseAddress type = entry(QStringLiteral("00kPluginCommonReverb/kPlgRevType"));
    QStringList expected;
    // The values 0 to 20 give 21 texts. The popup must list them in the same order, because the
    // tests choose a type by its position.
    for (int value = 0; value <= 20; ++value) {
        QString text;
        api->MAPI_getDisplayStringForValue(type.channel, 0, &text, nullptr, value, 0, type.element, type.param);
        expected << text;
    }
    const QStringList labels = typePopup()->labels();
    EXPECT_EQ(labels, expected);
    ASSERT_EQ(labels.size(), 21);
    EXPECT_EQ(labels.first(), QStringLiteral("Bypass"));
}

TEST_F(PluginReverbPopulationTest, TheRowsAreNamedAfterTheCurrentTypesParameters)
{
    const EffectFormCase& c = reverbCase();
    int named = 0;
    for (int row = 1; row <= kRows; ++row) {
        const QString expected = parameterName(pluginParam(row));
        const auto* label = child<QLabel>(c.nameLabel(row));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), expected) << row;
        EXPECT_EQ(label->toolTip(), expected) << row;
        named += expected.isEmpty() ? 0 : 1;
    }
    // Had every name been empty, the comparisons above would have passed without proving anything.
    EXPECT_GT(named, 0);
    EXPECT_TRUE(rowsFollowTheType());
}

// Chosen in the popup, as the user does: the type's notifier makes the helper
// name, list and refresh again.
TEST_F(PluginReverbPopulationTest, BypassHidesEveryRowAndAnotherTypeBringsItsRowsBack)
{
    const EffectFormCase& c = reverbCase();
    const int initial = read("00kPluginCommonReverb/kPlgRevType");
    // The second choice must differ from Bypass, which is 0. A voice that starts on type 5 goes
    // back to 5, and one that starts on 0 goes to 1.
    const int other = initial > 0 ? initial : 1;
    CPopup* popup = typePopup();
    ASSERT_NE(popup, nullptr);

    const auto everyRowHidden = [&] {
        for (int row = 1; row <= kRows; ++row)
            for (const QString& name : {c.slider(row), c.fader(row), c.nameLabel(row)})
                if (!window->findChild<QWidget*>(name)->isHidden())
                    return false;
        return true;
    };

    popup->setSelection(0);
    // The rows change only once the helper has reacted to the notifier, so the test waits for the
    // result.
    EXPECT_TRUE(waitFor(everyRowHidden));
    EXPECT_EQ(read("00kPluginCommonReverb/kPlgRevType"), 0);

    popup->setSelection(other);
    // rowsFollowTheType() alone would also hold while memory and window both still stand at
    // Bypass. Asking for at least one shown control as well makes sure the new type has arrived.
    EXPECT_TRUE(waitFor([&] { return !everyRowHidden() && rowsFollowTheType(); }));
    EXPECT_EQ(read("00kPluginCommonReverb/kPlgRevType"), other);
    for (int row = 1; row <= kRows; ++row)
        EXPECT_EQ(child<QLabel>(c.nameLabel(row))->text(), parameterName(pluginParam(row))) << row;
}

} // namespace
