#pragma once

#include "addons/shared/formbuilder/FormBuilder.h"
#include "memapi/IMemAPI.h"

#include <QString>
#include <QWidget>

#include <memory>

class CSimpleNotifier;
class CUserLFO;

// The user LFO wave of a normal voice: its total step count, slope and
// sixteen step values, edited with knobs and value fields, on the step graph
// or from eight patterns. The window template derives from it and supplies
// the memory interface; until then every operation that needs it does nothing.
class userLFO : public QWidget {
    Q_OBJECT

public:
    explicit userLFO(QWidget* parent = nullptr, const char* name = nullptr, Qt::WindowFlags fl = {});
    ~userLFO() override;

    virtual IMemAPI* memapi() const;

    // The control the form created under that object name, or null.
    QWidget* find(const QString& name) const;
    CUserLFO* graph() const { return m_graph; }

public slots:
    virtual void connectMemAPI();
    virtual void onEnterCompareMode(bool bEntering);
    // Kept for the slot table; nothing connects to it.
    virtual void slotTemplateButton();
    virtual void initComboBoxesFromMemAPI();
    virtual void resetDefaults();
    virtual void slotTemplateChange(int iVal);
    virtual void stepsChanged(int iVal);

protected slots:
    virtual void languageChange();

protected:
    void init();

private:
    void build();

    std::unique_ptr<FormBuilder> m_builder;
    CUserLFO* m_graph = nullptr;
    CSimpleNotifier* m_stepsNotifier = nullptr;
};
