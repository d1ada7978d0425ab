#pragma once

#include "core/console_global.h"
#include "core/description/CIniFileJobCache.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <array>
#include <charconv>
#include <memory>
#include <new>
#include <string>

// Every value and token buffer of the readers holds this many characters,
// enough for any value of a description line.
inline constexpr int kIniValueSize = 512;
// The fields of a row are separated by TAB or comma.
inline constexpr char kIniFieldDelimiters[] = "\t,";

// The key of row n of a row section ("0", "1", …), made without an
// allocation: the readers ask for one per row.
class RowKey {
public:
    explicit RowKey(int row) { *std::to_chars(m_text, m_text + sizeof m_text - 1, row).ptr = '\0'; }
    operator const char*() const { return m_text; }

private:
    char m_text[16];
};

// Reads one description file through the parse cache: selects a section,
// reads keys and splits values into tokens. Made on the stack of one reader
// operation; the parse it uses stays in the cache.
class CONSOLE_EXPORT CIniFileJob {
public:
    explicit CIniFileJob(const QString& path);
    virtual ~CIniFileJob();

    bool Opened() const;
    // name and after without "[" and "]"; after null or empty for none.
    int GetSection(const char* name, const char* after = nullptr);
    // Copies the value of occurrence n into buffer (kIniValueSize characters)
    // with a terminating 0.
    int GetItem(const char* key, char* buffer, int n = 0);
    int GetItem(const char* key, int& value, int n = 0);

    // Looks key up as GetItem does and splits its value where the parse holds
    // it, exactly as Get1stStrToken splits GetItem's copy (at most
    // kIniValueSize - 1 characters, up to a 0): the hot readers spare two
    // copies of every row. Its tokens are read with NextToken and Get2nd….
    int StartItemTokens(const char* key, const char* delimiters, int n = 0);
    // The next token of the row being split, empty when none is left; valid
    // until the next row is started.
    QByteArrayView NextToken();

    // Token buffers hold kIniValueSize characters, as value buffers do.
    void Get1stStrToken(const char* value, const char* delimiters, char* token);
    void Get1stStrToken(const char* value, const char* delimiters, QString& token);
    int Get1stNumToken(const char* value, const char* delimiters);
    int Get1stHexToken(const char* value, const char* delimiters);
    void Get2ndStrToken(char* token);
    void Get2ndStrToken(QString& token);
    int Get2ndNumToken();
    int Get2ndNumToken2();
    int Get2ndHexToken();

    // Reads a count of rows into size; 0 also when the count is more than
    // the file has lines, so a damaged count never sizes a list.
    int GetListSize(const char* key, int& size, int n = 0);
    // The number of lines of the file (0 when it is not open).
    int LineCount();
    // Selects the list section and reads its "size" and the section names
    // of its keys "0" … size-1.
    int GetListNames(const char* section, const char* after, QList<QByteArray>& names);

    // Runs one reader operation on this file: an allocation failure answers
    // 0 like any other failure, and a failure is logged with the reader and
    // the section and key it stopped at.
    template <typename Read>
    int Run(const char* reader, Read&& read)
    {
        int result = FileJobErr();
        try {
            result = read();
        } catch (const std::bad_alloc&) {
            m_outOfMemory = true;
            result = FileJobErr();
        }
        if (!result)
            LogFailure(reader);
        return result;
    }
    // Where the reader stands: the section and the key asked for last.
    QString Position() const;

    static int FileJobErr();

private:
    // Looks key up in the current section and remembers it for the failure log.
    const CIniFileJobCache::ItemData* Find(const char* key, int n);
    // Splits a copy of value: the caller's buffer may change before its
    // tokens are read.
    void StartTokens(const char* value, const char* delimiters);
    void SplitRow(QByteArrayView row, const char* delimiters);
    bool IsDelimiter(char c) const { return m_delimiters[static_cast<unsigned char>(c)]; }
    void LogFailure(const char* reader) const;

    QString m_path;
    std::shared_ptr<const CIniFileJobCache::Parse> m_parse;
    CIniFileJobCache::Section m_section;
    // The section and key asked for last, found or not, for the failure log.
    QByteArray m_askedSection;
    // Assigned on every look-up: a string keeps its storage for the next key.
    std::string m_askedKey;
    // The entry name of the last lookup; its storage serves the next one.
    std::string m_lookup;
    bool m_outOfMemory = false;
    // Each reader keeps its own copy of the value being split and its own
    // cursor, so readers in different threads never share them.
    // Indexed by character: a table, as every character of a row is tested.
    std::array<bool, 256> m_delimiters{};
    // The delimiters the table holds: rows of one reader nearly always share
    // them, so the table is rebuilt only when they change.
    std::string m_delimiterSet;
    std::string m_tokens;
    // The row being split: m_tokens, or a value in the parse's text.
    QByteArrayView m_row;
    qsizetype m_cursor = 0;
};

// The next field of the row job is splitting, as length bytes of hex pairs.
CONSOLE_EXPORT QByteArray Get2ndHexBytes(CIniFileJob& job, int length);

// Removes trailing white space in place.
CONSOLE_EXPORT void StringTrimRight(QString& text);

// The module folder: the folder that holds the resources folder of the
// editor's bundle, without a trailing "/".
CONSOLE_EXPORT QString GetModulePath();
