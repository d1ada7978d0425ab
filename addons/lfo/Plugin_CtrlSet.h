#pragma once

#include "addons/shared/formbuilder/FormBuilder.h"
#include "memapi/IMemAPI.h"

#include <QString>
#include <QWidget>

#include <memory>

// The plug-in voice's controller sets (editor 3): two sets of source, depth
// and destination, and the plug-in element's depths from MW, AT and AC1 on
// pitch, cutoff, PM, FM and AM with AC1's controller number. Every control
// shows and edits its own parameter; the window itself only fills the
// popups' lists and greys them while comparing. The window template derives
// from it and supplies the memory interface; until then memapi() is null.
class Plugin_CtrlSet : public QWidget {
    Q_OBJECT

public:
    explicit Plugin_CtrlSet(QWidget* parent = nullptr, const char* name = nullptr, Qt::WindowFlags fl = {});
    ~Plugin_CtrlSet() override;

    virtual IMemAPI* memapi() const;

    // The control the form created under that object name, or null.
    QWidget* find(const QString& name) const;

public slots:
    virtual void connectMemAPI();
    virtual void OnEnterCompareMode(bool on);
    virtual void initComboBoxesFromMemAPI();

protected slots:
    virtual void languageChange();

protected:
    void init();
    void destroy();

private:
    std::unique_ptr<FormBuilder> m_builder;
};
