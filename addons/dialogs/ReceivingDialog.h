#pragma once

#include "addons/dialogs/ProgressMarshaller.h"
#include "addons/dialogs/dialogs_global.h"
#include "addons/shared/formbuilder/FormBuilder.h"

#include <QDialog>

class IMemAPI;
class QProgressBar;
class QTimer;

// Receives the device's multi as soon as it opens and shows only the
// progress; it closes itself at the end, after an error or when the device
// stays silent. The user can neither close it nor cancel the receive.
class ReceivingDialog : public QDialog {
    Q_OBJECT
public:
    ReceivingDialog(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                    Qt::WindowFlags flags = {});

    // The form has none; the editor wrapper supplies it.
    virtual IMemAPI* memapi() const;

public slots:
    virtual void execute();
    // From any thread; off the GUI thread only the latest value is carried over.
    virtual void setProgress(int percent);
    // From any thread; 0 is no error.
    virtual void getBulkRcvError(int code);
    virtual void timeout();
    // Accepted only once the dialog itself decided to close.
    void closeEvent(QCloseEvent* event) override;

signals:
    void startBulkTransfer();
    void stopBulkTransfer();

protected slots:
    virtual void languageChange();
    void reject() override;

private:
    void showProgress(int percent);
    void showMessage(const QString& text);
    void closeItself();

    FormBuilder m_form;
    QProgressBar* m_progressBar;
    QTimer* m_watchdog;
    ProgressMarshaller m_marshaller;
    int m_closing = 0;
};

// Exported for the marshalled progress: sets the progress of a
// ReceivingDialog, and does nothing to any other object.
extern "C" DIALOGS_EXPORT void ReceivingDialog_setProgress_bridge(QObject* target, int value);
