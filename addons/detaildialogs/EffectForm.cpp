/*
 * Draws an effect page from m_page's rows through m_builder, then has the page's type address
 * registered before signalling initialisation.
 */
#include "addons/detaildialogs/EffectForm.h"

EffectForm::EffectForm(QWidget* parent, const char* name, bool modal, Qt::WindowFlags fl, const char* className,
                       const char* block, const char* prefix, int firstNameLabel, const char* pageTitle)
    : DetailForm(parent, name, modal, fl, className),
      m_page(block, prefix, firstNameLabel, pageTitle),
      m_builder(this, className, EffectPageRows::kindDefaults())
{
    EffectPageRows::fixSize(*this);
}

void EffectForm::connectMemAPI()
{
    if (!memapi())
        return;
    emit signalRegisterNotifier(m_page.typeAddress(), false);
    emit signalInitialise();
}

void EffectForm::build(std::span<const FormRow> furtherRows)
{
    m_builder.addRows(m_page.rows());
    m_builder.addRows(furtherRows);
    // Both virtual calls reach the form's overrides because build runs in the form's own
    // constructor, and both need the rows above to exist.
    languageChange();
    EffectPageRows::resizeWindow(*this);
    init();
}
