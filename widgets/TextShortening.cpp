#include "widgets/TextShortening.h"

#include <QRegularExpression>

#include <algorithm>

namespace NS_TextShortening {

namespace {

// A number with its sign and inner separators: "-12", "1+2", "3.5".
const char* const kNumber = "[-+]?\\d[\\d.,:/+-]*";

enum class TWordKind {
    kPlain,
    // Three letters or fewer ("to", "Ins"): one letter less reads as another
    // word. Only a unit glued to its number ("5ms") may go, at once.
    kShort,
    // The plain word after a number ("16 steps"): cut, it reads as another
    // unit ("16 s"), so it stays whole or goes at once.
    kUnit,
};

struct TParts {
    QStringList words;
    QStringList gaps; // gaps[i] follows words[i]; the last one leads to the number
    QList<TWordKind> kinds;
    QString number;
};

bool isLetters(const QString& word)
{
    return std::all_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); });
}

// The number a word starts with ("+12" of "+12dB"); empty when it starts otherwise.
QString leadingNumber(const QString& word)
{
    static const QRegularExpression number(QStringLiteral("^[-+]?\\d+([.,:/+-]\\d+)*"));
    return number.match(word).captured();
}

TWordKind kindOf(const QStringList& words, qsizetype i)
{
    static const QRegularExpression number(QRegularExpression::anchoredPattern(QLatin1String(kNumber)));
    const QString& word = words.at(i);
    if (i > 0 && isLetters(word) && number.match(words.at(i - 1)).hasMatch())
        return TWordKind::kUnit;
    const auto letters = std::count_if(word.begin(), word.end(), [](QChar c) { return c.isLetter(); });
    return letters <= 3 ? TWordKind::kShort : TWordKind::kPlain;
}

TParts split(const QString& text)
{
    static const QRegularExpression trailingNumber(QLatin1String(kNumber) + QLatin1Char('$'));
    TParts parts;
    QString head = text;
    const QRegularExpressionMatch match = trailingNumber.match(text);
    if (match.hasMatch()) {
        parts.number = match.captured();
        head = text.left(match.capturedStart());
    }
    static const QRegularExpression word(QStringLiteral("\\S+"));
    for (auto it = word.globalMatch(head); it.hasNext();) {
        const QRegularExpressionMatch next = it.next();
        parts.words.append(next.captured());
        parts.gaps.append(QString());
    }
    // A number glued to its word ("Hall2") stays glued; a spaced one keeps its space.
    if (!parts.words.isEmpty())
        parts.gaps.last() =
            parts.number.isEmpty() || !head.endsWith(QLatin1Char(' ')) ? QString() : QStringLiteral(" ");
    for (qsizetype i = 0; i + 1 < parts.words.size(); ++i)
        parts.gaps[i] = QStringLiteral(" ");
    for (qsizetype i = 0; i < parts.words.size(); ++i)
        parts.kinds.append(kindOf(parts.words, i));
    return parts;
}

// A unit always follows its number, so a word stands before it.
void dropUnit(TParts& parts, qsizetype i)
{
    parts.gaps[i - 1] = parts.gaps.at(i);
    parts.words.removeAt(i);
    parts.gaps.removeAt(i);
    parts.kinds.removeAt(i);
}

QString joined(const TParts& parts)
{
    QString text;
    for (qsizetype i = 0; i < parts.words.size(); ++i)
        text += parts.words.at(i) + parts.gaps.at(i);
    return text + parts.number;
}

bool isVowel(QChar c)
{
    return QStringLiteral("aeiouAEIOU").contains(c);
}

QString withoutInnerVowels(const QString& word)
{
    QString shorter = word.left(1);
    for (qsizetype i = 1; i < word.size(); ++i)
        if (!isVowel(word.at(i)))
            shorter += word.at(i);
    return shorter;
}

QString withoutDoubles(const QString& word)
{
    QString shorter;
    for (QChar c : word)
        if (shorter.isEmpty() || shorter.back().toLower() != c.toLower() || !c.isLetter())
            shorter += c;
    return shorter;
}

class TFormList {
public:
    explicit TFormList(const QString& text) : m_text(text) {}
    void add(const TParts& parts)
    {
        const QString form = joined(parts);
        if (form != m_text && (m_forms.isEmpty() || m_forms.last() != form))
            m_forms.append(form);
    }
    QStringList forms() const { return m_forms; }

private:
    QString m_text;
    QStringList m_forms;
};

} // namespace

// A word led by a number ("100bpm", "+12dB") loses its unit at once, never a digit.
void chopLast(QString& word)
{
    const QString number = leadingNumber(word);
    if (!number.isEmpty())
        word = number;
    else
        word.chop(1);
}

// Only letters go, and only from plain words and units: a sign or a digit
// may tell two values apart ("L-C-R", "C#").
bool canChop(const QString& word)
{
    if (word.size() < 2 || !word.back().isLetter())
        return false;
    return !leadingNumber(word).isEmpty() || isLetters(word);
}

namespace {

// In a word with signs or digits ("LPF12+HPF"), each run of letters shortens
// from its end, the longest first, down to its first letter: "L12+H".
void chopLetterRuns(TParts& parts, TFormList& forms)
{
    static const QRegularExpression run(QStringLiteral("[A-Za-z]{2,}"));
    for (;;) {
        QString* longest = nullptr;
        qsizetype end = 0;
        qsizetype length = 0;
        for (qsizetype i = 0; i < parts.words.size(); ++i) {
            QString& word = parts.words[i];
            if (isLetters(word) || parts.kinds.at(i) == TWordKind::kShort)
                continue;
            for (auto it = run.globalMatch(word); it.hasNext();) {
                const QRegularExpressionMatch next = it.next();
                if (next.capturedLength() > length) {
                    longest = &word;
                    end = next.capturedEnd();
                    length = next.capturedLength();
                }
            }
        }
        if (!longest)
            return;
        longest->remove(end - 1, 1);
        forms.add(parts);
    }
}

} // namespace

QStringList shorterForms(const QString& text)
{
    TParts parts = split(text);
    TFormList forms(text);
    const qsizetype count = parts.words.size();
    for (qsizetype i = 0; i < count; ++i)
        if (parts.kinds.at(i) == TWordKind::kPlain) {
            parts.words[i] = withoutInnerVowels(parts.words.at(i));
            forms.add(parts);
        }
    for (qsizetype i = 0; i + 1 < count; ++i)
        if (parts.words.at(i + 1).front().isUpper()) {
            parts.gaps[i].clear();
            forms.add(parts);
        }
    if (count > 0) {
        parts.gaps.last().clear();
        forms.add(parts);
    }
    for (qsizetype i = 0; i < count; ++i)
        if (parts.kinds.at(i) == TWordKind::kPlain)
            parts.words[i] = withoutDoubles(parts.words.at(i));
    forms.add(parts);
    const auto longest = [&parts] {
        qsizetype choppable = -1;
        for (qsizetype i = 0; i < parts.words.size(); ++i) {
            const QString& word = parts.words.at(i);
            const bool letterGoes = parts.kinds.at(i) != TWordKind::kShort || !leadingNumber(word).isEmpty();
            if (letterGoes && canChop(word) && (choppable < 0 || word.size() > parts.words.at(choppable).size()))
                choppable = i;
        }
        return choppable;
    };
    for (qsizetype i = longest(); i >= 0; i = longest()) {
        if (parts.kinds.at(i) == TWordKind::kUnit)
            dropUnit(parts, i);
        else
            chopLast(parts.words[i]);
        forms.add(parts);
    }
    chopLetterRuns(parts, forms);
    // Last, the initials alone, a plain abbreviation in a window too narrow
    // for any word ("No Assign" to "NA").
    for (qsizetype i = 0; i < parts.words.size(); ++i) {
        if (parts.kinds.at(i) == TWordKind::kShort && isLetters(parts.words.at(i)))
            parts.words[i].truncate(1);
        // Two numbers stay apart: "2 8" is no "28".
        if (i + 1 < parts.words.size() && parts.words.at(i + 1).front().isLetter())
            parts.gaps[i].clear();
    }
    forms.add(parts);
    if (parts.number.startsWith(QLatin1Char('+'))) {
        parts.number.remove(0, 1);
        forms.add(parts);
    }
    return forms.forms();
}

} // namespace NS_TextShortening
