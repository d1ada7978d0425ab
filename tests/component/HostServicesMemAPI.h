#pragma once

#include "platform/zix/MPTypes.h"
#include "tests/component/TestMemAPI.h"
#include "utilities/SystemUtilities.h"

#include <cstring>

// A memory interface that records what the host services and the
// notification sink pass on, and answers as a test sets it.
class HostServicesMemAPI final : public TestMemAPI {
public:
    struct Recall {
        bool upload = false;
        unsigned int mask = 0;
        IMPClientProgressHandler* handler = nullptr;
    };

    HRESULT MAPI_totalRecall(void*, bool upload, unsigned int mask, IMPClientProgressHandler* handler,
                             HRESULT*) override
    {
        lastRecall = {upload, mask, handler};
        ++recalls;
        return recallAnswer;
    }
    // Answers with its own names and a first value of 7 when it succeeds.
    HRESULT MAPI_recallFeatureSet(uint32_t* first, unsigned short** names, uint32_t*, bool*, uint32_t*) override
    {
        if (SUCCEEDED(featureSetAnswer)) {
            *first = 7;
            *names = CreateOLEString(QStringLiteral("Voice"));
        }
        return featureSetAnswer;
    }
    void MAPI_cancelRecall() override { ++cancels; }
    HRESULT MAPI_MPNotify(const tagMPMSG& message) override
    {
        std::memcpy(&lastMessage, &message.id, sizeof lastMessage);
        return S_OK;
    }

    HRESULT recallAnswer = S_OK;
    HRESULT featureSetAnswer = E_NOTIMPL;
    Recall lastRecall;
    int recalls = 0;
    int cancels = 0;
    CFUUIDBytes lastMessage{};

    // The factory the component asks for its memory interface.
    static IUnknown* factory();
};
