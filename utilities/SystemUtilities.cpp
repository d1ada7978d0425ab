/*
 * Wraps system calls in small helpers that share no state: an atomic add, heap copies of UTF-16
 * text, the making of plug-in instances, and queries and actions on threads, keys, popups and
 * folders. Both CreateOLEString forms end in copyUnits and differ in how they find the length.
 */
#include "utilities/SystemUtilities.h"

#include "platform/carbon/Carbon.h"
#include "platform/corefoundation/CFPlugIn.h"
#include "utilities/IPlugInInitialise.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <QWidget>

#include <cstdlib>
#include <cstring>

int32_t InterlockedExchangeAdd(int32_t* target, int32_t delta)
{
    // OTAtomicAdd32 answers the new value, so delta is taken off again: 5 plus 3 answers 8, and 8
    // - 3 gives the old 5.
    return OTAtomicAdd32(delta, target) - delta;
}

static unsigned short* copyUnits(const unsigned short* units, int n)
{
    // One unit more than the text, for the closing 0. With n = 0 the source is never read, so it
    // may be null.
    auto* copy = static_cast<unsigned short*>(std::malloc(sizeof(unsigned short) * (size_t(n) + 1)));
    if (!copy)
        return nullptr;
    if (n > 0)
        std::memcpy(copy, units, sizeof(unsigned short) * size_t(n));
    copy[n] = 0;
    return copy;
}

unsigned short* CreateOLEString(const unsigned short* text)
{
    return copyUnits(text, NS_Utilities::wideStrLen(text));
}

unsigned short* CreateOLEString(const QString& text)
{
    // The QString's own length is used, so a 0 unit inside the text does not end the copy, as it
    // would in the other form.
    return copyUnits(reinterpret_cast<const unsigned short*>(text.utf16()), int(text.size()));
}

IUnknown* CreateIUnknown(const V_GUID& type, const V_GUID& factory)
{
    CFUUIDRef typeUUID = CFUUIDCreateFromUUIDBytes(kCFAllocatorDefault, type.bytes());
    CFUUIDRef factoryUUID = CFUUIDCreateFromUUIDBytes(kCFAllocatorDefault, factory.bytes());
    auto* instance = static_cast<IUnknown*>(CFPlugInInstanceCreate(kCFAllocatorDefault, factoryUUID, typeUUID));
    CFRelease(typeUUID);
    CFRelease(factoryUUID);
    if (!instance)
        return nullptr;

    LPVOID answer = nullptr;
    // A successful query adds a reference of its own, which is released on both paths below. The
    // instance's first reference passes to the caller, or is released when the initialisation is
    // refused.
    if (FAILED(instance->QueryInterface(IPlugInInitialiseUUIDBytes, &answer)))
        return instance;
    auto* initialise = static_cast<IPlugInInitialise*>(answer);
    if (!initialise || FAILED(initialise->Initialise(factory, type))) {
        if (initialise)
            initialise->Release();
        instance->Release();
        return nullptr;
    }
    initialise->Release();
    return instance;
}

namespace NS_Utilities {

bool mainThreadRunning()
{
    const QCoreApplication* app = QCoreApplication::instance();
    // Also false while no application object exists.
    return app && app->thread() == QThread::currentThread();
}

bool aborted(int32_t code)
{
    return code == ERROR_CANCELLED || code == E_ABORT;
}

int wideStrLen(const unsigned short* text)
{
    int n = 0;
    if (text)
        while (text[n])
            ++n;
    return n;
}

// Shift gives 0x100, control 0x200 and option 0x400, so shift with option gives 0x500; other
// modifier keys are ignored.
int modifierState()
{
    const UInt32 keys = GetCurrentEventKeyModifiers();
    int state = 0;
    if (keys & shiftKey)
        state |= 0x100;
    if (keys & controlKey)
        state |= 0x200;
    if (keys & optionKey)
        state |= 0x400;
    return state;
}

void milisecondDelay(long ms)
{
    // A negative count would turn into a sleep of ages once unsigned.
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

bool cancelPopupWidgets()
{
    if (mainThreadRunning()) {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            // Closed, never deleted: its owner may still hold it.
            const bool deleteOnClose = popup->testAttribute(Qt::WA_DeleteOnClose);
            popup->setAttribute(Qt::WA_DeleteOnClose, false);
            popup->close();
            popup->setAttribute(Qt::WA_DeleteOnClose, deleteOnClose);
        }
    }
    // One call closes at most one popup, so the answer is false while another is open or when the
    // popup refused to close.
    return QApplication::activePopupWidget() == nullptr;
}

void enumDirectory(QDir& folder, QStringList& files, bool recurse)
{
    // This changes the filter of the caller's own folder object. The "." and ".." entries are not
    // filtered out here.
    folder.setFilter(QDir::Dirs | QDir::Files | QDir::NoSymLinks);
    const QString folderPath = folder.absolutePath();
    const QFileInfoList entries = folder.entryInfoList();
    for (const QFileInfo& entry : entries) {
        if (entry.isFile()) {
            files.append(entry.absoluteFilePath());
        } else if (entry.isDir() && recurse) {
            const QString path = QDir::cleanPath(entry.absoluteFilePath());
            // Lets the search only go down. In "/a/b", the entry "." cleans to "/a/b" and ".." to
            // "/a", neither longer than the folder's path, while "/a/b/c" passes. Without the test
            // the recursion would not end.
            if (path.length() > folderPath.length() && path != folderPath) {
                QDir sub(path + "/");
                sub.setSorting(QDir::Name | QDir::IgnoreCase);
                enumDirectory(sub, files, recurse);
            }
        }
    }
}

QWidget* checkForSystemLimit(QWidget* widget, const char*, bool)
{
    return widget;
}

} // namespace NS_Utilities
