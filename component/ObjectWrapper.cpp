/*
 * Takes the component down in two steps: a release routine that lets pending events run and asks
 * the component to destroy itself, and a slot that deletes it and then lets the framework go.
 */
#include "component/ObjectWrapper.h"

#include "component/CompIMPInitialise.h"
#include "component/Framework.h"

#include <QCoreApplication>

ObjectWrapper::ObjectWrapper(CompIMPInitialise* component) : m_component(component)
{
}

void ObjectWrapper::releaseRoutine(QObject* wrapper)
{
    if (auto* self = qobject_cast<ObjectWrapper*>(wrapper))
        self->doReleaseSelf();
}

void ObjectWrapper::doReleaseSelf()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (m_component)
        m_component->Destroy_CompIMPInitialise();
    deleteLater();
}

void ObjectWrapper::doDiposeSelfAndFramework()
{
    if (!m_component)
        return;
    CompIMPInitialise::deleteSelf(m_component);
    // Cleared so that a second call stops at the check above and the framework is released once.
    m_component = nullptr;
    deleteLater();
    qAddPostRoutine(&CompIMPInitialise::componentGone);
    TerminateFramework();
}
