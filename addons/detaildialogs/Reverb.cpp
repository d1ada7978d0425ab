#include "addons/detaildialogs/Reverb.h"

namespace {

constexpr const char* kReturn = "00kNormalCommonReverb/kNrmRevReturn";
constexpr const char* kPan = "00kNormalCommonReverb/kNrmRevPan";
constexpr const char* kPage = EffectPageRows::kReturnPage;

// The return level and pan, each a text slider and a fader below its label.
// clang-format off
constexpr FormRow kReturnRows[] = {
    {FormKind::TabPage, kPage, EffectPageRows::kTabWidget, {}, nullptr, kLookNone, {.text = "RETURN"}},
    {FormKind::TextSlider, "cTextSlider2693", kPage, {35, 46, 60, 16}, kReturn},
    {FormKind::Fader, "cFader2694", kPage, {105, 46, 55, 16}, kReturn},
    {FormKind::TextSlider, "cTextSlider2695", kPage, {35, 78, 60, 16}, kPan},
    {FormKind::Fader, "cFader2696", kPage, {105, 78, 55, 16}, kPan},
    {FormKind::Label, "textLabel2697", kPage, {15, 30, 80, 16}, nullptr, kLookNone, {.text = "Return"}},
    {FormKind::Label, "textLabel2698", kPage, {15, 62, 80, 16}, nullptr, kLookNone, {.text = "Pan"}},
};
// clang-format on

} // namespace

Reverb::Reverb(QWidget* parent, const char* name, bool modal, Qt::WindowFlags fl)
    : EffectForm(parent, name, modal, fl, "Reverb", "kNormalCommonReverb", "kNrmRev", 2677, "REVERB")
{
    // Row 13's fader stands two pixels left of its column.
    m_page.fader(13).rect.x = 278;
    build(kReturnRows);
}

void Reverb::languageChange()
{
    setWindowTitle(tr("Reverb"));
    m_builder.setTexts(m_page.rows());
    m_builder.setTexts(kReturnRows);
}

// The Return and Pan labels keep their texts; the table tells what they stand for.
void Reverb::init()
{
    m_page.addAddresses(*this);
    insertAddress(QStringLiteral("textLabel2697"), QString::fromLatin1(kReturn));
    insertAddress(QStringLiteral("textLabel2698"), QString::fromLatin1(kPan));
}
