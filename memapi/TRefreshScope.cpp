/*
 * Saves two modified marks and mutes MIDI at construction, then undoes both at destruction. Either
 * interface may be absent from the document; its part is then skipped.
 */
#include "memapi/TRefreshScope.h"

#include "memapi/IMemAPI.h"
#include "memapi/ITalvoVoiceData.h"
#include "utilities/TDocuSaveLoad.h"

#include <QObject>

namespace {

QObject* documentOf(IMemAPI* api)
{
    return api ? api->MAPI_qself() : nullptr;
}

} // namespace

// The marks are read here, before the body or the scope's user can change them.
TRefreshScope::TRefreshScope(IMemAPI* api)
    : m_project(dynamic_cast<NS_Utilities::TDocuSaveLoad*>(documentOf(api))),
      m_voiceData(dynamic_cast<ITalvoVoiceData*>(documentOf(api))),
      m_projectModified(m_project ? m_project->m_dirty.load() : 0),
      m_editBufferModified(m_voiceData && m_voiceData->isEditBufferDirty())
{
    if (m_voiceData)
        m_voiceData->suppressMIDI(true);
}

TRefreshScope::~TRefreshScope()
{
    if (m_voiceData) {
        m_voiceData->suppressMIDI(false);
        m_voiceData->setEditBufferDirty(m_editBufferModified);
    }
    if (m_project)
        m_project->m_dirty = m_projectModified;
}
