#pragma once

#include "core/console_global.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>

// One display table: the hex key of a value's bytes to the text the windows
// show. Keys and texts lie back to back in two buffers and the rows are
// sorted by key, searched by halving: a description holds thousands of rows,
// and a tree node and two strings each were a quarter of the model's build.
// Rows are added in file order and sorted once by Finish; look-ups need it.
class CONSOLE_EXPORT CDispTable {
    struct Row {
        uint32_t keyAt = 0;
        uint32_t keySize = 0;
        uint32_t textAt = 0;
        uint32_t textSize = 0;
        bool replace = false;
    };

public:
    // A row in key order; key and value are made when asked for.
    class const_iterator {
    public:
        const_iterator(const CDispTable* table, qsizetype at) : m_table(table), m_at(at) {}
        QString key() const { return m_table->KeyOf(m_table->m_rows.at(m_at)).toString(); }
        QString value() const { return m_table->TextOf(m_table->m_rows.at(m_at)).toString(); }
        const_iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return m_at == other.m_at; }
        bool operator!=(const const_iterator& other) const { return m_at != other.m_at; }

    private:
        const CDispTable* m_table;
        qsizetype m_at;
    };

    // A key added again keeps its first text, unless this row asks to replace it.
    void Add(QStringView key, QStringView text, bool replace);
    void Add(QLatin1StringView key, QLatin1StringView text, bool replace);
    // Sorts the rows by key and keeps one per key.
    void Finish();

    qsizetype size() const { return m_rows.size(); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    // Sets text to the text of key; false when the table has none.
    bool Find(QStringView key, QString& text) const;
    // The text of key, or an empty text when the table has none.
    QString value(const QString& key) const;
    // Every key in order.
    QList<QString> keys() const;
    const_iterator cbegin() const { return const_iterator(this, 0); }
    const_iterator cend() const { return const_iterator(this, m_rows.size()); }

private:
    template <typename View>
    void Append(View key, View text, bool replace);
    QStringView KeyOf(const Row& row) const { return QStringView(m_keys).sliced(row.keyAt, row.keySize); }
    QStringView TextOf(const Row& row) const { return QStringView(m_texts).sliced(row.textAt, row.textSize); }

    QString m_keys;
    QString m_texts;
    QList<Row> m_rows;
    // Whether every key came after the one before: tables are written in key
    // order, and then Finish has nothing to do.
    bool m_ordered = true;
};
