#pragma once

#include "core/description/CBlkAdrs.h"
#include "core/description/CDispStyle.h"
#include "core/description/CEditorBlk.h"
#include "core/description/CMidiFormat.h"
#include "core/description/CPlugInBoardBlk.h"

#include <QStringList>

#include <array>

// The value texts of one parameter of the shipped description, read through
// the description readers the editor uses.
class ShippedValueTexts {
public:
    ShippedValueTexts()
    {
        const QString folder = QStringLiteral(VORN_TEST_BUNDLE_DIR "/Contents/QNEDITOR/TALVO-VORN/");
        const QString main = folder + QStringLiteral("TALVO-VORN.tpm");
        m_loaded = m_formats.MakeList(main) == 1;
        m_blocks.InitSet(nullptr, &m_formats);
        m_loaded = m_loaded && m_blocks.MakeList(main) == 1 && m_boards.MakeList(folder, &m_blocks) == 1;
        m_blocks.SetPlugInBoardBlk(&m_boards);
        m_loaded = m_loaded && m_display.MakeList(main, &m_boards) == 1;
    }

    bool loaded() const { return m_loaded; }

    // Texts of the values from the parameter's minimum to its maximum; empty
    // when the address is not a one-byte parameter of the description.
    QStringList texts(std::array<unsigned char, 3> address)
    {
        PRMINFO info;
        if (m_blocks.GetPrmInfo(0, address.data(), info) != 1 || info.size != 1 || !info.min || !info.max)
            return {};
        QStringList texts;
        for (int value = *info.min; value <= *info.max; ++value) {
            unsigned char byte = static_cast<unsigned char>(value);
            QString text;
            m_display.GetDispStyle(info.dispStyle, &byte, 1, text, &m_blocks);
            texts << text;
        }
        return texts;
    }

private:
    CMidiFormat m_formats;
    CEditorBlk m_blocks;
    CPlugInBoardBlk m_boards;
    CDispStyle m_display;
    bool m_loaded = false;
};
