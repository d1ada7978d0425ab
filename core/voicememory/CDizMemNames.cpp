/*
 * Reads and writes the names stored inside voice images, and copies, moves and resets whole
 * voices. Names are reached through NamePosition, which relies on CDizMem to place the category's
 * name address. Copying or resetting a voice brings a name along with the bytes, so both end in
 * MakeNameUnique, which searches the category and numbers the name if it is taken. Moving leaves
 * names alone, since it only reorders the images.
 */
#include "core/voicememory/CDizMemNames.h"

#include "core/description/CEditorBlk.h"
#include "core/description/CMem.h"
#include "core/voicememory/CDizMem.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr unsigned char kBlank = 0x20;
constexpr int kNumberWidth = 3;
// The largest number that fits in kNumberWidth characters.
constexpr int kMaxNameNumber = 999;

} // namespace

CDizMemNames::CDizMemNames(CDizMem& memory) : m_memory(memory)
{
}

// A null answer covers a missing image, a name address without a place and a name that would not
// fit; callers treat them alike.
unsigned char* CDizMemNames::NamePosition(short category, short voice)
{
    if (!m_memory.HasImage(category, voice))
        return nullptr;
    const VCEMEM_INFO& info = m_memory.m_categories.at(category);
    unsigned char* position = nullptr;
    short repeatSize = 0;
    unsigned char paramSize = 0;
    if (!m_memory.GetAdrsPos(category, voice, ByteData(info.nameAdrs), position, repeatSize, paramSize))
        return nullptr;
    // The name may be longer than the parameter placed at its address.
    if (position - info.voices.at(voice) + info.nameLen > info.voiceSize) {
        qCWarning(voicememoryLog) << "the voice name of" << info.name << "would end past its voice image";
        return nullptr;
    }
    return position;
}

QString CDizMemNames::GetVoiceName(short category, short voice)
{
    QString name;
    const unsigned char* position = NamePosition(category, voice);
    if (!position)
        return name;
    // A zero byte ends the name whatever the terminator is; without one, exactly nameLen bytes are
    // read.
    for (int i = 0; i < m_memory.m_categories.at(category).nameLen && position[i] != 0; ++i)
        name.append(QChar(char16_t(position[i])));
    if (m_memory.m_blocks->GetVoiceNameTerminator() == kBlank)
        ChopTrailingSpace(name);
    return name;
}

int CDizMemNames::SetVoiceName(short category, short voice, const QString& name)
{
    unsigned char* position = NamePosition(category, voice);
    if (!position)
        return 0;
    const int length = m_memory.m_categories.at(category).nameLen;
    const unsigned char terminator = m_memory.m_blocks->GetVoiceNameTerminator();
    QString text = name.left(length);
    if (terminator == kBlank)
        ChopTrailingSpace(text);
    const QByteArray latin = text.toLatin1();
    // Blanks go in first, then the text, then one terminator if there is room. With nameLen 8 and
    // a zero terminator, "Bass" becomes four letters, a zero and three blanks; a name of 8
    // characters gets no terminator.
    std::memset(position, kBlank, size_t(length));
    std::memcpy(position, latin.constData(), size_t(latin.size()));
    if (latin.size() < length)
        position[latin.size()] = terminator;
    return 1;
}

// Ignores case. A category that permits duplicate names answers 0 at once, as does an unknown one;
// a skip of -1 compares with every voice that has a readable name.
int CDizMemNames::FindVoiceName(short category, const QString& name, int skip)
{
    const VCEMEM_INFO* info = m_memory.GetCategory(category);
    if (!info || info->nameDuplicate)
        return 0;
    const QString wanted = name.toUpper();
    for (int k = 0; k < info->voices.size(); ++k) {
        if (k == skip || !NamePosition(category, short(k)))
            continue;
        if (GetVoiceName(category, short(k)).toUpper() == wanted)
            return 1;
    }
    return 0;
}

// Cuts the name to leave room for a number padded with blanks on the left. With nameLength 10,
// "Grand Piano" is cut to "Grand P" and first tried as "Grand P  1". name is changed only on
// success.
int CDizMemNames::ChangeVoiceName(short category, QString& name, int nameLength)
{
    const QString base = name.left(std::max(0, nameLength - kNumberWidth));
    for (int i = 1; i <= kMaxNameNumber; ++i) {
        const QString candidate = base + QStringLiteral("%1").arg(i, kNumberWidth);
        if (!FindVoiceName(category, candidate, -1)) {
            name = candidate;
            return 1;
        }
    }
    return 0;
}

// The voice itself is skipped, or it would match its own name. If all numbers are taken, the
// duplicate name stays.
void CDizMemNames::MakeNameUnique(short category, short voice)
{
    QString name = GetVoiceName(category, voice);
    if (FindVoiceName(category, name, voice)
        && ChangeVoiceName(category, name, m_memory.m_categories.at(category).nameLen))
        SetVoiceName(category, voice, name);
}

int CDizMemNames::CopyVoiceMem(short category, const unsigned char* source, short targetCategory, short targetVoice)
{
    if (!m_memory.GetCategory(category) || !source || !m_memory.HasImage(targetCategory, targetVoice))
        return 0;
    const VCEMEM_INFO& target = m_memory.m_categories.at(targetCategory);
    // The size comes from the target category, so source must hold that many bytes.
    std::memcpy(target.voices.at(targetVoice), source, size_t(target.voiceSize));
    MakeNameUnique(targetCategory, targetVoice);
    return 1;
}

// Only the image pointers change places: a move never copies voice bytes.
int CDizMemNames::MoveVoiceMem(int category, int from, int to, int count)
{
    if (category < 0 || category >= m_memory.m_categories.size())
        return 0;
    QList<unsigned char*>& voices = m_memory.m_categories[category].voices;
    const qsizetype total = voices.size();
    if (from < 0 || count < 1 || qsizetype(from) + count > total || to < 0 || to > total) {
        qCWarning(voicememoryLog) << "a move of" << count << "voices from" << from << "to" << to << "was refused";
        return 0;
    }
    // to is a position in the order before the move. For A B C D E, moving 2 voices from 1 to 4
    // gives A D B C E. A target from from to from + count changes nothing and still answers 1.
    const auto first = voices.begin();
    if (to < from)
        std::rotate(first + to, first + from, first + from + count);
    else if (to > from + count)
        std::rotate(first + from, first + from + count, first + to);
    return 1;
}

int CDizMemNames::InitVoiceMem(short category, short voice)
{
    const unsigned char* initial = m_memory.GetInitVoiceData(category);
    if (!initial || !m_memory.HasImage(category, voice))
        return 0;
    const VCEMEM_INFO& info = m_memory.m_categories.at(category);
    std::memcpy(info.voices.at(voice), initial, size_t(info.voiceSize));
    const QString name = GetVoiceName(category, voice);
    // A nameDefLen of -1 means no limit. The cut comes before MakeNameUnique because shortening
    // can itself create a duplicate.
    if (info.nameDefLen != -1 && name.size() > info.nameDefLen)
        SetVoiceName(category, voice, name.left(info.nameDefLen));
    MakeNameUnique(category, voice);
    return 1;
}

void CDizMemNames::ChopTrailingSpace(QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    text.truncate(end);
}
