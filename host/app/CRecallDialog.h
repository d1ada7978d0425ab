#pragma once

#include "host/app/CRecallFeatures.h"
#include "host/app/CRecallProgressHandler.h"
#include "host/app/app_global.h"
#include "platform/zix/ZixResult.h"

#include <QDialog>

#include <thread>

class IMPServices;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

// A total recall: the feature to recall, then the progress of the recall,
// which runs on a worker thread, with a button that cancels it. The dialog
// closes at the recall's completion report; an error stays shown with its
// text until the dialog is closed, and so does a cancel for which the editor
// said what it replaced.
class HOSTAPP_EXPORT CRecallDialog : public QDialog {
    Q_OBJECT
public:
    CRecallDialog(IMPServices* services, bool upload, QWidget* parent = nullptr);
    ~CRecallDialog() override;

    // Starts the recall of the feature chosen (or of mask) on the worker.
    void start();
    void start(uint32_t mask);
    bool isRunning() const { return m_worker.joinable() && !m_ended; }

    QComboBox* featureBox() const { return m_features; }
    QLabel* statusLabel() const { return m_status; }
    QProgressBar* progressBar() const { return m_progress; }
    QPushButton* cancelButton() const { return m_cancel; }

signals:
    // The worker's MPRecall returned.
    void recallEnded(int result);

protected:
    void reject() override;

private:
    void onProgress(int value, int maximum, const QString& text);
    void onError(int code);
    void onEnded(int result);
    void showStatus(const QString& text);
    QString translated(HRESULT code) const;
    void join();

    IMPServices* m_services;
    const bool m_upload;
    CRecallFeatures m_choices;
    CRecallProgressHandler m_handler;
    QComboBox* m_features;
    QLabel* m_status;
    QProgressBar* m_progress;
    QPushButton* m_start;
    QPushButton* m_cancel;
    std::thread m_worker;
    QString m_lastText;
    bool m_ended = false;
    bool m_completed = false;
    bool m_failed = false;
    bool m_cancelled = false;
    // The editor is being told to end the recall: what it reports meanwhile
    // is what the cancel replaced.
    bool m_terminating = false;
};
