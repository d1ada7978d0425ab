#pragma once

// The element detail window of editor 3, made by the add-on as the window
// server makes it (GP_create, GP_extension, EX_postInitialize) and bound to
// the memory interface built on the shipped set, for a normal voice.
#include "addons/detaildialogs/ELDetail.h"
#include "tests/addons/detaildialogs/DetailWindowsFixture.h"

#include <gtest/gtest.h>

#include <memory>

template <class Base = ::testing::Test>
class ELDetailFixture : public DetailWindowsFixture<Base> {
protected:
    static constexpr int kEditor = 3;
    static constexpr int kChannel = kEditor - 1;

    void SetUp() override
    {
        DetailWindowsFixture<Base>::SetUp();
        if (this->HasFatalFailure())
            return;
        window = this->open(kEditor);
        form = qobject_cast<ELDetail*>(window.get());
        ASSERT_NE(form, nullptr);
    }
    void TearDown() override
    {
        window.reset();
        DetailWindowsFixture<Base>::TearDown();
    }

    template <class T>
    T* widget(const char* name) const
    {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    std::unique_ptr<QWidget> window;
    ELDetail* form = nullptr;
};
