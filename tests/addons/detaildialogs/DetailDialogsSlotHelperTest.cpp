// The selection requests the slot helper makes of the window server.
#include "addons/detaildialogs/DetailDialogsSlotHelper.h"

#include "memapi/ModuleIdentifiers.h"
#include "tests/support/addons/RecordingClientServices.h"

#include <QRect>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Records what each request carries beside the editor.
class RequestRecorder : public RecordingClientServices {
public:
    // The pointer arguments are kept only as given or not given, because what they point to
    // belongs to the caller and need not outlast the call.
    struct Request {
        QUuid module;
        int editorId;
        bool withOut;
        bool withRect;
        bool activate;
    };
    QList<Request> requests;

    // The request is logged before the base class handles it, so it counts whatever result the
    // base returns.
    HRESULT CS_openEditor(const QUuid& module, int editorId, QWidget** out, const QRect* rect, bool activate) override
    {
        requests.append({module, editorId, out != nullptr, rect != nullptr, activate});
        return RecordingClientServices::CS_openEditor(module, editorId, out, rect, activate);
    }
};

TEST(DetailDialogsSlotHelper, EachSlotRequestsItsDialogsEditorOrNothing)
{
    using Slot = std::function<void(DetailDialogsSlotHelper&)>;
    // Wave elements 1 to 4 map to 41 plus the element, SF assigns 1 to 5 to 45 plus the number.
    // The rejected arguments matter because the sum can hit another dialog's id: element 5 would
    // give 46, SF assign 1's id, and SF assign -35 would give 10, the arpeggio type's.
    const struct {
        const char* name;
        // Holds a plain member function pointer as well as a lambda that fixes the element number.
        Slot slot;
        int editorId; // 0: nothing requested
    } cases[] = {
        {"arpeggio type", &DetailDialogsSlotHelper::slotArpTypeSelect, 10},
        {"drum key wave", &DetailDialogsSlotHelper::slotDrumWaveTypeSelect, 38},
        {"drum key voice", &DetailDialogsSlotHelper::slotDrumVoiceSelect, 17},
        {"wave of element 1", [](auto& h) { h.slotWaveTypeSelect(1); }, 42},
        {"wave of element 3", [](auto& h) { h.slotWaveTypeSelect(3); }, 44},
        {"wave of element 4", [](auto& h) { h.slotWaveTypeSelect(4); }, 45},
        {"wave of element 0", [](auto& h) { h.slotWaveTypeSelect(0); }, 0},
        {"wave of element 5", [](auto& h) { h.slotWaveTypeSelect(5); }, 0},
        {"wave of element -1", [](auto& h) { h.slotWaveTypeSelect(-1); }, 0},
        {"SF assign 1", [](auto& h) { h.slotArpSFAssignTypeSelect(1); }, 46},
        {"SF assign 5", [](auto& h) { h.slotArpSFAssignTypeSelect(5); }, 50},
        {"SF assign 0", [](auto& h) { h.slotArpSFAssignTypeSelect(0); }, 0},
        {"SF assign 6", [](auto& h) { h.slotArpSFAssignTypeSelect(6); }, 0},
        {"SF assign -35", [](auto& h) { h.slotArpSFAssignTypeSelect(-35); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh recorder for each case, so the size check below counts one slot's requests only.
        RequestRecorder services;
        DetailDialogsSlotHelper helper(&services);
        c.slot(helper);
        if (c.editorId == 0) {
            EXPECT_TRUE(services.requests.isEmpty());
        } else {
            // Fatal, because first() needs a non-empty list.
            ASSERT_EQ(services.requests.size(), 1);
            const RequestRecorder::Request& request = services.requests.first();
            EXPECT_EQ(request.module, QUuid(DialogsModule::guid));
            EXPECT_EQ(request.editorId, c.editorId);
            EXPECT_TRUE(request.withOut);
            EXPECT_FALSE(request.withRect);
            EXPECT_TRUE(request.activate);
        }
        // Without services every request is dropped.
        DetailDialogsSlotHelper unserved(nullptr);
        // There is no recorder to ask here; the check is that the call returns without using the
        // null pointer.
        c.slot(unserved);
    }
}

} // namespace
