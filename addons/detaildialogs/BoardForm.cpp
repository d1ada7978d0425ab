/*
 * Turns a board's form description into a window: the layout makes rows of the table, the builder
 * makes widgets of the rows, and connectMemAPI merely sends the two set-up signals.
 */
#include "addons/detaildialogs/BoardForm.h"

#include <QCoreApplication>

// The window and its layout keep references to the description, so it must outlive both.
BoardForm::BoardForm(QWidget* parent, const char* name, bool modal, Qt::WindowFlags fl,
                     const BoardTables::FormDescription& form)
    : DetailForm(parent, name, modal, fl, form.className),
      m_form(form),
      m_layout(form),
      m_builder(this, form.className, BoardLayout::kindDefaults())
{
    setMinimumSize(form.size);
    setMaximumSize(form.size);
    m_builder.addRows(m_layout.rows());
    languageChange();
    resize(form.size.expandedTo(minimumSizeHint()));
    init();
}

void BoardForm::connectMemAPI()
{
    if (!memapi())
        return;
    emit signalInitialise();
    emit signalUpdateTabs();
}

// The caption is the only text outside the rows.
void BoardForm::languageChange()
{
    setWindowTitle(QCoreApplication::translate(m_form.className, m_form.caption));
    m_builder.setTexts(m_layout.rows());
}

void BoardForm::init()
{
}
