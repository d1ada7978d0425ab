/*
 * Adds the voice editor's own buttons and the document label to the common toolbar and connects
 * the buttons to a receiver. CreateButtons() must run before ConnectSignals(), which relies on the
 * pointers it stores. Widgets appear in the order they are added, which puts the label last.
 */
#include "addons/dialogs/CVCEToolbar.h"

#include <QLabel>
#include <QToolButton>

#include <algorithm>

CVCEToolbar::CVCEToolbar(QMainWindow* window, const char* name) : CTalvoToolbar(window, name)
{
}

void CVCEToolbar::languageChange()
{
}

void CVCEToolbar::CreateButtons()
{
    CreateCommonButtons();
    addSeparator();
    m_libraryButton = addButton("LibraryButton", "talvo_ToolbarLibrary.png", "Show Library Window");
    m_importButton = addButton("ImportButton", "talvo_ToolbarImport.png", "Import");
    m_monitorButton = addButton("MonitorButton", "talvo_ToolbarMonitor.png", "Monitor");
    // A checkable button changes its state before it emits clicked(), so OnMonitor() runs when the
    // button already shows the new state.
    m_monitorButton->setCheckable(true);
    // Only the voice library window knows whether a voice is selected.
    m_editButton = addButton("EditButton", "talvo_ToolbarEdit.png", "Edit the selected voice");
    m_editButton->setEnabled(false);
    addSeparator();
    m_storeButton = addButton("StoreButton", "talvo_ToolbarStore.png", "Store the current voice");
    m_compareButton = addButton("CompareButton", "talvo_ToolbarCompare.png", "Compare");
    m_compareButton->setCheckable(true);
    // Sets the base class's pointer; from here on SetDisplayString() has a label to write to.
    m_documentNameLabel = new QLabel(this);
    m_documentNameLabel->setObjectName(QStringLiteral("DocumentNameLabel"));
    addWidget(m_documentNameLabel);

    // Asked for after the last widget is added, so that the hint covers them all. The size is at
    // least 300 by 34: a hint of 420 by 30 gives 420 by 34.
    const QSize hint = minimumSizeHint();
    resize(std::max(300, hint.width()), std::max(34, hint.height()));
}

void CVCEToolbar::ConnectSignals(QObject* receiver)
{
    ConnectCommonSignals(receiver);
    connect(m_editButton, SIGNAL(clicked()), receiver, SLOT(OnShowEditWindow()));
    connect(m_monitorButton, SIGNAL(clicked()), receiver, SLOT(OnMonitor()));
    connect(m_importButton, SIGNAL(clicked()), receiver, SLOT(OnImport()));
    connect(m_storeButton, SIGNAL(clicked()), receiver, SLOT(OnStore()));
    connect(m_compareButton, SIGNAL(clicked()), receiver, SLOT(OnCompare()));
    connect(m_libraryButton, SIGNAL(clicked()), receiver, SLOT(OnShowLibraryWindow()));
}
