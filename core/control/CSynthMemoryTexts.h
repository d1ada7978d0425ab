#pragma once

#include "core/console_global.h"

#include <QString>

class CSynthMemory;

// Parameter names, value texts and the rules that grey out widgets; keeps
// the compare flag, under which every widget reads as hidden.
class CONSOLE_EXPORT CSynthMemoryTexts {
public:
    explicit CSynthMemoryTexts(CSynthMemory& memory);
    CSynthMemoryTexts(const CSynthMemoryTexts&) = delete;
    CSynthMemoryTexts& operator=(const CSynthMemoryTexts&) = delete;

    bool GetDisplayString(int block, int element, int param, QString& text, int value);
    bool GetParameterNameString(int block, int element, int param, QString& name);
    bool GetWidgetWindowState(int block, int element, int param, bool& enabled, bool& hidden);
    int GetCompareFlag() const { return m_widgetsHidden; }
    void SetCompareFlag(int on) { m_widgetsHidden = on; }

private:
    bool BoardDisplayString(int param, QString& text, int value);
    bool DrumKeyVoiceString(int value, QString& text);
    bool DrumWaveHidesEQ(int element, int param);

    CSynthMemory& m_memory;
    int m_widgetsHidden = 0;
};
