#pragma once

// The four effect forms as one table, each made as a form whose memory
// interface is the test's, or as the add-on's window of a normal voice.
#include "addons/detaildialogs/Chorus.h"
#include "addons/detaildialogs/DetailDialogsIEditorExtensions.h"
#include "addons/detaildialogs/DetailForm.h"
#include "addons/detaildialogs/InsertionEFA.h"
#include "addons/detaildialogs/InsertionEFB.h"
#include "addons/detaildialogs/Reverb.h"
#include "memapi/IMemAPI.h"

#include <QLabel>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTabWidget>

#include <memory>
#include <ostream>
#include <vector>

// A form whose memory interface is the one it is given, as the frame's is.
template <class Form>
class WithMemAPI : public Form {
public:
    explicit WithMemAPI(IMemAPI* api, const char* name = nullptr) : Form(nullptr, name), m_api(api) {}
    IMemAPI* memapi() const override { return m_api; }

private:
    IMemAPI* m_api;
};

// What a form's binding signals said, in order.
using SignalLog = QStringList;

template <class Form>
std::unique_ptr<DetailForm> makeForm(IMemAPI* api, SignalLog* log, const char* name)
{
    auto form = std::make_unique<WithMemAPI<Form>>(api, name);
    if (log) {
        QObject::connect(form.get(), &Form::signalRegisterNotifier, [log](const QString& address, bool flush) {
            *log << QStringLiteral("register %1 %2")
                        .arg(address, flush ? QStringLiteral("true") : QStringLiteral("false"));
        });
        QObject::connect(form.get(), &Form::signalInitialise, [log] { *log << QStringLiteral("initialise"); });
        QObject::connect(form.get(), &Form::signalUpdateTabs, [log] { *log << QStringLiteral("update tabs"); });
    }
    return form;
}

// The form in its window frame, for a normal voice, not yet bound.
template <class Form>
std::unique_ptr<DetailForm> makeWindow(IClientServices* cs)
{
    return std::make_unique<DetailDialogsIEditorExtensions<Form>>(
        nullptr, cs, DetailDialogsPopulationHelper::NormalEditor, nullptr, nullptr, QString());
}

// A label of the RETURN page and the parameter it stands for.
struct ReturnRow {
    const char* label;
    const char* param; // after the form's parameter prefix
    const char* text;
};

struct EffectFormCase {
    const char* className;
    std::unique_ptr<DetailForm> (*make)(IMemAPI* api, SignalLog* log, const char* name);
    std::unique_ptr<DetailForm> (*window)(IClientServices* cs);
    const char* prefix; // "00kNormalCommonInsA/kNrmInsA"
    int widgets;
    int firstNameLabel;
    std::vector<ReturnRow> returnRows;
    const char* caption;
    QStringList tabTitles;
    // The rows each form draws its own way.
    int row7NumberX;
    int row13FaderX;
    bool row6NameLabelFirst;

    QString typeAddress() const { return QString::fromLatin1(prefix) + QStringLiteral("Type"); }
    QString paramAddress(int row) const { return QString::fromLatin1(prefix) + QStringLiteral("Param%1").arg(row); }
    QString address(const char* param) const { return QString::fromLatin1(prefix) + QString::fromLatin1(param); }
    QString nameLabel(int row) const { return QStringLiteral("textLabel%1").arg(firstNameLabel + row - 1); }
    QString numberLabel(int row) const { return QStringLiteral("textLabel%1").arg(firstNameLabel - 17 + row); }
    QString typeLabel() const { return QStringLiteral("textLabel%1").arg(firstNameLabel - 17); }
    QString slider(int row) const { return QStringLiteral("cTextSlider%1").arg(firstNameLabel - 49 + 2 * (row - 1)); }
    QString fader(int row) const { return QStringLiteral("cFader%1").arg(firstNameLabel - 48 + 2 * (row - 1)); }
};

inline void PrintTo(const EffectFormCase& c, std::ostream* os)
{
    *os << c.className;
}

inline const std::vector<EffectFormCase>& effectFormCases()
{
    static const std::vector<EffectFormCase> cases = {
        {"InsertionEFA",
         &makeForm<InsertionEFA>,
         &makeWindow<InsertionEFA>,
         "00kNormalCommonInsA/kNrmInsA",
         68,
         2545,
         {},
         "Insertion EF 1",
         {QStringLiteral("INSERTION EFFECT 1")},
         15,
         280,
         false},
        {"InsertionEFB",
         &makeForm<InsertionEFB>,
         &makeWindow<InsertionEFB>,
         "00kNormalCommonInsB/kNrmInsB",
         68,
         2611,
         {},
         "Insertion EF 2",
         {QStringLiteral("INSERTION EFFECT 2")},
         14,
         280,
         true},
        {"Reverb",
         &makeForm<Reverb>,
         &makeWindow<Reverb>,
         "00kNormalCommonReverb/kNrmRev",
         75,
         2677,
         {{"textLabel2697", "Return", "Return"}, {"textLabel2698", "Pan", "Pan"}},
         "Reverb",
         {QStringLiteral("REVERB"), QStringLiteral("RETURN")},
         15,
         278,
         false},
        {"Chorus",
         &makeForm<Chorus>,
         &makeWindow<Chorus>,
         "00kNormalCommonChorus/kNrmCho",
         78,
         2749,
         {{"textLabel2771", "Return", "Return"},
          {"textLabel2772", "Pan", "Pan"},
          {"textLabel2773", "ChoToRev", "Send Chorus To Reverb"}},
         "Chorus",
         {QStringLiteral("CHORUS"), QStringLiteral("RETURN")},
         15,
         280,
         false},
    };
    return cases;
}

// The form's tab widget, a direct child of the window.
inline QTabWidget* tabWidgetOf(const QWidget& form)
{
    return form.findChild<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

template <class T = QWidget>
T* widgetOf(const QWidget& form, const QString& name)
{
    return form.findChild<T*>(name);
}
