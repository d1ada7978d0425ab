#pragma once

#include "component/genericeditor_global.h"

#include <QObject>

class CompIMPInitialise;

// Carries the component's teardown into the GUI thread: the release routine
// is posted on it, and the final disposal runs from its timer slot.
class GENERICEDITOR_EXPORT ObjectWrapper : public QObject {
    Q_OBJECT
public:
    explicit ObjectWrapper(CompIMPInitialise* component);

    // The release routine in the form a posted TMarshallEvent calls.
    static void releaseRoutine(QObject* wrapper);

public slots:
    void doReleaseSelf();
    void doDiposeSelfAndFramework();

private:
    CompIMPInitialise* m_component;
};
