/*
 * Sets out how the voice edit window, its form and a derived class work together. Virtual methods
 * are the places where a derived class steps in, and memapi() is the one it has to supply. Slots
 * take in changes from notifiers, the document and the widgets, while signals pass requests
 * outward. The private part holds the state these handlers share, kept per voice type or per
 * notifier.
 */
#pragma once

#include "addons/voiceedit/VoiceEditForm.h"
#include "memapi/IMemAPI.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <initializer_list>

class CHotspotLabel;
class CNameEditor;
class CSimpleNotifier;
class ITalvoVoiceData;
class QHideEvent;
class QShowEvent;
class QToolBar;

// The main voice edit window: one page per voice type, following the edit
// buffer, compare mode and the voice name, and asking for the other editors
// through its signals. The editor extension derives from it and supplies the
// memory interface; until then every slot that needs it does nothing.
class VoiceEdit : public QWidget {
    Q_OBJECT

public:
    // Types are 0 normal, 1 drum and 2 plugin. Arrays sized by this constant are indexed in that
    // order, so a new type needs an entry in each of them.
    static constexpr int kVoiceTypes = 3;

    // Shows a modal warning; replaceable so that tests answer it.
    using WarningFunction = std::function<void(QWidget* parent, const QString& caption, const QString& text)>;

    explicit VoiceEdit(QWidget* parent = nullptr, const char* name = nullptr, Qt::WindowFlags flags = {});
    ~VoiceEdit() override;

    // Answers the function in use before; an empty one restores the message box.
    static WarningFunction setWarningFunction(WarningFunction function);

    // The constructor calls init() and the destructor calls destroy(). Neither call reaches an
    // override in a derived class, which has to run its own version itself.
    virtual void init();
    virtual void destroy();
    // Called from hideEvent(), so it runs whenever the window is hidden, not just when it is
    // closed.
    virtual void OnClose();
    virtual void MonitorProgress();
    // May return null, since the window can exist before the interface does; code that uses it
    // must allow for that.
    virtual IMemAPI* memapi() const = 0;
    // Call it once memapi() leads to a document. Before that it returns without connecting
    // anything.
    virtual void connectMemAPI();
    virtual void UpdateUI();
    // Null is a valid answer and means that there are no toolbar buttons to show.
    virtual QToolBar* GetAppToolBar();
    virtual void syncPlugVoice();
    virtual void OnNameEditorTextChangedImpl(CNameEditor* editor, const QString& text);
    virtual void UpdateCaption();

    const VoiceEditForm& form() const { return m_form; }
    int voiceType() const { return m_voiceType; }
    bool plugVoiceFollow() const { return m_plugVoiceFollow; }
    // Gives an empty string for a type outside 0 to 2, which looks the same as a name that is
    // empty.
    QString acceptedName(int type) const;

public slots:
    // Notifiers and document signals reach their slots through signature strings. Renaming such a
    // slot or changing its parameters still compiles, but the connection then fails at run time
    // unless the string is changed too.
    virtual void slotEmpty(int value);
    // Runs on the document's signal and once from connectMemAPI() with the present state, so it
    // has to give the right result even when the mode has not changed.
    virtual void OnEnterCompareMode(bool on);
    // connectMemAPI() calls this with -1 for both arguments, so an implementation must not use
    // them as indexes unchecked.
    virtual void OnEditBufferLoaded(short bank, short voice);
    virtual void voiceCategoryChangedNormal(int value);
    virtual void voiceCategoryChangedDrum(int value);
    virtual void voiceCategoryChangedPlugin(int value);
    virtual void microTuningScaleChanged(int value);
    virtual void OnEditVoiceNameChanged(const QString& name, int type);
    virtual void arpChangedNormal(int value);
    virtual void arpChangedDrum(int value);
    virtual void arpChangedPlugin(int value);
    virtual void phraseChangedNormal(int value);
    virtual void phraseChangedDrum(int value);
    virtual void phraseChangedPlugin(int value);
    virtual void cNameEditor_abortChanged();
    virtual void cNameEditor_textChanged();
    virtual void routingSelectNormal_valueChanged(int value);
    virtual void routingSelectDrum_valueChanged(int value);
    virtual void routingSelectPlugin_valueChanged(int value);
    virtual void cHotspotLabelArpeggioBankType_hotspotClicked();
    virtual void cHotspotLabelAuditionPhraseNormal_hotspotClicked();
    virtual void cHotspotLabelAuditionPhraseDrum_hotspotClicked();
    virtual void cHotspotLabelAuditionPhrasePlugin_hotspotClicked();
    virtual void butt_normal_elt_1_clicked();
    virtual void butt_normal_elt_2_clicked();
    virtual void butt_normal_elt_3_clicked();
    virtual void butt_normal_elt_4_clicked();
    virtual void butt_plugin_details_clicked();
    virtual void butt_native_param_clicked();
    virtual void PlugBoardChanged(int board);
    virtual void PlugVoiceChanged(int voice);
    virtual void PlugMSBChanged(int msb);
    virtual void PlugLSBChanged(int lsb);
    virtual void cOnOffButtonKeyDrum_clicked();
    virtual void kbdOn(int note);
    virtual void kbdOff(int note);
    virtual void cOnOffButtonCtrlDrum_clicked();
    virtual void cOnOffButtonCtrlPlugin_clicked();
    virtual void OnDirty(bool dirty);
    virtual void OnVoiceStored(int bank, int voice);
    virtual void OnNameEditorNormalTextChanged(const QString& text);
    virtual void OnNameEditorDrumTextChanged(const QString& text);
    virtual void OnNameEditorPluginTextChanged(const QString& text);
    virtual void OnARPBankChangedNormal(int bank);
    virtual void OnARPBankChangedDrum(int bank);
    virtual void OnARPBankChangedPlugin(int bank);

protected slots:
    virtual void languageChange();

signals:
    // These are requests: the window does not learn whether anything was opened, and an emission
    // with no receiver has no effect.
    void openArpeggioSelect();
    void openDrumKeyEditor();
    void openPhraseListNormal();
    void openPhraseListDrum();
    void openPhraseListPlugin();
    // element runs from 1 to 4, one value for each element button.
    void detailClick(int element);
    void pluginDetailClick();
    void clickDrumCtrlSet();
    void clickPluginCtrlSet();
    void launchStoreDialog();
    void normalDetailPortaClick();
    void normalDetailArpegClick();
    void normalDetailInsEffAClick();
    void normalDetailInsEffBClick();
    void normalDetailReverbClick();
    void normalDetailChorusClick();
    void normalDetailCtrlSetClick();
    void pluginDetailArpegClick();
    void pluginDetailInsEffAClick();
    void pluginDetailInsEffBClick();
    void pluginDetailReverbClick();
    void pluginDetailChorusClick();
    void pluginDetailCtrlSetClick();
    void pluginNativeParamClick(QString board, int index);
    void pluginBoardChanged(QString board, int index);
    void drumDetailArpegClick();
    void drumDetailInsEffAClick();
    void drumDetailInsEffBClick();
    void drumDetailReverbClick();
    void drumDetailChorusClick();
    void drumDetailCtrlSetClick();

protected:
    virtual void arpChangedImpl(CSimpleNotifier* notifier, CHotspotLabel* label);
    virtual void phraseChangedImpl(CSimpleNotifier* notifier, CHotspotLabel* label);

    // Refreshes the caption and the toolbar buttons before the base class handles the event, so
    // changes made while the window was hidden are picked up.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    // The document object behind memapi(), or null when any link is missing.
    ITalvoVoiceData* voiceData() const;

private:
    // The notifiers the window keeps, in creation order.
    enum Notifier {
        // Each group of three runs normal, drum, plugin, so the first entry plus the voice type
        // gives the right one: kPhraseNormal is 9, and 9 + 1 is kPhraseDrum. Keep the groups whole
        // and in this order.
        kArpBankNormal,
        kArpBankDrum,
        kArpBankPlugin,
        kCategoryNormal,
        kCategoryDrum,
        kCategoryPlugin,
        kArpTypeNormal,
        kArpTypeDrum,
        kArpTypePlugin,
        kPhraseNormal,
        kPhraseDrum,
        kPhrasePlugin,
        kBoardType,
        // Must stay last: its value, 13, sizes m_notifiers and ends the loop in createNotifiers().
        kNotifierCount
    };

    void connectKeyboards();
    void connectPlugChoices();
    void createNotifiers(IMemAPI& api);
    void connectDocumentSignals(IMemAPI& api, ITalvoVoiceData& data);
    void refreshCategory(int type);
    void refreshTypeAndPhrase(int type);
    void initComboBoxesFromMemAPI(int type);
    void categoryChanged(const char* subCategory, const char* picture, int value);
    void phraseChanged(Notifier phrase, const char* label);
    void showRouting(const char* display, int value);
    void refillLists(std::initializer_list<const char*> popups);
    // The display text of one value at a bound control's or notifier's address.
    QString displayText(const IMemAPI::TSingleAddress& address, int value) const;
    CNameEditor* nameEditor(int type) const;
    // Gives null until createNotifiers() has filled the array. There is no range check, so
    // kNotifierCount itself must not be passed.
    CSimpleNotifier* notifier(Notifier which) const { return m_notifiers[which]; }

    VoiceEditForm m_form;
    // The starting values of this and the fields below match those init() assigns; change them
    // together.
    int m_voiceType = 0;
    // OnEnterCompareMode() sets this to the opposite of its argument, so entering compare mode
    // turns it off and leaving turns it on again.
    bool m_plugVoiceFollow = true;
    bool m_boardSelectionStale = true;
    int m_boardSelection = -1;
    // Indexed by voice type; outside callers go through acceptedName(), which checks the index.
    std::array<QString, kVoiceTypes> m_acceptedNames;
    bool m_nameAcceptBusy = false;
    std::array<CSimpleNotifier*, kNotifierCount> m_notifiers{};
};
