#pragma once

#include "component/TAddOnDescriptor.h"
#include "component/genericeditor_global.h"

#include <QObject>



// Carries one menu item's choice to the window server, with the add-on, the
// editor index and the modifier keys held at that moment.
class GENERICEDITOR_EXPORT TSlotRouter : public QObject {
    Q_OBJECT
public:
    TSlotRouter(TAddOnDescriptor* descriptor, int index, QObject* parent);

public slots:
    void menuActionRouter();

signals:
    void trigger_editor_helper(quint32 id, TAddOnDescriptor* desc, quint32 modifierFlags);

private:
    TAddOnDescriptor* const m_descriptor;
    const int m_index;
};
