#pragma once

#include "addons/dialogs/ProgressMarshaller.h"
#include "addons/dialogs/dialogs_global.h"

#include <QDialog>

class IMemAPI;
class QProgressBar;

// A small modal progress window for a transmission that starts as it opens
// and that the user can neither choose nor stop: it closes itself at 100 %.
// Escape ends the window; the document goes on sending.
class TransmittingDialog : public QDialog {
    Q_OBJECT
public:
    TransmittingDialog(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                       Qt::WindowFlags flags = {});

    // The form has none; the editor wrappers supply it.
    virtual IMemAPI* memapi() const;

public slots:
    // Asks the document for the multi bulk and shows its progress.
    virtual void execute();
    // Lets startTransmit begin a transmission and shows its progress.
    virtual void transmit();
    // Answers whether a transmission started; the form starts none.
    virtual bool startTransmit();
    // From any thread; at exactly 100 the window closes.
    virtual void setProgress(int percent);

signals:
    void startBulkTransfer();

protected:
    // The close control does nothing until the transmission is complete.
    void closeEvent(QCloseEvent* event) override;

protected slots:
    virtual void languageChange();

private:
    enum Connections { kProgressOnly, kProgressAndSend };
    // Runs the window with its connections to the document made for the run,
    // then lets it go.
    void run(Connections connections, bool fixSize);
    void connectDocument(IMemAPI* memApi, Connections connections, bool connect);

    QProgressBar* m_progressBar;
    ProgressMarshaller m_marshaller;
    int m_closing = 0;
};

// Exported for the marshalled progress: sets the progress of a
// TransmittingDialog, and does nothing to any other object.
extern "C" DIALOGS_EXPORT void TransmittingDialog_setProgress_bridge(QObject* target, int value);
