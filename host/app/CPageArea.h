#pragma once

#include "host/app/app_global.h"

#include <QWidget>

class QLabel;

// The part of the host's window the editor's page lives in, registered
// under a handle of its own for the page's Activate.
class HOSTAPP_EXPORT CPageArea : public QWidget {
    Q_OBJECT
public:
    explicit CPageArea(QWidget* parent = nullptr);
    ~CPageArea() override;

    int handle() const { return m_handle; }
    // Shown in place of a page that could not come up; empty hides it.
    void setMessage(const QString& text);
    QSize sizeHint() const override;
    void setPreferredSize(const QSize& size);

signals:
    void resized(const QSize& size);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    const int m_handle;
    QLabel* m_message;
    QSize m_preferred{996, 716};
};
