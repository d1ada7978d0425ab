/*
 * Tells whether a modal widget is active and, on the main thread, queues its reject() slot.
 */
#include "utilities/TModalDialogObserver.h"

#include "utilities/SystemUtilities.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

TModalDialogObserver::TModalDialogObserver(QObject* parent) : QObject(parent)
{
}

bool TModalDialogObserver::moreProcessingNeeded() const
{
    return qApp && QApplication::activeModalWidget();
}

void TModalDialogObserver::cancelAllDialogs()
{
    if (!NS_Utilities::mainThreadRunning())
        return;
    // The widget is the timer's receiver, so the call lapses if it is deleted first.
    if (QWidget* modal = QApplication::activeModalWidget())
        QTimer::singleShot(0, modal, SLOT(reject()));
}
