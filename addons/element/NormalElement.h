#pragma once

#include "addons/shared/formbuilder/FormBuilder.h"
#include "memapi/IMemAPI.h"

#include <QPixmap>
#include <QWidget>

#include <memory>

class CEQEdit;
class CFilterEdit;
class CSimpleNotifier;
class QFrame;

// The editor window of one element (1 to 4) of a normal voice: its LFO, wave
// name, filter and EQ types with their graphs, note and velocity limits and
// the three envelopes on one fixed panel. The editor extension derives from
// it and supplies the memory interface; until then every operation that
// needs it does nothing.
class NormalElement : public QWidget {
    Q_OBJECT

public:
    explicit NormalElement(QWidget* parent = nullptr, const char* name = nullptr, Qt::WindowFlags flags = {});
    ~NormalElement() override;

    virtual IMemAPI* memapi() const;
    // 1 to 4: the element's panel and caption; the binding follows at the
    // next connectMemAPI. Any other number changes nothing.
    virtual void setElementIndex(quint16 element);
    virtual quint16 elementIndex() const;
    virtual void initComboBoxesFromMemAPI();

    // The widget the form created under that object name, or null.
    QWidget* find(const QString& name) const;
    QFrame* mainFrame() const { return m_frame; }
    const QPixmap& background() const { return m_background; }

public slots:
    virtual void connectMemAPI();
    virtual void OnEnterCompareMode(bool entering);
    virtual void filterTypeChanged(int type);
    virtual void eqTypeChanged(int type);
    virtual void userOrPresetWaveSelected(int value);
    virtual void waveSelectorClicked();
    virtual void waveNamesChanged();
    virtual void detailButtonClicked();
    virtual void OnEditBufferLoaded(short bank, short voice);
    virtual void halfDamperSwChanged(int value);

protected slots:
    virtual void languageChange();

signals:
    void detailClick();
    void openWaveSelect(int element);

protected:
    virtual void init();

private:
    void build();
    void makeGraphs();
    void showPanel(const QString& picture);
    void makeNotifiers(IMemAPI& api, int channel);
    void connectDocument(IMemAPI& api);

    std::unique_ptr<FormBuilder> m_builder;
    QFrame* m_frame = nullptr;
    quint16 m_elementIndex = 0;
    QPixmap m_background;
    CSimpleNotifier* m_filterTypeNotifier = nullptr;
    CSimpleNotifier* m_eqTypeNotifier = nullptr;
    CSimpleNotifier* m_waveNumberNotifier = nullptr;
    CFilterEdit* m_filterGraph = nullptr;
    CEQEdit* m_eqGraph = nullptr;
};
