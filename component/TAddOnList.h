#pragma once

#include "component/TAddOnDescriptor.h"
#include "component/genericeditor_global.h"

#include <QFileInfo>
#include <QList>

#include <memory>
#include <vector>

class IUnknown;
class QDir;

// The add-ons the component loaded, in discovery order, which never changes.
class GENERICEDITOR_EXPORT TAddOnList {
public:
    // Loads every add-on library found below root's Contents/PlugIns, root
    // being the bundle folder; libraries elsewhere in the bundle are only
    // logged at debug level. Only regular files inside the bundle, writable
    // by their owner alone, are opened; every file skipped is logged with
    // its reason.
    void discover(const QDir& root);

    const std::vector<std::unique_ptr<TAddOnDescriptor>>& entries() const { return m_entries; }
    const TAddOnDescriptor* byAddOn(const IUnknown* addOn) const;
    const TAddOnDescriptor* byModule(const QUuid& module) const;

    bool initialised = false;

    // A library name: its last three characters, lower-cased, are ".so".
    static bool libraryName(const QString& fileName);
    // Why a candidate inside root may not be opened; empty when it may.
    static QString refusal(const QFileInfo& file, const QString& canonicalRoot);

private:
    static void collect(const QDir& folder, QFileInfoList& files);
    void load(const QFileInfo& file);

    std::vector<std::unique_ptr<TAddOnDescriptor>> m_entries;
};
