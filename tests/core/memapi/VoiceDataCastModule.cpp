// A library that the cast test opens at run time, linked as an add-on is:
// against the memory-API library only, with type information of its own build.
#include "memapi/ITalvoVoiceData.h"

#include <QObject>

extern "C" __attribute__((visibility("default"))) ITalvoVoiceData* vorn_test_voiceData(QObject* self)
{
    return dynamic_cast<ITalvoVoiceData*>(self);
}
