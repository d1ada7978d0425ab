#pragma once

#include "addons/library/QVoiceDrag.h"

#include <QDrag>
#include <QEventLoop>
#include <QTimer>

#include <functional>

// Runs each voice drag in an event loop of its own, as a real platform's drag
// does (the offscreen platform's returns at once): the loop's first event
// calls during(), then the drag ends. Installed for its lifetime.
class NestedDragLoop {
public:
    explicit NestedDragLoop(std::function<void()> during)
    {
        m_previous = QVoiceDrag::setRunner([this, during](QDrag& drag) {
            QEventLoop loop;
            QTimer::singleShot(0, &loop, [&] {
                ++runs;
                during();
                loop.quit();
            });
            loop.exec();
            // As QDrag::exec, which reads its own state on return.
            return drag.defaultAction();
        });
    }
    ~NestedDragLoop() { QVoiceDrag::setRunner(m_previous); }
    NestedDragLoop(const NestedDragLoop&) = delete;
    NestedDragLoop& operator=(const NestedDragLoop&) = delete;

    int runs = 0;

private:
    QVoiceDrag::Runner m_previous;
};
