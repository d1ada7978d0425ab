#pragma once

#include "component/CompIMPInitialise.h"
#include "component/TComHead.h"
#include "tests/component/FakeHost.h"
#include "tests/component/TestMemAPI.h"
#include "tests/support/WaitFor.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>

// Takes a UTF-16 text the component allocated for the host, and frees it.
inline QString taken(unsigned short* text)
{
    if (!text)
        return QStringLiteral("<null>");
    const QString result = QString::fromUtf16(reinterpret_cast<const char16_t*>(text));
    std::free(text);
    return result;
}

// A component made as the host makes it, from the build's bundle, and torn
// down in the GUI thread at the end of each test.
class ComponentFixture : public testing::Test {
protected:
    void SetUp() override
    {
        m_liveBefore = TComHead::liveObjects();
        CompIMPInitialise::setMemApiFactory(memApiFactory());
        component = CompIMPInitialise::create();
        host = new FakeHost;
    }

    void TearDown() override
    {
        if (component)
            releaseAndFinish();
        host->Release();
    }

    // The memory interface the component makes at connection.
    virtual CompIMPInitialise::TMemApiFactory memApiFactory() const { return &TestMemAPI::factory; }

    HRESULT connect()
    {
        ULONG flags = 0xFFFFFFFF;
        return component->MPConnect(host->unknown(), host, kMPInitialiseNormal, 0, &flags);
    }

    TestMemAPI* memApi() const { return dynamic_cast<TestMemAPI*>(component->memApi()); }

    // Releases the component in this, the GUI thread, and runs the events
    // that finish its teardown.
    void releaseAndFinish()
    {
        component->Release();
        component = nullptr;
        waitForTeardown();
    }

    void waitForTeardown()
    {
        EXPECT_TRUE(waitFor([this] { return TComHead::liveObjects() <= m_liveBefore; }, kTeardownDeadline))
            << TComHead::liveObjects() - m_liveBefore << " objects still alive";
    }

    // Well past the component's own limits for its teardown.
    static constexpr int kTeardownDeadline = 20000;

    CompIMPInitialise* component = nullptr;
    FakeHost* host = nullptr;

private:
    int32_t m_liveBefore = 0;
};
