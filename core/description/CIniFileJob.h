#pragma once

#include "core/console_global.h"
#include "core/description/CIniFileJobCache.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

// Reads one description file through the parse cache: selects a section,
// reads keys and splits values into tokens. Made on the stack of one reader
// operation; the parse it uses stays in the cache.
class CONSOLE_EXPORT CIniFileJob
{
public:
    explicit CIniFileJob(const QString& path);
    virtual ~CIniFileJob();

    bool Opened() const;
    // name and after without "[" and "]"; after null or empty for none.
    int GetSection(const char* name, const char* after = nullptr);
    // Copies the value of occurrence n into buffer (512 characters hold any
    // value) with a terminating 0.
    int GetItem(const char* key, char* buffer, int n = 0);
    int GetItem(const char* key, int& value, int n = 0);

    // Token buffers hold 512 characters, as value buffers do.
    void Get1stStrToken(const char* value, const char* delimiters, char* token);
    void Get1stStrToken(const char* value, const char* delimiters, QString& token);
    int Get1stNumToken(const char* value, const char* delimiters);
    int Get1stHexToken(const char* value, const char* delimiters);
    void Get2ndStrToken(char* token);
    void Get2ndStrToken(QString& token);
    int Get2ndNumToken();
    int Get2ndNumToken2();
    int Get2ndHexToken();

    // Selects the list section and reads its "size" and the section names
    // of its keys "0" … size-1.
    int GetListNames(const char* section, const char* after, QList<QByteArray>& names);

    static int FileJobErr();

private:
    void StartTokens(const char* value, const char* delimiters);
    QByteArray NextToken();

    QString m_path;
    std::shared_ptr<const CIniFileJobCache::Parse> m_parse;
    QByteArray m_section;
    // Each reader keeps its own copy of the value being split and its own
    // cursor, so readers in different threads never share them.
    QByteArray m_delimiters;
    QByteArray m_tokens;
    qsizetype m_cursor = 0;
};

// Removes trailing white space in place.
CONSOLE_EXPORT void StringTrimRight(QString& text);

// The module folder: the folder that holds the resources folder of the
// editor's bundle, without a trailing "/".
CONSOLE_EXPORT QString GetModulePath();
