/*
 * Builds a modal form from the tables in VoiceListCategoryForm and runs it. execute blocks until
 * the window closes and then schedules the dialog's deletion, so the dialog must be created with
 * new and not be used after its run.
 */
#include "addons/dialogs/VoiceListCategory.h"

#include "addons/dialogs/forms/VoiceListCategoryForm.h"

#include <QPointer>

VoiceListCategory::VoiceListCategory(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_form(this, "VoiceListCategory", {})
{
    setObjectName(QString::fromLatin1(name ? name : "VoiceListCategory"));
    setModal(modal);
    m_form.addRows(VoiceListCategoryForm::kRows);
    m_form.addLayouts(VoiceListCategoryForm::kLayouts);
    languageChange();
    m_form.sizeWindow(VoiceListCategoryForm::kWindow);
    m_form.connectToWindow(VoiceListCategoryForm::kConnections);
    m_form.setTabChain(VoiceListCategoryForm::kTabChain);
}

// The lists are refilled, never added to, so each entry stays once.
void VoiceListCategory::languageChange()
{
    setWindowTitle(tr("Voice List"));
    m_form.setTexts(VoiceListCategoryForm::kRows);
}

void VoiceListCategory::execute()
{
    // Becomes null if the dialog is destroyed during exec, for instance along with its parent;
    // deleteLater is skipped then.
    const QPointer<VoiceListCategory> self(this);
    exec();
    if (self)
        deleteLater();
}
