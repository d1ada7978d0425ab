#include "widgets/TextShortening.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

struct ShorteningCase {
    const char* text;
    const char* firstForm; // null: the text has no shorter form
    const char* lastForm;
};

const ShorteningCase kCases[] = {
    {"Room Model 4", "Rm Model 4", "RM4"},
    {"Ins A to B", "InsA to B", "IAtB"}, // short words keep their letters, or all go
    {"Fulltime", "Flltm", "F"},
    {"Out 1+2", "Out1+2", "O1+2"},
    {"16 steps", "16", "16"}, // a unit after its number goes whole
    {"2 Band", "2Band", "2"},
    {"-12dB", "-12", "-12"},
    {"Hall2", "Hll2", "H2"},
    {"C#-2", nullptr, nullptr}, // the sign is no letter to drop
    {"Delay L-C-R", "Dly L-C-R", "DL-C-R"},
    {"LPF12+HPF12", "LP12+HPF12", "L12+H12"}, // runs of letters between signs and digits
    {"100bpm", "100", "100"},
    {"120", nullptr, nullptr},
    {"+100", "100", "100"}, // the plus says nothing the digits do not
    {"-100", nullptr, nullptr},
    {"", nullptr, nullptr},
};

// The first character a form keeps: a number's plus may go.
QChar firstKept(const QString& text)
{
    return text.size() > 1 && text.front() == QLatin1Char('+') && text.at(1).isDigit() ? text.at(1) : text.front();
}

QString closingNumber(const QString& text)
{
    return QRegularExpression(QStringLiteral("\\d[\\d.,:/+-]*$")).match(text).captured();
}

} // namespace

TEST(TextShortening, FormsGetShorterAndKeepTheFirstLetterAndTheClosingNumber)
{
    for (const ShorteningCase& c : kCases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        const QStringList forms = NS_TextShortening::shorterForms(text);
        if (!c.firstForm) {
            EXPECT_TRUE(forms.isEmpty()) << forms.join(QLatin1Char('|')).toStdString();
            continue;
        }
        ASSERT_FALSE(forms.isEmpty());
        EXPECT_EQ(forms.first(), QString::fromLatin1(c.firstForm));
        EXPECT_EQ(forms.last(), QString::fromLatin1(c.lastForm));
        qsizetype previous = text.size();
        for (const QString& form : forms) {
            EXPECT_LT(form.size(), previous) << form.toStdString();
            previous = form.size();
            EXPECT_TRUE(form.startsWith(firstKept(text))) << form.toStdString();
            EXPECT_TRUE(form.endsWith(closingNumber(text))) << form.toStdString();
            EXPECT_FALSE(form.contains(QChar(0x2026)));
        }
    }
}
