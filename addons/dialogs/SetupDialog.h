#pragma once

#include "addons/shared/formbuilder/FormBuilder.h"

#include <QDialog>
#include <QString>
#include <QUuid>

class IMemAPI;
class IPrefsQuery;
class QComboBox;
class QSettings;
class TMIDIProxyInOut;

// "Setup": the host ports the editor talks to the device through, the
// device number, the MIDI channel, the bulk interval and how the mouse turns
// the dials. Each value lives in a preference, which travels with the host's
// project, and in the editor's settings; a preference that is not 0 wins.
// Modal; it deletes itself once its run has ended.
class SetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit SetupDialog(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                         Qt::WindowFlags flags = {});

    const FormBuilder& form() const { return m_form; }

    virtual void init();
    // The form has none of its own; its editor wrapper answers the document's.
    virtual IMemAPI* memapi() const;
    // Stores the chosen port of one direction in its preferences and
    // settings; answers its identifier, null for none.
    virtual QUuid ReadMidiComboBox(IPrefsQuery* prefs, QSettings& globalSettings, TMIDIProxyInOut* proxy, bool output,
                                   int prefDescriptor, int prefGuid, const QString& globDescriptor,
                                   const QString& globPortName, QComboBox* combo);

public slots:
    virtual void execute();
    // Lists the host's ports of one direction and selects the current one.
    virtual void SetupMidiComboBox(IPrefsQuery* prefs, QSettings& globalSettings, TMIDIProxyInOut* proxy, bool output,
                                   int prefDescriptor, int prefGuid, const QString& globDescriptor,
                                   const QString& globPortName, QComboBox* combo);

protected slots:
    virtual void languageChange();

private:
    void showValues(IPrefsQuery& prefs, QSettings& settings);
    void fillPorts(IPrefsQuery* prefs, QSettings& settings, TMIDIProxyInOut* proxy);
    void storeValues(IMemAPI& api, IPrefsQuery& prefs, QSettings& settings, TMIDIProxyInOut* proxy);
    QUuid storePort(IPrefsQuery* prefs, QSettings& settings, TMIDIProxyInOut* proxy, bool output);

    FormBuilder m_form;
    QComboBox* m_inputs;
    QComboBox* m_outputs;
    QComboBox* m_deviceNumbers;
    QComboBox* m_intervals;
    QComboBox* m_dialModes;
    QComboBox* m_channels = nullptr;
};
