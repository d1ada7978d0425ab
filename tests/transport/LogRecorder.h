#pragma once

#include <QLoggingCategory>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <atomic>

// Keeps the warnings of one logging category while it lives, and passes
// every message on. Messages may come from any thread; only one recorder is
// installed at a time.
class LogRecorder {
public:
    explicit LogRecorder(const char* category)
        : m_category(category)
    {
        m_previous = qInstallMessageHandler(&LogRecorder::handle);
        s_current = this;
    }
    ~LogRecorder()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    QStringList warnings() const
    {
        QMutexLocker lock(&m_lock);
        return m_warnings;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        LogRecorder* recorder = s_current.load();
        if (!recorder)
            return;
        if (type == QtWarningMsg && context.category && recorder->m_category == QLatin1String(context.category)) {
            QMutexLocker lock(&recorder->m_lock);
            recorder->m_warnings.append(message);
        }
        if (recorder->m_previous)
            recorder->m_previous(type, context, message);
    }

    static inline std::atomic<LogRecorder*> s_current{nullptr};
    QLatin1String m_category;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_lock;
    QStringList m_warnings;
};
