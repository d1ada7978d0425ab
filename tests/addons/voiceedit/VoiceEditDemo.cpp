// Shows the voice edit form as the user sees it, bound to the in-memory
// device: saves each page, the normal page with its reverb type grid open, a
// dial turned by the hand with its tool tip, the normal page in compare mode
// and a contact sheet of every picture the add-on carries. Run by
// scripts/demo-voiceedit.sh:
//   vorn_demo_voiceedit <output folder>
#include "addons/shared/addon/NS_TalvoUtils.h"
#include "addons/shared/keyboard/CKeyboard.h"
#include "addons/shared/painters/PanelPainter.h"
#include "addons/voiceedit/VoiceEditForm.h"
#include "addons/voiceedit/VoiceEditImages.h"
#include "memapi/TMemProxy.h"
#include "platform/qtzixserver/CAppServer.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/VoiceEditFixture.h"
#include "utilities/ImageRegistry.h"
#include "widgets/CDial.h"
#include "widgets/CHotspotLabel.h"
#include "widgets/CNameEditor.h"
#include "widgets/CPixmapSwitcher.h"
#include "widgets/CPopup.h"
#include "widgets/CPullDownMenu.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStackedWidget>
#include <QTextStream>
#include <QTimer>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

struct PageShow {
    const char* file;
    const char* suffix; // of the page's control names and blocks
    const char* prefix; // of the page's parameter names
    const char* voiceName;
    const char* category; // the main category that fits the voice
    const char* arpeggio;
    const char* phrase;
};

const PageShow kPageShows[] = {
    {"voiceedit-normal.png", "Normal", "Nrm", "Grand Pno", "Piano", "Pop Piano 1", "Piano Ballad"},
    {"voiceedit-drum.png", "Drum", "Drm", "Std Kit 1", "Percussive", "Rock Groove", "Drum Loop 4"},
    {"voiceedit-plugin.png", "Plugin", "Plg", "PLG Lead", "Synth Lead", "Synth Seq 2", "Lead Line"},
};

QString categoryAddress(const PageShow& show)
{
    return QStringLiteral("00k%1CommonExtra/k%2ComVoiceMainCategory")
        .arg(QLatin1String(show.suffix), QLatin1String(show.prefix));
}

int valueOf(FakeMemAPI* api, const QString& address)
{
    const VoiceEditFixture::Parameter* parameter = VoiceEditFixture::find(address);
    return parameter ? api->value(parameter->element, parameter->param, parameter->channel) : 0;
}

void setValue(FakeMemAPI* api, const VoiceEditFixture::Parameter& parameter, int value)
{
    api->addParam(
        parameter.element, parameter.param, parameter.channel, parameter.min, parameter.max, value, parameter.texts);
}

// Values spread over their ranges, so the knobs do not all point the same
// way; the category is the one a musician would give the voice.
void setVoice(FakeMemAPI* api)
{
    int step = 0;
    for (const VoiceEditFixture::Parameter& parameter : VoiceEditFixture::parameters()) {
        const int span = parameter.max - parameter.min + 1;
        if (span > 8)
            setValue(api, parameter, parameter.min + (step++ * 37) % span);
    }
    for (const PageShow& show : kPageShows) {
        const VoiceEditFixture::Parameter* category = VoiceEditFixture::find(categoryAddress(show));
        const int index = category ? int(category->texts.indexOf(QLatin1String(show.category))) : -1;
        if (index >= 0)
            setValue(api, *category, category->min + index);
    }
}

// What the window shows beside the bound controls: list texts, labels that
// follow a parameter, the voice name and the pictures chosen by a value.
void fillPage(FakeMemAPI* api, VoiceEditForm& form, QWidget* page, const PageShow& show)
{
    const QString suffix = QString::fromLatin1(show.suffix);
    const auto control = [&](const char* stem) { return (QLatin1String(stem) + suffix).toLatin1(); };
    const QList<CPopup*> popups = page->findChildren<CPopup*>();
    const QObjectList popupObjects(popups.cbegin(), popups.cend());
    NS_TalvoUtils::initMenus<CPopup>(api, &popupObjects, &CPopup::setLabels);
    // The arpeggio type and the audition phrase are parameters outside the
    // form, which the in-memory device does not hold: typical texts stand in.
    form.get<CHotspotLabel>(control("cHotspotLabelArpeggioBankType").constData())
        ->setText(QString::fromLatin1(show.arpeggio));
    form.get<CHotspotLabel>(control("cHotspotLabelAuditionPhrase").constData())
        ->setText(QString::fromLatin1(show.phrase));
    form.get<CNameEditor>(control("cNameEditor").constData())->setText(QString::fromLatin1(show.voiceName));
    form.get<CPixmapSwitcher>(control("cVoiceCategoryPixmap").constData())
        ->setCurrentImage(valueOf(api, categoryAddress(show)));
    form.get<CPixmapSwitcher>(control("routingDisplay").constData())
        ->setCurrentImage(form.get<CPopup>(control("routingSelect").constData())->currentSelection());
}

bool savePage(QWidget* window, QStackedWidget* stack, int index, const QString& path)
{
    stack->setCurrentIndex(index);
    QCoreApplication::processEvents();
    return window->grab().save(path);
}

// Lets tool tips and popups open and paint before the screen is grabbed.
void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void sendMouse(QWidget* widget, QEvent::Type type, QPoint at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// The pan dial of the normal page turned by the hand from 54 to 44, its
// number tool tip beside it; the hand goes round far out, where a pixel is a
// small angle. The tool tip is a window of its own, so the screen is grabbed
// around the window while the hand still holds the dial.
bool saveTurnedDial(QWidget* window, QStackedWidget* stack, const QString& path)
{
    stack->setCurrentIndex(0);
    auto* dial = window->findChild<CDial*>(QStringLiteral("AmpPanNormal"));
    if (!dial)
        return false;
    dial->setValue(54);
    const QPointF centre = QRectF(dial->rect()).center();
    const auto around = [&](double degrees) {
        const double radians = degrees * std::numbers::pi / 180.0;
        return (centre + 200.0 * QPointF(std::sin(radians), -std::cos(radians))).toPoint();
    };
    const double degreesPerStep = 270.0 / (dial->maximum() - dial->minimum());
    sendMouse(dial, QEvent::MouseButtonPress, QPoint(int(centre.x()), 1));
    for (double degrees = 0; degrees >= -10 * degreesPerStep; degrees -= 1.0)
        sendMouse(dial, QEvent::MouseMove, around(degrees));
    sendMouse(dial, QEvent::MouseMove, around(-10 * degreesPerStep));
    settle(500);
    const QRect area = window->frameGeometry().adjusted(0, 0, 120, 40) & window->screen()->geometry();
    const bool saved = window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(path);
    sendMouse(dial, QEvent::MouseButtonRelease, around(-10 * degreesPerStep));
    return saved;
}

// What the screen shows while the reverb type grid of the normal page is
// open: the window and the grid over it, which the window grab leaves out.
bool saveOpenGrid(VoiceEditForm& form, QWidget* window, QStackedWidget* stack, const QString& path)
{
    stack->setCurrentIndex(0);
    auto* popup = form.get<CPopup>("CPullDownMenuRevTypeNormal");
    popup->click();
    QWidget* grid = popup->openGrid();
    settle(400);
    const QRect area = window->frameGeometry().united(grid ? grid->frameGeometry() : QRect());
    const bool saved = window->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(path);
    if (grid)
        grid->close();
    return saved;
}

// Compare mode greys every bound control: its edit state says disabled.
void enterCompareMode(FakeMemAPI* api, QWidget* window)
{
    for (const VoiceEditFixture::Parameter& parameter : VoiceEditFixture::parameters())
        api->setEditState(parameter.element, parameter.param, parameter.channel, true, false);
    for (QObject* object : window->findChildren<QObject*>())
        if (auto* proxy = dynamic_cast<TMemProxy*>(object); proxy && proxy->memAPIReady())
            proxy->process(nullptr, kRefresh, 0);
}

QImage contactSheet(const QStringList& names, qreal scale)
{
    const int columns = 6;
    const QSize cell(220, 200);
    const int rows = int((names.size() + columns - 1) / columns);
    QImage sheet(QSize(columns * cell.width(), rows * cell.height()) * scale, QImage::Format_RGB32);
    sheet.setDevicePixelRatio(scale);
    QPainter painter(&sheet);
    PanelPainter panel(painter);
    panel.paintPanel(QRect(QPoint(0, 0), QSize(columns * cell.width(), rows * cell.height())));
    for (int i = 0; i < names.size(); ++i) {
        const QRect area(QPoint((i % columns) * cell.width(), (i / columns) * cell.height()), cell);
        const QPixmap picture = ImageRegistry::instance().pixmap(names.at(i), scale);
        const QSizeF logical = picture.deviceIndependentSize();
        const qreal fit =
            qMin(1.0, qMin((cell.width() - 12) / logical.width(), (cell.height() - 28) / logical.height()));
        const QSizeF shown = logical * fit;
        const QRectF target(area.center().x() - shown.width() / 2, area.top() + 6, shown.width(), shown.height());
        painter.drawPixmap(target, picture, QRectF(picture.rect()));
        panel.paintText(QStringLiteral("%1  %2x%3").arg(names.at(i)).arg(logical.width()).arg(logical.height()),
                        QRect(area.left(), area.bottom() - 18, area.width(), 14),
                        9);
    }
    return sheet;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    QTextStream console(stdout);
    CAppServer* server = CAppServer::Instance();
    VoiceEditImages images;
    ImageRegistry::instance().addCollection(&images);
    FakeMemAPI* api = new FakeMemAPI;
    VoiceEditFixture::addTo(*api);
    setVoice(api);
    bool saved = true;
    {
        auto window = std::make_unique<QWidget>();
        // The font the window server gives every editor window.
        window->setFont(QFont(QStringLiteral("Arial"), 8));
        VoiceEditForm form;
        form.build(window.get());
        form.layout(window.get());
        api->MAPI_assignServer(window.get(), 0);
        QStackedWidget* stack = form.widgetStack();
        for (int i = 0; i < stack->count(); ++i)
            fillPage(api, form, stack->widget(i), kPageShows[i]);
        window->show();
        for (int i = 0; i < stack->count(); ++i)
            saved &= savePage(window.get(), stack, i, out.filePath(QString::fromLatin1(kPageShows[i].file)));
        saved &= saveOpenGrid(form, window.get(), stack, out.filePath(QStringLiteral("voiceedit-reverb-grid.png")));
        saved &= saveTurnedDial(window.get(), stack, out.filePath(QStringLiteral("voiceedit-dial-tooltip.png")));
        enterCompareMode(api, window.get());
        saved &= savePage(window.get(), stack, 0, out.filePath(QStringLiteral("voiceedit-compare.png")));
    }
    QStringList names = VoiceEditImages::names();
    saved &= contactSheet(names, 2).save(out.filePath(QStringLiteral("image-contact-sheet.png")));
    api->Release();
    ImageRegistry::instance().removeCollection(&images);
    QCoreApplication::sendPostedEvents();
    server->release();
    console << (saved ? "saved the pictures in " : "could not save every picture in ") << out.path() << Qt::endl;
    return saved ? 0 : 1;
}
