/*
 * Lets parameterised tests run the same checks over each window. boardFormCases() builds the
 * expectations on its first call, and boardFormCase() picks one by class name. A case's make
 * function constructs the bare form and its form pointer leads to the rows. The numbers in a row
 * give the widget names, by which boardWidget() finds the widgets in the constructed form.
 */
#pragma once

// The seven board windows and the plug-in element window as one table: what
// each must look like, and its own table of rows to pair widgets through.
#include "addons/detaildialogs/BoardForms.h"
#include "addons/detaildialogs/DetailForm.h"
#include "addons/detaildialogs/PluginElementDetail.h"
#include "addons/detaildialogs/forms/BoardParametersForm.h"

#include <QLabel>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTabWidget>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

// The widget count is one tab widget, its pages and three widgets a row: the KM board's 16 rows on
// one page give 1 + 1 + 48 = 50.
struct BoardFormCase {
    const char* className;
    int editor;
    const char* windowName; // the object name the add-on gives
    const char* caption;
    QSize size;
    QStringList pageTitles;
    int widgets; // tab widget, pages, value boxes, faders and captions
    const BoardTables::FormDescription* form;
    std::unique_ptr<DetailForm> (*make)(const char* name);

    // Nothing is put between the two parts, so the slash in FEkPluginNativeQH/kPlgNtvQHUnisonSw
    // has to come from the table.
    QString address(const BoardTables::BoardRow& row) const
    {
        return QString::fromLatin1(form->addressPrefix) + QString::fromLatin1(row.parameter);
    }
};

// GoogleTest finds this by argument-dependent lookup; without it a failure would print the raw
// bytes of the case.
inline void PrintTo(const BoardFormCase& c, std::ostream* os)
{
    *os << c.className;
}

// Gives every form class one signature, so that a plain function pointer in the table can hold it.
// The form gets no parent, so the returned pointer is its sole owner.
template <class Form>
std::unique_ptr<DetailForm> makeBoardForm(const char* name)
{
    return std::make_unique<Form>(nullptr, name);
}

inline const std::vector<BoardFormCase>& boardFormCases()
{
    using namespace BoardTables;
    // Room for three columns: the third starts at 15 + 2 * 155 = 325, and a caption 152 wide ends
    // at 477, 10 short of the edge. The wide size adds a fourth at 480.
    const QSize narrow(487, 339);
    const QSize wide(647, 339);
    // clang-format off
    static const std::vector<BoardFormCase> cases = {
        {"XQR715QH", 22, "XQR715-QH Native Parameter", "XQR715-QH Native Parameter", narrow,
         {QStringLiteral("XQR715-QH NATIVE PARAMETER"), QStringLiteral("EG")}, 99, &kQH, makeBoardForm<XQR715QH>},
        {"XQR715KM", 23, "XQR715-KM Native Parameter", "XQR715-KM Native Parameter", narrow,
         {QStringLiteral("XQR715-KM NATIVE PARAMETER")}, 50, &kKM, makeBoardForm<XQR715KM>},
        {"XQR715ZB", 24, "XQR715-ZB Native Parameter", "XQR715-ZB Native Parameter", wide,
         {QStringLiteral("XQR715-ZB NATIVE PARAMETER"), QStringLiteral("INSERTION EFFECT")}, 99, &kZB,
         makeBoardForm<XQR715ZB>},
        {"XQR715WQ", 25, "XQR715-WQ Native Parameter", "XQR715-WQ Native Parameter", narrow,
         {QStringLiteral("XQR715-WQ NATIVE PARAMETER")}, 62, &kWQ, makeBoardForm<XQR715WQ>},
        {"XQR715JL", 26, "XQR715-JL Native Parameter", "XQR715-JL Native Parameter", wide,
         {QStringLiteral("XQR715-JL NATIVE PARAMETER"), QStringLiteral("INSERTION EFFECT")}, 99, &kJL,
         makeBoardForm<XQR715JL>},
        {"XQR715GX", 27, "XQR715-GX Native Parameter", "XQR715-GX Native Parameter", narrow,
         {QStringLiteral("XQR715-GX NATIVE PARAMETER"), QStringLiteral("EFFECT")}, 75, &kGX,
         makeBoardForm<XQR715GX>},
        {"XQR715YN", 28, "XQR715-YN Native Parameter", "XQR715-YN Native Parameter", narrow,
         {QStringLiteral("XQR715-YN NATIVE PARAMETER")}, 68, &kYN, makeBoardForm<XQR715YN>},
        {"PluginElementDetail", 15, "Plugin Element", "Plugin Element Detail", narrow,
         {QStringLiteral("ELEMENT")}, 44, &kPluginElement, makeBoardForm<PluginElementDetail>},
    };
    // clang-format on
    return cases;
}

inline const BoardFormCase& boardFormCase(const char* className)
{
    for (const BoardFormCase& c : boardFormCases())
        if (qstrcmp(c.className, className) == 0)
            return c;
    // There is no case to refer to, so a mistyped name ends the test and shows up as the message.
    throw std::invalid_argument(className);
}

// The names of a row's three widgets.
inline QString valueBoxName(const BoardTables::BoardRow& row)
{
    return QStringLiteral("cTextSlider%1").arg(row.valueNumber);
}
inline QString faderName(const BoardTables::BoardRow& row)
{
    // A fader is numbered one after its value box: cTextSlider4 pairs with cFader5.
    return QStringLiteral("cFader%1").arg(row.valueNumber + 1);
}
inline QString captionName(const BoardTables::BoardRow& row)
{
    return QStringLiteral("textLabel%1").arg(row.captionNumber);
}

inline QTabWidget* boardTabs(const QWidget& form)
{
    return form.findChild<QTabWidget*>(QStringLiteral("tabWidget2"), Qt::FindDirectChildrenOnly);
}

inline QWidget* boardPage(const QWidget& form, int page)
{
    // Pages count from 1, unlike tab indexes. The search is recursive because a tab widget keeps
    // its pages in an inner stack.
    return form.findChild<QWidget*>(page == 1 ? QStringLiteral("tab0") : QStringLiteral("tab0_2"));
}

// Null if no descendant has both the name and the type T.
template <class T = QWidget>
T* boardWidget(const QWidget& form, const QString& name)
{
    return form.findChild<T*>(name);
}
