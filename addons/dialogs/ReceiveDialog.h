#pragma once

#include "addons/dialogs/ProgressMarshaller.h"
#include "addons/dialogs/dialogs_global.h"
#include "addons/shared/formbuilder/FormBuilder.h"

#include <QDialog>
#include <QMessageBox>
#include <QString>

class IMemAPI;
class QComboBox;
class QGroupBox;
class QProgressBar;
class QPushButton;
class QTimer;

// Receives a voice bulk category of the device, or its preset voices, into
// the editor: the user picks one and presses Start; a watchdog ends a
// request the device leaves unanswered. Several receives can run in one
// opening; the window closes only while idle.
class ReceiveDialog : public QDialog {
    Q_OBJECT
public:
    ReceiveDialog(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                  Qt::WindowFlags flags = {});

    // The form has none; the editor wrapper supplies it.
    virtual IMemAPI* memapi() const;

public slots:
    virtual void execute();
    virtual void StartTransfer();
    virtual void stopTransfer();
    // From any thread; off the GUI thread only the latest value is carried over.
    virtual void setProgress(int percent);
    // From any thread; 0 is no error.
    virtual void getBulkRcvError(int code);
    virtual void timeout();
    // The bank whose voices are arriving, named in the title while receiving.
    void showReceivingBank(const QString& bank);
    // What a receive the document ended early replaced, told before the end
    // is shown.
    void keepReceived(const QString& summary);
    // Refused during a receive.
    void closeEvent(QCloseEvent* event) override;

signals:
    void startBulkTransfer(int category);
    void stopBulkTransfer();
    void startPresetTransfer();
    void timeoutBulkReceive();

protected slots:
    virtual void languageChange();
    void reject() override;

private:
    void showProgress(int percent);
    void showError(int code);
    // Start visible, list and Close usable, the watchdog stopped.
    void becomeIdle();
    // Idle with the outcome as the title; what the receive replaced, when
    // anything, in a message: a warning after an error, information after
    // the user's Stop.
    void endEarly(const QString& outcome, QMessageBox::Icon icon);

    FormBuilder m_form;
    QComboBox* m_typeList;
    QGroupBox* m_group;
    QProgressBar* m_progressBar;
    QPushButton* m_startButton;
    QPushButton* m_stopButton;
    QPushButton* m_closeButton;
    QTimer* m_watchdog;
    ProgressMarshaller m_marshaller;
    QString m_kept;
};

// Exported for the marshalled progress: sets the progress of a
// ReceiveDialog, and does nothing to any other object.
extern "C" DIALOGS_EXPORT void ReceiveDialog_setProgress_bridge(QObject* target, int value);
