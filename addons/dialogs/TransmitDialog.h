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

// Sends a voice bulk category of the editor's memory to the device: the user
// picks one and presses Start, the document sends it message by message.
// Sending cannot time out; the window closes only while idle.
class TransmitDialog : public QDialog {
    Q_OBJECT
public:
    TransmitDialog(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                   Qt::WindowFlags flags = {});

    // The form has none; the editor wrapper supplies it.
    virtual IMemAPI* memapi() const;

public slots:
    virtual void execute();
    virtual void stopTransfer();
    virtual void StartTransfer();
    // From any thread; every value is shown, and exactly 100 completes.
    virtual void setProgress(int percent);
    // What a send the document stopped early put out, told while it stops.
    void keepSent(const QString& summary);
    // The port stopped the send: the window says so with what went out.
    void sendFailed(const QString& reason);

signals:
    void startBulkTransfer(int category);
    void stopBulkTransfer();

protected:
    // Refused while sending.
    void closeEvent(QCloseEvent* event) override;

protected slots:
    virtual void languageChange();
    void reject() override;

private:
    void becomeIdle();
    // The title says how the send ended; what went out before, the document
    // told while it ended the send.
    void endEarly(const QString& outcome, QMessageBox::Icon icon);

    FormBuilder m_form;
    QComboBox* m_typeList;
    QGroupBox* m_group;
    QProgressBar* m_progressBar;
    QPushButton* m_startButton;
    QPushButton* m_stopButton;
    QPushButton* m_closeButton;
    ProgressMarshaller m_marshaller;
    QString m_sent;
};

// Exported for the marshalled progress: sets the progress of a
// TransmitDialog, and does nothing to any other object.
extern "C" DIALOGS_EXPORT void TransmitDialog_setProgress_bridge(QObject* target, int value);
