#pragma once

// The element detail window of editor 3, made by the add-on as the window
// server makes it (GP_create, GP_extension, EX_postInitialize) and bound to
// the memory interface built on the shipped set, for a normal voice.
#include "addons/detaildialogs/DetailDialogsAddOn.h"
#include "addons/detaildialogs/forms/ELDetail.h"
#include "memapi/IEditorExtensions.h"
#include "tests/addons/lfo/ShippedSetFixture.h"

#include <gtest/gtest.h>

#include <memory>

template <class Base = ::testing::Test>
class ELDetailFixture : public ShippedSetFixture<Base> {
protected:
    static constexpr int kEditor = 3;
    static constexpr int kChannel = kEditor - 1;

    void SetUp() override
    {
        ShippedSetFixture<Base>::SetUp();
        if (this->HasFatalFailure())
            return;
        addOn = new DetailDialogsAddOn();
        ASSERT_EQ(addOn->GP_initialize(this->api, &this->cs), S_OK);
        window.reset(addOn->GP_create(kEditor, nullptr));
        form = qobject_cast<ELDetail*>(window.get());
        ASSERT_NE(form, nullptr);
        IEditorExtensions* extension = addOn->GP_extension(window.get(), nullptr);
        ASSERT_NE(extension, nullptr);
        ASSERT_EQ(extension->EX_postInitialize(this->api), S_OK);
        this->settle();
    }
    void TearDown() override
    {
        window.reset();
        if (addOn)
            addOn->Release();
        ShippedSetFixture<Base>::TearDown();
    }

    template <class T>
    T* widget(const char* name) const
    {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    DetailDialogsAddOn* addOn = nullptr;
    std::unique_ptr<QWidget> window;
    ELDetail* form = nullptr;
};
