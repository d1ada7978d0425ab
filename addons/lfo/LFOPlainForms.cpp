/*
 * Sets up a fixed-size window with a caption and a background picture, all taken from one look
 * record.
 */
#include "addons/lfo/LFOPlainForms.h"

#include "addons/shared/FormBuilder.h"

#include <QCoreApplication>
#include <QString>

LFOPlainForm::LFOPlainForm(QWidget* parent, const char* name, Qt::WindowFlags fl, const LFOPlainFormLook& look)
    : QWidget(parent, fl)
{
    // Without a name the class name serves as object name.
    setObjectName(QString::fromLatin1(name ? name : look.className));
    setFixedSize(look.width, look.height);
    // The builder is a temporary, gone after this statement.
    FormBuilder(this, look.className, {}).setWindowBackground(look.background);
    setWindowTitle(QCoreApplication::translate(look.className, look.caption));
}

IMemAPI* LFOPlainForm::memapi() const
{
    return nullptr;
}

void LFOPlainForm::connectMemAPI()
{
}
