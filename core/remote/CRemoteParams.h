/*
 * Declares the parameter access that the surface's manager uses: reading, naming, ranging and
 * changing one parameter for each request record. GetParam and ChangeDocumentParam are the entry
 * points that try CheckGetParam or CheckChangeParam first and fall back to a generic conversion.
 * Answers are 1 for handled and 0 for not handled, and the record's valid flag tells separately
 * whether there is a value to show. ReadParamSelectInfo has to run before category requests can
 * find their lists.
 */
#pragma once

#include "core/console_global.h"
#include "core/remote/CRemoteCtrlRecords.h"

#include <QString>

#include <array>

class CRemoteCtrlMng;
class CVoiceBanks;
class IRemoteHub;

// Parameter access for the surface. A text is full (1) or short (0, six
// characters).
class CONSOLE_EXPORT CRemoteParams : public RemoteSurface {
public:
    // Keeps a reference to the manager, which must outlive this object; the hub is fetched from it
    // anew for each request.
    explicit CRemoteParams(CRemoteCtrlMng& mng);
    CRemoteParams(const CRemoteParams&) = delete;
    CRemoteParams& operator=(const CRemoteParams&) = delete;

    int GetParam(_RCPARAM_INFO* info, QString& text, int full, int source);
    int GetParamName(_RCPARAM_INFO* info, QString& text, int unused);
    int GetParamRange(_RCPARAM_INFO* info, int& min, int& max);
    // The mode decides how the record's value is read: as a target, as a step, or not at all for a
    // return to the initial value.
    int ChangeDocumentParam(_RCPARAM_INFO* info, QString& text, int full, int mode);
    int CheckGetParam(_RCPARAM_INFO* info, QString& text, int full, unsigned char* data, PRMINFO* prm);
    int CheckChangeParam(_RCPARAM_INFO* info, QString& text, int full, unsigned char* data, PRMINFO* prm, int mode);
    // Together with ConvDwordToData this packs numbers most significant byte first; lengths
    // outside 1 to kMaxValueBytes are refused by both.
    static unsigned int GetCnvData(int length, const unsigned char* bytes);
    static void ConvDwordToData(int length, unsigned int value, unsigned char* bytes);
    int ReadParamSelectInfo(const QString& path);
    int GetSelectParam(IRemoteHub* hub, _RCPARAM_INFO* info, int full, QString& text, int list, unsigned char* data,
                       PRMINFO* prm);
    int CheckSelectParam(IRemoteHub* hub, _RCPARAM_INFO* info, int full, QString& text, int list, unsigned char* data,
                         PRMINFO* prm, int mode);
    int GetTalvoVornBank(IRemoteHub* hub, _RCPARAM_INFO* info, QString& text, int full, unsigned char* data,
                         PRMINFO* prm);
    int CheckTalvoVornBank(IRemoteHub* hub, _RCPARAM_INFO* info, QString& text, int full, unsigned char* data,
                           PRMINFO* prm, int mode);
    int GetTalvoVornVoiceNum(IRemoteHub* hub, _RCPARAM_INFO* info, QString& text, unsigned char* data, PRMINFO* prm);
    int CheckTalvoVornVoiceNum(IRemoteHub* hub, _RCPARAM_INFO* info, QString& text, unsigned char* data, PRMINFO* prm,
                               int mode);
    int GetTalvoVornInsertion(IRemoteHub* hub, _RCPARAM_INFO* info, QString& text, int part, unsigned char* data,
                              PRMINFO* prm);
    int CheckTalvoVornInsertion(IRemoteHub* hub, _RCPARAM_INFO* info, QString& text, int part, unsigned char* data,
                                PRMINFO* prm, int mode);
    int GetTalvoGvInsertion(IRemoteHub* hub, _RCPARAM_INFO* info, QString& text, int part, unsigned char* data,
                            PRMINFO* prm);
    int CheckTalvoGvInsertion(IRemoteHub* hub, _RCPARAM_INFO* info, QString& text, int part, unsigned char* data,
                              PRMINFO* prm, int mode);
    int CheckTalvoVornSustain(IRemoteHub* hub, _RCPARAM_INFO* info, int argument, unsigned char* data, PRMINFO* prm);
    // The bytes are MIDI bytes here but data form in SetMultiParamData, so the two calls cannot be
    // swapped.
    int SetParamData(_RCPARAM_INFO* info, int offset, unsigned char* bytes, PRMINFO* prm, bool checkTrigger);
    int SetMultiParamData(IRemoteHub* hub, _RCPARAM_INFO* info, unsigned char* bytes, PRMINFO* prm);

private:
    friend class CRemoteCtrlMng;
    friend struct RemoteCtrlMngPeer;

    // The request's description, when the hub has it and its value fits a
    // number.
    int ReadParamInfo(_RCPARAM_INFO* info, PRMINFO& prm);
    // May overwrite the record's value while working out the new one, so the step must not be read
    // from it afterwards.
    bool NewValue(_RCPARAM_INFO* info, QString& text, int mode, int32_t& value);
    // The category list a category argument names, or null when empty.
    const PARAM_SELECT_LIST* SelectList(int list) const;
    void WriteVoice(_RCPARAM_INFO* info, PRMINFO* prm, int32_t msb, int32_t lsb, int32_t program);

    CRemoteCtrlMng& m_mng;
    // The surface's last changed address: points into the description's
    // lists, which live as long as the manager.
    unsigned char* m_pChangedAddr = nullptr;
    // Argument 0 selects the first list, read from "ParamSelectType1".
    std::array<PARAM_SELECT_LIST, kParamSelectTypes> m_vParamSelect;
    // While this is null, bank and voice requests answer 0 and take the generic path.
    CVoiceBanks* m_pVoiceBanks = nullptr;
};
