/*
 * Builds and searches a table of texts by hex key. An added row only notes positions in two shared
 * character buffers; Finish then sorts the rows and thins them to one per key, and Find searches
 * the sorted rows by halving. A look-up before Finish can miss a key when the rows came out of
 * order.
 */
#include "core/description/CDispTable.h"

#include <algorithm>

void CDispTable::Add(QStringView key, QStringView text, bool replace)
{
    Append(key, text, replace);
}

void CDispTable::Add(QLatin1StringView key, QLatin1StringView text, bool replace)
{
    Append(key, text, replace);
}

template <typename View>
void CDispTable::Append(View key, View text, bool replace)
{
    const Row row{
        uint32_t(m_keys.size()), uint32_t(key.size()), uint32_t(m_texts.size()), uint32_t(text.size()), replace};
    m_keys.append(key);
    m_texts.append(text);
    // An equal key clears the flag too, since Finish must then drop one of the two rows.
    if (m_ordered && !m_rows.isEmpty() && !(KeyOf(m_rows.last()) < KeyOf(row)))
        m_ordered = false;
    m_rows.append(row);
}

void CDispTable::Finish()
{
    if (m_ordered)
        return;
    // Stable, so rows of one key stay in file order and the last that asks
    // to replace wins over the first.
    std::stable_sort(m_rows.begin(), m_rows.end(), [this](const Row& a, const Row& b) { return KeyOf(a) < KeyOf(b); });
    // kept counts the rows settled at the front. For A, A with replace, B, the second A takes slot
    // 0 from the first and B moves up to slot 1.
    qsizetype kept = 0;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (kept > 0 && KeyOf(m_rows.at(i)) == KeyOf(m_rows.at(kept - 1))) {
            if (m_rows.at(i).replace)
                m_rows[kept - 1] = m_rows.at(i);
            continue;
        }
        m_rows[kept++] = m_rows.at(i);
    }
    m_rows.resize(kept);
    m_ordered = true;
}

bool CDispTable::Find(QStringView key, QString& text) const
{
    const auto it = std::lower_bound(
        m_rows.cbegin(), m_rows.cend(), key, [this](const Row& row, QStringView k) { return KeyOf(row) < k; });
    if (it == m_rows.cend() || KeyOf(*it) != key)
        return false;
    text = TextOf(*it).toString();
    return true;
}

QString CDispTable::value(const QString& key) const
{
    QString text;
    Find(key, text);
    return text;
}

QList<QString> CDispTable::keys() const
{
    QList<QString> keys;
    keys.reserve(m_rows.size());
    for (const Row& row : m_rows)
        keys.append(KeyOf(row).toString());
    return keys;
}
