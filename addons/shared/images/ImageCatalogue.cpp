/*
 * Holds a table of named pictures and paints them on demand into images at a requested scale. Each
 * entry pairs a logical size and a frame count with a function that paints one frame, and the
 * small builder functions wrap the shared painters into such entries. The paint call looks the
 * entry up, prepares the ground and runs its function once per frame, stacked from top to bottom.
 * A separate version string describes the code, Qt and the fonts, so that stored pictures can be
 * told apart when one of them changes.
 */
#include "addons/shared/images/ImageCatalogue.h"

#include "addons/shared/addon/SharedLog.h"
#include "addons/shared/keyboard/CKeyboard.h"
#include "addons/shared/painters/CategoryPainter.h"
#include "addons/shared/painters/EmblemPainter.h"
#include "addons/shared/painters/FaderPainter.h"
#include "addons/shared/painters/KeyboardPainter.h"
#include "addons/shared/painters/PanelPainter.h"
#include "addons/shared/painters/PictogramPainter.h"
#include "addons/shared/painters/RoutingPainter.h"
#include "addons/shared/painters/StripPainter.h"
#include "addons/shared/panels/DrumKeyPanel.h"
#include "addons/shared/panels/NormalElementPanel.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QtMath>

#include <dlfcn.h>

namespace {

using Entry = ImageCatalogue::Entry;

const QColor kKnobArc(0, 200, 255);
// The master EQ and assignable knobs stand apart from the voice knobs.
const QColor kMasterKnobArc(255, 170, 40);

// One frame for each knob position. The colour is captured by value because the entry lives in the
// table long after this call has returned.
Entry knob(const char* name, QSize size, const QColor& arc)
{
    return {QString::fromLatin1(name),
            size,
            StripPainter::kKnobPositions,
            [arc](QPainter& painter, const QRect& frame, int index) {
                StripPainter::paintKnob(painter, frame, index, arc);
            }};
}

// Three frames, one per button state; the frame index goes to the painter as the state.
Entry button(const QString& name, QSize size, const QString& label)
{
    return {name, size, 3, [label](QPainter& painter, const QRect& frame, int index) {
                StripPainter::paintButton(painter, frame, index, label);
            }};
}

Entry button(const char* name, QSize size, const char* label)
{
    return button(QString::fromLatin1(name), size, QString::fromLatin1(label));
}

// The strips of the controller-set and LFO windows, which paint no panel
// behind their controls: every pixel is covered.
Entry opaqueButton(const QString& name, QSize size, const QString& label)
{
    // Same painting as button, but the final true marks the entry opaque, so paint() lays the
    // panel colour under it instead of transparency.
    return {name,
            size,
            3,
            [label](QPainter& painter, const QRect& frame, int index) {
                StripPainter::paintButton(painter, frame, index, label);
            },
            true};
}

// A face that shows no state, repeated in every frame.
Entry face(const char* name, QSize size, int frames, const char* label)
{
    // The lambda keeps the bare pointer, not a copy of the text, so label must be a string literal
    // or otherwise outlive the table.
    return {QString::fromLatin1(name),
            size,
            frames,
            [label](QPainter& painter, const QRect& frame, int) {
                StripPainter::paintFace(painter, frame, QString::fromLatin1(label));
            },
            true};
}

void addControllerSetStrips(std::vector<Entry>& entries)
{
    entries.push_back(opaqueButton(QStringLiteral("talvo_TLV_CNTRLSET.png"), {23, 39}, QString()));
    // The element number goes into both the file name and the caption: element 2 gives
    // talvo_TLV_EL2.png with the text EL2.
    for (int element = 1; element <= 4; ++element)
        entries.push_back(opaqueButton(
            QStringLiteral("talvo_TLV_EL%1.png").arg(element), {35, 39}, QStringLiteral("EL%1").arg(element)));
    entries.push_back(
        opaqueButton(QStringLiteral("talvo_TLV_UserLFOBUTTON.png"), {57, 48}, QStringLiteral("USER LFO")));
    // The pattern pop-up draws its pattern's name on a plain face; the panel names it.
    entries.push_back(face("talvo_TLV_template_back.png", {71, 88}, 8, ""));
    entries.push_back(face("talvo_TLV_reset_back.png", {40, 11}, 1, "RESET"));
}

Entry led(const char* name, const QColor& lit)
{
    // The three frames share one lit colour; the index tells the painter which state to show.
    return {QString::fromLatin1(name), QSize(10, 30), 3, [lit](QPainter& painter, const QRect& frame, int index) {
                StripPainter::paintLed(painter, frame, index, lit);
            }};
}

// Frame i shows the connection of value i.
Entry routing(const char* name, QSize size, int values)
{
    return {QString::fromLatin1(name), size, values, [](QPainter& painter, const QRect& frame, int index) {
                // value() answers a default text for an index past the end of the list, so a frame
                // count larger than the list does not read outside it.
                RoutingPainter::paint(painter, frame, RoutingPainter::connectionTexts().value(index));
            }};
}

// Keys outside lowNote to highNote are grey.
Entry keyboard(const char* name, QSize size, int lowNote, int highNote)
{
    return {QString::fromLatin1(name), size, 1, [lowNote, highNote](QPainter& painter, const QRect& frame, int) {
                KeyboardPainter::paint(painter, frame, lowNote, highNote);
            }};
}

Entry normalElementPanel(int element)
{
    // The size comes from the panel class that also does the painting, so a change of its layout
    // carries over to the picture without an edit here.
    return {
        QStringLiteral("talvo_normelt_bg_elt%1.png").arg(element),
        NormalElementPanel::size(),
        1,
        [element](QPainter& painter, const QRect& frame, int) { NormalElementPanel::paint(painter, frame, element); }};
}

Entry pictogram(const char* name, PictogramPainter::Pictogram pictogram, QSize size = {16, 16})
{
    return {QString::fromLatin1(name), size, 1, [pictogram](QPainter& painter, const QRect& frame, int) {
                PictogramPainter::paint(painter, frame, pictogram);
            }};
}

Entry badge(const char* name, QSize size, const char* word, bool inverted)
{
    // As in face, word is kept as a pointer and has to be a literal. The inverted flag is what
    // separates the two zix pictures, which otherwise share size and word.
    return {QString::fromLatin1(name), size, 1, [word, inverted](QPainter& painter, const QRect& frame, int) {
                EmblemPainter::paintBadge(painter, frame, QString::fromLatin1(word), inverted);
            }};
}

Entry icon(const char* name, int side)
{
    return {QString::fromLatin1(name), {side, side}, 1, [](QPainter& painter, const QRect& frame, int) {
                EmblemPainter::paintIcon(painter, frame);
            }};
}

// The application toolbar's pictograms, the icons and the about box's marks.
void addApplicationPictures(std::vector<Entry>& entries)
{
    using namespace PictogramPainter;
    entries.push_back(pictogram("talvo_ToolbarOpen.png", kOpen));
    entries.push_back(pictogram("talvo_ToolbarReceiveMulti.png", kReceiveMulti));
    entries.push_back(pictogram("talvo_ToolbarSave.png", kSave, {15, 16}));
    entries.push_back(pictogram("talvo_ToolbarSetup.png", kSetup));
    entries.push_back(pictogram("talvo_ToolbarTransmitMulti.png", kTransmitMulti));
    entries.push_back(pictogram("talvo_ToolbarMixerIcon.png", kMixer));
    entries.push_back(pictogram("talvo_ToolbarEdit.png", kEdit));
    entries.push_back(pictogram("talvo_ToolbarStore.png", kStore));
    entries.push_back(pictogram("talvo_ToolbarCompare.png", kCompare));
    entries.push_back(pictogram("talvo_ToolbarMonitor.png", kMonitor));
    entries.push_back(pictogram("talvo_ToolbarLibrary.png", kLibrary));
    entries.push_back(pictogram("talvo_ToolbarImport.png", kImport));
    entries.push_back(icon("talvo_T-V_DIZ_apri__win16-256_icon.png", 16));
    entries.push_back(icon("talvo_T-V_DIZ_apri__win32-256_icon.png", 32));
    entries.push_back(badge("talvo_Zix.png", {64, 39}, "zix", false));
    entries.push_back(badge("talvo_Zix2.png", {64, 39}, "zix", true));
    entries.push_back(badge("talvo_BLRecall.png", {64, 37}, "VORN", false));
    entries.push_back(
        {QStringLiteral("talvo_OFF_TLV.png"), {31, 50}, 1, [](QPainter& painter, const QRect& frame, int) {
             EmblemPainter::paintOffPlate(painter, frame);
         }});
}

// Builds the complete table once, for entries(). Names should be unique, since find() stops at the
// first match and a later entry of the same name would never be reached.
std::vector<Entry> buildEntries()
{
    std::vector<Entry> entries = {
        knob("talvo_knob1states.png", {26, 754}, kKnobArc),
        knob("talvo_knob3states.png", {27, 841}, kMasterKnobArc),
        button("talvo_TLV_DETAIL.png", {40, 33}, "DETAIL"),
        button("talvo_TLV_CTRLSETLFO.png", {32, 156}, "CTRL\nSET\nLFO"),
        button("talvo_TLV_CTRLSET.png", {32, 156}, "CTRL\nSET"),
        button("talvo_TLV_KEY.png", {32, 156}, "KEY"),
        button("talvo_TLV_NativeParam.png", {73, 39}, "NATIVE PARAM"),
        {QStringLiteral("talvo_TLV_OFF.png"),
         {22, 33},
         3,
         [](QPainter& painter, const QRect& frame, int index) {
             // The caption depends on the state here, which the button helpers cannot express: the
             // kOff frame reads OFF and the other two read ON.
             StripPainter::paintButton(
                 painter, frame, index, index == StripPainter::kOff ? QStringLiteral("OFF") : QStringLiteral("ON"));
         }},
    };
    // Three 11-row states in 34 rows: the last row stays empty.
    for (int element = 1; element <= 4; ++element)
        entries.push_back(
            button(QStringLiteral("talvo_EL%1Link.png").arg(element), {33, 34}, QStringLiteral("EL%1").arg(element)));
    entries.push_back(led("talvo_TLV_Ins1LED.png", QColor(255, 170, 40)));
    entries.push_back(led("talvo_TLV_Ins2LED.png", QColor(80, 255, 120)));
    entries.push_back(button("talvo_TLV_EF1.png", {35, 39}, "EF1"));
    entries.push_back(button("talvo_TLV_EF2.png", {35, 39}, "EF2"));
    entries.push_back(button("talvo_TLV_THRU.png", {35, 39}, "THRU"));
    entries.push_back(routing("talvo_TLV_InsConnectNorm.png", {33, 258}, 3));
    entries.push_back(routing("talvo_TLV_InsConnectDrum.png", {40, 255}, 3));
    // Two frames only, for the connection values 0 and 1; the two routing pictures before it have
    // three.
    entries.push_back(routing("talvo_TLV_InsConnectPlugin.png", {33, 172}, 2));
    entries.push_back(
        {QStringLiteral("talvo_VoiceCategories.png"),
         {32, 544},
         CategoryPainter::count(),
         [](QPainter& painter, const QRect& frame, int index) { CategoryPainter::paint(painter, frame, index); }});
    entries.push_back(keyboard("talvo_keybd.png", {520, 33}, CKeyboard::kFirstNote, CKeyboard::kLastNote));
    // The same keys at the same origin; two more columns and five more rows of
    // case. Only C 0 to C 6 choose a drum key.
    entries.push_back(keyboard("talvo_keybd_drumkey.png", {522, 38}, 24, 96));
    for (int element = 1; element <= 4; ++element)
        entries.push_back(normalElementPanel(element));
    entries.push_back({QStringLiteral("talvo_TLV_DrumKey.png"),
                       DrumKeyPanel::size(),
                       1,
                       [](QPainter& painter, const QRect& frame, int) { DrumKeyPanel::paint(painter, frame); }});
    // Frame 0 turns the output down to the lower line, frame 1 runs it into the effects.
    entries.push_back(
        {QStringLiteral("talvo_drumkey_inseff.png"), {26, 78}, 2, [](QPainter& painter, const QRect& frame, int index) {
             RoutingPainter::paintDrumKeyOutput(painter, frame, index == 1);
         }});
    addControllerSetStrips(entries);
    addApplicationPictures(entries);
    // The detail windows' fader, on their window grey.
    const QColor grey(FaderPainter::kBackgroundGrey, FaderPainter::kBackgroundGrey, FaderPainter::kBackgroundGrey);
    // The last field is the ground colour. Both fader pictures give their own grey, because
    // paint() would otherwise put the panel colour beneath them.
    entries.push_back({QStringLiteral("talvo_horzfader.png"),
                       {55, 16},
                       1,
                       [](QPainter& painter, const QRect& frame, int) { FaderPainter::paintGroove(painter, frame); },
                       true,
                       grey});
    entries.push_back({QStringLiteral("talvo_horzfaderthumb.png"),
                       {6, 14},
                       1,
                       [](QPainter& painter, const QRect& frame, int) { FaderPainter::paintThumb(painter, frame); },
                       true,
                       grey});
    return entries;
}

} // namespace

const std::vector<ImageCatalogue::Entry>& ImageCatalogue::entries()
{
    // Built on the first call, not while the library loads, and initialised once even if several
    // threads arrive together. The table is constant afterwards, so the pointers find() hands out
    // stay valid.
    static const std::vector<Entry> table = buildEntries();
    return table;
}

// Exact, case-sensitive match by linear search; null when the name is not in the table, which
// callers must check unless they already know the name.
const ImageCatalogue::Entry* ImageCatalogue::find(const QString& name)
{
    for (const Entry& entry : entries())
        if (entry.name == name)
            return &entry;
    return nullptr;
}

QImage ImageCatalogue::paint(const QString& name, qreal scale)
{
    const Entry* entry = find(name);
    // An unknown name or a scale of zero or less gives a null image, without a warning.
    if (!entry || scale <= 0)
        return QImage();
    // Captions and labels need the font database, which comes with the GUI
    // application; a library registering its pictures at load time asks later.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        qCWarning(catalogueLog) << "picture" << name << "asked for before the GUI application exists";
        return QImage();
    }
    // Rounded up so that a fractional scale does not cut the last row or column: 26 x 754 at 1.25
    // is 32.5 x 942.5 and becomes 33 x 943 pixels.
    const QSize pixels(qCeil(entry->size.width() * scale), qCeil(entry->size.height() * scale));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // Has to be set before the painter opens on the image. From then on the painter works in
    // logical pixels, so the entries paint with the same coordinates at every scale.
    image.setDevicePixelRatio(scale);
    // A new QImage has undefined contents, so it needs a fill in either case. An opaque entry
    // without a valid ground of its own gets the panel colour.
    if (!entry->opaque)
        image.fill(Qt::transparent);
    else
        image.fill(entry->ground.isValid() ? entry->ground : PanelPainter::kPanelColour);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const int height = entry->frameHeight();
    for (int index = 0; index < entry->frames; ++index) {
        // Frames follow one another downwards. For the 33 x 34 link buttons, frames 0, 1 and 2
        // start at rows 0, 11 and 22, and row 33 keeps the ground.
        const QRect frame(0, index * height, entry->size.width(), height);
        // Saving and restoring around each frame keeps its pen, transform and clip from leaking
        // into the next one. The clip stops a frame from painting over its neighbours.
        painter.save();
        painter.setClipRect(frame);
        entry->paint(painter, frame, index);
        painter.restore();
    }
    return image;
}

namespace {

// The library or program this code was built into: any rebuild of the
// painters, the table or a window's captions changes its size or date, so
// pictures kept on disk never outlive the code that painted them.
QString codeStamp()
{
    Dl_info info{};
    // Looking up the address of this very function finds the binary that contains it, which may be
    // a loaded library and not the main program. If the lookup fails the stamp is empty, and the
    // version consists of the Qt and font parts only.
    if (!dladdr(reinterpret_cast<const void*>(&codeStamp), &info) || !info.dli_fname)
        return QString();
    const QFileInfo file(QString::fromLocal8Bit(info.dli_fname));
    // Size in bytes and modification time in milliseconds, so a rebuild that happens to keep the
    // size still changes the stamp through its date.
    return QStringLiteral("%1 %2").arg(file.size()).arg(file.lastModified().toMSecsSinceEpoch());
}

} // namespace

QString ImageCatalogue::paintVersion()
{
    // qVersion() reports the Qt library running now, not the one compiled against, so a replaced
    // Qt changes the version as well. Passing the three texts in one arg() call fills them in
    // together, so a percent sign inside a path or font text is not taken for a placeholder.
    return QStringLiteral("%1 Qt %2 %3").arg(codeStamp(), QString::fromLatin1(qVersion()), PanelPainter::fontStamp());
}
