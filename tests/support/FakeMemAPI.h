#pragma once

#include "memapi/StdIMemAPI.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <functional>

// An in-memory device memory interface for tests: a table of parameters keyed
// by element, param and channel, named addresses from a name table, a log of
// accepted writes and of MIDI sent, and a real memory task thread that tells
// the observers of every changed value.
//
// Named addresses: two hex digits (the channel; "FE" the assigned channel,
// "FD" the one after it) followed by a name given to addName().
class FakeMemAPI : public StdIMemAPI {
public:
    struct Param {
        int min = 0;
        int max = 127;
        int value = 0;
        QStringList texts; // display texts of min, min + 1, ...
        bool hasEditState = false;
        bool visible = true;
        bool enabled = true;
    };
    struct Write {
        short element;
        short param;
        short channel;
        int value;
        bool operator==(const Write&) const = default;
    };

    // Counted like every COM object: made with one reference, gone at Release() to 0.
    FakeMemAPI();

    void addParam(short element, short param, short channel, int min, int max, int value,
                  const QStringList& texts = {});
    void addName(const QString& name, short element, short param);
    void setEditState(short element, short param, short channel, bool visible, bool enabled);
    int value(short element, short param, short channel) const;
    QList<Write> writes() const;
    QList<QByteArray> midiWritten() const;
    QList<QByteArray> midiRead() const;
    TResponseHandler* responseHandler() const;
    void setWriteMIDIResult(HRESULT result);
    void setIdenticalElementsAnswer(HRESULT answer);
    void setQSelf(QObject* qself);
    // Queued changes; the task takes them all at once.
    QList<Write> takeChanges();
    // Makes the memory task MAPI_memApiTaskObject hands out in place of the
    // fake's own; set it before the first call.
    using TaskFactory = std::function<MemAPITask*(FakeMemAPI*)>;
    void setTaskFactory(TaskFactory factory);

    HRESULT QueryInterface(REFIID iid, LPVOID* ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT MAPI_pairCopy(short, int, int, bool) override;
    HRESULT MAPI_pairBreak(short, int, int) override;
    int32_t MAPI_getNumElements(HRESULT* err) const override;
    int32_t MAPI_getNumParams(short element, HRESULT* err) const override;
    int32_t MAPI_getNumChannels(short element, HRESULT* err) const override;
    HRESULT MAPI_getLibData(bool, int, short, short, unsigned char*, int, int*) const override;
    HRESULT MAPI_setLibData(int, short, short, const unsigned char*, int, bool) override;
    HRESULT MAPI_getLibInfo(int, short, QObject**, TLibData*, bool, unsigned char) const override;
    int32_t MAPI_getIndParamDefault(short element, short param, short channel, bool, HRESULT* err) const override;
    int32_t MAPI_getIndParamMin(short element, short param, short channel, HRESULT* err) const override;
    int32_t MAPI_getIndParamMax(short element, short param, short channel, HRESULT* err) const override;
    int32_t MAPI_getIndParam(short element, short param, short channel, bool, HRESULT* err) const override;
    HRESULT MAPI_setIndParam(short element, short param, short channel, int value, unsigned int flags,
                             EPostAction action) override;
    uint32_t MAPI_dirtyAllFlags(HRESULT* err) const override;
    uint32_t MAPI_lcdFlags(HRESULT* err) const override;
    uint32_t MAPI_smFlags(HRESULT* err) const override;
    HRESULT MAPI_parse(TCompleteAddress& out, const QString* namedAddress) const override;
    HRESULT MAPI_assignServerChannel(TMemProxy* proxy, int channel) const override;
    HRESULT MAPI_assignServer(QObject* root, int channel) const override;
    HRESULT MAPI_setIncomingMidiMsgParamChangeHandle(TResponseHandler* handler) const override;
    MemAPITask* MAPI_memApiTaskObject(HRESULT* err) const override;
    HRESULT MAPI_writeMIDI(const void* data, int length) const override;
    HRESULT MAPI_readMIDI(const void* data, int length, bool, bool) override;
    HRESULT MAPI_getIndParamDirectMemAPI(int&, short, short, short) const override;
    int32_t MAPI_getElementDirty(short, unsigned int) override;
    HRESULT MAPI_getIndParamDirty(short, short, short, unsigned int, bool) override;
    float MAPI_getIndFloatParam(int, float, int) override;
    HRESULT MAPI_getDisplayStringForValue(short channel, int type, QString* text, QPixmap*, int value, int,
                                          short element, short param) const override;
    int32_t MAPI_frequency(HRESULT* err) const override;
    HRESULT MAPI_faderConvertLinearToNonLinear(int&, short, short, int) override;
    HRESULT MAPI_faderConvertNonLinearToLinear(int&, short, short, int) override;
    void* MAPI_xtndInterface(HRESULT* err) override;
    HRESULT MAPI_translateSymbolicNames(TSymbolQuery*) const override;
    int32_t MAPI_maxAllChannels(HRESULT* err) const override;
    HRESULT MAPI_postParamChangeMIDImsg(short, short, short, int) const override;
    HRESULT MAPI_identicalElements(short, short, short, HRESULT* err) const override;
    HRESULT MAPI_getIndParamEditState(short element, short param, short channel, bool& visible, bool& enabled) override;

protected:
    ~FakeMemAPI() override;

private:
    void stopTask();
    const Param* find(short element, short param, short channel, HRESULT* err) const;

    int32_t m_refs = 1;
    QHash<unsigned int, Param> m_params;
    QHash<QString, QPair<short, short>> m_names;
    QList<Write> m_writes;
    mutable QList<QByteArray> m_midiWritten;
    QList<QByteArray> m_midiRead;
    mutable TResponseHandler* m_responseHandler = nullptr;
    HRESULT m_writeMIDIResult = S_OK;
    HRESULT m_identicalElements = S_OK;
    mutable QMutex m_changesMutex;
    QList<Write> m_changes;
    TaskFactory m_taskFactory;
};
