#pragma once

#include "core/console_global.h"
#include "core/control/CCopyPrmInfo.h"

#include <QByteArray>

class CPrmCtrl;

// Trigger parameters: a part's voice number with its bank select, which
// copies the selected voice's parameters into the part, and the reset of
// parts left on a bank the descriptions do not know.
class CONSOLE_EXPORT CPrmCtrlTriggers {
public:
    explicit CPrmCtrlTriggers(CPrmCtrl& hub);
    CPrmCtrlTriggers(const CPrmCtrlTriggers&) = delete;
    CPrmCtrlTriggers& operator=(const CPrmCtrlTriggers&) = delete;

    int CheckTriggerAddres(short type, unsigned char* address, int addressLength, int valueLength, unsigned char* value,
                           bool dataFlag);
    int CheckTriggerAddres2(short type, unsigned char* address, int addressLength, int valueLength,
                            unsigned char* value, bool dataFlag);
    int CopyParamSet();
    int ParamCopy(int category, int voice, PRM_ADDRESS* source, PRM_ADDRESS* destination, bool dataFlag);

    // Set before each part's voice number is read while the parts' voices
    // are reset; the first trigger check that runs its copy clears it.
    int GetTriggerCheck() const { return m_triggerCheck; }
    void SetTriggerCheck(int on) { m_triggerCheck = on; }
    // The source of the copies; this system never attaches one.
    CPrmCtrl* GetLibraryPrmCtrl() const { return m_libraryHub; }

private:
    // A part's bank select parameter: its stored bytes and their number.
    struct BankParam {
        QByteArray address;
        unsigned char* data = nullptr;
        unsigned char size = 0;
    };
    bool GetBankParams(short type, unsigned char* address, int addressLength, int& part, BankParam& msb,
                       BankParam& lsb);

    CPrmCtrl& m_hub;
    int m_triggerCheck = 0;
    CPrmCtrl* m_libraryHub = nullptr;
};
