/*
 * Runs the modal setup dialog: the widgets are filled from preferences and settings, and on OK
 * written back to them. execute() is the path through the code: it has the host refresh its ports,
 * lets showValues() and fillPorts() fill the widgets, runs the dialog and lets storeValues() store
 * the result. One PortKeys row per direction names where a port is kept, so filling and storing
 * use the same keys. The port lists carry identifier and host name as item data, and storing reads
 * these instead of the visible text. Without preferences or a device port, execute() ends before a
 * window is shown.
 */
#include "addons/dialogs/SetupDialog.h"

#include "addons/dialogs/HostPortList.h"
#include "addons/dialogs/dialogs_global.h"
#include "addons/dialogs/forms/SetupDialogForm.h"
#include "memapi/IClientServices.h"
#include "memapi/IMemAPI.h"
#include "memapi/IPrefsQuery.h"
#include "memapi/PreferenceIds.h"
#include "memapi/TransmitInterval.h"
#include "transport/TMIDIProxyInOut.h"
#include "utilities/EditorSettings.h"
#include "utilities/TDocuSaveLoad.h"
#include "widgets/CDial.h"

#include <QComboBox>
#include <QLayout>
#include <QPointer>
#include <QSettings>

namespace {

using namespace NS_Preferences;
namespace Keys = NS_Utilities::EditorSettingsKeys;

// Each port entry keeps the port it was filled with, so OK stores that port
// however the host's list has changed meanwhile.
constexpr int kPortIdRole = Qt::UserRole;
constexpr int kHostNameRole = Qt::UserRole + 1;

// The place of the vertical mode in the dial list. The settings store that place itself, so
// reordering the entries would change what stored values mean.
constexpr int kVerticalDialsEntry = 1;

// Where the port of one direction is kept.
struct PortKeys {
    // Chooses the combo box, the tag to strip from host names and the proxy's port identity: 1 for
    // output, 0 for input.
    bool output;
    int namePreference;
    int idPreference;
    const char* nameSetting;
    const char* idSetting;
};

constexpr PortKeys kInputKeys{false, kInputPortName, kInputPort, Keys::kInPort, Keys::kInGuid};
constexpr PortKeys kOutputKeys{true, kOutputPortName, kOutputPort, Keys::kOutPort, Keys::kOutGuid};

QString key(const char* name)
{
    return QLatin1String(name);
}

// A preference of 0 counts as unset: the setting speaks instead.
int preferenceOrSetting(const IPrefsQuery& prefs, int id, const QSettings& settings, const char* settingKey)
{
    // toInt() also gives 0 for a missing or non-numeric preference, so these fall through to the
    // setting too. Preference 3 with setting 7 gives 3; preference 0 with setting 7 gives 7;
    // neither set gives 0.
    const int preference = prefs.getProperty(id).toInt();
    return preference != 0 ? preference : settings.value(key(settingKey), 0).toInt();
}

// Values read from preferences or settings come from outside: one without an
// entry shows the first, so OK never stores a value that no entry stands for.
void select(QComboBox* combo, int index)
{
    // With 16 entries, both -1 and 16 show entry 0, while 15 is taken as it is.
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : 0);
}

void addIntervalEntry(QComboBox* list, int milliseconds)
{
    // The number goes along as item data, which selectInterval() searches and storeValues() reads;
    // the text is for display.
    list->addItem(QString::asprintf("%d ms", milliseconds), milliseconds);
}

// The entry of the interval the transfers use. One the list does not offer
// (from a project or a settings store written elsewhere) gets an entry of
// its own: the list shows what is used, and OK keeps it.
void selectInterval(QComboBox* list, int milliseconds)
{
    // findData() answers -1 for a value without an entry. In a list of five entries the added one
    // lands at place 5, after the others whatever its size, and is selected there.
    int entry = list->findData(milliseconds);
    if (entry < 0) {
        addIntervalEntry(list, milliseconds);
        entry = list->count() - 1;
    }
    list->setCurrentIndex(entry);
}

bool isNullValue(const QVariant& value)
{
    // A variant that is not null itself may still hold a null string, hence the second test. An
    // empty string that is not null passes as a value.
    return value.isNull() || value.toString().isNull();
}

QString withoutTag(QString name, bool output)
{
    // The tag goes wherever it stands in the name: "<[Out]>Port 1" becomes "Port 1" for output and
    // stays unchanged for input. A name made of the tag alone turns empty, which ends the list in
    // SetupMidiComboBox().
    return name.remove(output ? QStringLiteral("<[Out]>") : QStringLiteral("<[Inp]>"));
}

void addPortEntry(QComboBox* combo, const QString& text, const QUuid& id, const QString& hostName)
{
    combo->addItem(text);
    // addItem() appends, so count() - 1 is the new entry. A null identifier and an empty host name
    // mark an entry that stands for no port.
    combo->setItemData(combo->count() - 1, id, kPortIdRole);
    combo->setItemData(combo->count() - 1, hostName, kHostNameRole);
}

} // namespace

SetupDialog::SetupDialog(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_form(this, "SetupDialog", {})
{
    setObjectName(QString::fromLatin1(name ? name : "SetupDialog"));
    setModal(modal);
    m_form.addRows(SetupDialogForm::kRows);
    m_form.addLayouts(SetupDialogForm::kLayouts);
    m_inputs = m_form.get<QComboBox>("MIDIInComboBox");
    m_outputs = m_form.get<QComboBox>("MIDIOutComboBox");
    m_deviceNumbers = m_form.get<QComboBox>("DeviceNoComboBox");
    m_intervals = m_form.get<QComboBox>("DumpIntervalComboBox");
    m_dialModes = m_form.get<QComboBox>("DialMovementComboBox");
    // Called from a constructor, this and init() run the versions of this class even where a
    // subclass overrides them.
    languageChange();
    m_form.sizeWindow(SetupDialogForm::kWindow);
    m_form.connectToWindow(SetupDialogForm::kConnections);
    // Comes last because it works on the widgets fetched above; m_channels stays null until it has
    // run.
    init();
}

IMemAPI* SetupDialog::memapi() const
{
    // With this answer execute() logs a warning and removes the dialog unshown, so a subclass has
    // to supply the interface for the dialog to work.
    return nullptr;
}

void SetupDialog::languageChange()
{
    setWindowTitle(tr("Setup"));
    m_form.setTexts(SetupDialogForm::kRows);
    m_form.setTexts(SetupDialogForm::kChannelRows);
}

void SetupDialog::init()
{
    for (const char* name : SetupDialogForm::kRemoteRows)
        m_form.takeOut(name);
    m_form.addRows(SetupDialogForm::kChannelRows);
    // The constructor's languageChange() ran before these rows were added, so their texts are set
    // here; later language changes reach them through languageChange().
    m_form.setTexts(SetupDialogForm::kChannelRows);
    m_form.addLayouts(SetupDialogForm::kChannelLayouts);
    m_channels = m_form.get<QComboBox>("MIDIChannelComboBox");
    m_form.setTabChain(SetupDialogForm::kTabChain);
    // Entries the form may have brought are dropped, so that the ones left carry their
    // milliseconds as data.
    m_intervals->clear();
    for (int milliseconds : SetupDialogForm::kIntervals)
        addIntervalEntry(m_intervals, milliseconds);
}

void SetupDialog::execute()
{
    // exec() runs its own event loop, in which the dialog may be destroyed. This pointer turns
    // null then, and no member is touched afterwards.
    const QPointer<SetupDialog> self(this);
    setFixedSize(size());
    if (layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    IMemAPI* api = memapi();
    // Has to come before fillPorts(), which reads the host's list and then reopens the ports.
    if (IClientServices* cs = api ? api->MAPI_cs() : nullptr)
        cs->CS_updatePortInformation();
    const std::unique_ptr<QSettings> settings = NS_Utilities::editorSettings();
    IPrefsQuery* prefs = api ? api->MAPI_prefs() : nullptr;
    TMIDIProxyInOut* proxy = api ? api->MAPI_ioProxy(0) : nullptr;
    // This exit schedules the deletion as well, since the caller does not get the dialog back to
    // delete.
    if (!prefs || !proxy) {
        qCWarning(dialogsLog) << "setup without preferences or a device port: nothing to set up";
        deleteLater();
        return;
    }
    showValues(*prefs, *settings);
    fillPorts(prefs, *settings, proxy);
    // The pointer is tested after exec() has returned and before storing, because storeValues()
    // reads widgets that die with the dialog. Cancel stores nothing.
    if (exec() == Accepted && self)
        storeValues(*api, *prefs, *settings, proxy);
    if (self)
        deleteLater();
}

void SetupDialog::showValues(IPrefsQuery& prefs, QSettings& settings)
{
    select(m_channels, preferenceOrSetting(prefs, kMidiChannel, settings, Keys::kMidiCh));
    // The dial mode has no preference: it is read from the settings alone, and storeValues()
    // writes it there alone.
    select(m_dialModes, settings.value(key(Keys::kVerticalDials), 0).toInt());
    select(m_deviceNumbers, preferenceOrSetting(prefs, kDeviceNumber, settings, Keys::kConsoleID));
    // The stored number first passes through transmitInterval(); its result is what the list shows
    // and what OK stores.
    selectInterval(m_intervals,
                   NS_Preferences::transmitInterval(
                       preferenceOrSetting(prefs, kTransmitInterval, settings, Keys::kDumpTransmitInterval)));
}

void SetupDialog::fillPorts(IPrefsQuery* prefs, QSettings& settings, TMIDIProxyInOut* proxy)
{
    for (const PortKeys& keys : {kInputKeys, kOutputKeys})
        SetupMidiComboBox(prefs,
                          settings,
                          proxy,
                          keys.output,
                          keys.namePreference,
                          keys.idPreference,
                          key(keys.nameSetting),
                          key(keys.idSetting),
                          keys.output ? m_outputs : m_inputs);
    // The proxy opens again the ports it had, which the refresh may have closed.
    const QUuid current[2] = {proxy->portIdentity(0), proxy->portIdentity(1)};
    // Input at 0 and output at 1, the order storeValues() uses too.
    proxy->selectPorts(current, 0);
}

// Fills one port list and selects the wanted port, looked for in the proxy, then the preference,
// then the setting. globPortName is the settings key of the identifier, and globDescriptor that of
// the name. With a wanted port X and a host listing A and X, the entries are "Not Assigned", A, X,
// and entry 2 is selected.
void SetupDialog::SetupMidiComboBox(IPrefsQuery* prefs, QSettings& globalSettings, TMIDIProxyInOut* proxy, bool output,
                                    int prefDescriptor, int prefGuid, const QString& globDescriptor,
                                    const QString& globPortName, QComboBox* combo)
{
    if (!prefs || !proxy || !combo)
        return;
    const HostPortList ports(proxy, output);
    QUuid wanted = proxy->portIdentity(output ? 1 : 0);
    // Text that is no valid identifier parses to a null one, so a damaged preference falls through
    // to the setting just like a missing one.
    if (wanted.isNull())
        wanted = QUuid::fromString(prefs->getProperty(prefGuid).toString());
    if (wanted.isNull())
        wanted = QUuid::fromString(globalSettings.value(globPortName).toString());
    // The remembered name serves just the "N/A" entry below; matching goes by identifier, so a
    // renamed port is still found.
    const QVariant namePreference = prefs->getProperty(prefDescriptor);
    const QString remembered =
        isNullValue(namePreference) ? globalSettings.value(globDescriptor).toString() : namePreference.toString();
    combo->clear();
    addPortEntry(combo, tr("Not Assigned"), QUuid(), QString());
    combo->setCurrentIndex(0);
    bool matched = false;
    for (int index = 0; index < ports.count(); ++index) {
        const QString hostName = ports.name(index);
        const QString shown = withoutTag(hostName, output);
        // The host ends its list with an unnamed port.
        if (shown.isEmpty())
            break;
        addPortEntry(combo, shown, ports.id(index), hostName);
        // If the host lists an identifier twice, the first entry stays selected.
        if (!matched && ports.id(index) == wanted) {
            combo->setCurrentIndex(combo->count() - 1);
            matched = true;
        }
    }
    // The host does not offer the wanted port. With one port listed, this entry becomes number 2
    // and reads "N/A - " plus the remembered name, or the identifier if no name is known.
    if (!matched && !wanted.isNull()) {
        addPortEntry(combo, tr("N/A - ") + (remembered.isEmpty() ? wanted.toString() : remembered), QUuid(), QString());
        combo->setCurrentIndex(combo->count() - 1);
    }
}

// A missing argument answers a null identifier and leaves both stores untouched. The unnamed flag
// is not needed here, as the keys and the combo box already belong to one direction.
QUuid SetupDialog::ReadMidiComboBox(IPrefsQuery* prefs, QSettings& globalSettings, TMIDIProxyInOut* proxy, bool,
                                    int prefDescriptor, int prefGuid, const QString& globDescriptor,
                                    const QString& globPortName, QComboBox* combo)
{
    if (!prefs || !proxy || !combo)
        return {};
    // "Not Assigned" and a missing port's entry hold no port: both clear it.
    const QUuid id = combo->currentData(kPortIdRole).toUuid();
    const QString hostName = combo->currentData(kHostNameRole).toString();
    prefs->setProperty(prefGuid, id.toString());
    // Without a name the preference becomes an invalid variant, which isNullValue() recognises at
    // the next opening; the setting gets an empty string.
    prefs->setProperty(prefDescriptor, hostName.isEmpty() ? QVariant() : QVariant(hostName));
    globalSettings.setValue(globDescriptor, hostName);
    globalSettings.setValue(globPortName, id.toString());
    return id;
}

QUuid SetupDialog::storePort(IPrefsQuery* prefs, QSettings& settings, TMIDIProxyInOut* proxy, bool output)
{
    const PortKeys& keys = output ? kOutputKeys : kInputKeys;
    return ReadMidiComboBox(prefs,
                            settings,
                            proxy,
                            output,
                            keys.namePreference,
                            keys.idPreference,
                            key(keys.nameSetting),
                            key(keys.idSetting),
                            output ? m_outputs : m_inputs);
}

// Runs after OK and writes even values the user left alone. Channel and device number are stored
// as entry places counted from 0, so the order of those lists is part of the stored format.
void SetupDialog::storeValues(IMemAPI& api, IPrefsQuery& prefs, QSettings& settings, TMIDIProxyInOut* proxy)
{
    // The preferences travel with the host's project, which must now be saved.
    if (auto* document = dynamic_cast<NS_Utilities::TDocuSaveLoad*>(api.MAPI_qself()))
        document->m_dirty = 1;
    const int dialMode = m_dialModes->currentIndex();
    settings.setValue(key(Keys::kVerticalDials), dialMode);
    // Set on the class, besides the stored setting, so the choice takes effect without reading the
    // settings again.
    CDial::setVerticalMode(dialMode == kVerticalDialsEntry);
    prefs.setProperty(kMidiChannel, m_channels->currentIndex());
    settings.setValue(key(Keys::kMidiCh), m_channels->currentIndex());
    // The milliseconds of the entry, not its place, so the list may be reordered without changing
    // stored values.
    const int interval = m_intervals->currentData().toInt();
    prefs.setProperty(kTransmitInterval, interval);
    settings.setValue(key(Keys::kDumpTransmitInterval), interval);
    prefs.setProperty(kDeviceNumber, m_deviceNumbers->currentIndex());
    settings.setValue(key(Keys::kConsoleID), m_deviceNumbers->currentIndex());
    // A braced list is evaluated from left to right: the input is stored first and lands at 0, the
    // output at 1. Both must be stored before the proxy is told to select them.
    const QUuid ports[2] = {storePort(&prefs, settings, proxy, false), storePort(&prefs, settings, proxy, true)};
    proxy->selectPorts(ports, 0);
    api.MAPI_associate(proxy, &prefs, 0, nullptr);
}
