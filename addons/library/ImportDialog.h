#pragma once

#include "addons/shared/formbuilder/FormBuilder.h"
#include "memapi/ITalvoVoiceData.h"

#include <QWidget>

class IMemAPI;
class QCheckBox;
class QComboBox;
class QLabel;
class VListView;
class VoiceLibraryAddOn;

// The import window's form and logic: a voice file opened beside the
// document, its banks and the voices of one bank, from where the user
// monitors, copies or drags voices into the library. The editor class
// supplies the memory interface and the add-on.
class ImportDialog : public QWidget {
    Q_OBJECT
public:
    ImportDialog(QWidget* parent = nullptr, const char* name = nullptr, Qt::WindowFlags flags = {});

    // The document; null without memory interface or document.
    virtual ITalvoVoiceData* voiceData();
    // The form has none; the editor supplies them.
    virtual IMemAPI* memapi() const;
    virtual VoiceLibraryAddOn* GetOwnerModule();

    const FormBuilder& form() const { return m_form; }
    VListView* voiceList() const { return m_voiceList; }
    ITalvoVoiceData::ImportFile importFile() const { return m_importFile; }

public slots:
    virtual void monitorChanged(int state);
    virtual void updateLists();
    virtual void openFile();
    virtual void bankChanged(int bank);
    virtual void setMonitorVoice(int bank, int voice, ITalvoVoiceData::ImportFile file);
    virtual void voiceChanged();

protected:
    // Makes the list of the current voice the copy target, or none.
    void focusInEvent(QFocusEvent* event) override;
    // Gives up the copy target when it is this window's list.
    void closeEvent(QCloseEvent* event) override;

    // The window's end: gives up the copy target, then closes the import
    // file. Called by the editor while its document and add-on are known.
    void closeOnEnd();

protected slots:
    virtual void languageChange();

private:
    void init();
    // Closes the import file and empties the lists that showed it.
    void closeFile(ITalvoVoiceData& document);
    void showFile(const QString& path);
    // Nothing of a closed file stays reachable: no drag, Copy or monitor
    // request may name its handle.
    void forgetFile();
    void releaseCopyTarget();

    FormBuilder m_form;
    QLabel* m_fileName = nullptr;
    QComboBox* m_banks = nullptr;
    QCheckBox* m_monitor = nullptr;
    VListView* m_voiceList = nullptr;
    ITalvoVoiceData::ImportFile m_importFile = nullptr;
};
