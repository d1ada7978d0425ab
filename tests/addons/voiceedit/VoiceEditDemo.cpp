// Shows the voice edit form as the user sees it, bound to the in-memory
// device: saves each page, the normal page with its reverb type grid open,
// the normal page in compare mode and a contact sheet of every picture the
// add-on carries. Run by scripts/demo-voiceedit.sh:
//   vorn_demo_voiceedit <output folder>
#include "addons/shared/CKeyboard.h"
#include "addons/shared/NS_TalvoUtils.h"
#include "addons/shared/PanelPainter.h"
#include "addons/voiceedit/VoiceEditForm.h"
#include "addons/voiceedit/VoiceEditImages.h"
#include "memapi/TMemProxy.h"
#include "platform/qtzixserver/CAppServer.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/VoiceEditFixture.h"
#include "utilities/ImageRegistry.h"
#include "widgets/CHotspotLabel.h"
#include "widgets/CNameEditor.h"
#include "widgets/CPixmapSwitcher.h"
#include "widgets/CPopup.h"
#include "widgets/CPullDownMenu.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QScreen>
#include <QStackedWidget>
#include <QTextStream>
#include <QThread>

#include <memory>

namespace {

struct PageShow {
    const char* file;
    const char* suffix; // of the page's control names and blocks
    const char* prefix; // of the page's parameter names
    const char* voiceName;
    const char* arpeggio;
    const char* phrase;
};

const PageShow kPageShows[] = {
    {"voiceedit-normal.png", "Normal", "Nrm", "Grand Pno", "Pop Piano 1", "Piano Ballad"},
    {"voiceedit-drum.png", "Drum", "Drm", "Std Kit 1", "Rock Groove", "Drum Loop 4"},
    {"voiceedit-plugin.png", "Plugin", "Plg", "PLG Lead", "Synth Seq 2", "Lead Line"},
};

int valueOf(FakeMemAPI* api, const QString& address)
{
    const VoiceEditFixture::Parameter* parameter = VoiceEditFixture::find(address);
    return parameter ? api->value(parameter->element, parameter->param, parameter->channel) : 0;
}

// Values spread over their ranges, so the knobs do not all point the same way.
void setVoice(FakeMemAPI* api)
{
    int step = 0;
    for (const VoiceEditFixture::Parameter& parameter : VoiceEditFixture::parameters()) {
        const int span = parameter.max - parameter.min + 1;
        if (span > 8)
            api->addParam(parameter.element,
                          parameter.param,
                          parameter.channel,
                          parameter.min,
                          parameter.max,
                          parameter.min + (step++ * 37) % span,
                          parameter.texts);
    }
}

// What the window shows beside the bound controls: list texts, labels that
// follow a parameter, the voice name and the pictures chosen by a value.
void fillPage(FakeMemAPI* api, VoiceEditForm& form, QWidget* page, const PageShow& show)
{
    const QString suffix = QString::fromLatin1(show.suffix);
    const QString prefix = QString::fromLatin1(show.prefix);
    const auto control = [&](const char* stem) { return (QLatin1String(stem) + suffix).toLatin1(); };
    const QString category = QStringLiteral("00k%1CommonExtra/k%2ComVoiceMainCategory").arg(suffix, prefix);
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
    form.get<CPixmapSwitcher>(control("cVoiceCategoryPixmap").constData())->setCurrentImage(valueOf(api, category));
    form.get<CPixmapSwitcher>(control("routingDisplay").constData())
        ->setCurrentImage(form.get<CPopup>(control("routingSelect").constData())->currentSelection());
}

bool savePage(QWidget* window, QStackedWidget* stack, int index, const QString& path)
{
    stack->setCurrentIndex(index);
    QCoreApplication::processEvents();
    return window->grab().save(path);
}

// What the screen shows while the reverb type grid of the normal page is
// open: the window and the grid over it, which the window grab leaves out.
bool saveOpenGrid(VoiceEditForm& form, QWidget* window, QStackedWidget* stack, const QString& path)
{
    stack->setCurrentIndex(0);
    auto* popup = form.get<CPopup>("CPullDownMenuRevTypeNormal");
    popup->click();
    QWidget* grid = popup->openGrid();
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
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
