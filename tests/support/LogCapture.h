#pragma once

#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>

#include <atomic>

// Collects what one logging category says while it lives, debug output
// included, and passes every message on. Messages may come from any thread;
// only one capture is installed at a time.
class LogCapture {
public:
    explicit LogCapture(const char* category) : m_category(QString::fromLatin1(category))
    {
        s_active = this;
        QLoggingCategory::setFilterRules(m_category + QStringLiteral(".debug=true"));
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        s_active = nullptr;
        QLoggingCategory::setFilterRules(QString());
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Everything the category said.
    QStringList messages() const
    {
        QMutexLocker locker(&m_mutex);
        return m_messages;
    }
    // Only its warnings.
    QStringList warnings() const
    {
        QMutexLocker locker(&m_mutex);
        return m_warnings;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        LogCapture* capture = s_active.load();
        if (!capture)
            return;
        if (context.category && capture->m_category == QLatin1String(context.category))
            capture->record(type, message);
        if (capture->m_previous)
            capture->m_previous(type, context, message);
    }
    void record(QtMsgType type, const QString& message)
    {
        QMutexLocker locker(&m_mutex);
        m_messages.append(message);
        if (type == QtWarningMsg)
            m_warnings.append(message);
    }

    static inline std::atomic<LogCapture*> s_active{nullptr};
    const QString m_category;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_messages;
    QStringList m_warnings;
};
