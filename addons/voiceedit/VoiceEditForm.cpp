/*
 * Builds the window's widgets from the form tables through one FormBuilder, which build() creates
 * and the other methods reuse. build() must come first: setTexts() and layout() use the builder
 * unchecked, while connectWindow(), forwardButtons() and find() answer false or null without it.
 * layout() then adds the keyboards and applies the adjustments, focus rules and tab order.
 */
#include "addons/voiceedit/VoiceEditForm.h"

#include "addons/shared/keyboard/CKeyboard.h"
#include "addons/voiceedit/forms/VoiceEditWindowForm.h"
#include "widgets/CHotspotLabel.h"

#include <QCoreApplication>
#include <QFrame>
#include <QStackedWidget>
#include <QWidget>

namespace {

const char* const kContext = "VoiceEdit";

} // namespace

VoiceEditForm::VoiceEditForm() = default;
VoiceEditForm::~VoiceEditForm() = default;

void VoiceEditForm::build(QWidget* window)
{
    using namespace VoiceEditForms;
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("VoiceEdit"));
    // Equal minimum and maximum sizes keep the user from resizing the window.
    window->setMinimumSize(kWindowWidth, kWindowHeight);
    window->setMaximumSize(kWindowWidth, kWindowHeight);
    m_builder = std::make_unique<FormBuilder>(window, kContext, kKindDefaults);
    // A repeated build() starts the list afresh, so keyboards() does not mix in those of an
    // earlier layout().
    m_keyboards.clear();
    m_stack = new QStackedWidget(window);
    m_stack->setObjectName(QStringLiteral("widgetStack"));
    m_stack->setGeometry(0, 0, kWindowWidth, kWindowHeight);
    for (const FormPage& page : kPages)
        m_builder->addPage(m_stack, page);
    setTexts(window);
    window->resize(window->minimumSizeHint().expandedTo(QSize(kWindowWidth, kWindowHeight)));
    m_builder->connectControls(kControlConnections);
}

void VoiceEditForm::setTexts(QWidget* window)
{
    window->setWindowTitle(QCoreApplication::translate(kContext, "Form1"));
    for (const FormPage& page : VoiceEditForms::kPages)
        m_builder->setTexts(page.rows);
}

bool VoiceEditForm::layout(QWidget* window)
{
    using namespace VoiceEditForms;
    // The stack is found by the object name build() gave it, so that name must be the same in both
    // places.
    auto* stack = window->findChild<QStackedWidget*>(QStringLiteral("widgetStack"), Qt::FindDirectChildrenOnly);
    if (!stack)
        return false;
    for (int index = 0; index < stack->count(); ++index) {
        QWidget* page = stack->widget(index);
        // The frame is the page's first child; without it the rest of the
        // layout is skipped, as the window's own set-up would be.
        QFrame* frame = page ? qobject_cast<QFrame*>(page->children().value(0)) : nullptr;
        if (!frame)
            return false;
        auto* keyboard = new CKeyboard(frame, kKeyboardImage, nullptr);
        keyboard->setGeometry(kKeyboardRect.x, kKeyboardRect.y, kKeyboardRect.w, kKeyboardRect.h);
        m_keyboards.append(keyboard);
        // The whole table is applied once for each page reached. If the second page lacks its
        // frame, it has run once and the steps after the loop not at all.
        m_builder->applyAdjustments(kInitAdjustments);
    }
    m_builder->setNoFocus(kEffectLights);
    m_builder->setTabChain(kTabChain);
    for (const char* name : kHotButtons)
        m_builder->get<CHotspotLabel>(name)->setHotButtons(Qt::MouseButtons(kHotButtonState));
    return true;
}

bool VoiceEditForm::connectWindow()
{
    return m_builder && m_builder->connectToWindow(VoiceEditForms::kWindowConnections);
}

bool VoiceEditForm::forwardButtons()
{
    return m_builder && m_builder->forwardToWindow(VoiceEditForms::kForwardedButtons);
}

QWidget* VoiceEditForm::find(const QString& name) const
{
    return m_builder ? m_builder->find(name) : nullptr;
}
