#pragma once

#include <QDialog>

class IMemAPI;
class QProgressBar;
class QTimer;

// The voice library's own small modal window for a monitor send: it shows
// the document's send progress and closes itself when the send has ended.
//
// The dialogs add-on has a class of the same name; it lives in another
// library, both are built with hidden symbols, and nothing casts between
// them, so neither ever binds to the other.
class TransmittingDialog : public QDialog {
    Q_OBJECT
public:
    TransmittingDialog(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                       Qt::WindowFlags flags = {});

    // Starts the send; non-zero when one was started. This form sends nothing.
    virtual int startTransmit();
    // The form has none; the editor supplies it.
    virtual IMemAPI* memapi() const;

    bool closeAllowed() const { return m_closeAllowed != 0; }

public slots:
    // Asks the document for the multi bulk and shows its progress.
    virtual void execute();
    // Lets startTransmit begin a send and shows its progress until it ends.
    virtual void transmit();
    // In the GUI thread; at 100 or more the window closes.
    virtual void setProgress(int percent);
    // The document's word that its send has ended, completed or not.
    void sendEnded(bool completed);
    // The port stopped the send: the user reads why before the window goes.
    void sendFailed(const QString& reason);
    // Escape obeys the same close permission as the close box.
    void reject() override;

signals:
    void startBulkTransfer();

protected:
    // Refused until the send has ended.
    void closeEvent(QCloseEvent* event) override;

protected slots:
    virtual void languageChange();

private:
    enum Sender { kByStartTransmit, kByMultiBulk };
    // Runs the window for one send with its connections to the document made
    // for the run, then lets it go.
    void run(Sender sender);
    int startSend(IMemAPI* memApi, Sender sender);
    void connectProgress(IMemAPI* memApi, bool connect);
    void connectEnd(IMemAPI* memApi, bool connect);
    void armWatchdog(IMemAPI* memApi);
    void giveUp();
    void finish();

    QProgressBar* m_progressBar = nullptr;
    QTimer* m_watchdog = nullptr;
    int m_closeAllowed = 0;
};
