/*
 * Sets up a named dialog and, when executed, schedules its deletion even if no modal run took
 * place.
 */
#include "addons/detaildialogs/DetailForm.h"

#include "addons/shared/formbuilder/CaptionFit.h"

#include <QPointer>

DetailForm::DetailForm(QWidget* parent, const char* name, bool modal, Qt::WindowFlags fl, const char* className)
    : QDialog(parent, fl)
{
    setObjectName(QString::fromLatin1(name ? name : className));
    setModal(modal);
    new CaptionFit(this);
}

IMemAPI* DetailForm::memapi() const
{
    return nullptr;
}

void DetailForm::insertAddress(const QString& labelName, const QString& address)
{
    m_addressLookupTable.emplace(labelName, address);
}

void DetailForm::execute()
{
    // exec() spins a nested event loop that may delete the form; the guard then reads null.
    QPointer<DetailForm> self(this);
    if (memapi())
        exec();
    if (self)
        self->deleteLater();
}
