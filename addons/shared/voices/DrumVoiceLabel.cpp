/*
 * Splits a packed voice value into its bank select and program bytes and turns them into a
 * two-line label.
 */
#include "addons/shared/voices/DrumVoiceLabel.h"

#include "memapi/ITalvoVoiceData.h"

#include <QCoreApplication>

QString drumVoiceLabel(ITalvoVoiceData& data, int value)
{
    // Each cast keeps the low eight bits: 0x7F0102 gives MSB 127, LSB 1 and program 2, shown as
    // 003.
    const auto msb = static_cast<quint8>(value >> 16);
    const auto lsb = static_cast<quint8>(value >> 8);
    const auto program = static_cast<quint8>(value);
    const QString number = QString::asprintf("%03d", program + 1);
    const QString bank = data.shortBankName(msb, lsb);
    // Only a null name means an unknown bank; an empty one passes.
    if (bank.isNull())
        return QCoreApplication::translate("@default", "MSB %1 LSB %2 %3\nBank not in list")
            .arg(QString::number(msb), QString::number(lsb), number);
    QString category;
    const QString name = data.voiceNameAndCategory(msb, lsb, program, category);
    return bank + QLatin1Char(' ') + number + QLatin1Char(' ') + category + QLatin1Char('\n') + name;
}
