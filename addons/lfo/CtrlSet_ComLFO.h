#pragma once

#include "addons/shared/formbuilder/FormBuilder.h"
#include "memapi/IMemAPI.h"

#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class CCommonLFO;
class COnOffButton;
class CSimpleNotifier;

// The normal voice's controller sets and common LFO: six sets of source,
// depth and destination, the common LFO with its envelope graph, and the
// element switches that route each set and each LFO destination to elements
// 1 to 4. The window template derives from it and supplies the memory
// interface; until then every operation that needs it does nothing.
class CtrlSet_ComLFO : public QWidget {
    Q_OBJECT

public:
    static constexpr int kElements = 4;

    explicit CtrlSet_ComLFO(QWidget* parent = nullptr, const char* name = nullptr, Qt::WindowFlags fl = {});
    ~CtrlSet_ComLFO() override;

    virtual IMemAPI* memapi() const;
    virtual void openUserLFOEditor();

    // The control the form created under that object name, or null.
    QWidget* find(const QString& name) const;
    CCommonLFO* graph() const { return commonLFO; }

public slots:
    virtual void connectMemAPI();
    virtual void OnDirty(bool dirty);
    virtual void OnVoiceStored(int bank, int voice);
    virtual void OnEnterCompareMode(bool bEntering);
    virtual void updateCtrlSetButtons(int value);
    virtual void buttonPressedCtrlSet(int state);
    virtual void buttonPressedLFO(int state);
    virtual void updateCommonLFOButtons(int value);
    virtual void initComboBoxesFromMemAPI();
    virtual void cOnOffButtonUserLFO_clicked();
    virtual void OnEditVoiceNameChanged(const QString& name, int iVoiceType);
    virtual void OnEditBufferLoaded(short bank, short voice);
    virtual void slotEmpty(int value);

protected slots:
    virtual void languageChange();

protected:
    virtual void UpdateCaption();
    void init();
    void destroy();

private:
    using Notifiers = std::array<CSimpleNotifier*, kElements>;

    // Construction: the form, its texts and addresses, its size and tab chain.
    void build();
    // connectMemAPI's steps, in its order.
    void makeElementNotifiers(IMemAPI& api);
    void connectSwitches();
    void connectDocument(IMemAPI& api);
    void applyDocumentState(IMemAPI& api);
    // Drops the notifiers of an earlier binding, so a second one does not double them.
    void dropNotifiers();

    std::unique_ptr<FormBuilder> m_builder;
    Notifiers ctrlBoxSwNotifiers{};
    Notifiers lfoBoxSwNotifiers{};
    CSimpleNotifier* tempoSyncNotifier = nullptr;
    CCommonLFO* commonLFO = nullptr;
    int buttonsReady = 0;
};
