#pragma once

#include "core/console_global.h"
#include "core/remote/CRemoteCtrlRecords.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class CRemoteCtrlMng;

// How a value is shown in a field, shared by the pages and the value fields.
class CONSOLE_EXPORT CRemoteShownValue : public RemoteSurface {
public:
    CRemoteShownValue() = default;
    CRemoteShownValue(const CRemoteShownValue&) = delete;
    CRemoteShownValue& operator=(const CRemoteShownValue&) = delete;

    // The mask of a bit mask number, when the number names one.
    bool BitMaskOf(int bitMaskNo, int& mask) const;
    // The value a line shows: 1 or 0 by its mask bits for a masked line,
    // else the value itself.
    int MaskedValue(int value, int bitMaskNo) const;
    // The display style's text for the value, or text when the style has none.
    QByteArray StyledText(int dispStyleNo, int value, const QByteArray& text) const;
    // What a line shows for a valid value and its text: a masked line shows
    // 1 or 0, then the display style's text replaces it where it has one.
    QByteArray ShownText(int value, const QString& text, int dispStyleNo, int bitMaskNo) const;
    // A field of width characters marked as holding no valid value.
    QByteArray InvalidMark(int width) const;

private:
    friend class CRemoteCtrlMng;
    friend class CRemoteDescription;
    friend struct RemoteCtrlMngPeer;

    unsigned char m_cInvalidType = 0;
    char m_cInvalidChar = 0;
    std::array<char, kInvalidStrSize> m_cInvalidStr = {};
    // Entries that name one style section share its one reading.
    std::vector<std::shared_ptr<const DISP_STYLE_INFO>> m_vDispStyle;
    std::vector<BIT_MASK> m_vBitMask;
};
