#include "addons/detaildialogs/Chorus.h"

namespace {

constexpr const char* kReturn = "00kNormalCommonChorus/kNrmChoReturn";
constexpr const char* kPan = "00kNormalCommonChorus/kNrmChoPan";
constexpr const char* kSend = "00kNormalCommonChorus/kNrmChoChoToRev";
constexpr const char* kPage = EffectPageRows::kReturnPage;

// The return level, pan and send to the reverb, each a text slider and a
// fader below its label; the send row stands a pixel higher. The send label
// is wide enough for its text in the 10 points the window server gives the
// window; the page is empty to its right.
// clang-format off
constexpr FormRow kReturnRows[] = {
    {FormKind::TabPage, kPage, EffectPageRows::kTabWidget, {}, nullptr, kLookNone, {.text = "RETURN"}},
    {FormKind::TextSlider, "cTextSlider2765", kPage, {35, 46, 60, 16}, kReturn},
    {FormKind::Fader, "cFader2766", kPage, {105, 46, 55, 16}, kReturn},
    {FormKind::TextSlider, "cTextSlider2767", kPage, {35, 78, 60, 16}, kPan},
    {FormKind::Fader, "cFader2768", kPage, {105, 78, 55, 16}, kPan},
    {FormKind::TextSlider, "cTextSlider2769", kPage, {35, 109, 60, 16}, kSend},
    {FormKind::Fader, "cFader2770", kPage, {105, 109, 55, 16}, kSend},
    {FormKind::Label, "textLabel2771", kPage, {15, 30, 80, 16}, nullptr, kLookNone, {.text = "Return"}},
    {FormKind::Label, "textLabel2772", kPage, {15, 62, 80, 16}, nullptr, kLookNone, {.text = "Pan"}},
    {FormKind::Label, "textLabel2773", kPage, {15, 94, 145, 15}, nullptr, kLookNone, {.text = "Send Chorus To Reverb"}},
};
// clang-format on

} // namespace

Chorus::Chorus(QWidget* parent, const char* name, bool modal, Qt::WindowFlags fl)
    : EffectForm(parent, name, modal, fl, "Chorus", "kNormalCommonChorus", "kNrmCho", 2749, "CHORUS")
{
    build(kReturnRows);
}

void Chorus::languageChange()
{
    setWindowTitle(tr("Chorus"));
    m_builder.setTexts(m_page.rows());
    m_builder.setTexts(kReturnRows);
}

// The RETURN page's labels keep their texts; the table tells what they stand for.
void Chorus::init()
{
    m_page.addAddresses(*this);
    insertAddress(QStringLiteral("textLabel2771"), QString::fromLatin1(kReturn));
    insertAddress(QStringLiteral("textLabel2772"), QString::fromLatin1(kPan));
    insertAddress(QStringLiteral("textLabel2773"), QString::fromLatin1(kSend));
}
