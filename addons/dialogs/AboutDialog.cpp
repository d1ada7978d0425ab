#include "addons/dialogs/AboutDialog.h"

#include "addons/dialogs/forms/AboutDialogForm.h"
#include "utilities/ImageRegistry.h"

#include <QIcon>
#include <QLabel>
#include <QPointer>

namespace {

const QString kVersion = QStringLiteral("2.1.6");
const QString kCopyrightYears = QStringLiteral("2019-2026 ");

QPixmap picture(const char* name)
{
    return ImageRegistry::instance().pixmap(QString::fromLatin1(name));
}

} // namespace

AboutDialog::AboutDialog(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_form(this, "AboutDialog", {})
{
    setObjectName(QString::fromLatin1(name ? name : "AboutDialog"));
    setModal(modal);
    m_form.addRows(AboutDialogForm::kRows);
    m_form.addLayouts(AboutDialogForm::kLayouts);
    languageChange();
    m_form.sizeWindow(AboutDialogForm::kWindow);
    m_form.connectToWindow(AboutDialogForm::kConnections);
}

void AboutDialog::languageChange()
{
    setWindowTitle(tr("About"));
    m_form.setTexts(AboutDialogForm::kRows);
}

void AboutDialog::execute()
{
    // exec() runs a nested event loop in which the dialog may be deleted, for instance with its
    // parent. The guarded pointer is null then, and deleteLater() is not called on a dead object.
    const QPointer<AboutDialog> self(this);
    m_form.get<QLabel>("VersionTextLabel")->setText(tr("TALVO-VORN Voice Editor Ver: ") + kVersion);
    m_form.get<QLabel>("CopyrightTextLabel")
        ->setText(tr("Copyright (C) ") + kCopyrightYears + tr("veldra. All rights reserved."));
    m_form.get<QLabel>("IconPixmapLabel")->setPixmap(picture(AboutDialogForm::kIcon));
    setWindowIcon(QIcon(picture(AboutDialogForm::kWindowIcon)));
    exec();
    if (self)
        deleteLater();
}
