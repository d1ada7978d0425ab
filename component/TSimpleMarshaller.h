#pragma once

#include "component/genericeditor_global.h"
#include "platform/zix/MPTypes.h"
#include "platform/zix/ZixResult.h"

#include <QObject>

#include <cstdint>
#include <functional>

class IUnknown;

// A host call that arrived outside the GUI thread, copied so that it can be
// re-issued there. Made and posted in the host's thread, used afterwards in
// the GUI thread only; done is the one field both touch.
class GENERICEDITOR_EXPORT TSimpleMarshaller : public QObject {
public:
    explicit TSimpleMarshaller(IUnknown* target);
    ~TSimpleMarshaller() override;

    // In the GUI thread failure; elsewhere the re-issued call's result once
    // done (0 before). noWait hands the carrier to its deferred deletion.
    HRESULT statusCode(bool noWait);
    // Marks the re-issued call finished; answers the previous count.
    int32_t releaseWaitCondition();
    bool done() const;

    // Moves the carrier to the GUI thread and posts its marshal function
    // there; then hands it to deferred deletion. Answers false when no
    // dispatcher runs (the carrier is then deleted at once).
    static bool post(TSimpleMarshaller* carrier, void (*marshall)(QObject*));

protected:
    IUnknown* target() const { return m_target; }
    // Re-issues the call on the target and marks it done with its status.
    // The call may process events and with them this carrier's deferred
    // deletion: afterwards the carrier is touched only while it exists.
    void finish(const std::function<HRESULT(IUnknown*)>& call);

private:
    HRESULT m_status = S_OK;
    IUnknown* m_target;
    mutable int32_t m_done = 0;
};

class GENERICEDITOR_EXPORT IPropertyPage_Activate_params final : public TSimpleMarshaller {
public:
    IPropertyPage_Activate_params(IUnknown* page, int parent, const tagRECT& rect);
    static void marshall(QObject* carrier);

private:
    int m_parent;
    tagRECT m_rect;
};

class GENERICEDITOR_EXPORT IPropertyPage_Show_params final : public TSimpleMarshaller {
public:
    IPropertyPage_Show_params(IUnknown* page, unsigned int command);
    static void marshall(QObject* carrier);

private:
    unsigned int m_command;
};

class GENERICEDITOR_EXPORT IPropertyPage_Move_params final : public TSimpleMarshaller {
public:
    IPropertyPage_Move_params(IUnknown* page, const tagRECT& rect);
    static void marshall(QObject* carrier);

private:
    tagRECT m_rect;
};

// Re-issues the removal of the page window; holds the page meanwhile, so a
// final release from another thread lets the page go in the GUI thread.
class GENERICEDITOR_EXPORT IPropertyPage_removeUI_params final : public TSimpleMarshaller {
public:
    explicit IPropertyPage_removeUI_params(IUnknown* page);
    static void marshall(QObject* carrier);
};
