#include "core/remote/MessageBox.h"

#include "utilities/UserDialogs.h"

#include <QMessageBox>

int MessageBox(QWidget* parent, const QString& caption, const QString& text)
{
    return NS_Utilities::UserDialogs::instance().message(
        QMessageBox::Warning, parent, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

void RCTRACE(const char*, ...)
{
}
