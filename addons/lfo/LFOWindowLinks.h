#pragma once

class IMemAPI;
class ITalvoVoiceData;
class QObject;
class QWidget;

// What the LFO windows do alike once bound to the memory interface: reach
// the document, link its signals, fill the popups' lists and grey the
// on/off buttons while comparing.
namespace LFOWindowLinks {

// The document is the interface's Qt object; null without an interface or
// a document.
ITalvoVoiceData* voiceDataOf(const IMemAPI* api);

// A window bound without a document takes compare mode as off.
bool compareModeOf(const IMemAPI& api);

// Links a document signal to a window slot, both in SIGNAL()/SLOT() form.
// The interface connects by name only and knows no unique connections: an
// earlier link is undone first, so it exists once however often the window
// is bound. A document without the signal is skipped quietly rather than
// warned about.
void linkOnce(IMemAPI& api, QObject* window, const char* signal, const char* slot);

// Every pull-down menu's and popup's list from the interface, then a repaint.
void initPopupLists(QWidget& window, IMemAPI* api);

// The on/off buttons, the popups among them, take no input while comparing.
void greyOnOffButtons(const QWidget& window, bool comparing);

} // namespace LFOWindowLinks
