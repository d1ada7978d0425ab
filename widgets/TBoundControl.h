#pragma once

#include "memapi/TMemProxy.h"
#include "memapi/TMemProxyBasic.h"
#include "widgets/ControlBinding.h"

#include <QByteArray>
#include <QtGlobal>

#include <optional>

// The value binding every bound control shares: a Qt widget of class QtBase
// that is also the TMemProxy of one named address. It registers the control
// as the observer of its address and refreshes it through process(); a
// control says only how it shows a value read from the memory (showValue)
// and when it writes one (NS_ControlBinding::writeValue).
//
// moc reads no class template, so each control's own class declares, for its
// meta-object, the properties namedAddress, undoEnable and numDefaultKind
// (served by TMemProxy) and, in a block only moc sees (#ifdef Q_MOC_RUN),
// process() as the slot the observers connect to by name; moc's code then
// calls the one process() here.
//
// Leaving the observer registry stays the first step of each control's own
// destructor (TMemProxy.h): when this destructor runs, the control's members
// and overrides are gone while the memory task may still call process(), so
// here it is only checked that the control did it.
template <class QtBase>
class TBoundControl : public QtBase, public TMemProxy {
public:
    using QtBase::QtBase;

    ~TBoundControl() override
    {
        Q_ASSERT_X(!attachedToLiveRegistry(),
                   "~TBoundControl",
                   "the control's own destructor must call disconnectBeforeDestruction() first");
    }

    void connectMemAPI() override { NS_ControlBinding::registerObserver(this); }

    // The operation arrives as the int of the observers' signal and is checked here, once.
    void process(const quint8*, int operation, quint32) final
    {
        const std::optional<EProcessOperation> checked = toProcessOperation(operation);
        if (!checked)
            return;
        NS_ControlBinding::refresh(
            this, this, *checked, [this](const NS_ControlBinding::TValue& value) { showValue(value); });
    }

    // The cast by class name answers "TMemProxy" with the binding, as for every
    // proxy: moc sees only this template among the control's bases.
    void* qt_metacast(const char* className) override
    {
        if (className && qstrcmp(className, "TMemProxy") == 0)
            return static_cast<TMemProxy*>(this);
        return QtBase::qt_metacast(className);
    }

protected:
    // Shows the value and range read from the memory. Runs in the GUI thread;
    // during a refresh the control is silent, so a value set here is not
    // written back.
    virtual void showValue(const NS_ControlBinding::TValue& value) = 0;
};
