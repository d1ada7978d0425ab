/*
 * Shows message boxes and file dialogs through one replaceable object. instance() answers the
 * object given to setInstance, or a built-in default when there is none. message() forwards to the
 * virtual detailedMessage(), so overriding that one method catches both forms.
 */
#include "utilities/UserDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>

#include <atomic>

namespace NS_Utilities {

namespace {
// Not owned: whoever installs an object keeps it alive and takes it out again before destroying
// it.
std::atomic<UserDialogs*> installed{nullptr};

// Room a title bar takes beside its caption: the window's icon and buttons.
constexpr int kTitleBarRoom = 120;

// A window manager cuts the caption of a short box to a fragment ("TALV…
// ditor"): the box is made as wide as its whole caption in a bold title font
// and the title bar's icon and buttons.
void makeRoomForCaption(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid || box.windowTitle().isEmpty())
        return;
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int width = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + kTitleBarRoom;
    // An item of no height in a new last row across all columns: its fixed width widens the grid
    // without adding visible content. A caption 200 pixels wide asks for 320. The layout takes
    // ownership of the item.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(),
                  0,
                  1,
                  grid->columnCount());
}
} // namespace

UserDialogs::~UserDialogs() = default;

QMessageBox::StandardButton UserDialogs::message(QMessageBox::Icon icon, QWidget* parent, const QString& caption,
                                                 const QString& text, QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton)
{
    return detailedMessage(icon, parent, caption, text, QString(), buttons, defaultButton);
}

QMessageBox::StandardButton UserDialogs::detailedMessage(QMessageBox::Icon icon, QWidget* parent,
                                                         const QString& caption, const QString& text,
                                                         const QString& informativeText,
                                                         QMessageBox::StandardButtons buttons,
                                                         QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, caption, text, buttons, parent);
    box.setInformativeText(informativeText);
    box.setDefaultButton(defaultButton);
    // Called once caption and texts are set, because it measures the caption and adds its row
    // below those present.
    makeRoomForCaption(box);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString UserDialogs::saveFileName(const QString& startName, const QString& filter, const QString& caption,
                                  QString* selectedFilter)
{
    // The dialog sees the name before DSL_save puts the extension on, so its own overwrite
    // question could be about the wrong file.
    return QFileDialog::getSaveFileName(
        nullptr, caption, startName, filter, selectedFilter, QFileDialog::DontConfirmOverwrite);
}

QString UserDialogs::openFileName(const QString& filter, const QString& caption, QString* selectedFilter)
{
    return QFileDialog::getOpenFileName(nullptr, caption, QString(), filter, selectedFilter);
}

UserDialogs& UserDialogs::instance()
{
    static UserDialogs standard;
    // Read once, so the check and the use see the same pointer even if setInstance runs in
    // between.
    UserDialogs* dialogs = installed.load();
    return dialogs ? *dialogs : standard;
}

UserDialogs* UserDialogs::setInstance(UserDialogs* dialogs)
{
    return installed.exchange(dialogs);
}

} // namespace NS_Utilities
