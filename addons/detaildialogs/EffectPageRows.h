#pragma once

#include "addons/shared/formbuilder/FormTable.h"

#include <QByteArray>
#include <QString>

#include <deque>
#include <span>
#include <vector>

class DetailForm;
class QWidget;

// The first page of the four effect forms: a tab widget filling the window,
// its page with the effect type popup and sixteen parameter rows in two
// columns of eight, each a text slider and a fader over one address, a
// number label and a parameter-name label above them. The rows differ from
// form to form only in the effect block, the parameter prefix and the
// numbers in the widgets' object names; the parameter-name labels' names
// are the keys of the form's address lookup table.
class EffectPageRows {
public:
    static constexpr int kWindowWidth = 367;
    static constexpr int kWindowHeight = 349;
    static constexpr int kParamRows = 16;
    static constexpr const char* kTabWidget = "tabWidget2";
    static constexpr const char* kFirstPage = "tab0";
    // The page a form with a second one adds.
    static constexpr const char* kReturnPage = "tab0_2";

    // block "kNormalCommonInsA", prefix "kNrmInsA": the popup edits
    // "00kNormalCommonInsA/kNrmInsAType", row k "…/kNrmInsAParam<k>"; the
    // parameter-name label of row 1 is "textLabel<firstNameLabel>".
    EffectPageRows(const char* block, const char* prefix, int firstNameLabel, const char* pageTitle);
    EffectPageRows(const EffectPageRows&) = delete;
    EffectPageRows& operator=(const EffectPageRows&) = delete;

    // The 68 rows in creation order; they point into this object.
    std::span<const FormRow> rows() const { return m_rows; }

    // A form's own exceptions are made on these before the rows are built;
    // each answers the row at that place in creation order.
    FormRow& fader(int row);
    FormRow& numberLabel(int row);
    FormRow& nameLabel(int row);

    QString typeAddress() const;
    QString paramAddress(int row) const;
    // The object name of the row's parameter-name label.
    QString nameLabelName(int row) const;

    // Enters each row's parameter-name label with the row's address, row 1
    // first, keeping any entry the form has already.
    void addAddresses(DetailForm& form) const;

    // Minimum and maximum size alike: the effect windows cannot be resized.
    static void fixSize(QWidget& window);
    // The fixed size, or the window's minimum size hint where that is larger.
    static void resizeWindow(QWidget& window);

    // Every effect form's settings of its popup, text sliders and faders.
    static std::span<const FormKindDefaults> kindDefaults();

private:
    const char* keep(const QByteArray& text);
    const char* widgetName(const char* prefix, int number);
    void addParamControls(int row, int firstNumber);

    QByteArray m_typeAddress;
    QByteArray m_paramPrefix;
    int m_firstNameLabel;
    // Stable storage for the names and addresses the rows point to.
    std::deque<QByteArray> m_texts;
    std::vector<FormRow> m_rows;
};
