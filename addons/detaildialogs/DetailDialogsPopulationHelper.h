#pragma once

#include "addons/detaildialogs/AddressLookupTable.h"
#include "memapi/IMemAPI.h"

#include <QObject>
#include <QString>

#include <cstdint>

class QDialog;
class QWidget;

// The work every detail window needs beyond its layout: it rewrites the
// named addresses for the voice kind, fills the lists, names the parameter
// rows after the current effect type, pairs controls with labels and greys
// the window in compare mode. It works on the pages of the window's tab
// widgets; the window frame owns it.
class DetailDialogsPopulationHelper : public QObject {
    Q_OBJECT

public:
    enum EditorType : std::int32_t {
        NoEditor = 0,
        NormalEditor = 1,
        PluginEditor = 2,
        DrumEditor = 3,
        NativeEditor = 4,
    };

    struct ParamEntry {
        QString address;
        int isParamLabel = 0;
    };

    explicit DetailDialogsPopulationHelper(QDialog* dialog);
    ~DetailDialogsPopulationHelper() override;

    // The frame gives it the memory interface just before setEditorType.
    void setMemAPI(IMemAPI* memapi);
    void setAddressLookupTable(const AddressLookupTable* table);
    void setEditorType(EditorType type);
    EditorType editorType() const;
    void setEditorTypeInFrame(QWidget* widget);
    void transformAddress(QString& address) const;
    bool lookupAddressFromName(const QString& name, QString& address) const;

    void populateCombos(QWidget* page);
    void generateParamsMap(QWidget* page);
    void updateParamsMap(QWidget* page);
    void generateWidgetMap(QWidget* page);
    void updateWidgets(QWidget* page);

public slots:
    void slotUpdateTabs();
    void slotInitialise();
    void slotRegisterNotifier(QString sAddr, bool bCanFlush);
    void slotEnterCompareMode(bool bCompare);
    void slotSetEditChannel(int channel);
    void slotOnEditBufferLoaded(short bank, short voice);

private:
    IMemAPI* m_memapi = nullptr;
    QDialog* m_dialog = nullptr;
    const AddressLookupTable* m_addressTable = nullptr;
    EditorType m_editorType = NoEditor;
};
