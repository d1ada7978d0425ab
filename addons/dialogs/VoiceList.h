#pragma once

#include "addons/shared/formbuilder/FormBuilder.h"

#include <QDialog>
#include <QMap>
#include <QString>

#include <vector>

class IMemAPI;
namespace NS_Utilities {
class TDocuSaveLoad;
}
class ITalvoVoiceData;
class VListBox;

// "Voice List": the voice of the current drum key, chosen by bank and
// number. Opening writes nothing; a voice the user highlights is written at
// once, so it can be heard; OK keeps the highlighted voice and lets the
// document drop its copy of the voice parameters, Cancel puts the voice and
// the modified marks of the opening back and has the document restore its
// copy. Modal; it deletes itself once its run has ended.
class VoiceList : public QDialog {
    Q_OBJECT
public:
    explicit VoiceList(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                       Qt::WindowFlags flags = {});

    const FormBuilder& form() const { return m_form; }

    // The form has none of its own; its editor wrapper answers the document's.
    virtual IMemAPI* memapi() const;
    virtual void makeDataMap();
    virtual int searchMode() const;
    virtual void BANK_init();
    virtual void BANK_updateList(int voice, int lsb, int msb);

public slots:
    virtual void execute();
    virtual void setChannel(int channel);
    virtual void selectBank(int index);
    virtual void selectVoice(int);
    virtual void setupAudition();
    void setMemAPI(int voice, int lsb, int msb);
    virtual void setMemAPI(int voice, int lsb, int msb, bool bForceUpdate);
    virtual void getMemAPI(int& voice, int& lsb, int& msb);
    void accept() override;
    void reject() override;
    virtual void selectSearchMode(int);

signals:
    void getVoiceParameterData();
    void resetVoiceParameterData();
    void deleteVoiceParameterData();

protected slots:
    virtual void languageChange();

private:
    ITalvoVoiceData* voiceData() const;
    // The listed bank of that pair, the first of equal ones, or -1.
    int bankOf(int lsb, int msb) const;
    // Shows the bank's voices with one highlighted; falls back to the first
    // bank's first voice at most once, so an empty first bank ends it.
    void showBank(int voice, int lsb, int msb, bool mayFallBack);
    void fallBackToFirstBank();
    void fillVoices(int lsb, int msb);
    // False when no voice of a listed bank is highlighted.
    bool writeSelection(bool forceUpdate);
    NS_Utilities::TDocuSaveLoad* document() const;
    void keepMarks();
    void restoreMarks();
    void connectDocument(IMemAPI& api, bool connect);

    FormBuilder m_form;
    VListBox* m_voices;
    int m_channel = 0;
    int m_savedVoice = -1;
    int m_savedLsb = -1;
    int m_savedMsb = -1;
    int m_searchMode = 0;
    bool m_auditioned = false;
    bool m_savedProjectMark = false;
    bool m_savedEditBufferMark = false;
    std::vector<int> m_bankLsb;
    std::vector<int> m_bankMsb;
    QMap<int, int> m_bankIds;
    QMap<int, QString> m_bankNames;
};
