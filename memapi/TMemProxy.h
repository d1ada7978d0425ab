#pragma once

#include "memapi/IMemAPI.h"
#include "memapi/TMemProxyBasic.h"
#include "memapi/memapi_global.h"

#include <QString>

class QDataStream;
class QMouseEvent;
class QWidget;

// The value-binding mix-in of every control bound to one named address. The
// proxy is itself the resolved address record; the device implementation
// parses the named address, fills the record and connects the proxy.
//
// The memory task calls process() in its own thread, under the memory-API
// lock. So the first step of the destructor of every proxy class, the
// control classes included, is disconnectBeforeDestruction(), in the class's
// own destructor: once a base's destructor runs, the object is no longer the
// derived class, its overrides and members are gone and the cross-cast to
// its QObject that unregistering needs finds nothing.
class MEMAPI_EXPORT TMemProxy : public TMemProxyBasic, public IMemAPI::TSingleAddress {
public:
    TMemProxy();
    ~TMemProxy() override;
    TMemProxy(const TMemProxy&) = delete;
    TMemProxy& operator=(const TMemProxy&) = delete;

    virtual TMemProxy* realMemoryProxy(QMouseEvent*);
    virtual void connectMemAPI() = 0;
    virtual void disconnectMemAPI();
    virtual void copyParameters(QDataStream& stream, unsigned int flags);
    virtual void pasteParameters(const QDataStream& stream, unsigned int flags);
    virtual void reset2defaults(unsigned int flags);
    virtual void reset2AltDefaults(unsigned int flags);
    virtual bool getInformation(double& value, double& min, double& max, bool& valid);
    virtual bool setInformation(const double& value);
    // The binding's write: a control's value is an int and stays one.
    bool setInformation(int value);
    virtual void applyConnection(int channel);
    virtual bool disableAutoHide() const;
    virtual QString namedAddress() const;
    virtual void setNamedAddress(const QString& text);
    virtual bool isUndoEnable() const;
    virtual void setUndoEnable(bool enable);
    virtual int numDefaultKind() const;
    virtual void setNumDefaultKind(int kind);
    virtual bool disabledUI() const;
    virtual void setDisabledUI(bool disabled);

    bool memAPIReady() const;
    unsigned int observerKey() const;
    void setMemAPIaddress(short element, short param, short channel);
    void setWidgetShowState(QWidget* widget);
    // Shows or hides and enables or disables widget as an edit state says;
    // a control its window's rule hides stays hidden.
    void applyWidgetShowState(QWidget* widget, bool visible, bool enabled) const;
    // A window's rule over the control, from a value other than its own
    // (an insertion effect that leaves the sends nothing to do): while it
    // hides the control, no refresh or binding shows it, for the model knows
    // only the control's own parameter. Shown again, the model decides.
    void setShownByRule(bool shown);

    IMemAPI::TCompleteAddress m_completeAddress = {0, nullptr};
    QString m_namedAddress;
    int m_disabledUI = 0;
    int m_undoEnable = 1;
    // While above 0, a value set on the proxy is not written back to the memory.
    unsigned char m_silent = 0;
    int m_numDefaultKind = 1;

protected:
    // Leaves the observer registry through this class's disconnectMemAPI(),
    // under the memory-API lock; skipped when the interface is already gone.
    void disconnectBeforeDestruction();
    // Whether disconnectBeforeDestruction() still has a registry to leave.
    bool attachedToLiveRegistry() const;

private:
    void dropCompleteAddress();

    bool m_hiddenByRule = false;
};

// Raises a silent counter for the scope of a refresh (kRefresh) only.
class MEMAPI_EXPORT TMemSilentHelper {
public:
    TMemSilentHelper(unsigned char& counter, EProcessOperation operation);
    ~TMemSilentHelper();
    TMemSilentHelper(const TMemSilentHelper&) = delete;
    TMemSilentHelper& operator=(const TMemSilentHelper&) = delete;

private:
    unsigned char& m_counter;
    EProcessOperation m_operation;
};
