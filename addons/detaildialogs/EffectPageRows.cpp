/*
 * Generates the row table of an effect page from a block, a parameter prefix and the number of the
 * first name label. The constructor lays the rows down in a fixed creation order, and both the
 * widget numbers and the positions in m_rows follow from that order. The accessors find a row by
 * computing its position, so a form can alter it before the builder reads rows(). Names and
 * addresses made at run time are held in m_texts, since a row stores only a pointer to its text.
 */
#include "addons/detaildialogs/EffectPageRows.h"

#include "addons/detaildialogs/DetailForm.h"
#include "addons/detaildialogs/forms/DetailKindsForm.h"

#include <QWidget>

#include <array>

namespace {

using DetailKindDefaults::kBlack;
using DetailKindDefaults::kCyan;
using DetailKindDefaults::kFocusCyan;
using DetailKindDefaults::kFocusRect;

constexpr FormKindDefaults kKindDefaults[] = {
    {.kind = FormKind::Popup,
     .textColor = kCyan,
     .backgroundColor = kBlack,
     .focusColor = kFocusCyan,
     .buttonTextColor = kCyan,
     .columns = 7,
     .labelSizeToContents = true,
     .grouping = false,
     .greyOnDisable = true,
     .properties = kFocusRect},
    DetailKindDefaults::kValueBox,
    DetailKindDefaults::kFader,
};

// String literals outlive every page, so these need no keep(). The array has kParamRows entries,
// and raising that constant without adding texts would leave null pointers at the end.
constexpr std::array<const char*, EffectPageRows::kParamRows> kRowNumbers = {
    "1.", "2.", "3.", "4.", "5.", "6.", "7.", "8.", "9.", "10.", "11.", "12.", "13.", "14.", "15.", "16."};

constexpr const char* kNamePlaceholder = "StaticText";

// Rows 1 to 8 stand in the left column, 9 to 16 in the right, 32 pixels apart.
struct RowPlace {
    int numberX;
    int controlX; // the parameter-name label's and the text slider's
    int faderX;
    int labelY;
    int controlY;
};

// Takes a row from 1 to 16. Row 10 is in the right column with a step of 32 * (9 % 8) = 32, so its
// labels stand at y 82 and its controls at y 98.
RowPlace placeOf(int row)
{
    const bool left = row <= 8;
    const int step = 32 * ((row - 1) % 8);
    return {left ? 15 : 190, left ? 35 : 210, left ? 105 : 280, 50 + step, 66 + step};
}

// The widgets of a page are numbered in creation order: the popup, the
// slider and fader pairs, the Type label, the number labels, then the
// parameter-name labels from the first name label on.
constexpr int kPopupOffset = -50;
// With a first name label of 2545 the popup is 2495, the pairs run from 2496 to 2527, the Type
// label is 2528 and the number labels are 2529 to 2544.
constexpr int kFirstPairOffset = -49;
constexpr int kTypeLabelOffset = -17;

// Positions in m_rows: the tab widget, page and popup take 0 to 2, the pairs 3 to 34 and the Type
// label 35, so number labels start at 36 and name labels at 52. Any change to the constructor's
// push order must be matched here, or the accessors return the wrong rows.
constexpr int kFirstPairIndex = 3;
constexpr int kFirstNumberLabelIndex = kFirstPairIndex + 2 * EffectPageRows::kParamRows + 1;
constexpr int kFirstNameLabelIndex = kFirstNumberLabelIndex + EffectPageRows::kParamRows;

} // namespace

EffectPageRows::EffectPageRows(const char* block, const char* prefix, int firstNameLabel, const char* pageTitle)
    : m_typeAddress(QByteArray("00") + block + "/" + prefix + "Type"),
      m_paramPrefix(QByteArray("00") + block + "/" + prefix + "Param"),
      m_firstNameLabel(firstNameLabel)
{
    m_rows.reserve(kFirstNameLabelIndex + kParamRows);
    m_rows.push_back({FormKind::TabWidget, kTabWidget, nullptr, {0, 0, kWindowWidth, kWindowHeight}});
    m_rows.push_back({FormKind::TabPage, kFirstPage, kTabWidget, {}, nullptr, kLookNone, {.text = pageTitle}});
    // This row points straight into m_typeAddress, which must therefore stay unchanged for the
    // life of the object.
    m_rows.push_back({FormKind::Popup,
                      widgetName("cPullDownMenu", firstNameLabel + kPopupOffset),
                      kFirstPage,
                      {100, 20, 94, 16},
                      m_typeAddress.constData(),
                      kLookStrongFocus});
    for (int row = 1; row <= kParamRows; ++row)
        addParamControls(row, firstNameLabel + kFirstPairOffset);
    m_rows.push_back({FormKind::Label,
                      widgetName("textLabel", firstNameLabel + kTypeLabelOffset),
                      kFirstPage,
                      {50, 20, 40, 16},
                      nullptr,
                      kLookNone,
                      {.text = "Type"}});
    for (int row = 1; row <= kParamRows; ++row)
        m_rows.push_back({FormKind::Label,
                          widgetName("textLabel", firstNameLabel + kTypeLabelOffset + row),
                          kFirstPage,
                          {placeOf(row).numberX, placeOf(row).labelY, 20, 16},
                          nullptr,
                          kLookNone,
                          {.text = kRowNumbers[row - 1]}});
    for (int row = 1; row <= kParamRows; ++row)
        m_rows.push_back({FormKind::Label,
                          widgetName("textLabel", firstNameLabel + row - 1),
                          kFirstPage,
                          {placeOf(row).controlX, placeOf(row).labelY, 140, 16},
                          nullptr,
                          kLookNone,
                          {.text = kNamePlaceholder}});
    Q_ASSERT(m_rows.size() == std::size_t(kFirstNameLabelIndex + kParamRows));
}

// Slider and fader take consecutive numbers and share one address. With a first number of 2496,
// row 2 gets cTextSlider2498 and cFader2499.
void EffectPageRows::addParamControls(int row, int firstNumber)
{
    const RowPlace place = placeOf(row);
    const char* address = keep(m_paramPrefix + QByteArray::number(row));
    const int number = firstNumber + 2 * (row - 1);
    m_rows.push_back({FormKind::TextSlider,
                      widgetName("cTextSlider", number),
                      kFirstPage,
                      {place.controlX, place.controlY, 60, 16},
                      address});
    m_rows.push_back({FormKind::Fader,
                      widgetName("cFader", number + 1),
                      kFirstPage,
                      {place.faderX, place.controlY, 55, 16},
                      address});
}

// A deque does not move its elements when it grows at the end, and nothing here alters or removes
// them, so the returned pointer lasts as long as this object.
const char* EffectPageRows::keep(const QByteArray& text)
{
    return m_texts.emplace_back(text).constData();
}

const char* EffectPageRows::widgetName(const char* prefix, int number)
{
    return keep(QByteArray(prefix) + QByteArray::number(number));
}

// Row 13 is at 3 + 2 * 12 + 1 = 28. The reference stays good because m_rows grows only in the
// constructor.
FormRow& EffectPageRows::fader(int row)
{
    Q_ASSERT(row >= 1 && row <= kParamRows);
    return m_rows[kFirstPairIndex + 2 * (row - 1) + 1];
}

FormRow& EffectPageRows::numberLabel(int row)
{
    Q_ASSERT(row >= 1 && row <= kParamRows);
    return m_rows[kFirstNumberLabelIndex + row - 1];
}

FormRow& EffectPageRows::nameLabel(int row)
{
    Q_ASSERT(row >= 1 && row <= kParamRows);
    return m_rows[kFirstNameLabelIndex + row - 1];
}

QString EffectPageRows::typeAddress() const
{
    return QString::fromLatin1(m_typeAddress);
}

QString EffectPageRows::paramAddress(int row) const
{
    return QString::fromLatin1(m_paramPrefix + QByteArray::number(row));
}

// Computed from the row number, not read from m_rows, so a form that swaps two name-label rows
// still gets the same name for each parameter.
QString EffectPageRows::nameLabelName(int row) const
{
    return QStringLiteral("textLabel%1").arg(m_firstNameLabel + row - 1);
}

void EffectPageRows::addAddresses(DetailForm& form) const
{
    for (int row = 1; row <= kParamRows; ++row)
        form.insertAddress(nameLabelName(row), paramAddress(row));
}

void EffectPageRows::fixSize(QWidget& window)
{
    window.setMinimumSize(kWindowWidth, kWindowHeight);
    window.setMaximumSize(kWindowWidth, kWindowHeight);
}

void EffectPageRows::resizeWindow(QWidget& window)
{
    window.resize(QSize(kWindowWidth, kWindowHeight).expandedTo(window.minimumSizeHint()));
}

std::span<const FormKindDefaults> EffectPageRows::kindDefaults()
{
    return kKindDefaults;
}
