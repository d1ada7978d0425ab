#pragma once

#include "addons/detaildialogs/AddressLookupTable.h"
#include "memapi/IMemAPI.h"

#include <QObject>
#include <QPixmap>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class ITalvoVoiceData;
class QDialog;
class QLabel;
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
    // A widget of a tab page, ordered by where page and widget were created
    // (the page among all tab pages, the widget among the page's children),
    // so ties and the order of updates are the same in every run. A page
    // outside the tab widgets has no position and is told apart by itself.
    template <class W>
    struct PageKey {
        int pagePosition = -1;
        QWidget* page = nullptr;
        int widgetPosition = -1;
        W* widget = nullptr;

        friend bool operator<(const PageKey& a, const PageKey& b)
        {
            if (a.pagePosition != b.pagePosition)
                return a.pagePosition < b.pagePosition;
            if (a.page != b.page)
                return std::less<QWidget*>()(a.page, b.page);
            return a.widgetPosition < b.widgetPosition;
        }
    };
    using ParamsMap = std::map<PageKey<QLabel>, std::unique_ptr<ParamEntry>>;
    using WidgetMap = std::map<PageKey<QWidget>, QLabel*>;

    // The pages of the window's tab widgets: tab widgets from the last child
    // to the first, each one's pages in index order.
    std::vector<QWidget*> tabPages() const;
    int pagePosition(QWidget* page) const;
    ITalvoVoiceData* voiceData() const;
    // The label nearest above or level with the control on its row; null when none qualifies.
    QLabel* pairedLabel(QWidget* page, const QWidget* control) const;
    // The channel a label's parsed address is named for.
    int namingChannel(const QString& address, int parsedChannel) const;

    IMemAPI* m_memapi = nullptr;
    QDialog* m_dialog = nullptr;
    int m_initialised = 0;
    ParamsMap m_paramsMap;
    WidgetMap m_widgetMap;
    EditorType m_editorType = NoEditor;
    const AddressLookupTable* m_addressTable = nullptr;
    std::int32_t m_updateDepth = 0;
    QPixmap m_faderPixmap;
    std::int32_t m_editChannel = 0;
};
