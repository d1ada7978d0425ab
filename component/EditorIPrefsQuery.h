#pragma once

#include "component/genericeditor_global.h"
#include "memapi/IPrefsQuery.h"

#include <QMap>

class CompIMPInitialise;

// The component's numbered preferences: the values set, over a fixed table
// of defaults. Only the values travel in the host's project.
class GENERICEDITOR_EXPORT EditorIPrefsQuery : public IPrefsQuery {
public:
    explicit EditorIPrefsQuery(CompIMPInitialise* owner);

    QVariant getProperty(int id) const override;
    QUuid getGUID(bool output) const override;
    HRESULT setProperty(int id, const QVariant& value) override;
    HRESULT getClientInfo(IMPClientInfo** info) override;
    HRESULT writeToStream(QDataStream& stream) override;
    // A damaged stream changes nothing and answers failure.
    HRESULT readFromStream(QDataStream& stream) override;
    HRESULT writeUIPrefsToStream(QDataStream& stream) override;
    HRESULT readUIPrefsFromStream(QDataStream& stream) override;

    QVariant getDefault(int id) const;
    bool propertyValueAvailable(int id, QVariant* value) const;

private:
    void setDefault(int id, const QVariant& value);

    QMap<int, QVariant> m_values;
    QMap<int, QVariant> m_defaults;
    CompIMPInitialise* const m_owner;
};
