#pragma once

#include "addons/dialogs/CTalvoToolbar.h"

// The voice editor's toolbar: the common buttons, then the library, import,
// monitor and edit buttons, the store and compare buttons and the document's
// name.
class CVCEToolbar : public CTalvoToolbar {
    Q_OBJECT
public:
    CVCEToolbar(QMainWindow* window, const char* name);

    void CreateButtons() override;
    void ConnectSignals(QObject* receiver) override;

public slots:
    void languageChange() override;

protected:
    QToolButton* m_editButton = nullptr;
    QToolButton* m_monitorButton = nullptr;
    QToolButton* m_importButton = nullptr;
    QToolButton* m_storeButton = nullptr;
    QToolButton* m_compareButton = nullptr;
    QToolButton* m_libraryButton = nullptr;
};
