/*
 * Measures the texts of a form's controls and collects a failure for each one that does not fit or
 * has lost too much in shortening. The checks run two ways: checkBoundControls() takes all value
 * texts of a bound parameter through check(), while checkShownTexts() judges what a window shows
 * at present through the judge methods. Both end in fail(), which appends to the one list that
 * table() prints, so results of several calls add up. The free functions above the methods hold
 * the measuring and the rules for shortened texts, and keep no results of their own.
 */
#include "tests/support/TextFitCheck.h"

#include "memapi/IMemAPI.h"
#include "memapi/TMemProxy.h"
#include "widgets/ITextWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QLabel>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTabBar>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// Rounding of glyph positions may add a trace.
constexpr double kTolerance = 0.01;

// A QFont holds its size either in pixels or in points, and pixelSize() is -1 for one set in
// points. Scaling the unit in use keeps the font from being changed to the other.
QFont atRatio(const QFont& font, int ratio)
{
    QFont scaled = font;
    if (font.pixelSize() > 0)
        scaled.setPixelSize(font.pixelSize() * ratio);
    else
        scaled.setPointSizeF(font.pointSizeF() * ratio);
    return scaled;
}

double widthAtRatio(const QFont& font, const QString& text, int ratio)
{
    // Measured large and divided back, so the answer is in logical pixels at either ratio. Glyph
    // advances need not grow exactly with the size, which is why the two ratios can give different
    // widths.
    return QFontMetricsF(atRatio(font, ratio)).horizontalAdvance(text) / ratio;
}

// The controls shrink a text no further than the smallest readable size
// rounded up to whole pixels; at that floor a text may stand taller than its
// window.
bool aboveSmallestSize(const QFont& font)
{
    const QFontInfo info(font);
    // Taken from the resolved font, so it follows the screen's resolution; 96 dpi is assumed when
    // the font reports no point size.
    const double pixelsPerPoint = info.pointSizeF() > 0 ? info.pixelSize() / info.pointSizeF() : 96.0 / 72.0;
    // With a minimum of 7 points at 96 dpi, 9.33 pixels round up to 10: a font of 10 pixels is at
    // the floor, one of 11 is above it. Taking off the tolerance first keeps a product a trace
    // over a whole number from rounding up to the next pixel.
    return info.pixelSize() > std::ceil(NS_ControlLook::kMinTextPointSize * pixelsPerPoint - kTolerance);
}

// Where the ink of a one-line text falls across its area, in the area's
// coordinates, drawn at the device pixel ratio.
QRectF inkAcross(const QFont& font, const QString& text, const QRectF& area, Qt::Alignment alignment, int ratio)
{
    const QFontMetricsF metrics(atRatio(font, ratio));
    // Relative to the pen's start, so left() is negative where the first glyph reaches back past
    // it. The advance alone would miss such overhang.
    const QRectF ink = metrics.tightBoundingRect(text);
    const double advance = metrics.horizontalAdvance(text) / ratio;
    // Left is what remains when neither centre nor right is set. For a centred text of advance 60
    // in an area from 0 to 100 the pen starts at 20; ink beginning at -1 then falls at 19.
    double x = area.left();
    if (alignment & Qt::AlignHCenter)
        x = area.center().x() - advance / 2;
    else if (alignment & Qt::AlignRight)
        x = area.right() - advance;
    // Only the horizontal values are measured; top and height are simply those of the area.
    return {x + ink.left() / ratio, area.top(), ink.width() / ratio, area.height()};
}

QString closingNumber(const QString& text)
{
    // Starts at a digit and must run to the end: "Tone 1-2" gives "1-2" and "A+5" gives "5",
    // without the sign. A text that ends otherwise, such as "16 steps", gives an empty string.
    static const QRegularExpression number(QStringLiteral("\\d[\\d.,:/+-]*$"));
    return number.match(text).captured();
}

const QRegularExpression& wholeNumber()
{
    // The whole word must be a number, with a sign allowed: "-12" and "1/4" match, "12dB" does
    // not.
    static const QRegularExpression number(QStringLiteral("^[-+]?\\d[\\d.,:/+-]*$"));
    return number;
}

bool isLetters(const QString& word)
{
    // An empty word would count as letters; shortWordCut() drops empty parts when it splits, so
    // none arrives here.
    return std::all_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); });
}

// The letters after the last number, spaced or glued ("steps" of "16 steps",
// "dB" of "+12dB"): the drawn text keeps them all or none.
QString endingUnit(const QString& text)
{
    // Empty when no plain Latin letters end the text right after a number, which
    // shorteningProblem() takes as "no unit drawn".
    static const QRegularExpression unit(QStringLiteral("\\d\\s*([A-Za-z]+)$"));
    return unit.match(text).captured(1);
}

// The last resort of a narrow window: every word of letters by its initial,
// without spaces ("No Assign" as "NA").
bool initialsOnly(const QStringList& words, const QString& drawn)
{
    QString pattern;
    // A word that is not all letters may be drawn as any run without spaces, even none. "Tone 12"
    // becomes T\S*, which accepts "T12" but not "Tone 12", since the pattern must cover the whole
    // drawn text.
    for (const QString& word : words)
        pattern += isLetters(word) ? QRegularExpression::escape(word.left(1)) : QStringLiteral("\\S*");
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(drawn).hasMatch();
}

// Each word of three letters or fewer, in its order, whole in the drawn text
// unless only initials are left; a unit after its number may have gone.
bool shortWordCut(const QString& whole, const QString& drawn)
{
    const QStringList words = whole.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Asked first, because initials break the rule below by design: "NA" does not contain the "No"
    // of "No Assign".
    if (initialsOnly(words, drawn))
        return false;
    // Moves past each word found, so the words must come in their order and the same letters
    // cannot serve two of them.
    qsizetype from = 0;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words.at(i);
        // In "16 ms" the word "ms" follows a whole number and may be missing. A unit cut in part
        // is caught by shorteningProblem() instead.
        const bool unit = i > 0 && wholeNumber().match(words.at(i - 1)).hasMatch();
        if (word.size() > 3 || !isLetters(word) || unit)
            continue;
        // Looks for the letters anywhere from here on, so a short word may be glued to its
        // neighbours: "LFO Rate" drawn as "LFORt" passes.
        from = drawn.indexOf(word, from);
        if (from < 0)
            return true;
        from += word.size();
    }
    return false;
}

// What a shorter form must keep of the whole text.
QString shorteningProblem(const QString& whole, const QString& drawn)
{
    // The tests run in order and the first that fails names the problem, so a text gets one reason
    // for its shortening. An empty answer means the shorter form is acceptable.
    if (drawn.contains(QChar(0x2026)))
        return QStringLiteral("cut with an ellipsis");
    // A number's plus is no letter: "+100" may be drawn "100".
    static const QRegularExpression plus(QStringLiteral("^\\+(?=\\d)"));
    // Works on a copy because remove() changes its string. A minus is not removed, so "-50" must
    // still begin with its sign.
    if (!drawn.startsWith(QString(whole).remove(plus).left(1)))
        return QStringLiteral("lost its first letter");
    // A whole text without a closing number gives an empty string here, and every text ends with
    // that.
    if (!drawn.endsWith(closingNumber(whole)))
        return QStringLiteral("lost its closing number");
    // "16 steps" may be drawn as "16", which has no unit left, but "16 st" is a problem: its unit
    // "st" differs from "steps".
    const QString unit = endingUnit(drawn);
    if (!unit.isEmpty() && unit != endingUnit(whole))
        return QStringLiteral("cut its unit to \"%1\"").arg(unit);
    if (shortWordCut(whole, drawn))
        return QStringLiteral("cut a short word");
    return {};
}

} // namespace

QStringList TextFitCheck::valueTexts(TMemProxy* proxy)
{
    double value = 0;
    double min = 0;
    double max = 0;
    bool valid = false;
    // The interface pointer is tested first since the loop below calls through it. Each of these
    // refusals gives an empty list, which checkBoundControls() reports as a failure of the
    // control.
    if (!proxy->m_memApi || !proxy->getInformation(value, min, max, valid) || !valid)
        return {};
    QStringList texts;
    // Both ends are included and the limits lose their fraction. The text at index i belongs to
    // the value min + i, and a maximum below the minimum gives no texts.
    for (int v = static_cast<int>(min); v <= static_cast<int>(max); ++v) {
        // A new string for each value, so a text left unset stays empty and does not repeat the
        // one before.
        QString text;
        proxy->m_memApi->MAPI_getDisplayStringForValue(
            proxy->channel, 0, &text, nullptr, v, 0, proxy->element, proxy->param);
        texts.append(text);
    }
    return texts;
}

int TextFitCheck::checkBoundControls(const QWidget& root)
{
    int checked = 0;
    for (QWidget* control : root.findChildren<QWidget*>()) {
        auto* proxy = dynamic_cast<TMemProxy*>(control);
        // isHidden() is false for a child whose parents are merely not shown yet, so a form can be
        // checked without being shown.
        if (!dynamic_cast<ITextWindow*>(control) || !proxy || proxy->namedAddress().isEmpty() || control->isHidden())
            continue;
        const QStringList texts = valueTexts(proxy);
        if (texts.isEmpty()) {
            // No text could be measured, so the control counts as a failure and not as checked.
            fail(*control, {}, {}, 0, 0, QStringLiteral("no value texts from the memory interface"));
            continue;
        }
        check(*control, texts);
        ++checked;
    }
    return checked;
}

void TextFitCheck::check(const QWidget& control, const QStringList& texts)
{
    const auto* window = dynamic_cast<const ITextWindow*>(&control);
    if (!window) {
        fail(control, {}, {}, 0, 0, QStringLiteral("not a text window"));
        return;
    }
    // Maps each drawn form to the whole text it came from, for this control only, to find two
    // values the user could not tell apart.
    QHash<QString, QString> wholeByDrawn;
    for (const QString& text : texts) {
        const NS_ControlLook::TPlacedText placed = window->placedText(text);
        const QFont& font = placed.fitted.font;
        const QString& drawn = placed.fitted.text;
        // The text has to fit at both ratios, so the wider result is compared and reported. The
        // checks that follow are independent: one text can add several failures.
        const double width = std::max(widthAtRatio(font, drawn, 1), widthAtRatio(font, drawn, 2));
        const double room = placed.area.width();
        if (width > room + kTolerance)
            fail(control, text, drawn, width, room, QStringLiteral("too wide"));
        // A text too high is accepted once its font is at the floor, as it could not be made
        // smaller.
        if (QFontMetricsF(font).height() > placed.area.height() + kTolerance && aboveSmallestSize(font))
            fail(control, text, drawn, width, room, QStringLiteral("too high for its window above the smallest size"));
        if (QFontInfo(font).pointSizeF() < NS_ControlLook::kMinTextPointSize - kTolerance)
            fail(control, text, drawn, width, room, QStringLiteral("below 7 pt"));
        if (!QRectF(control.rect()).contains(placed.area))
            fail(control, text, drawn, width, room, QStringLiteral("text rectangle outside the control"));
        if (drawn != text && !shorteningProblem(text, drawn).isEmpty())
            fail(control, text, drawn, width, room, shorteningProblem(text, drawn));
        // The default is the text itself, so a drawn form met for the first time passes, as does
        // the same text given twice. If "Slow Attack" and "Slow Amplitude" both come out as "Slow
        // A", the second is reported as drawn like the first.
        const QString other = wholeByDrawn.value(drawn, text);
        if (other != text)
            fail(control, text, drawn, width, room, QStringLiteral("drawn like \"%1\"").arg(other));
        wholeByDrawn.insert(drawn, text);
    }
}

void TextFitCheck::fail(const QWidget& control, const QString& value, const QString& drawn, double width, double room,
                        const QString& problem)
{
    m_failures.append({control.objectName(), value, drawn, width, room, problem});
}

int TextFitCheck::checkShownTexts(const QWidget& window)
{
    int judged = 0;
    judgeTitle(window);
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        // Asks whether the control would show if the window did, so hidden pages and their
        // children are left out.
        if (!control->isVisibleTo(&window))
            continue;
        // Comes before the kinds are told apart, so tool tips are judged even on controls that are
        // not counted below.
        judgeWords(*control, control->toolTip());
        // Must come before the label and button branches: a text window may also be a QLabel, and
        // its own placing and fitted font count, not the label's. One that is no label is taken as
        // centred.
        if (const auto* text = dynamic_cast<const ITextWindow*>(control)) {
            const NS_ControlLook::TPlacedText placed = text->placedText(text->wholeText());
            const auto* label = qobject_cast<const QLabel*>(control);
            judgeInk(*control,
                     placed.fitted.font,
                     placed.fitted.text,
                     placed.area,
                     label ? label->alignment() : Qt::Alignment(Qt::AlignHCenter));
            // The whole text and not the drawn one, since shortening could hide a symbol from the
            // pattern.
            judgeWords(*control, text->wholeText());
        } else if (const auto* label = qobject_cast<const QLabel*>(control)) {
            // Wrapped and marked-up labels cannot be measured as one plain line. The '<' also
            // catches markup in labels whose format is detected automatically.
            if (label->wordWrap() || label->textFormat() == Qt::RichText || label->text().contains(QLatin1Char('<')))
                continue;
            judgeInk(*control, label->font(), label->text(), label->contentsRect(), label->alignment());
            judgeWords(*control, label->text());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            // The '&' marks a shortcut key and takes no width of its own: "&Save" is measured as
            // "Save".
            const QString text = QString(button->text()).remove(QLatin1Char('&'));
            judgeInk(*control, button->font(), text, button->rect(), Qt::AlignHCenter);
            judgeWords(*control, text);
        } else if (qobject_cast<const QTabBar*>(control)) {
            judgeTabs(*control);
        } else {
            continue;
        }
        ++judged;
    }
    return judged;
}

void TextFitCheck::judgeInk(const QWidget& control, const QFont& font, const QString& text, const QRectF& area,
                            Qt::Alignment alignment)
{
    if (text.isEmpty())
        return;
    for (const int ratio : {1, 2}) {
        const QRectF ink = inkAcross(font, text, area, alignment, ratio);
        // The glyphs' boxes are rounded out to whole device pixels, so the
        // ink measured may pass the drawn ink by up to one of them.
        const double rounding = 1.0 / ratio;
        // Compared with the control's full width, not with the text area. A control 80 wide allows
        // ink up to 81.01 at ratio 1 and 80.51 at ratio 2.
        if (ink.left() < -rounding - kTolerance || ink.right() > control.width() + rounding + kTolerance) {
            fail(control,
                 text,
                 text,
                 ink.width(),
                 control.width(),
                 QStringLiteral("ink from %1 to %2 at ratio %3").arg(ink.left()).arg(ink.right()).arg(ratio));
            // One failure is enough, so the second ratio is not tried after the first has failed.
            return;
        }
    }
}

// Every tab as wide as its text. A bar too narrow for its tabs must scroll:
// its arrows then bring each tab whole into view; one that does not scroll
// cuts the tabs past its end.
void TextFitCheck::judgeTabs(const QWidget& widget)
{
    // The cast is unchecked: callers must pass a QTabBar, as checkShownTexts() does after its
    // qobject_cast.
    const auto& bar = static_cast<const QTabBar&>(widget);
    bool scrolls = false;
    for (const QToolButton* arrow : bar.findChildren<QToolButton*>())
        scrolls = scrolls || arrow->isVisibleTo(&bar);
    for (int i = 0; i < bar.count(); ++i) {
        const QString text = bar.tabText(i);
        judgeWords(bar, text);
        const QRect tab = bar.tabRect(i);
        const int textWidth = bar.fontMetrics().horizontalAdvance(QString(text).remove(QLatin1Char('&')));
        // QRect::right() is the last pixel inside. In a bar 200 wide, a tab 50 wide starting at
        // 150 ends at 199 and fits; one pixel more is cut. A scrolling bar is excused from this,
        // but its tabs must still hold their text.
        if (tab.width() < textWidth || (!scrolls && tab.right() > bar.width() - 1))
            fail(bar, text, text, tab.width(), bar.width(), QStringLiteral("tab cut"));
    }
}

// The title in the title bar of the window's frame in the page, where its
// style leaves room for it.
void TextFitCheck::judgeTitle(const QWidget& window)
{
    judgeWords(window, window.windowTitle());
    const QMdiSubWindow* frame = nullptr;
    // Begins at the window itself and climbs its parents. Without a subwindow frame around it,
    // only the title's words are judged.
    for (const QWidget* w = &window; w && !frame; w = w->parentWidget())
        frame = qobject_cast<const QMdiSubWindow*>(w);
    if (!frame || window.windowTitle().isEmpty())
        return;
    QStyleOptionTitleBar option;
    option.initFrom(frame);
    option.text = window.windowTitle();
    // The flags tell the style which buttons the bar has, and so how much room is left for the
    // label.
    option.titleBarFlags = frame->windowFlags();
    option.subControls = QStyle::SC_All;
    option.rect = QRect(0, 0, frame->width(), frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, frame));
    const QRect room = frame->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, frame);
    const QFont font = QApplication::font("QMdiSubWindowTitleBar");
    const double width = QFontMetricsF(font).horizontalAdvance(window.windowTitle());
    if (width > room.width() + kTolerance)
        fail(window, window.windowTitle(), window.windowTitle(), width, room.width(), QStringLiteral("title cut"));
}

void TextFitCheck::judgeWords(const QWidget& control, const QString& text)
{
    // The symbol must stand between spaces or the ends of the text: "kNrmComVolume" is found, the
    // "k" in "Bank" is not.
    static const QRegularExpression symbol(QStringLiteral("(^|\\s)k[A-Z][A-Za-z0-9]*($|\\s)"));
    if (symbol.match(text).hasMatch())
        fail(control, text, text, 0, 0, QStringLiteral("a bare symbol"));
}

QString TextFitCheck::table() const
{
    // The heading is there even without failures, so an empty result is one line and not an empty
    // string.
    QString table = QStringLiteral("control | value | drawn | width | room | problem\n");
    for (const Failure& f : m_failures)
        table += QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6\n")
                     .arg(f.control, f.value, f.drawn)
                     .arg(f.width, 0, 'f', 1)
                     .arg(f.room, 0, 'f', 1)
                     .arg(f.problem);
    return table;
}

QString TextFitCheck::labelOverflow(const QLabel& label)
{
    const double width = QFontMetricsF(label.font()).horizontalAdvance(label.text());
    const int room = label.contentsRect().width();
    // No tolerance here, and only ratio 1: a text 80.4 wide does not fit a room of 80. The answer
    // goes to the caller and is not added to the failures.
    if (width <= room)
        return {};
    return QStringLiteral("%1 \"%2\" needs %3 of %4").arg(label.objectName(), label.text()).arg(width).arg(room);
}
