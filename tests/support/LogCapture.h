#pragma once

#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>

// Collects what one logging category says while it lives, debug output
// included; messages may come from any thread.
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
        QLoggingCategory::setFilterRules(QString());
        s_active = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList messages() const
    {
        QMutexLocker locker(&m_mutex);
        return m_messages;
    }

private:
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        LogCapture* capture = s_active;
        if (!capture || !context.category || capture->m_category != QLatin1String(context.category))
            return;
        QMutexLocker locker(&capture->m_mutex);
        capture->m_messages.append(message);
    }

    static inline LogCapture* s_active = nullptr;
    const QString m_category;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_messages;
};
