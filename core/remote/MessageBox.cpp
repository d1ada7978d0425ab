#include "core/remote/MessageBox.h"

#include "utilities/UserDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

namespace {

// Only the GUI thread of a widget application may show a box; the surface
// description may be read on another thread, and then the log is all.
bool OnGuiThread()
{
    const QApplication* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    return app && QThread::currentThread() == app->thread();
}

} // namespace

int MessageBox(QWidget* parent, const QString& caption, const QString& text)
{
    qCWarning(remoteLog).noquote() << caption + QStringLiteral(": ") + text;
    if (!OnGuiThread())
        return 0;
    return NS_Utilities::UserDialogs::instance().message(
        QMessageBox::Warning, parent, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

void RCTRACE(const char*, ...)
{
}
