#pragma once

#include "tests/support/FakeMemAPI.h"
#include "tests/support/FakeVoiceData.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

// The document as the pick lists see it: display banks, the current drum
// key, the edit voice's type and the three voice-parameter slots, each call
// still recorded by the fake.
class PickListVoiceData : public FakeVoiceData {
    Q_OBJECT
public:
    struct Bank {
        QString name;
        short id;
        short msb;
        short lsb;
    };

    std::vector<Bank> banks;
    int drumKey = 0;
    int editVoiceType = 0;

    QString nthDisplayBank(short n, short& tableId, short& msb, short& lsb) override
    {
        FakeVoiceData::nthDisplayBank(n, tableId, msb, lsb);
        if (n < 0 || n >= short(banks.size()))
            return {};
        const Bank& bank = banks[n];
        tableId = bank.id;
        msb = bank.msb;
        lsb = bank.lsb;
        return bank.name;
    }
    int getCurrDrumKeyChannel() const override
    {
        FakeVoiceData::getCurrDrumKeyChannel();
        return drumKey;
    }
    void getEditVoiceType(int& kind, QString& kindName) override
    {
        FakeVoiceData::getEditVoiceType(kind, kindName);
        kind = editVoiceType;
    }

public slots:
    void getVoiceParameterData() { calls << QStringLiteral("getVoiceParameterData()"); }
    void resetVoiceParameterData() { calls << QStringLiteral("resetVoiceParameterData()"); }
    void deleteVoiceParameterData() { calls << QStringLiteral("deleteVoiceParameterData()"); }
};

// Runs the dialog's EX_execute(); while it is open, whileOpen acts on it. A
// dialog still open afterwards is cancelled. The dialog is gone when this
// returns.
template <class Dialog, class Action>
void runPickList(Dialog* dialog, Action whileOpen)
{
    const QPointer<Dialog> guard(dialog);
    QTimer::singleShot(0, dialog, [dialog, whileOpen] {
        whileOpen(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    dialog->EX_execute();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

inline QStringList entryTexts(const QListWidget& list)
{
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts << list.item(row)->text();
    return texts;
}

// The values written to one parameter, in order.
inline QList<int> writtenValues(const FakeMemAPI& api, short block, short param, short channel)
{
    QList<int> values;
    for (const FakeMemAPI::Write& write : api.writes()) {
        if (write.element == block && write.param == param && write.channel == channel)
            values << write.value;
    }
    return values;
}
