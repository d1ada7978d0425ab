/*
 * Turns a parameter's value into the characters a field displays. ShownText first reduces the
 * value by its bit mask and then looks the result up in the display style, so the style of a
 * masked line is matched against 1 or 0. InvalidMark fills the field when there is no valid value.
 */
#include "core/remote/CRemoteShownValue.h"

#include <cstring>

bool CRemoteShownValue::BitMaskOf(int bitMaskNo, int& mask) const
{
    if (bitMaskNo < 0 || bitMaskNo >= int(m_vBitMask.size()))
        return false;
    mask = m_vBitMask[size_t(bitMaskNo)].nMaskValue;
    return true;
}

int CRemoteShownValue::MaskedValue(int value, int bitMaskNo) const
{
    int mask = 0;
    if (!BitMaskOf(bitMaskNo, mask))
        return value;
    return (value & mask) != 0 ? 1 : 0;
}

QByteArray CRemoteShownValue::StyledText(int dispStyleNo, int value, const QByteArray& text) const
{
    if (dispStyleNo < 0 || dispStyleNo >= int(m_vDispStyle.size()) || !m_vDispStyle[size_t(dispStyleNo)])
        return text;
    QByteArray shown = text;
    // The last pair of the value wins.
    for (const DISP_STYLE& pair : m_vDispStyle[size_t(dispStyleNo)]->vStyle) {
        bool ok = false;
        // toInt gives 0 for text that is no number, so without ok such a pair would match the
        // value 0.
        if (pair.pValue.trimmed().toInt(&ok) == value && ok)
            shown = pair.pText;
    }
    return shown;
}

QByteArray CRemoteShownValue::ShownText(int value, const QString& text, int dispStyleNo, int bitMaskNo) const
{
    int mask = 0;
    const int shown = MaskedValue(value, bitMaskNo);
    return StyledText(dispStyleNo, shown, BitMaskOf(bitMaskNo, mask) ? QByteArray::number(shown) : text.toLatin1());
}

QByteArray CRemoteShownValue::InvalidMark(int width) const
{
    if (width <= 0)
        return {};
    if (m_cInvalidType != 1)
        return QByteArray(width, m_cInvalidChar);
    QByteArray mark(width, ' ');
    // The stored string may fill its array without a terminator, so the length search is bounded.
    const size_t length = std::min<size_t>(strnlen(m_cInvalidStr.data(), m_cInvalidStr.size()), size_t(width));
    std::memcpy(mark.data(), m_cInvalidStr.data(), length);
    return mark;
}
