#pragma once

#include "core/console_global.h"

#include <QString>

class CDizMem;

// Voice names inside the voice images, kept unique in a category that
// forbids duplicates, and the operations on whole voices of a bank.
class CONSOLE_EXPORT CDizMemNames {
public:
    explicit CDizMemNames(CDizMem& memory);
    CDizMemNames(const CDizMemNames&) = delete;
    CDizMemNames& operator=(const CDizMemNames&) = delete;

    // A name stored with blank terminators reads without its trailing blanks.
    static void ChopTrailingSpace(QString& text);
    QString GetVoiceName(short category, short voice);
    int SetVoiceName(short category, short voice, const QString& name);
    int FindVoiceName(short category, const QString& name, int skip);
    int ChangeVoiceName(short category, QString& name, int nameLength);
    int CopyVoiceMem(short category, const unsigned char* source, short targetCategory, short targetVoice);
    // 1 when the arguments name a run inside the category, else 0 and
    // nothing moves.
    int MoveVoiceMem(int category, int from, int to, int count);
    // 1 when the voice was initialised.
    int InitVoiceMem(short category, short voice);

private:
    // The name field of a voice, when its L bytes lie inside the image.
    unsigned char* NamePosition(short category, short voice);
    void MakeNameUnique(short category, short voice);

    CDizMem& m_memory;
};
