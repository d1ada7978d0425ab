/*
 * Builds three buttons and turns their clicks into requests. Store and edit open windows through
 * the add-on by module identifier and number, while compare goes straight to the document.
 */
#include "addons/standins/dialogs/TAppToolBar.h"

#include "addons/standins/TStandInAddOn.h"
#include "memapi/ITalvoVoiceData.h"
#include "memapi/ModuleIdentifiers.h"

#include <QToolButton>

namespace {
constexpr int kStoreDialog = 37;
constexpr int kVoiceEditWindow = 1;
} // namespace

// The extensions base is given the toolbar itself. QToolBar comes first in the base list, so it is
// already constructed at this point.
TAppToolBar::TAppToolBar(TStandInAddOn& addOn) : TStandInExtensions(addOn, *this)
{
    connect(addButton("StoreButton", tr("Store")), &QToolButton::clicked, this, &TAppToolBar::store);
    QToolButton* compareButton = addButton("CompareButton", tr("Compare"));
    compareButton->setCheckable(true);
    // toggled also fires when code changes the checked state, and it carries the new state to
    // compare().
    connect(compareButton, &QToolButton::toggled, this, &TAppToolBar::compare);
    connect(addButton("EditButton", tr("Edit")), &QToolButton::clicked, this, &TAppToolBar::edit);
}

QToolButton* TAppToolBar::addButton(const char* name, const QString& text)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    addWidget(button);
    return button;
}

void TAppToolBar::store()
{
    addOn().openEditor(DialogsModule::guid, kStoreDialog);
}

void TAppToolBar::compare(bool on)
{
    if (ITalvoVoiceData* document = addOn().voiceData())
        document->setCompareMode(on);
}

// Stands in for the voice library's edit command until that window exists.
void TAppToolBar::edit()
{
    addOn().openEditor(VoiceEditModule::guid, kVoiceEditWindow);
}
