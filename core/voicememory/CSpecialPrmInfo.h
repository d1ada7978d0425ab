#pragma once

#include "core/console_global.h"

#include <QByteArray>
#include <QList>
#include <QString>

class CMidiFormat;
class IVoiceMemoryHub;

// One parameter a special function watches.
struct SPECIAL_PRM_ENTRY {
    int type = 0;
    QByteArray address;
};

// One special function: entry k of both lists belongs to part k.
struct SPECIAL_PRM_DATA {
    int funcType = 0;
    QList<SPECIAL_PRM_ENTRY> first;
    QList<SPECIAL_PRM_ENTRY> second;
};

// The special parameter functions of [param_special_func]: parameters that
// interact across parts, checked after every parameter write.
class CONSOLE_EXPORT CSpecialPrmInfo {
public:
    enum EFunctionType { kArpeggioSwitch = 100 };

    CSpecialPrmInfo();
    virtual ~CSpecialPrmInfo();

    void InitSet(CMidiFormat* formats, IVoiceMemoryHub* hub);
    int MakeList(const QString& path);
    void ReadParamList(const QString& path, const QString& section);
    void SetRepeatAddress(int repeats, int length, const unsigned char* firstStep, const unsigned char* secondStep,
                          SPECIAL_PRM_DATA& function);
    static void AddAddress(int length, unsigned char* address, const unsigned char* step);
    void DeleteList();

    const QList<SPECIAL_PRM_DATA>& GetFunctions() const { return m_functions; }

    int CheckSpParam(int type, const unsigned char* address, int length);
    int CheckSpParam(const SPECIAL_PRM_DATA& function, int which, int index);
    int CheckArpSw(const SPECIAL_PRM_DATA& function, int which, int index);

private:
    // The entry's stored first byte, in place; null when it cannot be read.
    unsigned char* ReadValue(const SPECIAL_PRM_ENTRY& entry);
    bool SwitchOn(const SPECIAL_PRM_ENTRY& entry);
    void SwitchOff(const SPECIAL_PRM_ENTRY& entry);

    CMidiFormat* m_formats = nullptr;
    IVoiceMemoryHub* m_hub = nullptr;
    QString m_path;
    QList<SPECIAL_PRM_DATA> m_functions;
};
