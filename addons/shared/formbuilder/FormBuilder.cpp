/*
 * Turns constant tables into the live widgets of a window: it creates a widget per row, lays the
 * row's settings over those of its kind, and later gives texts, addresses, connections, tab order
 * and layouts. Names tie the steps together: each created widget is filed under its object name in
 * m_widgets, each layout in m_layouts, and the later steps look them up there. So palettes come
 * before the rows that name them, a parent before its children, and rows before texts,
 * connections, adjustments and layouts. A faulty entry in a table is mostly logged and passed
 * over, and the rest of the table still applies.
 */
#include "addons/shared/formbuilder/FormBuilder.h"

#include "addons/shared/addon/SharedLog.h"
#include "addons/shared/formbuilder/VListBox.h"
#include "addons/shared/painters/PageBackground.h"
#include "memapi/TMemProxy.h"
#include "utilities/ImageRegistry.h"
#include "widgets/CDial.h"
#include "widgets/CFader.h"
#include "widgets/CHotspotLabel.h"
#include "widgets/CNameEditor.h"
#include "widgets/COnOffButton.h"
#include "widgets/CPixmapSwitcher.h"
#include "widgets/CPopup.h"
#include "widgets/CPullDownMenu.h"
#include "widgets/CRadioButton.h"
#include "widgets/CTextSlider.h"
#include "widgets/StateDisplayWidget.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>

#include <utility>

namespace {

// The forms name Arial and Helvetica; both are drawn in the one caption family,
// which the controls fall back from where it is not installed.
const QString kCaptionFamily = QStringLiteral("Arial");

// The conversion does not ask whether the colour is set. A setter that must leave the control's
// own colour alone asks isSet() first.
QColor colorOf(const FormRgb& rgb)
{
    return QColor(rgb.r, rgb.g, rgb.b);
}

// The same colour goes to three roles because widgets differ in the role they draw their text
// with. setColor() without a group writes the active, inactive and disabled groups alike, so a
// disabled control keeps this colour too. An unset colour leaves the palette as it is.
void setTextColor(QWidget* widget, const FormRgb& rgb)
{
    if (!rgb.isSet())
        return;
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, colorOf(rgb));
    widget->setPalette(palette);
}

// Changes only the palette. Whether the widget fills itself with the colour is decided elsewhere,
// for labels by setAutoFillBackground() in setLabel and setHotspotLabel.
void setBackgroundColor(QWidget* widget, const FormRgb& rgb)
{
    if (!rgb.isSet())
        return;
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, colorOf(rgb));
    widget->setPalette(palette);
}

// The look is a set of bits that may be combined. Each of the three font bits selects the caption
// family, and only kLookArial8 also changes the size; the other two keep the size the widget
// already has.
void setLook(QWidget* widget, std::uint8_t look)
{
    if (look & (kLookArial | kLookArial8 | kLookHelvetica)) {
        QFont font = widget->font();
        font.setFamily(kCaptionFamily);
        if (look & kLookArial8)
            font.setPointSize(8);
        widget->setFont(font);
    }
    if (look & kLookPointingHand)
        widget->setCursor(Qt::PointingHandCursor);
    if (look & kLookStrongFocus)
        widget->setFocusPolicy(Qt::StrongFocus);
    // Tested after kLookStrongFocus, so a row with both bits ends with click focus alone.
    if (look & kLookClickFocus)
        widget->setFocusPolicy(Qt::ClickFocus);
}

QPalette::ColorRole roleOf(FormColorRole role)
{
    switch (role) {
    case FormColorRole::Foreground:
        return QPalette::WindowText;
    case FormColorRole::Background:
        return QPalette::Window;
    case FormColorRole::Button:
        return QPalette::Button;
    case FormColorRole::Light:
        return QPalette::Light;
    case FormColorRole::Midlight:
        return QPalette::Midlight;
    case FormColorRole::Dark:
        return QPalette::Dark;
    case FormColorRole::Mid:
        return QPalette::Mid;
    case FormColorRole::Text:
        return QPalette::Text;
    case FormColorRole::BrightText:
        return QPalette::BrightText;
    case FormColorRole::ButtonText:
        return QPalette::ButtonText;
    case FormColorRole::Base:
        return QPalette::Base;
    case FormColorRole::Shadow:
        return QPalette::Shadow;
    case FormColorRole::Highlight:
        return QPalette::Highlight;
    case FormColorRole::HighlightedText:
        return QPalette::HighlightedText;
    case FormColorRole::Link:
        return QPalette::Link;
    case FormColorRole::LinkVisited:
        // Leaves the switch for the return at the end, which also gives the function a result for
        // a value outside the enum.
        break;
    }
    return QPalette::LinkVisited;
}

// Pairs each bit of a colour's group mask with the palette group it stands for. A colour with the
// active and inactive bits is written twice and leaves the disabled group as the widget had it.
constexpr std::pair<FormColorGroups, QPalette::ColorGroup> kColorGroups[] = {
    {kGroupActive, QPalette::Active},
    {kGroupInactive, QPalette::Inactive},
    {kGroupDisabled, QPalette::Disabled},
};

// The named palette's colours over the widget's, then its picture, if any,
// as the background of every group over that group's Background colour.
void setNamedPalette(QWidget* widget, const FormPalette& named)
{
    QPalette palette = widget->palette();
    for (const FormPaletteColor& color : named.colors)
        for (const auto& [bit, group] : kColorGroups)
            if (color.groups & bit)
                palette.setColor(group, roleOf(color.role), colorOf(color.color));
    // Must follow the colours: the brush takes over the Window colour they have just set for its
    // group, and a later setColor() on that role would replace the picture.
    if (named.backgroundPicture) {
        const QPixmap picture = ImageRegistry::instance().pixmap(QString::fromLatin1(named.backgroundPicture));
        for (const auto& [bit, group] : kColorGroups)
            palette.setBrush(group, QPalette::Window, QBrush(palette.color(group, QPalette::Window), picture));
        // A child widget does not paint its Window brush by itself, so without this the picture
        // would not show.
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
}

// A template, so that dials, buttons, radio buttons and switchers can share it by having the same
// two setters. A row without a picture changes neither, so a frame count alone has no effect.
template <class Control>
void setCombinedImage(Control* control, const FormExtras& extras)
{
    if (!extras.image)
        return;
    control->setCombinedImage(ImageRegistry::instance().pixmap(QString::fromLatin1(extras.image)));
    control->setNSubImages(extras.frameCount);
}

// kFormKindDefault marks a value the row leaves to its kind. With a kind value of 127, a row that
// says 63 gives 63 and one that says kFormKindDefault gives 127.
int chosen(int rowValue, int kindValue)
{
    return rowValue != kFormKindDefault ? rowValue : kindValue;
}

// Here isSet() plays the part of the marker, so black given by a row is a colour like the others
// and wins over the kind's.
FormRgb chosen(const FormRgb& rowValue, const FormRgb& kindValue)
{
    return rowValue.isSet() ? rowValue : kindValue;
}

// The kind's settings with what the row sets for itself laid over them.
FormKindDefaults rowSettings(const FormKindDefaults& kind, const FormExtras& extras)
{
    // Works on a copy, so the kind's own entry stays the same for the next row. Table id, columns
    // and the number tip are not merged here; the setters of the controls settle those from the
    // kind and the row themselves.
    FormKindDefaults settings = kind;
    settings.maxValue = chosen(extras.maxValue, kind.maxValue);
    settings.pageStep = chosen(extras.pageStep, kind.pageStep);
    if (extras.hotSpot.isSet())
        settings.hotSpot = extras.hotSpot;
    settings.focusColor = chosen(extras.focusColor, kind.focusColor);
    settings.textColor = chosen(extras.textColor, kind.textColor);
    settings.backgroundColor = chosen(extras.backgroundColor, kind.backgroundColor);
    // Comes after the row's background has been chosen, so the flag wins over a colour from the
    // row as well as from the kind.
    if (extras.flags & kFlagNoBackground)
        settings.backgroundColor = FormRgb{};
    if (extras.palette)
        settings.palette = extras.palette;
    // Last of all, because it drops text colour, background and palette wherever they came from,
    // and the control then keeps the palette it inherits. The focus colour is left standing.
    if (extras.flags & kFlagParentColors) {
        settings.textColor = FormRgb{};
        settings.backgroundColor = FormRgb{};
        settings.palette = nullptr;
    }
    return settings;
}

// Here and in the setters below, kind is the merged result of rowSettings, so range end, page step
// and focus colour already include what the row says. Only values that rowSettings leaves out are
// looked up in extras again.
void setDial(CDial* dial, const FormKindDefaults& kind, const FormExtras& extras)
{
    dial->setMinimum(kind.minValue);
    dial->setMaximum(kind.maxValue);
    dial->setPageStep(kind.pageStep);
    setCombinedImage(dial, extras);
    dial->setTableId(chosen(extras.tableId, kind.tableId));
    dial->setFocusColor(colorOf(kind.focusColor));
    // A row's own switch wins; a kind that leaves the tip to its rows sets nothing more.
    if (extras.flags & kFlagNumberTipOn)
        dial->setNumberToolTip(true);
    else if (extras.flags & kFlagNumberTipOff)
        dial->setNumberToolTip(false);
    else if (!kind.numberToolTipByRow)
        dial->setNumberToolTip(kind.numberToolTip);
    dial->setTransparent(kind.transparent);
}

// Serves plain buttons and popups. The flags only switch a mode on; a row without one leaves the
// button as its constructor made it.
void setOnOffButton(COnOffButton* button, const FormKindDefaults& kind, const FormExtras& extras)
{
    setCombinedImage(button, extras);
    if (kind.focusColor.isSet())
        button->setFocusColor(colorOf(kind.focusColor));
    if (extras.flags & kFlagToggle)
        button->setToggleButton(true);
    if (extras.flags & kFlagCommand)
        button->setCommandMode(true);
    if (extras.flags & kFlagInvertedLogic)
        button->setInvertedLogic(true);
}

void setPopup(CPopup* popup, const FormKindDefaults& kind, const FormExtras& extras)
{
    popup->setFocusColor(colorOf(kind.focusColor));
    popup->setColumnsCount(chosen(extras.columns, kind.columns));
    // A size given by the row excludes sizing to the contents, whatever the kind says. Without one
    // the kind alone decides.
    if (extras.labelSize.isSet()) {
        popup->setLabelSize(QSize(extras.labelSize.w, extras.labelSize.h));
        popup->setLabelSizeToContents(false);
    } else {
        popup->setLabelSizeToContents(kind.labelSizeToContents);
    }
    popup->setButtonTextColor(colorOf(kind.buttonTextColor));
    popup->setGrouping(kind.grouping);
    popup->setEnableFocusRect(kind.enableFocusRect);
    popup->setGreyOnDisable(kind.greyOnDisable);
    const int tableId = chosen(extras.tableId, kind.tableId);
    // Where neither the row nor the kind names a table, the popup keeps the id it was made with.
    if (tableId != kFormKindDefault)
        popup->setTableId(tableId);
}

void setTextSlider(CTextSlider* slider, const FormKindDefaults& kind, const FormExtras& extras)
{
    // Most sliders take their range from the parameter they are bound to.
    if (kind.maxValue > kind.minValue)
        slider->setRange(kind.minValue, kind.maxValue);
    // setSteps() takes both steps at once, so the slider's present line step is read and handed
    // back unchanged.
    if (kind.pageStep > 0)
        slider->setSteps(slider->lineStep(), kind.pageStep);
    if (kind.focusColor.isSet())
        slider->setFocusColor(colorOf(kind.focusColor));
    slider->setRangeDiv(kind.rangeDiv);
    slider->setTableId(chosen(extras.tableId, kind.tableId));
    slider->setUseTableId(kind.useTableId);
    slider->setClickStepping(kind.clickStepping);
    slider->setEnableFocusRect(kind.enableFocusRect);
    slider->setGreyOnDisable(kind.greyOnDisable);
}

// Orientation first: the pictures are drawn along it.
void setFader(CFader* fader, const FormKindDefaults& kind, const FormExtras& extras)
{
    fader->setOrientation(kind.horizontal ? CSlider::Horizontal : CSlider::Vertical);
    // Both pictures are optional and come from the kind, not from the row; a missing one leaves
    // the fader's own.
    if (kind.picture)
        fader->setPixmap(ImageRegistry::instance().pixmap(QString::fromLatin1(kind.picture)));
    if (kind.thumbPicture)
        fader->setThumbImage(ImageRegistry::instance().pixmap(QString::fromLatin1(kind.thumbPicture)));
    const int tableId = chosen(extras.tableId, kind.tableId);
    if (tableId != kFormKindDefault)
        fader->setTableId(tableId);
    if (kind.focusColor.isSet())
        fader->setFocusColor(colorOf(kind.focusColor));
}

// Only properties the class declares: setProperty would quietly add a
// dynamic one under a misspelt name, which no control ever reads.
bool setProperties(QWidget* control, std::span<const FormProperty> properties)
{
    // A property that fails does not stop the others. With three properties and the second
    // misspelt, the first and third are set, one warning is logged and the result is false.
    bool all = true;
    for (const FormProperty& property : properties) {
        // The lookup comes first, so setProperty() runs only for a declared property. It can still
        // fail there, for instance when the value does not convert to the property's type.
        if (control->metaObject()->indexOfProperty(property.name) >= 0
            && control->setProperty(property.name, property.value))
            continue;
        qCWarning(formLog) << "cannot set property" << property.name << "of" << control->objectName() << "of class"
                           << control->metaObject()->className();
        all = false;
    }
    return all;
}

// A page joins its tab widget at the end, its title set with the texts.
bool addTabPage(QWidget* page)
{
    // Works only before the page has joined: addTab() moves the page into the tab widget's inner
    // stack, and from then on parentWidget() is no longer the tab widget. This is why setPageTitle
    // looks the tab widget up by name.
    auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget());
    if (!tabs) {
        qCWarning(formLog) << "tab page" << page->objectName() << "is not on a tab widget";
        return false;
    }
    tabs->addTab(page, QString());
    return true;
}

// The background colour is the merged one, so kFlagNoBackground and kFlagParentColors also stop
// the label from filling itself and let the parent show through.
void setHotspotLabel(CHotspotLabel* label, const FormKindDefaults& kind)
{
    // The label paints its background colour only when it fills it itself.
    label->setAutoFillBackground(kind.backgroundColor.isSet());
    label->setFocusColor(colorOf(kind.focusColor));
    label->setInverseColorOnFocus(kind.inverseColorOnFocus);
    label->setGreyOnDisable(kind.greyOnDisable);
    label->setHotSpot(QRect(kind.hotSpot.x, kind.hotSpot.y, kind.hotSpot.w, kind.hotSpot.h));
}

// A kind can take the frame away but not add one, and a length of 0 keeps the editor's own limit.
void setNameEditor(CNameEditor* editor, const FormKindDefaults& kind)
{
    if (kind.noFrame)
        editor->setFrame(false);
    if (kind.maxLength > 0)
        editor->setMaxLength(kind.maxLength);
}

void setComboBox(QComboBox* combo, const FormExtras& extras)
{
    combo->setEditable(false);
    // Set before setTexts brings the entries, since the box takes no more than its limit: with a
    // maxCount of 4, the first four of six entries go in.
    if (extras.maxCount > 0)
        combo->setMaxCount(extras.maxCount);
    if (extras.visibleRows > 0)
        combo->setMaxVisibleItems(extras.visibleRows);
}

// A row without a maximum gets the range from 0 to 100.
void setProgressBar(QProgressBar* bar, const FormExtras& extras)
{
    bar->setRange(0, extras.maxValue != kFormKindDefault ? extras.maxValue : 100);
    // A new bar stands below its minimum and has no text yet. The value 0 makes it show 0% from
    // the start where the percentage is visible.
    bar->setValue(0);
    bar->setTextVisible(extras.flags & kFlagShowPercent);
}

// The lists of the forms sort and fill themselves; a header click changes nothing.
void setTreeWidget(QTreeWidget* tree, const FormExtras& extras)
{
    // The titles are taken as they stand in the table. setTexts does not come back to them, so a
    // language change leaves them alone.
    QStringList titles;
    for (const FormColumn& column : extras.listColumns)
        titles << QString::fromLatin1(column.title);
    // The columns must exist before the loop below sets their widths. A width of 0 or less keeps
    // the one the header gives.
    tree->setColumnCount(static_cast<int>(titles.size()));
    tree->setHeaderLabels(titles);
    for (int index = 0; index < static_cast<int>(extras.listColumns.size()); ++index)
        if (extras.listColumns[index].width > 0)
            tree->setColumnWidth(index, extras.listColumns[index].width);
    tree->header()->setSectionsClickable(false);
    tree->setRootIsDecorated(false);
    tree->setAllColumnsShowFocus(true);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
}

// The shadow is set together with the shape because Qt keeps them apart: a shape alone would be
// drawn with whatever shadow the frame had before.
void setFrameShape(QFrame* frame, FormFrameShape shape)
{
    switch (shape) {
    case FormFrameShape::None:
        frame->setFrameShape(QFrame::NoFrame);
        break;
    case FormFrameShape::StyledPanelRaised:
        frame->setFrameShape(QFrame::StyledPanel);
        frame->setFrameShadow(QFrame::Raised);
        break;
    case FormFrameShape::WinPanelSunken:
        frame->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
        break;
    }
}

// A label with a picture shows it instead of a text; an unknown name leaves it empty.
void setLabel(QLabel* label, const FormKindDefaults& kind, const FormExtras& extras)
{
    // A plain label paints no background of its own.
    label->setAutoFillBackground(kind.backgroundColor.isSet());
    // An alignment of 0 means the row names none, and the label keeps Qt's. The same holds for the
    // frame, where None leaves the label's own shape untouched.
    if (extras.alignment != 0)
        label->setAlignment(Qt::Alignment(extras.alignment));
    label->setWordWrap(extras.flags & kFlagWordWrap);
    if (extras.frameShape != FormFrameShape::None)
        setFrameShape(label, extras.frameShape);
    if (extras.image)
        label->setPixmap(ImageRegistry::instance().pixmap(QString::fromLatin1(extras.image)));
}

// Unset is answered like Preferred only to complete the switch; setSizeLimits asks for a policy
// only when one is set.
QSizePolicy::Policy policyOf(FormPolicy policy)
{
    switch (policy) {
    case FormPolicy::Fixed:
        return QSizePolicy::Fixed;
    case FormPolicy::Minimum:
        return QSizePolicy::Minimum;
    case FormPolicy::Maximum:
        return QSizePolicy::Maximum;
    case FormPolicy::Expanding:
        return QSizePolicy::Expanding;
    case FormPolicy::MinimumExpanding:
        return QSizePolicy::MinimumExpanding;
    case FormPolicy::Ignored:
        return QSizePolicy::Ignored;
    case FormPolicy::Preferred:
    case FormPolicy::Unset:
        break;
    }
    return QSizePolicy::Preferred;
}

// Each side is set on its own, and a negative number means no limit: a minimum of 200 by -1 fixes
// the least width and leaves the height free. Zero is a real limit. Rows and the window itself
// both come through here.
void setSizeLimits(QWidget* widget, const FormBounds& minimum, const FormBounds& maximum, const FormSizePolicy& policy)
{
    if (minimum.w >= 0)
        widget->setMinimumWidth(minimum.w);
    if (minimum.h >= 0)
        widget->setMinimumHeight(minimum.h);
    if (maximum.w >= 0)
        widget->setMaximumWidth(maximum.w);
    if (maximum.h >= 0)
        widget->setMaximumHeight(maximum.h);
    // Starts from the widget's present policy, so an axis the form leaves unset keeps what the
    // widget's class chose.
    QSizePolicy sizePolicy = widget->sizePolicy();
    if (policy.horizontal != FormPolicy::Unset)
        sizePolicy.setHorizontalPolicy(policyOf(policy.horizontal));
    if (policy.vertical != FormPolicy::Unset)
        sizePolicy.setVerticalPolicy(policyOf(policy.vertical));
    widget->setSizePolicy(sizePolicy);
}

// The old entries go first because setTexts runs again for a new language and would otherwise
// append the list a second time. The selected entry is not carried over. Kinds other than these
// two ignore their entries.
void setEntries(QWidget* control, FormKind kind, const QStringList& entries)
{
    if (kind == FormKind::ComboBox) {
        auto* combo = static_cast<QComboBox*>(control);
        combo->clear();
        combo->addItems(entries);
    } else if (kind == FormKind::ListBox) {
        auto* list = static_cast<VListBox*>(control);
        list->clear();
        list->addItems(entries);
    }
}

// The remaining kinds, widgets and spacers, cannot stand alone: addLayoutRow accepts them only
// inside a layout that already exists.
bool isLayout(FormLayoutKind kind)
{
    return kind == FormLayoutKind::Vertical || kind == FormLayoutKind::Horizontal || kind == FormLayoutKind::Grid;
}

QSpacerItem* makeSpacer(const FormLayoutRow& row)
{
    // A spacer grows along its own direction and holds its size hint as a minimum in the other. A
    // kind that is not the horizontal one is treated as vertical.
    const bool across = row.kind == FormLayoutKind::HorizontalSpacer;
    return new QSpacerItem(row.sizeHint.w,
                           row.sizeHint.h,
                           across ? QSizePolicy::Expanding : QSizePolicy::Minimum,
                           across ? QSizePolicy::Minimum : QSizePolicy::Expanding);
}

void setPushButton(QPushButton* button, const FormExtras& extras)
{
    if (extras.flags & kFlagDefault)
        button->setDefault(true);
}

// A button's text sets its mnemonic as its shortcut, so the row's own
// shortcut is laid over it afterwards.
void setButtonText(QPushButton* button, const FormExtras& extras, const QString& text)
{
    button->setText(text);
    if (extras.shortcut)
        button->setShortcut(QKeySequence(QString::fromLatin1(extras.shortcut), QKeySequence::PortableText));
}

// The text a control shows before its value arrives; kinds without one keep theirs.
void setControlText(QWidget* control, const FormRow& row, const QString& text)
{
    // The text may be empty, since a row without one still gets here, and setting it replaces what
    // the control shows. The casts rely on createControl having made the class that belongs to the
    // kind.
    switch (row.kind) {
    // The popup is reached through its button class, as in applyRow, so one cast serves both
    // kinds.
    case FormKind::OnOffButton:
    case FormKind::Popup:
        static_cast<COnOffButton*>(control)->setText(text);
        break;
    case FormKind::RadioButton:
        static_cast<CRadioButton*>(control)->setText(text);
        break;
    case FormKind::HotspotLabel:
        static_cast<CHotspotLabel*>(control)->setText(text);
        break;
    case FormKind::Label:
        // A text would take the place of the label's picture.
        if (!row.extras.image)
            static_cast<QLabel*>(control)->setText(text);
        break;
    // A plain frame has no text of its own, so the group's text is kept as its window title.
    case FormKind::Group:
        control->setWindowTitle(text);
        break;
    case FormKind::LineEdit:
        static_cast<QLineEdit*>(control)->setText(text);
        break;
    case FormKind::GroupBox:
        static_cast<QGroupBox*>(control)->setTitle(text);
        break;
    case FormKind::PushButton:
        setButtonText(static_cast<QPushButton*>(control), row.extras, text);
        break;
    case FormKind::CheckBox:
        static_cast<QCheckBox*>(control)->setText(text);
        break;
    default:
        break;
    }
}

// Normalising removes differences in spacing, so "changed( int )" finds "changed(int)". The
// signature is the bare method with its parameter types. A method the class does not declare gives
// an invalid QMetaMethod, which connectByName tests for.
QMetaMethod methodOf(const QObject* object, const char* signature, bool signal)
{
    const QMetaObject* meta = object->metaObject();
    const QByteArray normalised = QMetaObject::normalizedSignature(signature);
    const int index = signal ? meta->indexOfSignal(normalised.constData()) : meta->indexOfSlot(normalised.constData());
    return index < 0 ? QMetaMethod() : meta->method(index);
}

} // namespace

FormBuilder::FormBuilder(QWidget* window, const char* context, std::span<const FormKindDefaults> kindDefaults)
    : m_window(window), m_context(context), m_kindDefaults(kindDefaults)
{
}

// Builds a page as a widget holding one frame, and the rows become children of that frame. Page
// and frame are both filed by name before the rows are made, so a row may name either as its
// parent.
QWidget* FormBuilder::addPage(QStackedWidget* stack, const FormPage& page)
{
    auto* pageWidget = new QWidget(stack);
    pageWidget->setObjectName(QString::fromLatin1(page.pageName));
    // Every page of a stacked form is a raised panel.
    QFrame* frame = makeFrame(pageWidget, page.frameName, FormFrameShape::StyledPanelRaised);
    // The size is read once, so the stack needs its final size before its pages are added.
    frame->setGeometry(QRect(QPoint(0, 0), stack->size()));
    setTextColor(frame, page.textColor);
    PageBackground::attach(pageWidget, frame, QString::fromLatin1(page.background));
    remember(pageWidget);
    remember(frame);
    createRows(page.rows, frame);
    // stackId is used as an index, and an index past the end appends: id 2 added to an empty stack
    // lands at 0. Adding the pages in rising order from 0 keeps index and id the same.
    stack->insertWidget(page.stackId, pageWidget);
    return pageWidget;
}

// The frame is held at the form's size from both sides, so it does not grow with the window. Rows
// without a parent are placed relative to its top left corner.
QFrame* FormBuilder::addFrame(const FormFrame& form)
{
    QFrame* frame = makeFrame(m_window, form.name, form.shape);
    frame->setGeometry(0, 0, form.size.w, form.size.h);
    frame->setFixedSize(form.size.w, form.size.h);
    // The one frame of a window is always shown, so its picture is set now:
    // a window may replace it before it is first painted.
    PageBackground::setPicture(frame, QString::fromLatin1(form.background));
    remember(frame);
    createRows(form.rows, frame);
    return frame;
}

// Only builds the frame. The callers give it its geometry and file it with remember(), which has
// to happen before rows refer to it.
QFrame* FormBuilder::makeFrame(QWidget* parent, const char* name, FormFrameShape shape) const
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    setFrameShape(frame, shape);
    frame->setAutoFillBackground(true);
    return frame;
}

// Has to run before the rows are created, because applyRow looks a palette up once, while it sets
// the control. A second call replaces the first list and does not recolour controls that exist.
void FormBuilder::setPalettes(std::span<const FormPalette> palettes)
{
    m_palettes = palettes;
}

void FormBuilder::setWindowBackground(const char* picture)
{
    PageBackground::setPicture(m_window, QString::fromLatin1(picture));
    m_window->setAutoFillBackground(true);
}

// Null names no palette; a name the form does not have is a fault of its table.
const FormPalette* FormBuilder::paletteNamed(const char* name) const
{
    // Rows whose settings name no palette come here with null, so this is a normal case and stays
    // out of the log. The first palette of a name is the one found.
    if (!name)
        return nullptr;
    for (const FormPalette& palette : m_palettes)
        if (qstrcmp(palette.name, name) == 0)
            return &palette;
    qCWarning(formLog) << "no palette named" << name;
    return nullptr;
}

// Rows without a parent of their own become children of the window itself, with no frame between.
bool FormBuilder::addRows(std::span<const FormRow> rows)
{
    return createRows(rows, m_window);
}

// Takes the rows in table order, which has two effects: a parent must stand above its children,
// and where siblings overlap the later one lies on top. The result is false when a property or a
// tab page failed, yet each row has its control.
bool FormBuilder::createRows(std::span<const FormRow> rows, QWidget* container)
{
    bool all = true;
    for (const FormRow& row : rows) {
        QWidget* parent = row.parent ? find(QString::fromLatin1(row.parent)) : container;
        // Stops a debug build on a parent that has not been created. In a release build the
        // assertion is gone, and the next line falls back to the container.
        Q_ASSERT_X(parent, "FormBuilder::createRows", row.name);
        QWidget* control = createControl(row, parent ? parent : container);
        // Filed before the following row is read, so that row may already name this control as its
        // parent.
        remember(control);
        all &= applyRow(control, row);
    }
    return all;
}

// The standard widgets of the dialog forms.
QWidget* FormBuilder::createStandardWidget(FormKind kind, QWidget* parent)
{
    // The kinds here must match the list in createControl, which uses the result at once: a kind
    // added there but not here would come back as null.
    switch (kind) {
    case FormKind::Label:
        return new QLabel(parent);
    case FormKind::LineEdit:
        return new QLineEdit(parent);
    case FormKind::ComboBox:
        return new QComboBox(parent);
    case FormKind::GroupBox:
        return new QGroupBox(parent);
    case FormKind::PushButton:
        return new QPushButton(parent);
    case FormKind::CheckBox:
        return new QCheckBox(parent);
    case FormKind::ProgressBar:
        return new QProgressBar(parent);
    case FormKind::TreeWidget:
        return new QTreeWidget(parent);
    case FormKind::ListBox:
        return new VListBox(parent);
    case FormKind::Line: {
        auto* line = new QFrame(parent);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        return line;
    }
    case FormKind::TabWidget:
        return new QTabWidget(parent);
    case FormKind::TabPage:
        return new QWidget(parent);
    default:
        return nullptr;
    }
}

// Makes the bare control and gives it its name; settings follow in applyRow. The name must be in
// place on return because remember() files the control under its objectName().
QWidget* FormBuilder::createControl(const FormRow& row, QWidget* parent) const
{
    const QString name = QString::fromLatin1(row.name);
    QWidget* control = nullptr;
    switch (row.kind) {
    case FormKind::Dial:
        control = new CDial(parent, name);
        break;
    case FormKind::OnOffButton:
        control = new COnOffButton(parent, name);
        break;
    case FormKind::Popup:
        control = new CPopup(parent, name);
        break;
    case FormKind::TextSlider:
        control = new CTextSlider(parent, name);
        break;
    case FormKind::RadioButton:
        control = new CRadioButton(parent, name);
        break;
    case FormKind::PixmapSwitcher:
        control = new CPixmapSwitcher(parent, name);
        break;
    case FormKind::HotspotLabel:
        control = new CHotspotLabel(parent, name);
        break;
    case FormKind::NameEditor:
        control = new CNameEditor(parent, name);
        break;
    case FormKind::StateDisplay:
        control = new StateDisplayWidget(parent, name);
        break;
    case FormKind::Fader:
        control = new CFader(parent, name);
        break;
    case FormKind::PullDown:
        control = new CPullDownMenu(parent, name);
        break;
    case FormKind::Label:
    case FormKind::LineEdit:
    case FormKind::ComboBox:
    case FormKind::GroupBox:
    case FormKind::PushButton:
    case FormKind::CheckBox:
    case FormKind::ProgressBar:
    case FormKind::TreeWidget:
    case FormKind::ListBox:
    case FormKind::Line:
    case FormKind::TabWidget:
    case FormKind::TabPage:
        // The constructors of the standard widgets take no name, so it is set afterwards.
        control = createStandardWidget(row.kind, parent);
        control->setObjectName(name);
        break;
    case FormKind::PageFrame:
    case FormKind::Group: {
        auto* frame = new QFrame(parent);
        frame->setObjectName(name);
        frame->setFrameShape(QFrame::NoFrame);
        // The frame owns the button group and takes it along when it is destroyed. No member holds
        // it; LeaveGroup later reaches it through the button's own group().
        if (row.kind == FormKind::Group)
            new QButtonGroup(frame);
        control = frame;
        break;
    }
    case FormKind::GroupFrame: {
        auto* frame = new QFrame(parent);
        frame->setObjectName(name);
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        control = frame;
        break;
    }
    }
    return control;
}

// Applies a row from the general to the particular: geometry, colours, palette, font and focus,
// size limits, then what belongs to the kind, and last the declared properties. Each later step
// may override an earlier one, so the order matters.
bool FormBuilder::applyRow(QWidget* control, const FormRow& row) const
{
    // A tab page takes the place its tab widget gives it.
    if (row.kind != FormKind::TabPage)
        control->setGeometry(row.rect.x, row.rect.y, row.rect.w, row.rect.h);
    // A kind without an entry in the table starts from empty settings, so only what its row says
    // takes effect.
    const FormKindDefaults* kind = defaultsOf(row.kind);
    const FormKindDefaults settings = rowSettings(kind ? *kind : FormKindDefaults{row.kind}, row.extras);
    setTextColor(control, settings.textColor);
    setBackgroundColor(control, settings.backgroundColor);
    // Set after the merged colours, so it works together with kFlagParentColors: such a control
    // has black text on the background it inherits.
    if (row.extras.flags & kFlagBlackText)
        setTextColor(control, FormRgb{0, 0, 0});
    // Laid over the single colours, so for a role that both set the named palette wins, and roles
    // it does not name keep the colours from above.
    if (const FormPalette* palette = paletteNamed(settings.palette))
        setNamedPalette(control, *palette);
    setLook(control, row.look);
    if (row.extras.flags & kFlagFixedSize)
        control->setFixedSize(row.rect.w, row.rect.h);
    // Follows the fixed size, so a limit in the row loosens it again: a control fixed at 120 wide
    // with a minimum width of 100 may then be 100 to 120 wide.
    setSizeLimits(control, row.extras.minimumSize, row.extras.maximumSize, row.extras.sizePolicy);
    if (row.extras.flags & kFlagUndoOff)
        dynamic_cast<TMemProxy*>(control)->setUndoEnable(false);
    bool applied = true;
    switch (row.kind) {
    case FormKind::Dial:
        setDial(static_cast<CDial*>(control), settings, row.extras);
        break;
    case FormKind::OnOffButton:
        setOnOffButton(static_cast<COnOffButton*>(control), settings, row.extras);
        break;
    case FormKind::Popup:
        // Empty kind settings are passed so that this step takes only the picture and flags of the
        // row. What the popup's kind says is left to setPopup.
        setOnOffButton(static_cast<COnOffButton*>(control), FormKindDefaults{}, row.extras);
        setPopup(static_cast<CPopup*>(control), settings, row.extras);
        break;
    case FormKind::TextSlider:
        setTextSlider(static_cast<CTextSlider*>(control), settings, row.extras);
        break;
    case FormKind::RadioButton:
        setCombinedImage(static_cast<CRadioButton*>(control), row.extras);
        // A button whose row names no value keeps the one from its constructor.
        if (row.extras.radioValue != kFormKindDefault)
            static_cast<CRadioButton*>(control)->setRadioValue(row.extras.radioValue);
        break;
    case FormKind::PixmapSwitcher:
        setCombinedImage(static_cast<CPixmapSwitcher*>(control), row.extras);
        break;
    case FormKind::HotspotLabel:
        setHotspotLabel(static_cast<CHotspotLabel*>(control), settings);
        break;
    case FormKind::NameEditor:
        setNameEditor(static_cast<CNameEditor*>(control), settings);
        break;
    case FormKind::Label:
        setLabel(static_cast<QLabel*>(control), settings, row.extras);
        break;
    // Unlike a name editor, a plain field takes its length limit from the row and not from the
    // kind.
    case FormKind::LineEdit:
        if (row.extras.maxLength > 0)
            static_cast<QLineEdit*>(control)->setMaxLength(row.extras.maxLength);
        break;
    case FormKind::ComboBox:
        setComboBox(static_cast<QComboBox*>(control), row.extras);
        break;
    case FormKind::GroupBox:
        if (row.extras.alignment != 0)
            static_cast<QGroupBox*>(control)->setAlignment(row.extras.alignment);
        break;
    case FormKind::PushButton:
        setPushButton(static_cast<QPushButton*>(control), row.extras);
        break;
    case FormKind::ProgressBar:
        setProgressBar(static_cast<QProgressBar*>(control), row.extras);
        break;
    case FormKind::TreeWidget:
        setTreeWidget(static_cast<QTreeWidget*>(control), row.extras);
        break;
    case FormKind::Fader:
        setFader(static_cast<CFader*>(control), settings, row.extras);
        break;
    case FormKind::TabPage:
        applied = addTabPage(control);
        break;
    case FormKind::CheckBox:
    case FormKind::ListBox:
    case FormKind::Line:
    case FormKind::StateDisplay:
    case FormKind::PageFrame:
    case FormKind::Group:
    case FormKind::GroupFrame:
    case FormKind::TabWidget:
    case FormKind::PullDown:
        break;
    }
    // The properties stand first in the condition, so they are set even for a tab page that found
    // no tab widget, and the result is false if either step failed.
    return setProperties(control, settings.properties) && applied;
}

// Everything that depends on the language is set here, apart from the creation of the rows, so it
// can run again after a language change. It also names the addresses each time. A row whose
// control is not found is passed over without a warning.
void FormBuilder::setTexts(std::span<const FormRow> rows)
{
    for (const FormRow& row : rows) {
        QWidget* control = find(QString::fromLatin1(row.name));
        if (!control)
            continue;
        if (row.kind == FormKind::TabPage)
            setPageTitle(control, row);
        else
            setControlText(control, row, textOf(row));
        // The list is filled before the address is named below, so a control has its entries by
        // the time it is bound.
        if (!row.extras.items.empty())
            setEntries(control, row.kind, translateAll(row.extras.items));
        // With kFlagAddressText the address is only shown, and the control stays unbound.
        if (row.address && !(row.extras.flags & kFlagAddressText))
            bind(control, row.address);
        if (row.extras.toolTip)
            control->setToolTip(translate(row.extras.toolTip));
    }
}

// An address shown as a text is the address itself in every language.
QString FormBuilder::textOf(const FormRow& row) const
{
    // The flag comes before the row's text, so a row with both shows the address.
    if (row.extras.flags & kFlagAddressText)
        return QString::fromLatin1(row.address);
    return row.extras.text ? translate(row.extras.text) : QString();
}

void FormBuilder::setPageTitle(QWidget* page, const FormRow& row) const
{
    // The tab widget is found by the name in the row because the page's parent has changed since
    // it joined. A page that did not join has index -1, for which no title is set.
    if (auto* tabs = qobject_cast<QTabWidget*>(find(QString::fromLatin1(row.parent))))
        tabs->setTabText(tabs->indexOf(page), textOf(row));
}

void FormBuilder::bind(QWidget* control, const char* address)
{
    // The memory side is a separate base class beside QWidget, so only a dynamic cast can tell
    // whether a control has it. An address on a plain Qt widget is logged and has no other effect.
    if (auto* proxy = dynamic_cast<TMemProxy*>(control)) {
        proxy->setNamedAddress(QString::fromLatin1(address));
        return;
    }
    qCWarning(formLog) << "cannot bind" << control->objectName() << "of class" << control->metaObject()->className()
                       << "to" << address;
}

bool FormBuilder::connectControls(std::span<const FormControlConnection> connections)
{
    bool all = true;
    // The &= evaluates its right side each time, so the connections after a failed one are still
    // made. The same holds for the two functions below.
    for (const FormControlConnection& connection : connections)
        all &= connectByName(connection.sender,
                             connection.signal,
                             find(QString::fromLatin1(connection.receiver)),
                             connection.slot,
                             false);
    return all;
}

bool FormBuilder::connectToWindow(std::span<const FormWindowConnection> connections)
{
    bool all = true;
    for (const FormWindowConnection& connection : connections)
        all &= connectByName(connection.sender, connection.signal, m_window, connection.slot, false);
    return all;
}

// Joins signal to signal: a click makes the window emit its own signal, and no slot is needed in
// between.
bool FormBuilder::forwardToWindow(std::span<const FormForwardedButton> buttons)
{
    bool all = true;
    for (const FormForwardedButton& button : buttons)
        all &= connectByName(button.button, "clicked()", m_window, button.signal, true);
    return all;
}

// Finds both methods at run time, so a name in a table can only be checked here. A missing sender
// or receiver gives an invalid method, and connect() refuses a pair whose parameters do not match;
// each case ends in the same warning and false.
bool FormBuilder::connectByName(const char* senderName, const char* signalName, QObject* receiver, const char* method,
                                bool methodIsSignal)
{
    QWidget* sender = find(QString::fromLatin1(senderName));
    const QMetaMethod signal = sender ? methodOf(sender, signalName, true) : QMetaMethod();
    const QMetaMethod target = receiver ? methodOf(receiver, method, methodIsSignal) : QMetaMethod();
    // Nothing asks for a unique connection, so running the same table twice would make the method
    // run twice for one signal.
    if (signal.isValid() && target.isValid() && QObject::connect(sender, signal, receiver, target))
        return true;
    qCWarning(formLog) << "cannot connect" << senderName << signalName << "to"
                       << (receiver ? receiver->objectName() : QString()) << method;
    return false;
}

// Works down the list in order, so a later adjustment of the same control is laid over an earlier
// one.
void FormBuilder::applyAdjustments(std::span<const FormInitAdjustment> adjustments)
{
    for (const FormInitAdjustment& adjustment : adjustments) {
        QWidget* control = find(QString::fromLatin1(adjustment.control));
        if (!control) {
            qCWarning(formLog) << "no control to adjust:" << adjustment.control;
            continue;
        }
        if (!adjust(control, adjustment))
            qCWarning(formLog) << "cannot adjust" << adjustment.control << "of class"
                               << control->metaObject()->className();
    }
}

// False when the control is not of a class the adjustment applies to.
bool FormBuilder::adjust(QWidget* control, const FormInitAdjustment& adjustment)
{
    switch (adjustment.action) {
    case FormAdjustment::Geometry:
        // Suits controls placed by the form. For one inside a layout, the layout sets the geometry
        // again the next time it is activated.
        control->setGeometry(adjustment.rect.x, adjustment.rect.y, adjustment.rect.w, adjustment.rect.h);
        return true;
    case FormAdjustment::HideUnbind:
        // Belongs after setTexts, which names the address of each row that has one: a later run
        // would bind the control again while it stays hidden.
        if (auto* proxy = dynamic_cast<TMemProxy*>(control)) {
            proxy->setNamedAddress(QString());
            control->hide();
            return true;
        }
        return false;
    case FormAdjustment::Hide:
        // Unlike HideUnbind this works on every widget and leaves its address named.
        control->hide();
        return true;
    case FormAdjustment::RadioValue:
        if (auto* radio = qobject_cast<CRadioButton*>(control)) {
            radio->setRadioValue(adjustment.value);
            return true;
        }
        return false;
    case FormAdjustment::LeaveGroup:
        // The button stays a child of its frame; only the group lets it go.
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            if (QButtonGroup* group = button->group())
                group->removeButton(button);
            return true;
        }
        return false;
    }
    return false;
}

// Belongs before setTabChain, which reads the focus policy to decide who takes part. Names without
// a control are passed over without a warning.
void FormBuilder::setNoFocus(FormNameList names)
{
    for (const char* name : names)
        if (QWidget* control = find(QString::fromLatin1(name)))
            control->setFocusPolicy(Qt::NoFocus);
}

void FormBuilder::setTabChain(FormNameList names)
{
    QWidget* previous = nullptr;
    for (const char* name : names) {
        QWidget* control = find(QString::fromLatin1(name));
        if (!control) {
            qCWarning(formLog) << "tab chain names no control:" << name;
            continue;
        }
        // Qt keeps a widget that takes no focus out of the order; Tab never
        // stops there, so the chain runs on from the previous control.
        if (!(control->focusPolicy() & Qt::TabFocus))
            continue;
        // Links the chain in pairs from front to back. For A, B and C where B takes no focus, the
        // one call made is A to C.
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

// A layout must stand above the rows it holds, since its name can be found only after it has been
// made. In a box the order of the rows is also the order on screen.
void FormBuilder::addLayouts(std::span<const FormLayoutRow> rows)
{
    for (const FormLayoutRow& row : rows)
        addLayoutRow(row);
}

void FormBuilder::addLayoutRow(const FormLayoutRow& row)
{
    const QString parentName = QString::fromLatin1(row.parent);
    // The parent name is looked up among the layouts first and only then among the widgets, so a
    // name used for both means the layout.
    QLayout* parentLayout = row.parent ? findLayout(parentName) : nullptr;
    if (parentLayout) {
        place(row, parentLayout);
        return;
    }
    QWidget* holder = row.parent ? find(parentName) : m_window;
    // Directly on a widget only a layout may stand, and only one: Qt does not replace a layout
    // that a widget already has. A widget or spacer row that reaches this point has no layout to
    // go into.
    if (!isLayout(row.kind) || !holder || holder->layout()) {
        qCWarning(formLog) << "no place in the layouts for" << row.name << "in" << row.parent;
        return;
    }
    holder->setLayout(makeLayout(row));
}

// The new layout has no parent yet; the caller hands it to a widget or to another layout, which
// then owns it. It is filed here already, so following rows can name it.
QLayout* FormBuilder::makeLayout(const FormLayoutRow& row)
{
    QLayout* layout = nullptr;
    if (row.kind == FormLayoutKind::Grid)
        layout = new QGridLayout;
    else if (row.kind == FormLayoutKind::Vertical)
        layout = new QVBoxLayout;
    else
        layout = new QHBoxLayout;
    layout->setObjectName(QString::fromLatin1(row.name));
    // One number serves all four sides. Margin and spacing left at kFormKindDefault stay as the
    // widget style gives them.
    if (row.margin != kFormKindDefault)
        layout->setContentsMargins(row.margin, row.margin, row.margin, row.margin);
    if (row.spacing != kFormKindDefault)
        layout->setSpacing(row.spacing);
    if (row.alignment != 0)
        layout->setAlignment(Qt::Alignment(row.alignment));
    Q_ASSERT_X(!m_layouts.contains(layout->objectName()), "FormBuilder", "layout names of a form are unique");
    m_layouts.insert(layout->objectName(), layout);
    return layout;
}

// makeLayout makes only grids and boxes, so a parent that is not a grid is a box and needs no
// further test. The cell counts only in a grid; a box appends at its end.
void FormBuilder::place(const FormLayoutRow& row, QLayout* parent)
{
    auto* grid = qobject_cast<QGridLayout*>(parent);
    auto* box = qobject_cast<QBoxLayout*>(parent);
    const FormCell& cell = row.cell;
    const Qt::Alignment alignment(row.alignment);
    if (isLayout(row.kind)) {
        // The alignment of a nested layout is set on the layout itself in makeLayout, so it is not
        // passed on here as it is for a widget.
        QLayout* layout = makeLayout(row);
        if (grid)
            grid->addLayout(layout, cell.row, cell.column, cell.rowSpan, cell.columnSpan);
        else
            box->addLayout(layout);
    } else if (row.kind == FormLayoutKind::Widget) {
        QWidget* control = find(QString::fromLatin1(row.name));
        if (!control) {
            qCWarning(formLog) << "no control to lay out:" << row.name;
            return;
        }
        if (grid)
            grid->addWidget(control, cell.row, cell.column, cell.rowSpan, cell.columnSpan, alignment);
        else
            box->addWidget(control, 0, alignment);
    } else if (grid) {
        grid->addItem(makeSpacer(row), cell.row, cell.column, cell.rowSpan, cell.columnSpan);
    } else {
        box->addItem(makeSpacer(row));
    }
}

// Belongs after addLayouts, because both the size constraint and the minimum size hint come from
// the window's layout.
void FormBuilder::sizeWindow(const FormWindowSize& form)
{
    setSizeLimits(m_window, form.minimumSize, form.maximumSize, form.sizePolicy);
    if (form.fixedLayout && m_window->layout())
        m_window->layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The form's size is raised where the contents need more: 300 by 200 with a hint of 320 by 180
    // becomes 320 by 200. A plain widget without a layout answers an invalid hint, and the form's
    // size stands.
    m_window->resize(QSize(form.size.w, form.size.h).expandedTo(m_window->minimumSizeHint()));
}

void FormBuilder::takeOut(const char* name)
{
    QWidget* control = find(QString::fromLatin1(name));
    if (!control) {
        qCWarning(formLog) << "no control to take out:" << name;
        return;
    }
    // Hiding alone would leave the control in its layout, where it would take up room again once
    // shown. It remains a child of its parent and can still be found by name.
    control->hide();
    // indexOf() looks only at a layout's direct items, so every layout is asked, nested ones
    // included. The guarded pointer turns null when a layout has been destroyed.
    for (const QPointer<QLayout>& layout : std::as_const(m_layouts))
        if (layout && layout->indexOf(control) >= 0)
            layout->removeWidget(control);
}

QWidget* FormBuilder::find(const QString& name) const
{
    // An unknown name gives null, and the callers decide whether that is worth a warning.
    return m_widgets.value(name);
}

QLayout* FormBuilder::findLayout(const QString& name) const
{
    return m_layouts.value(name);
}

// The first entry of a kind counts. Null tells applyRow to start from empty settings.
const FormKindDefaults* FormBuilder::defaultsOf(FormKind kind) const
{
    for (const FormKindDefaults& defaults : m_kindDefaults)
        if (defaults.kind == kind)
            return &defaults;
    return nullptr;
}

QString FormBuilder::translate(const char* text) const
{
    // Where no translation is found under the context, Qt gives the source text back, so a control
    // is not left empty.
    return QCoreApplication::translate(m_context, text);
}

QStringList FormBuilder::translateAll(std::span<const char* const> texts) const
{
    QStringList translated;
    for (const char* text : texts)
        translated << translate(text);
    return translated;
}

// Takes the key from the widget, so its object name must be set before and not changed afterwards.
// A second widget of the same name would take the first one's place in every later lookup, and
// texts and connections would go to the wrong control.
void FormBuilder::remember(QWidget* widget)
{
    Q_ASSERT_X(!m_widgets.contains(widget->objectName()), "FormBuilder", "object names of a form are unique");
    m_widgets.insert(widget->objectName(), widget);
}
