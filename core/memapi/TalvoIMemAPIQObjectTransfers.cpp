// Stand-ins for the receiving and sending front end and the recall
// completion, until those are built: each does nothing.
#include "core/memapi/TalvoIMemAPIQObject.h"

void TalvoIMemAPIQObject::requestPresetVoiceBulk() {}

void TalvoIMemAPIQObject::requestMultiBulk() {}

void TalvoIMemAPIQObject::requestUserVoiceBulk(int) {}

void TalvoIMemAPIQObject::sendMultiBulk() {}

void TalvoIMemAPIQObject::sendUserVoiceBulk(int) {}

void TalvoIMemAPIQObject::cancelBulkReceive() {}

void TalvoIMemAPIQObject::onRcvProgressChanged(int) {}

void TalvoIMemAPIQObject::onSendProgressChanged(int, int) {}

void TalvoIMemAPIQObject::OnRcvErrorOccured(int) {}

void TalvoIMemAPIQObject::getVoiceParameterData() {}

void TalvoIMemAPIQObject::resetVoiceParameterData() {}

void TalvoIMemAPIQObject::deleteVoiceParameterData() {}

void TalvoIMemAPIQObject::OnRecallComplete(bool, bool, bool) {}

void TalvoIMemAPIQObject::onReceiveCompleted() {}
