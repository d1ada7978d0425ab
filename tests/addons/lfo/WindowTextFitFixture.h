#pragma once

// One of the add-on's windows bound to the shipped set, in the font the
// window server gives editor windows, before and after it enlarges the fonts
// of a window: the ground every text-fit test of the add-on stands on.
#include "addons/lfo/CommonLFOIEditorExtensions.h"
#include "tests/addons/lfo/ShippedSetFixture.h"
#include "tests/support/TextFitCheck.h"

#include <QFont>

#include <gtest/gtest.h>

#include <memory>

template <class Form>
class WindowTextFitFixture : public ShippedSetFixture<testing::TestWithParam<int>> {
protected:
    using Window = CommonLFOIEditorExtensions<Form>;

    void SetUp() override
    {
        ShippedSetFixture::SetUp();
        if (HasFatalFailure())
            return;
        window = std::make_unique<Window>(nullptr, nullptr, nullptr, Qt::WindowFlags(), QString(), &cs);
        window->setFont(QFont(QStringLiteral("Arial"), GetParam()));
        window->EX_postInitialize(api);
    }
    void TearDown() override
    {
        window.reset();
        ShippedSetFixture::TearDown();
    }

    std::unique_ptr<Window> window;
};

// The point sizes the window server gives: its own and its enlarged one.
inline const auto kWindowFontSizes = testing::Values(8, 11);
