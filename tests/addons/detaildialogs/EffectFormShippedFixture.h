#pragma once

// One effect form in its window frame, bound for a normal voice to the
// memory interface built on the shipped set, and the effect types its type
// popup offers.
#include "tests/addons/detaildialogs/EffectFormCases.h"
#include "tests/addons/lfo/ShippedSetFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

template <class Base = ::testing::TestWithParam<EffectFormCase>>
class EffectFormShippedFixture : public ShippedSetFixture<Base> {
protected:
    void SetUp() override
    {
        ShippedSetFixture<Base>::SetUp();
        if (this->HasFatalFailure())
            return;
        window = formCase().window(&this->cs);
        auto* extensions = dynamic_cast<IEditorExtensions*>(window.get());
        ASSERT_NE(extensions, nullptr);
        ASSERT_EQ(extensions->EX_postInitialize(this->api), S_OK);
        this->settle();
    }
    void TearDown() override
    {
        window.reset();
        ShippedSetFixture<Base>::TearDown();
    }

    virtual const EffectFormCase& formCase() const = 0;
    QWidget& form() const { return *window; }

    // The lowest and highest effect type.
    std::pair<int, int> typeRange() const
    {
        const auto entry = firstEntry(formCase().typeAddress());
        HRESULT err = S_OK;
        return {this->api->MAPI_getIndParamMin(entry.element, entry.param, entry.channel, &err),
                this->api->MAPI_getIndParamMax(entry.element, entry.param, entry.channel, &err)};
    }
    // Chooses an effect type as another window would; the helper follows.
    void chooseType(int type) { this->write(formCase().typeAddress(), type); }
    // The name the memory interface gives the parameter at the address now.
    QString parameterName(const QString& address) const
    {
        const auto entry = firstEntry(address);
        QString name;
        this->api->MAPI_getDisplayStringForValue(entry.channel, 1, &name, nullptr, 0, 0, entry.element, entry.param);
        return name;
    }

    std::unique_ptr<DetailForm> window;

private:
    IMemAPI::TSingleAddress firstEntry(const QString& address) const
    {
        IMemAPI::TCompleteAddress parsed{};
        this->api->MAPI_parse(parsed, &address);
        EXPECT_GT(parsed.count, 0) << qPrintable(address);
        const IMemAPI::TSingleAddress entry = parsed.count > 0 ? parsed.addresses[0] : IMemAPI::TSingleAddress{};
        delete[] parsed.addresses;
        return entry;
    }
};
