#include "widgets/TextShortening.h"

#include <QRegularExpression>

#include <algorithm>

namespace NS_TextShortening {

namespace {

struct TParts {
    QStringList words;
    QStringList gaps; // gaps[i] follows words[i]; the last one leads to the number
    QString number;   // with its sign and inner separators: "-12", "1+2", "3.5"
};

TParts split(const QString& text)
{
    static const QRegularExpression trailingNumber(QStringLiteral("[-+]?\\d[\\d.,:/+-]*$"));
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
    return parts;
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

// A word led by a number ("100bpm") loses its unit at once, never a digit.
void chopLast(QString& word)
{
    if (word.front().isDigit())
        word = word.left(word.indexOf(QRegularExpression(QStringLiteral("\\D"))));
    else
        word.chop(1);
}

// Only letters go, and only from plain words and units: a sign or a digit
// may tell two values apart ("L-C-R", "C#").
bool canChop(const QString& word)
{
    if (word.size() < 2 || !word.back().isLetter())
        return false;
    return word.front().isDigit() || std::all_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); });
}

namespace {

// In a word with signs or digits ("LPF12+HPF"), each run of letters shortens
// from its end, the longest first, down to its first letter: "L12+H".
void chopLetterRuns(TParts& parts, TFormList& forms)
{
    static const QRegularExpression run(QStringLiteral("[A-Za-z]{2,}"));
    const auto plain = [](const QString& word) {
        return std::all_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); });
    };
    for (;;) {
        QString* longest = nullptr;
        qsizetype end = 0;
        qsizetype length = 0;
        for (QString& word : parts.words) {
            if (plain(word))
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
    for (QString& word : parts.words) {
        word = withoutInnerVowels(word);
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
    for (QString& word : parts.words)
        word = withoutDoubles(word);
    forms.add(parts);
    const auto longest = [&parts] {
        auto choppable = parts.words.end();
        for (auto word = parts.words.begin(); word != parts.words.end(); ++word)
            if (canChop(*word) && (choppable == parts.words.end() || word->size() > choppable->size()))
                choppable = word;
        return choppable;
    };
    for (auto word = longest(); word != parts.words.end(); word = longest()) {
        chopLast(*word);
        forms.add(parts);
    }
    chopLetterRuns(parts, forms);
    if (parts.number.startsWith(QLatin1Char('+'))) {
        parts.number.remove(0, 1);
        forms.add(parts);
    }
    return forms.forms();
}

} // namespace NS_TextShortening
