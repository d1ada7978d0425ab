#pragma once

// The arpeggio window of one voice kind in its window frame, bound to the
// memory interface built on the shipped set, with the signals its form sent.
#include "addons/detaildialogs/Arpeggio.h"
#include "addons/detaildialogs/DetailDialogsIEditorExtensions.h"
#include "tests/addons/lfo/ShippedSetFixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using ArpeggioWindow = DetailDialogsIEditorExtensions<Arpeggio>;

template <class Base = ::testing::Test>
class ArpeggioFixture : public ShippedSetFixture<Base> {
protected:
    void TearDown() override
    {
        window.reset();
        ShippedSetFixture<Base>::TearDown();
    }

    // The window of that kind, bound and settled.
    void open(DetailDialogsPopulationHelper::EditorType kind)
    {
        window = std::make_unique<ArpeggioWindow>(nullptr, &this->cs, kind, nullptr, nullptr, QString());
        updateTabs = std::make_unique<QSignalSpy>(window.get(), &Arpeggio::signalUpdateTabs);
        registered = std::make_unique<QSignalSpy>(window.get(), &Arpeggio::signalRegisterNotifier);
        ASSERT_EQ(window->EX_postInitialize(this->api), S_OK);
        this->settle();
    }

    template <class T = QWidget>
    T* widget(const char* name) const
    {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The display text the memory interface gives the value at the address now.
    QString displayText(const QString& address)
    {
        const IMemAPI::TSingleAddress entry = resolve(address);
        QString text;
        this->api->MAPI_getDisplayStringForValue(
            entry.channel, 0, &text, nullptr, this->read(address), 0, entry.element, entry.param);
        return text;
    }

    // How many places the address names in the shipped set: 0 when it names none.
    int resolves(const QString& address) const
    {
        IMemAPI::TCompleteAddress parsed{};
        this->api->MAPI_parse(parsed, &address);
        const int count = parsed.count;
        delete[] parsed.addresses;
        return count;
    }

    std::unique_ptr<ArpeggioWindow> window;
    std::unique_ptr<QSignalSpy> updateTabs;
    std::unique_ptr<QSignalSpy> registered;

private:
    IMemAPI::TSingleAddress resolve(const QString& address) const
    {
        IMemAPI::TCompleteAddress parsed{};
        this->api->MAPI_parse(parsed, &address);
        EXPECT_GT(parsed.count, 0) << qPrintable(address);
        const IMemAPI::TSingleAddress entry = parsed.count > 0 ? parsed.addresses[0] : IMemAPI::TSingleAddress{};
        delete[] parsed.addresses;
        return entry;
    }
};
