/*
 * Builds the buttons that application toolbars share and connects their clicks to a receiver's
 * slots. CreateCommonButtons() has to run before ConnectCommonSignals(), which uses the button
 * pointers it sets. The document label is optional: SetDisplayString() skips it while a subclass
 * has made none, but refits the captions either way.
 */
#include "addons/dialogs/CTalvoToolbar.h"

#include "addons/shared/formbuilder/CaptionFit.h"
#include "utilities/ImageRegistry.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QToolButton>

CTalvoToolbar::CTalvoToolbar(QMainWindow* window, const char* name) : QToolBar(window)
{
    setObjectName(QLatin1String(name ? name : "CTalvoToolbar"));
    setMovable(false);
    // The pictograms are drawn for 16 x 16; the style's size would blur them.
    setIconSize(QSize(16, 16));
    m_captionFit = new CaptionFit(this);
    // Without a window the toolbar is not docked and has no parent, so its creator must delete it.
    if (window)
        window->addToolBar(Qt::TopToolBarArea, this);
}

void CTalvoToolbar::languageChange()
{
}

void CTalvoToolbar::SetDisplayString(const QString& text)
{
    if (m_documentNameLabel)
        m_documentNameLabel->setText(text);
    m_captionFit->fit();
}

void CTalvoToolbar::OnDirty(bool)
{
}

QToolButton* CTalvoToolbar::addButton(const char* name, const char* image, const char* toolTip)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    // The picture is looked up now, so the collection that holds it must be registered before the
    // buttons are made.
    button->setIcon(ImageRegistry::instance().pixmap(QLatin1String(image)));
    button->setToolTip(QCoreApplication::translate("@tooltips", toolTip));
    addWidget(button);
    return button;
}

void CTalvoToolbar::CreateCommonButtons()
{
    m_openButton = addButton("OpenButton", "talvo_ToolbarOpen.png", "Open...");
    m_saveButton = addButton("SaveButton", "talvo_ToolbarSave.png", "Save...");
    addSeparator();
    m_setupButton = addButton("SetupButton", "talvo_ToolbarSetup.png", "Setup...");
    addSeparator();
    m_transmitButton = addButton("TransmitButton", "talvo_ToolbarTransmitMulti.png", "Transmit Voice Bulk");
    m_receiveButton = addButton("ReceiveButton", "talvo_ToolbarReceiveMulti.png", "Receive Voice Bulk");
}

void CTalvoToolbar::ConnectCommonSignals(QObject* receiver)
{
    // These connections are matched by name at run time, so the receiver can be any QObject with
    // such slots. A renamed slot still compiles; Qt only logs a warning and the button does
    // nothing.
    connect(m_openButton, SIGNAL(clicked()), receiver, SLOT(launchOpen()));
    connect(m_setupButton, SIGNAL(clicked()), receiver, SLOT(launchSetup()));
    connect(m_saveButton, SIGNAL(clicked()), receiver, SLOT(launchSave()));
    connect(m_transmitButton, SIGNAL(clicked()), receiver, SLOT(launchTransmit()));
    connect(m_receiveButton, SIGNAL(clicked()), receiver, SLOT(launchReceive()));
}
