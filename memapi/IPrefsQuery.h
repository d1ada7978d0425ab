/*
 * Reads and writes settings by number as QVariant values, and moves them to and from data streams.
 */
#pragma once

#include "platform/zix/ZixResult.h"

#include <QUuid>
#include <QVariant>

class IMPClientInfo;
class QDataStream;

// The component's numbered preferences, kept in the host's project.
class IPrefsQuery {
public:
    // The ids are those in NS_Preferences; StdIMemAPI reads id 0, the device number, when it is
    // associated.
    virtual QVariant getProperty(int id) const = 0;
    virtual QUuid getGUID(bool output) const = 0;
    virtual HRESULT setProperty(int id, const QVariant& value) = 0;
    virtual HRESULT getClientInfo(IMPClientInfo** info) = 0;
    virtual HRESULT writeToStream(QDataStream& stream) = 0;
    virtual HRESULT readFromStream(QDataStream& stream) = 0;
    virtual HRESULT writeUIPrefsToStream(QDataStream& stream) = 0;
    virtual HRESULT readUIPrefsFromStream(QDataStream& stream) = 0;
    virtual ~IPrefsQuery() = default;
};
