#include "core/description/CIniFileJob.h"

#include "utilities/SystemUtilities.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kBufferSize = 512;

void copyOut(const QByteArray& text, char* buffer)
{
    const qsizetype n = std::min<qsizetype>(text.size(), kBufferSize - 1);
    memcpy(buffer, text.constData(), size_t(n));
    buffer[n] = '\0';
}

int decimal(const QByteArray& text)
{
    return static_cast<int>(strtol(text.constData(), nullptr, 10));
}

int hexadecimal(const QByteArray& text)
{
    return static_cast<int>(strtoul(text.constData(), nullptr, 16));
}

} // namespace

CIniFileJob::CIniFileJob(const QString& path)
    : m_path(path)
    , m_parse(CIniFileJobCache::GetCacheEntry(path))
{
}

CIniFileJob::~CIniFileJob() = default;

bool CIniFileJob::Opened() const
{
    return m_parse != nullptr;
}

int CIniFileJob::GetSection(const char* name, const char* after)
{
    m_section.clear();
    if (!m_parse || !name)
        return 0;
    return CIniFileJobCache::HasSection(*m_parse, QByteArray(name), QByteArray(after), m_section) ? 1 : 0;
}

int CIniFileJob::GetItem(const char* key, char* buffer, int n)
{
    if (!m_parse || !key)
        return 0;
    const CIniFileJobCache::ItemData* item = CIniFileJobCache::GetItem(*m_parse, m_section, QByteArray(key), n);
    if (!item)
        return 0;
    copyOut(item->value, buffer);
    return 1;
}

int CIniFileJob::GetItem(const char* key, int& value, int n)
{
    if (!m_parse || !key)
        return 0;
    const CIniFileJobCache::ItemData* item = CIniFileJobCache::GetItem(*m_parse, m_section, QByteArray(key), n);
    if (!item)
        return 0;
    value = decimal(item->value);
    return 1;
}

void CIniFileJob::StartTokens(const char* value, const char* delimiters)
{
    m_tokens = QByteArray(value ? value : "");
    m_delimiters = QByteArray(delimiters ? delimiters : "");
    m_cursor = 0;
}

QByteArray CIniFileJob::NextToken()
{
    const qsizetype size = m_tokens.size();
    while (m_cursor < size && m_delimiters.contains(m_tokens.at(m_cursor)))
        ++m_cursor;
    const qsizetype begin = m_cursor;
    while (m_cursor < size && !m_delimiters.contains(m_tokens.at(m_cursor)))
        ++m_cursor;
    return m_tokens.mid(begin, m_cursor - begin);
}

void CIniFileJob::Get1stStrToken(const char* value, const char* delimiters, char* token)
{
    StartTokens(value, delimiters);
    copyOut(NextToken(), token);
}

void CIniFileJob::Get1stStrToken(const char* value, const char* delimiters, QString& token)
{
    StartTokens(value, delimiters);
    token = QString::fromLatin1(NextToken());
}

int CIniFileJob::Get1stNumToken(const char* value, const char* delimiters)
{
    StartTokens(value, delimiters);
    return decimal(NextToken());
}

int CIniFileJob::Get1stHexToken(const char* value, const char* delimiters)
{
    StartTokens(value, delimiters);
    return hexadecimal(NextToken());
}

void CIniFileJob::Get2ndStrToken(char* token)
{
    copyOut(NextToken(), token);
}

void CIniFileJob::Get2ndStrToken(QString& token)
{
    token = QString::fromLatin1(NextToken());
}

int CIniFileJob::Get2ndNumToken()
{
    return decimal(NextToken());
}

int CIniFileJob::Get2ndNumToken2()
{
    return Get2ndNumToken();
}

int CIniFileJob::Get2ndHexToken()
{
    return hexadecimal(NextToken());
}

int CIniFileJob::GetListNames(const char* section, const char* after, QList<QByteArray>& names)
{
    names.clear();
    int size = 0;
    if (!GetSection(section, after) || !GetItem("size", size))
        return FileJobErr();
    char buffer[kBufferSize];
    for (int i = 0; i < size; ++i) {
        if (!GetItem(QByteArray::number(i).constData(), buffer))
            return FileJobErr();
        names.append(QByteArray(buffer));
    }
    return 1;
}

int CIniFileJob::FileJobErr()
{
    return 0;
}

void StringTrimRight(QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    text.truncate(n);
}

QString GetModulePath()
{
    const QString identifier = QStringLiteral(VORN_BUNDLE_IDENTIFIER);
    const QString resources = NS_Utilities::moduleLocation(&identifier);
    return resources.left(resources.lastIndexOf(QLatin1Char('/')));
}
