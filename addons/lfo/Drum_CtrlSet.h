#pragma once

#include "addons/shared/formbuilder/FormBuilder.h"
#include "memapi/IMemAPI.h"

#include <QString>
#include <QWidget>

#include <memory>

// The drum voice's controller sets (editor 2): six sets of a source, chosen
// by a row of radios, a destination popup and a depth shown as a slider and
// a knob. The window template derives from it and supplies the memory
// interface; until then every operation that needs it does nothing.
class Drum_CtrlSet : public QWidget {
    Q_OBJECT

public:
    explicit Drum_CtrlSet(QWidget* parent = nullptr, const char* name = nullptr, Qt::WindowFlags fl = {});
    ~Drum_CtrlSet() override;

    virtual IMemAPI* memapi() const;

    // The control the form created under that object name, or null.
    QWidget* find(const QString& name) const;

public slots:
    virtual void OnEnterCompareMode(bool on);
    virtual void connectMemAPI();
    virtual void initComboBoxesFromMemAPI();

protected slots:
    virtual void languageChange();

private:
    void init();
    void destroy();

    std::unique_ptr<FormBuilder> m_builder;
};
