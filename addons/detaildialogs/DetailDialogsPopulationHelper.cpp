#include "addons/detaildialogs/DetailDialogsPopulationHelper.h"

// (population helper) placeholder until the helper lands.
DetailDialogsPopulationHelper::DetailDialogsPopulationHelper(QDialog* dialog) : m_dialog(dialog)
{
}
DetailDialogsPopulationHelper::~DetailDialogsPopulationHelper() = default;
void DetailDialogsPopulationHelper::setMemAPI(IMemAPI* memapi)
{
    m_memapi = memapi;
}
void DetailDialogsPopulationHelper::setAddressLookupTable(const AddressLookupTable* table)
{
    m_addressTable = table;
}
void DetailDialogsPopulationHelper::setEditorType(EditorType type)
{
    m_editorType = type;
}
DetailDialogsPopulationHelper::EditorType DetailDialogsPopulationHelper::editorType() const
{
    return m_editorType;
}
void DetailDialogsPopulationHelper::setEditorTypeInFrame(QWidget*)
{
}
void DetailDialogsPopulationHelper::transformAddress(QString&) const
{
}
bool DetailDialogsPopulationHelper::lookupAddressFromName(const QString&, QString&) const
{
    return false;
}
void DetailDialogsPopulationHelper::populateCombos(QWidget*)
{
}
void DetailDialogsPopulationHelper::generateParamsMap(QWidget*)
{
}
void DetailDialogsPopulationHelper::updateParamsMap(QWidget*)
{
}
void DetailDialogsPopulationHelper::generateWidgetMap(QWidget*)
{
}
void DetailDialogsPopulationHelper::updateWidgets(QWidget*)
{
}
void DetailDialogsPopulationHelper::slotUpdateTabs()
{
}
void DetailDialogsPopulationHelper::slotInitialise()
{
}
void DetailDialogsPopulationHelper::slotRegisterNotifier(QString, bool)
{
}
void DetailDialogsPopulationHelper::slotEnterCompareMode(bool)
{
}
void DetailDialogsPopulationHelper::slotSetEditChannel(int)
{
}
void DetailDialogsPopulationHelper::slotOnEditBufferLoaded(short, short)
{
}
