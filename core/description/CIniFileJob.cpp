/*
 * Looks up sections and keys in a cached parse of one description file and splits their values
 * into numbers, text or hex fields. A reader selects a section first, then asks for keys in it;
 * starting a row sets one cursor, which each later token read moves on. A look-up that finds
 * nothing answers 0, and the section and key asked for last are remembered so that a failed run
 * can log where it stopped.
 */
#include "core/description/CIniFileJob.h"

#include "core/description/CMem.h"
#include "core/description/TextNumber.h"
#include "utilities/SystemUtilities.h"

#include <algorithm>
#include <cstring>

namespace {

void copyOut(QByteArrayView text, char* buffer)
{
    // One place is kept for the terminating 0: a text of 600 characters gives 511 and the 0 at
    // index 511, so the buffer must hold kIniValueSize characters.
    const qsizetype n = std::min<qsizetype>(text.size(), kIniValueSize - 1);
    // A section's own record has no value, not even an empty one.
    if (n > 0)
        memcpy(buffer, text.data(), size_t(n));
    buffer[n] = '\0';
}

// The value as a value buffer holds it, and so as the tokens split it: at
// most kIniValueSize - 1 characters, up to the first 0.
QByteArrayView asBuffered(QByteArrayView value)
{
    value.truncate(std::min<qsizetype>(value.size(), kIniValueSize - 1));
    const void* const end = memchr(value.data(), '\0', size_t(value.size()));
    return end ? value.first(static_cast<const char*>(end) - value.data()) : value;
}

// A value read into an int is one whole decimal number with white space
// around it; anything else reads as 0.
int wholeNumber(QByteArrayView text)
{
    // A number outside the int range fails the conversion too, so "3000000000" reads as 0, just as
    // "12x" does.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

int decimal(QByteArrayView token)
{
    return static_cast<int>(TextNumber::Read(token, 10).signedValue);
}

int hexadecimal(QByteArrayView token)
{
    return static_cast<int>(TextNumber::Read(token, 16).unsignedValue);
}

} // namespace

// The job shares ownership of the parse, so values viewed in its text stay valid for the life of
// the job. With no parse, look-ups answer 0.
CIniFileJob::CIniFileJob(const QString& path) : m_path(path), m_parse(CIniFileJobCache::GetCacheEntry(path))
{
}

CIniFileJob::~CIniFileJob() = default;

bool CIniFileJob::Opened() const
{
    return m_parse != nullptr;
}

int CIniFileJob::GetSection(const char* name, const char* after)
{
    // Cleared before any test, so a null name or an unread file does not leave the previous
    // section selected. The key is cleared as well, or a failed section would be logged with a key
    // of the section before it.
    m_section = {};
    m_askedSection = name;
    m_askedKey.clear();
    if (!m_parse || !name)
        return 0;
    const QByteArrayView constraint = after ? QByteArrayView(after) : QByteArrayView();
    return CIniFileJobCache::HasSection(*m_parse, QByteArrayView(name), constraint, m_section) ? 1 : 0;
}

const CIniFileJobCache::ItemData* CIniFileJob::Find(const char* key, int n)
{
    // Noted before the look-up can fail, since the failure log needs the key that was not found.
    m_askedKey.assign(key ? key : "");
    if (!m_parse || !key)
        return nullptr;
    return CIniFileJobCache::GetItem(
        *m_parse, m_section, QByteArrayView(m_askedKey.data(), qsizetype(m_askedKey.size())), n, m_lookup);
}

int CIniFileJob::GetItem(const char* key, char* buffer, int n)
{
    const CIniFileJobCache::ItemData* item = Find(key, n);
    if (!item)
        return 0;
    copyOut(m_parse->Value(*item), buffer);
    return 1;
}

int CIniFileJob::GetItem(const char* key, int& value, int n)
{
    const CIniFileJobCache::ItemData* item = Find(key, n);
    if (!item)
        return 0;
    // A key that is present but holds no whole number still answers 1, with value set to 0; only a
    // missing key answers 0 and leaves value alone.
    value = wholeNumber(m_parse->Value(*item));
    return 1;
}

void CIniFileJob::StartTokens(const char* value, const char* delimiters)
{
    // Assigning reuses the storage of the previous row.
    m_tokens.assign(value ? value : "");
    SplitRow(QByteArrayView(m_tokens.data(), qsizetype(m_tokens.size())), delimiters);
}

int CIniFileJob::StartItemTokens(const char* key, const char* delimiters, int n)
{
    const CIniFileJobCache::ItemData* item = Find(key, n);
    if (!item)
        return 0;
    // The row is a view into the parse's text, not a copy, so m_tokens is left as it was.
    SplitRow(asBuffered(m_parse->Value(*item)), delimiters);
    return 1;
}

void CIniFileJob::SplitRow(QByteArrayView row, const char* delimiters)
{
    const char* const set = delimiters ? delimiters : "";
    // The table and the set start out empty together, so they agree even before the first row.
    // Both must change together, as this test trusts the set to describe the table.
    if (strcmp(m_delimiterSet.c_str(), set) != 0) {
        m_delimiterSet = set;
        m_delimiters.fill(false);
        for (const char* d = set; *d; ++d)
            m_delimiters[static_cast<unsigned char>(*d)] = true;
    }
    m_row = row;
    m_cursor = 0;
}

QByteArrayView CIniFileJob::NextToken()
{
    const char* const text = m_row.data();
    const qsizetype size = m_row.size();
    qsizetype at = m_cursor;
    // Leading delimiters are skipped as a run, so an empty field yields no token. With "a,,b" the
    // first call gives "a" and leaves the cursor at 2, the second skips that comma and gives "b",
    // and the third gives an empty token.
    while (at < size && IsDelimiter(text[at]))
        ++at;
    const qsizetype begin = at;
    while (at < size && !IsDelimiter(text[at]))
        ++at;
    // The delimiter that ended the token is skipped at once.
    m_cursor = at < size ? at + 1 : at;
    return m_row.sliced(begin, at - begin);
}

void CIniFileJob::Get1stStrToken(const char* value, const char* delimiters, char* token)
{
    // The value is copied before token is written, so both may be the same buffer.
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

int CIniFileJob::GetListSize(const char* key, int& size, int n)
{
    int value = 0;
    // In a file of 40 lines a size of 41 is refused. The caller's size is written only on success.
    if (!GetItem(key, value, n) || value > LineCount())
        return FileJobErr();
    size = value;
    return 1;
}

int CIniFileJob::LineCount()
{
    return m_parse ? m_parse->lineCount : 0;
}

QString CIniFileJob::Position() const
{
    if (!m_parse)
        return QStringLiteral("file not readable");
    return QStringLiteral("section [%1], key \"%2\"")
        .arg(QString::fromLatin1(m_askedSection), QString::fromLatin1(m_askedKey.data(), qsizetype(m_askedKey.size())));
}

void CIniFileJob::LogFailure(const char* reader) const
{
    qCDebug(descriptionLog,
            "%s answered 0 on %s%s at %s",
            reader,
            qPrintable(m_path),
            m_outOfMemory ? " (out of memory)" : "",
            qPrintable(Position()));
}

int CIniFileJob::GetListNames(const char* section, const char* after, QList<QByteArray>& names)
{
    names.clear();
    int size = 0;
    if (!GetSection(section, after) || !GetListSize("size", size))
        return FileJobErr();
    char buffer[kIniValueSize];
    for (int i = 0; i < size; ++i) {
        if (!GetItem(RowKey(i), buffer))
            return FileJobErr();
        // Names are added as they are read, so a missing row leaves the earlier ones in the list
        // along with the 0 answer.
        names.append(QByteArray(buffer));
    }
    return 1;
}

int CIniFileJob::FileJobErr()
{
    return 0;
}

QByteArray Get2ndHexBytes(CIniFileJob& job, int length)
{
    // Takes exactly one token from the row, whatever length is, so the fields after it stay in
    // step.
    return HexBytes(job.NextToken(), length);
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
    // Cuts the last path component: "/A/B/Resources" becomes "/A/B". A path without "/" comes back
    // whole, because left() with -1 returns the entire string.
    return resources.left(resources.lastIndexOf(QLatin1Char('/')));
}
