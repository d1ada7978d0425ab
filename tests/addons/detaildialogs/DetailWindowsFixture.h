#pragma once

// The detail add-on's windows, each made as the window server makes it
// (GP_create, GP_extension, EX_postInitialize) and bound to the memory
// interface built on the shipped set; with the plug-in voice and board the
// board windows and the plug-in element window edit.
#include "addons/detaildialogs/DetailDialogsAddOn.h"
#include "memapi/IEditorExtensions.h"
#include "tests/addons/lfo/ShippedSetFixture.h"

#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

template <class Base = ::testing::Test>
class DetailWindowsFixture : public ShippedSetFixture<Base> {
protected:
    static constexpr int kPluginElement = 15;
    static constexpr int kFirstBoard = 22;
    static constexpr int kBoardCount = 7;

    void SetUp() override
    {
        ShippedSetFixture<Base>::SetUp();
        if (this->HasFatalFailure())
            return;
        addOn = new DetailDialogsAddOn();
        ASSERT_EQ(addOn->GP_initialize(this->api, &this->cs), S_OK);
    }
    void TearDown() override
    {
        if (addOn)
            addOn->Release();
        ShippedSetFixture<Base>::TearDown();
    }

    IEditorExtensions* extension(QWidget* window) const { return addOn->GP_extension(window, nullptr); }

    // The editor's window, bound, with what the binding sent cleared.
    std::unique_ptr<QWidget> open(int editorId)
    {
        std::unique_ptr<QWidget> window(addOn->GP_create(editorId, nullptr));
        IEditorExtensions* bound = window ? extension(window.get()) : nullptr;
        EXPECT_NE(bound, nullptr) << "editor " << editorId;
        if (!bound)
            return nullptr;
        EXPECT_EQ(bound->EX_postInitialize(this->api), S_OK);
        this->settle();
        this->proxy.clear();
        return window;
    }

    // The first entry the address parses to.
    IMemAPI::TSingleBaseAddress entry(const QString& address) const
    {
        IMemAPI::TCompleteAddress parsed{0, nullptr};
        this->api->MAPI_parse(parsed, &address);
        const std::unique_ptr<IMemAPI::TSingleAddress[]> entries(parsed.addresses);
        EXPECT_GT(parsed.count, 0) << address.toStdString();
        return parsed.count > 0 ? entries[0] : IMemAPI::TSingleBaseAddress{};
    }
    // The text the memory interface shows for the parameter at that value.
    QString valueText(const QString& address, int value) const
    {
        const IMemAPI::TSingleBaseAddress at = entry(address);
        QString text;
        this->api->MAPI_getDisplayStringForValue(at.channel, 0, &text, nullptr, value, 0, at.element, at.param);
        return text;
    }

    // Loads the first voice of the first plug-in bank into the edit buffer.
    void loadPluginVoice()
    {
        short bank = 0;
        while (!this->doc->bankName(bank).isNull() && !this->doc->bankName(bank).contains(QLatin1String("Plugin")))
            ++bank;
        ASSERT_FALSE(this->doc->bankName(bank).isNull()) << "no plug-in bank";
        ASSERT_TRUE(this->doc->loadToEditBuffer(bank, 0, false));
        this->settle();
        int kind = -1;
        QString kindName;
        this->doc->getEditVoiceType(kind, kindName);
        ASSERT_EQ(kindName, QStringLiteral("Plugin"));
    }

    // Puts the edit voice on the board as the voice edit window's board
    // popup does: the board type whose text is the board's name, then the
    // hub's board, numbered from the first board after "no board".
    void selectBoard(const QString& board)
    {
        const QString type = QStringLiteral("00kPluginNative/kPlgNtvPluginBoardType");
        const IMemAPI::TSingleBaseAddress at = entry(type);
        const int last = this->api->MAPI_getIndParamMax(at.element, at.param, at.channel, nullptr);
        for (int value = 1; value <= last; ++value) {
            if (valueText(type, value) == board) {
                this->write(type, value);
                this->doc->selectPluginBoard(value - 1, false);
                this->settle();
                return;
            }
        }
        FAIL() << "no board type " << board.toStdString();
    }

    DetailDialogsAddOn* addOn = nullptr;
};
