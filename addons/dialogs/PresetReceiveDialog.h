#pragma once

#include "addons/dialogs/ProgressMarshaller.h"
#include "addons/dialogs/dialogs_global.h"
#include "addons/shared/formbuilder/FormBuilder.h"

#include <QDialog>
#include <QMessageBox>
#include <QString>

class IMemAPI;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// Asks the user to receive the device's preset voices while the editor has
// none; shown only while preference 518 is 0. The user may open the setup
// dialog first to choose the ports. Closing it during a receive stops the
// receive, so no request is left without its watchdog.
class PresetReceiveDialog : public QDialog {
    Q_OBJECT
public:
    PresetReceiveDialog(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                        Qt::WindowFlags flags = {});

    // The form has none; the editor wrapper supplies it.
    virtual IMemAPI* memapi() const;
    // However the window is closed, a running receive is stopped first.
    void done(int result) override;

public slots:
    virtual void execute();
    virtual void StartTransfer();
    virtual void stopTransfer();
    // From any thread; every value is shown.
    virtual void setProgress(int percent);
    // From any thread; 0 is no error.
    virtual void getBulkRcvError(int code);
    virtual void timeout();
    // What a receive the document ended early replaced, told before the end
    // is shown.
    void keepReceived(const QString& summary);
    // The form opens nothing; the editor wrapper opens the setup dialog.
    virtual void setupDialog();
    virtual void launchSetup();

signals:
    void startBulkTransfer();
    void stopBulkTransfer();

protected slots:
    virtual void languageChange();

private:
    void init();
    // Idle again, the watchdog stopped, the document told to stop.
    void endReceive();
    // Says what the receive replaced, when anything: information after the
    // user's Stop or close, a warning after an error or the watchdog.
    void tellKept(const QString& outcome, QMessageBox::Icon icon);
    int makeRoomForExplanation();
    void showStatus(const QString& text);
    bool receiving() const;

    FormBuilder m_form;
    QLabel* m_status;
    QProgressBar* m_progressBar;
    QPushButton* m_startButton;
    QPushButton* m_stopButton;
    QPushButton* m_closeButton;
    QPushButton* m_setupButton;
    QTimer* m_watchdog;
    ProgressMarshaller m_marshaller;
    QString m_kept;
};

// Exported for the marshalled progress: sets the progress of a
// PresetReceiveDialog, and does nothing to any other object.
extern "C" DIALOGS_EXPORT void PresetReceiveDialog_setProgress_bridge(QObject* target, int value);
