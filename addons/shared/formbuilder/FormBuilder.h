#pragma once

#include "addons/shared/formbuilder/FormTable.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <span>

class QFrame;
class QLayout;
class QStackedWidget;

// Builds a window from its form tables: pages, controls in creation order,
// their texts and named addresses, the connections among them and the
// adjustments the window makes afterwards. Every form of the system goes
// through it, so a kind's settings are made in one place.
//
// Texts, tool tips and group titles pass through the translation of the
// form's context; named addresses never do, so a translation cannot bind a
// control to another parameter.
class FormBuilder {
public:
    FormBuilder(QWidget* window, const char* context, std::span<const FormKindDefaults> kindDefaults);
    FormBuilder(const FormBuilder&) = delete;
    FormBuilder& operator=(const FormBuilder&) = delete;

    QWidget* window() const { return m_window; }

    // The form's named palettes, which rows and kinds name; set before the
    // rows are created.
    void setPalettes(std::span<const FormPalette> palettes);
    // The window's own background: the picture as its Window brush, filled
    // in, for a form whose rows sit straight on the window.
    void setWindowBackground(const char* picture);

    // A page of the stack, its frame with the page's background (given when
    // the page is first shown or painted) and the page's controls, created in
    // the order of the rows.
    QWidget* addPage(QStackedWidget* stack, const FormPage& page);
    // The frame of a window without pages, a child of the window with its
    // background set at once, and its controls in the order of the rows.
    QFrame* addFrame(const FormFrame& frame);
    // Rows placed straight on the window, or on a group box or tab page of
    // the same table, at their absolute geometry: the forms without a frame.
    // False when a row's settings were refused (logged); the rest are built.
    bool addRows(std::span<const FormRow> rows);
    // The layouts of a laid-out form, its controls and spacers put into
    // them, in the order of the rows; the controls must exist already.
    void addLayouts(std::span<const FormLayoutRow> rows);
    // Sizes a laid-out window once its layouts hold their controls.
    void sizeWindow(const FormWindowSize& size);
    // Hides a control and takes it out of the form's layout that holds it,
    // so the others close up over its place.
    void takeOut(const char* name);
    // Per control in creation order: its text (a tab page's title), entries,
    // named address and tool tip.
    void setTexts(std::span<const FormRow> rows);
    // Signal of one control to a slot of another; false when a name, signal
    // or slot is missing (logged), the others are still connected.
    bool connectControls(std::span<const FormControlConnection> connections);
    // Signal of a control to a slot of the window; false as above.
    bool connectToWindow(std::span<const FormWindowConnection> connections);
    // A button's clicked() re-emitted as a signal of the window; false as above.
    bool forwardToWindow(std::span<const FormForwardedButton> buttons);
    void applyAdjustments(std::span<const FormInitAdjustment> adjustments);
    void setNoFocus(FormNameList names);
    void setTabChain(FormNameList names);

    // The widget the form created under that object name, or null.
    QWidget* find(const QString& name) const;
    // The layout the form created under that object name, or null.
    QLayout* findLayout(const QString& name) const;
    // A control that behaviour code touches; asserts that it has that class.
    template <class T>
    T* get(const char* name) const
    {
        QWidget* widget = find(QString::fromLatin1(name));
        T* control = qobject_cast<T*>(widget);
        Q_ASSERT_X(control, "FormBuilder::get", name);
        return control;
    }

private:
    QFrame* makeFrame(QWidget* parent, const char* name, FormFrameShape shape) const;
    bool createRows(std::span<const FormRow> rows, QWidget* container);
    bool connectByName(const char* sender, const char* signal, QObject* receiver, const char* method,
                       bool methodIsSignal);
    static QWidget* createStandardWidget(FormKind kind, QWidget* parent);
    QWidget* createControl(const FormRow& row, QWidget* parent) const;
    // False when a setting of the row or its kind was refused (logged).
    bool applyRow(QWidget* control, const FormRow& row) const;
    QString textOf(const FormRow& row) const;
    void setPageTitle(QWidget* page, const FormRow& row) const;
    static void bind(QWidget* control, const char* address);
    const FormPalette* paletteNamed(const char* name) const;
    static bool adjust(QWidget* control, const FormInitAdjustment& adjustment);
    const FormKindDefaults* defaultsOf(FormKind kind) const;
    QString translate(const char* text) const;
    QStringList translateAll(std::span<const char* const> texts) const;
    void remember(QWidget* widget);
    void addLayoutRow(const FormLayoutRow& row);
    QLayout* makeLayout(const FormLayoutRow& row);
    void place(const FormLayoutRow& row, QLayout* parent);

    QWidget* m_window;
    const char* m_context;
    std::span<const FormKindDefaults> m_kindDefaults;
    std::span<const FormPalette> m_palettes;
    // Guarded: a window may delete part of its form before laying it out.
    QHash<QString, QPointer<QWidget>> m_widgets;
    QHash<QString, QPointer<QLayout>> m_layouts;
};
