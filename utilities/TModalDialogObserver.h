#pragma once

#include "utilities/utilities_global.h"

#include <QObject>

// Lets the host component find and close a modal dialog that still runs while
// the component is being torn down.
class UTILITIES_EXPORT TModalDialogObserver : public QObject {
    Q_OBJECT
public:
    explicit TModalDialogObserver(QObject* parent);

    // Any thread; the answer is a snapshot.
    bool moreProcessingNeeded() const;

public slots:
    // Rejects the active modal dialog once control is back in the event loop.
    void cancelAllDialogs();
};
