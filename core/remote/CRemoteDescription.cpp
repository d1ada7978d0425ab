/*
 * Finds the description file that supports the connected surface type and reads its sections into
 * the manager's lists. MakeList filters the folder's candidates, takes the first one whose
 * "Support" section names the type, then runs the readers in a fixed order and reports the ones
 * that failed. Each reader walks one named section through a Section object, which shows a box for
 * a failing step, and stores its rows in the manager or in one of its parts. A reader returns 1
 * for success and 0 for failure; rows stored before a failure stay.
 */
#include "core/remote/CRemoteDescription.h"

#include "core/remote/CRemoteCtrlMng.h"

#include "core/description/CIniFileJob.h"
#include "core/description/CMem.h"
#include "core/description/TextNumber.h"
#include "core/remote/DescriptionErrors.h"
#include "core/remote/MessageBox.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <string_view>

using namespace DescriptionErrors;

namespace {

// The three id lists have fixed lengths: keys 0-60, faders 0-8 with the master last, and eight
// encoders. ReadIdList refuses a section with any other "Size", so a change here also changes
// which description files load.
constexpr int kKeyCount = 61;
constexpr int kFaderCount = 9;
constexpr int kEncoderCount = 8;
// The file gives a fader's channel; the fader sends pitch bends on it.
constexpr int kPitchBend = 0xE0;
// A description is a page of text: anything larger is no description.
constexpr qint64 kMaxDescriptionSize = 1024 * 1024;
// A route byte below the end mark, and room for the end mark.
constexpr int kRouteNumberMax = kRouteEnd - 1;
// Fifteen numbers and the end mark fill the sixteen bytes of a TreeRoute exactly, so a route that
// passes this limit can be copied into one without a further check.
constexpr int kRouteNumbers = kRouteSize - 1;
// The most characters of the text drawn for a value that cannot be shown.
constexpr int kInvalidStrLength = RemoteSurface::kInvalidStrSize - 1;
// Both sets hold the line feed, which keeps a row's line end out of its last token. Only the list
// set splits at blanks; the pair set leaves them inside the text.
constexpr char kListDelimiters[] = " ,\t\n";
constexpr char kPairDelimiters[] = ",\n";

// The range from tab to carriage return also takes in line feed, vertical tab and form feed. The
// zero at the end of a text is no blank, so loops that skip blanks stop there.
bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Where long has 64 bits a plain cast would wrap: 4294967297 would become 1 and pass a range
// check. Clamped, it becomes INT_MAX and the check refuses it.
int ClampToInt(long value)
{
    return int(std::clamp<long>(value, INT_MIN, INT_MAX));
}

// A whole token as a decimal number; false when it starts with none.
bool Decimal(const char* token, int& value)
{
    const TextNumber number = TextNumber::Read(QByteArrayView(token), 10);
    value = ClampToInt(number.signedValue);
    return number.converted;
}

// Unlike Decimal this does not clamp: the bits are kept, so an eight-digit mask such as FFFFFFFF
// survives as a bit pattern although the int is then negative. Callers that need a byte cut it out
// themselves.
bool Hexadecimal(const char* token, int& value)
{
    const TextNumber number = TextNumber::Read(QByteArrayView(token), 16);
    value = int(number.unsignedValue);
    return number.converted;
}

// Reads a value the way a scanf format reads it: a number may follow
// blanks, every other character must stand where the format has it.
class Scan {
public:
    // The text is not copied, so the caller's buffer must stay unchanged while the scan is in use.
    explicit Scan(const char* text) : m_p(text) {}

    // "%d"
    bool Decimal(int& value)
    {
        SkipBlanks();
        // The start is kept before the sign, so that the sign is part of what is converted below.
        const char* const begin = m_p;
        if (*m_p == '+' || *m_p == '-')
            ++m_p;
        const char* const digits = m_p;
        while (*m_p >= '0' && *m_p <= '9')
            ++m_p;
        // A sign without digits is no number. The value is then left as it was, but the blanks and
        // the sign are already passed, so a failed scan cannot be resumed.
        if (m_p == digits)
            return false;
        value = ClampToInt(TextNumber::Read(QByteArrayView(begin, m_p - begin), 10).signedValue);
        return true;
    }
    // "%2X": one or two hex digits.
    bool Hex2(int& value)
    {
        SkipBlanks();
        int digits = 0;
        value = 0;
        // The digit count is tested before the character, so a third hex digit stays unread. In
        // "080,00" the first call takes 08, and the comma expected next meets the 0 and fails.
        for (int digit = 0; digits < 2 && (digit = HexDigit(*m_p)) >= 0; ++digits, ++m_p)
            value = value * 16 + digit;
        return digits > 0;
    }
    // No blanks are skipped here, so "1, 26" can be read as two numbers with a comma between them,
    // but "1 ,26" cannot.
    bool Literal(char c)
    {
        if (*m_p != c)
            return false;
        ++m_p;
        return true;
    }
    // "%s": a word without blanks; empty when there is none.
    QByteArray Word()
    {
        SkipBlanks();
        const char* const begin = m_p;
        while (*m_p && !IsBlank(*m_p))
            ++m_p;
        return QByteArray(begin, m_p - begin);
    }

private:
    static int HexDigit(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        // Setting bit 0x20 turns an upper-case letter into its lower-case form, so one range
        // serves both: 'F' becomes 'f' and gives 15.
        if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f')
            return (c | 0x20) - 'a' + 10;
        return -1;
    }
    void SkipBlanks()
    {
        while (IsBlank(*m_p))
            ++m_p;
    }

    const char* m_p;
};

// One reader's walk through one section of the description: every step that
// fails shows its box, so a reader says only what it reads.
class Section {
public:
    // Each Section has a job of its own, so a reader can work through a second section without
    // moving the selection of the first.
    Section(const QString& path, const QByteArray& name) : m_job(path), m_name(name) {}

    const char* Name() const { return m_name.constData(); }
    CIniFileJob& Job() { return m_job; }

    // Must succeed before any item is read, since the item calls name no section themselves.
    bool Select()
    {
        if (m_job.GetSection(Name()))
            return true;
        Show(kSectionNotFound, Name());
        return false;
    }
    bool Int(const char* key, int& value)
    {
        if (m_job.GetItem(key, value))
            return true;
        Show(kKeywordNotFound, key, Name());
        return false;
    }
    // The value buffer must hold kIniValueSize characters; no length is passed along. The same
    // goes for the row and token buffers below.
    bool Text(const char* key, char* value)
    {
        if (m_job.GetItem(key, value))
            return true;
        Show(kKeywordNotFound, key, Name());
        return false;
    }
    // A count that sizes a list: a negative one, or one above the file's
    // line count, cannot be right and sizes nothing.
    bool Count(const char* key, int& count)
    {
        if (!Int(key, count))
            return false;
        // NotRight returns false after its box, so the expression both reports and fails. Zero is
        // accepted and gives an empty list. The upper limit keeps a mistyped size from making the
        // caller allocate a huge list before the first missing row is noticed.
        return (count >= 0 && count <= m_job.LineCount()) || NotRight(key, count);
    }
    // A "Size" that must be 1.
    bool One()
    {
        int size = 0;
        if (!Int("Size", size))
            return false;
        if (size == 1)
            return true;
        Show(kMustBeOne, "Size", size, Name());
        return false;
    }
    // Missing returns false, so a caller can chain this with && and needs no box of its own.
    bool Item(int n, char* value) { return m_job.GetItem(RowKey(n), value) || Missing(n); }
    bool NotRight(const char* key, int value)
    {
        Show(kNumberNotRight, key, value, Name());
        return false;
    }
    bool Missing(int n)
    {
        Show(kNumberNotFound, Name(), "Size", n);
        return false;
    }
    bool WrongValue(int n)
    {
        Show(kValueNotRight, Name(), "Size", n);
        return false;
    }
    // The tokens of a row, split at delimiters; false when there is none.
    bool FirstToken(const char* value, const char* delimiters, char* token)
    {
        m_job.Get1stStrToken(value, delimiters, token);
        return *token != '\0';
    }
    // Goes on with the split that FirstToken began. The place in the row is kept by the job, so
    // one Section can split only one row at a time.
    bool NextToken(char* token)
    {
        m_job.Get2ndStrToken(token);
        return *token != '\0';
    }
    // A parameter address of item n: exactly its bytes as hex pairs.
    bool Address(const char* hex, int n, QByteArray& address)
    {
        const std::string_view digits(hex);
        // With three address bytes this asks for six digits: "40017F" passes, while "4001" and "40
        // 01 7F" do not. The cast to unsigned char is needed because isxdigit is undefined for
        // negative values.
        if (digits.size() != 2 * kAddressLength
            || !std::ranges::all_of(digits, [](char c) { return isxdigit(static_cast<unsigned char>(c)) != 0; }))
            return WrongValue(n);
        // Assigned only after the check, so a refused address leaves the caller's bytes as they
        // were.
        address = HexBytes(hex, kAddressLength);
        return true;
    }
    // Route numbers of item key, split at delimiters, followed by the end
    // mark. A route holds at most kRouteNumbers numbers, each below the end
    // mark.
    bool Route(const char* key, int n, const char* text, const char* delimiters, QByteArray& route)
    {
        route.clear();
        char token[kIniValueSize];
        // With "-" as delimiter "1-0-2" becomes the bytes 01 00 02 FF.
        for (bool more = FirstToken(text, delimiters, token); more; more = NextToken(token)) {
            int number = 0;
            if (!Decimal(token, number))
                return Missing(n);
            if (number < 0 || number > kRouteNumberMax)
                return NotRight(key, number);
            // Tested before the append, so the sixteenth number is refused and the end mark still
            // has its place. The box then shows the count 16, not the number that was one too
            // many.
            if (route.size() == kRouteNumbers)
                return NotRight(key, kRouteNumbers + 1);
            route.append(char(number));
        }
        route.append(char(kRouteEnd));
        return true;
    }

private:
    CIniFileJob m_job;
    QByteArray m_name;
};

// Why the file search passes over an entry; empty for a description it may
// open. An entry of another kind could block the open (a FIFO) or lead
// anywhere (a link), and a file others may change is not the one installed.
QString SkipReason(const QFileInfo& entry, const QString& folder)
{
    // The target's folder is compared with the canonical path of the search folder, so that path
    // must be passed in canonical form or good links would be refused too. A link whose target
    // does not exist has an empty canonical path and is refused as well.
    if (entry.isSymLink()) {
        const QString target = entry.canonicalFilePath();
        if (target.isEmpty() || QFileInfo(target).absolutePath() != folder)
            return QStringLiteral("a link that leads out of the folder");
    }
    // For a link that passed above, this and the two tests below look at the file it points to.
    // The order matters, as size and permissions only say something useful about a regular file.
    if (!entry.isFile())
        return QStringLiteral("not a regular file");
    if (entry.size() > kMaxDescriptionSize)
        return QStringLiteral("larger than 1 MiB");
    if (entry.permissions() & (QFile::WriteGroup | QFile::WriteOther))
        return QStringLiteral("writable by group or others");
    return {};
}

// The description files of the folder in the order the search tries them:
// by size, equal sizes by name.
QStringList DescriptionCandidates(const QString& folder)
{
    const QDir dir(folder);
    // Used only for comparing link targets; the paths returned are built from the folder as the
    // caller gave it.
    const QString home = dir.canonicalPath();
    // System and hidden entries are listed as well, so that FIFOs and broken links reach
    // SkipReason and leave a line in the log instead of being silently absent.
    const QFileInfoList entries = dir.entryInfoList(
        {QStringLiteral("*.tpr")}, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Size);
    QStringList paths;
    for (const QFileInfo& entry : entries) {
        const QString path = folder + QLatin1Char('/') + entry.fileName();
        const QString reason = SkipReason(entry, home);
        if (reason.isEmpty())
            paths.append(path);
        else
            qCWarning(remoteLog, "Surface description search skips %s: %s", qPrintable(path), qPrintable(reason));
    }
    return paths;
}

// Reads one of the three id lists: exactly count hex ids; fill stores id as
// entry n.
template <typename Info, typename Fill>
int ReadIdList(const QString& path, const char* section, int count, const char* wrongCount, std::vector<Info>& list,
               Fill fill)
{
    Section s(path, section);
    int size = 0;
    if (!s.Select() || !s.Int("Size", size))
        return 0;
    // The number must match exactly, because other code addresses these entries by fixed positions
    // such as kShiftKey. The list is resized only after this check, so a wrong size leaves the
    // former list in place.
    if (size != count) {
        Show(wrongCount, count);
        return 0;
    }
    list.resize(size_t(count));
    char value[kIniValueSize];
    for (int n = 0; n < count; ++n) {
        int id = 0;
        if (!s.Item(n, value))
            return 0;
        if (!Hexadecimal(value, id))
            return s.Missing(n);
        // The entry is reset before fill runs, so status and value fields from an earlier reading
        // do not survive beside the new id.
        list[size_t(n)] = Info{};
        fill(list[size_t(n)], n, id);
    }
    return 1;
}

} // namespace

// The readers write their results into the manager given here, so it must outlive this object.
CRemoteDescription::CRemoteDescription(CRemoteCtrlMng& mng) : m_mng(mng)
{
}

// Returns 1 only when a supporting file was found and every reader in the table succeeded. A
// failure does not undo what the other readers stored, so after a 0 the manager may hold a partly
// read description.
int CRemoteDescription::MakeList(const QString& folder)
{
    using Reader = int (CRemoteCtrlMng::*)(const QString&);
    // The order is a dependency: the window list copies the window formats'
    // types; the tree and the forms look windows up in the window list.
    static constexpr Reader kReaders[] = {
        &CRemoteCtrlMng::ReadInitMsg,
        &CRemoteCtrlMng::ReadKeyID,
        &CRemoteCtrlMng::ReadFaderID,
        &CRemoteCtrlMng::ReadEncoderID,
        &CRemoteCtrlMng::ReadBankGroupList,
        &CRemoteCtrlMng::ReadLcdAddrList,
        &CRemoteCtrlMng::ReadWindowFormatList,
        &CRemoteCtrlMng::ReadFaderMasterAddr,
        &CRemoteCtrlMng::ReadWindowList,
        &CRemoteCtrlMng::ReadWindowTreeList,
        &CRemoteCtrlMng::ReadFormSection,
        &CRemoteCtrlMng::ReadFaderAddrList,
        &CRemoteCtrlMng::ReadDisplayTime,
        &CRemoteCtrlMng::ReadKeyOnJumpList,
        &CRemoteCtrlMng::ReadKnobCombList,
        &CRemoteCtrlMng::ReadInvalidChar,
        &CRemoteCtrlMng::ReadInitDispWindowTree,
        &CRemoteCtrlMng::ReadDispStyleList,
        &CRemoteCtrlMng::ReadBitMaskPatternList,
    };

    // A type number outside the name table gives an empty name. No candidate is then opened, and
    // the search ends in the "Not support" box.
    const QString typeName = m_mng.m_nRemoteType < std::size(_REMOTE_TYPE_NAME)
                                 ? QString::fromLatin1(_REMOTE_TYPE_NAME[m_mng.m_nRemoteType])
                                 : QString();
    m_strTprFile.clear();
    for (const QString& path : DescriptionCandidates(folder)) {
        // The first match ends the search, so when several files support the type, the order of
        // the candidates decides which one is used.
        if (!typeName.isEmpty() && CheckTempFileSupport(path, typeName)) {
            m_strTprFile = path;
            break;
        }
    }
    if (m_strTprFile.isEmpty()) {
        MessageBox(nullptr, QStringLiteral("Not support"), typeName);
        return 0;
    }

    // A failing reader does not stop the others: every fault gets its box.
    QList<int> failed;
    // Counts the readers from 0 in table order, and this is the number the error box shows: 8
    // stands for ReadWindowList. Inserting a reader shifts the numbers after it.
    int number = 0;
    for (const Reader reader : kReaders) {
        if (!(m_mng.*reader)(m_strTprFile))
            failed.append(number);
        ++number;
    }
    // The result is not looked at, so parts.ini has no influence on what MakeList returns.
    m_mng.ReadParamSelectInfo(folder + QStringLiteral("/parts.ini"));

    for (const int reader : failed)
        MessageBox(nullptr, QStringLiteral("ERROR"), QStringLiteral("CRemoteCtrlMng::MakeList - %1").arg(reader));
    return failed.isEmpty() ? 1 : 0;
}

// Returns 1 as soon as a row equals the type name, with upper and lower case told apart. A size of
// zero or less runs no row and gives 0, and so does a list without the name; neither shows a box,
// since another candidate may still match.
int CRemoteDescription::CheckTempFileSupport(const QString& path, const QString& typeName)
{
    CIniFileJob job(path);
    if (!job.GetSection("Support")) {
        Show("A section was not found... : [%s]\n", "Support");
        return 0;
    }
    int size = 0;
    if (!job.GetItem("Size", size)) {
        Show("Keyword \"%s\" was not found...\nSECTION [%s]", "Size", "Support");
        return 0;
    }
    const QByteArray type = typeName.toLatin1();
    char item[kIniValueSize];
    for (int n = 0; n < size; ++n) {
        if (!job.GetItem(RowKey(n), item)) {
            Show("This number was not found...\n SECTION [%s] - ITEM [%s] - NUMBER [%d]", "Support", "Size", n);
            return 0;
        }
        // The whole name must match; a line ended by a bare line feed keeps
        // it in the value.
        QByteArrayView name(item);
        if (name.endsWith('\n'))
            name.chop(1);
        if (name == type)
            return 1;
    }
    return 0;
}

int CRemoteDescription::ReadInitMsg(const QString& path)
{
    Section item(path, "InitItem");
    char name[kIniValueSize];
    // The mode picks a key, and the key's value is the name of the section that holds the
    // messages. The start-up messages are thus found in two steps, with a second Section for the
    // second one.
    if (!item.Select() || !item.Text(m_mng.m_bPluginMode == 1 ? "Plugin" : "Standalone", name))
        return 0;
    Section list(path, name);
    int size = 0;
    if (!list.Select() || !list.Count("Size", size))
        return 0;
    // Cleared only once the new size is known to be usable; until then the former messages stay. A
    // missing row later on leaves the messages read before it.
    m_mng.m_aInitMsg.clear();
    char line[kIniValueSize];
    for (int n = 0; n < size; ++n) {
        if (!list.Item(n, line))
            return 0;
        m_mng.m_aInitMsg.SetAt(n, QString::fromLatin1(line));
    }
    return 1;
}

int CRemoteDescription::ReadKeyID(const QString& path)
{
    return ReadIdList(path,
                      "KeyIDList",
                      kKeyCount,
                      "Number of KEY ID is not right.\nYou must register %d ID by all means.",
                      m_mng.m_keys.m_vKeyInfo,
                      [](KEY_INFO& key, int n, int id) {
                          key.nKeyNo = n;
                          // The ids are written in hex and cut to one byte; the position in the
                          // list, not the id, is the key number used elsewhere.
                          key.cKeyId = static_cast<unsigned char>(id & 0xFF);
                      });
}

int CRemoteDescription::ReadFaderID(const QString& path)
{
    return ReadIdList(path,
                      "FaderIDList",
                      kFaderCount,
                      "Number of FADER ID is not right.\nYou must register %d ID by all means.",
                      m_mng.m_faders.m_vFaderInfo,
                      [](FADER_INFO& fader, int n, int id) {
                          fader.nFaderNo = n;
                          // The id is the channel counted from 0, and adding it gives the status
                          // byte the fader sends: the master with id 8 becomes E0 + 8 = E8.
                          fader.cStatus = static_cast<unsigned char>((id + kPitchBend) & 0xFF);
                      });
}

int CRemoteDescription::ReadEncoderID(const QString& path)
{
    return ReadIdList(path,
                      "EncoderIDList",
                      kEncoderCount,
                      "Number of ENCODER ID is not right.\nYou must register %d ID by all means.",
                      m_mng.m_encoders.m_vEncoderInfo,
                      [](ENCODER_INFO& encoder, int n, int id) {
                          encoder.nEncoderNo = n;
                          // Stored as a control-change number, the value by which a KNOB_COMB_INFO
                          // also names its knob.
                          encoder.cCtrlNo = static_cast<unsigned char>(id & 0xFF);
                      });
}

int CRemoteDescription::ReadBankGroupList(const QString& path)
{
    Section s(path, "BankGroup");
    if (!s.Select())
        return 0;
    int size = 0;
    if (!s.Int("Size", size)) {
        // One bank is the fallback for a missing or unusable size, although the reader still
        // reports failure. When the section itself is missing, the number is left unchanged.
        m_mng.m_nBankGroupNum = 1;
        return 0;
    }
    // Each bank is eight parts of the surface's part list.
    if (size <= 0 || size > s.Job().LineCount()) {
        m_mng.m_nBankGroupNum = 1;
        return s.NotRight("Size", size);
    }
    m_mng.m_nBankGroupNum = size;
    return 1;
}

int CRemoteDescription::ReadLcdAddrList(const QString& path)
{
    Section s(path, "LcdAddrStruct");
    int size = 0;
    if (!s.Select() || !s.Count("Size", size))
        return 0;
    m_mng.m_lcd.m_vLcdAddrList.resize(size_t(size));
    char value[kIniValueSize];
    for (int n = 0; n < size; ++n) {
        if (!s.Item(n, value))
            return 0;
        // The comma must follow the upper address's digits.
        Scan scan(value);
        int upper = 0;
        int lower = 0;
        if (!scan.Hex2(upper) || !scan.Literal(',') || !scan.Hex2(lower))
            return s.Missing(n);
        // Two hex digits can reach FF, but what goes into a system-exclusive message must stay at
        // or below 7F. "7F,00" passes with 127 and 0, while "80,00" is refused.
        if (upper > kLastDataByte || lower > kLastDataByte)
            return s.WrongValue(n);
        m_mng.m_lcd.m_vLcdAddrList[size_t(n)] = {
            static_cast<unsigned char>(upper), static_cast<unsigned char>(lower), 0, 0};
    }
    return 1;
}

int CRemoteDescription::ReadWindowFormatList(const QString& path)
{
    Section s(path, "WindowFormat");
    int size = 0;
    if (!s.Select() || !s.Count("Size", size))
        return 0;
    m_mng.m_windows.m_vWindFormInfo.resize(size_t(size));
    char value[kIniValueSize];
    for (int n = 0; n < size; ++n) {
        int type = 0;
        if (!s.Item(n, value))
            return 0;
        if (!Decimal(value, type))
            return s.Missing(n);
        // The type is stored as read; any number besides 0 and 1 counts as no form. The whole
        // entry is replaced, so the route saved under this format is reset too.
        m_mng.m_windows.m_vWindFormInfo[size_t(n)] = WIND_FORM_INFO{type, {}};
    }
    return 1;
}

int CRemoteDescription::ReadFaderMasterAddr(const QString& path)
{
    // Cleared first, and filled by the last step of the chain below, so any failure leaves the
    // address empty and the format 0 rather than values from an earlier file.
    m_mng.m_faders.m_pMasterFaderAddr.clear();
    Section s(path, "FaderMasterValueDisplay");
    int format = 0;
    char value[kIniValueSize];
    char hex[kIniValueSize];
    const bool read = s.Select() && s.Int("MidiFormat", format) && s.One() && s.Item(0, value)
                      && (s.FirstToken(value, kListDelimiters, hex) || s.Missing(0))
                      && s.Address(hex, 0, m_mng.m_faders.m_pMasterFaderAddr);
    m_mng.m_faders.m_sMasterFaderMidiFormat = read ? static_cast<short>(format) : 0;
    return read ? 1 : 0;
}

int CRemoteDescription::ReadFaderAddrList(const QString& path)
{
    Section s(path, "FaderValueDisplay");
    int format = 0;
    int size = 0;
    // The steps sit in a lambda so that each early return passes the one place below that sets the
    // format. It becomes 0 on failure, even if some address rows were already stored.
    const auto read = [&] {
        if (!s.Select() || !s.Int("MidiFormat", format) || !s.Count("Size", size))
            return false;
        m_mng.m_faders.m_vFaderAddrInfo.resize(size_t(size));
        char value[kIniValueSize];
        char first[kIniValueSize];
        char second[kIniValueSize];
        for (int n = 0; n < size; ++n) {
            if (!s.Item(n, value))
                return false;
            // Both addresses must be present in a row; the first belongs to the part with the
            // row's own number, the second to the part eight further on.
            if (!s.FirstToken(value, kListDelimiters, first) || !s.NextToken(second))
                return s.Missing(n);
            FADER_ADDR_INFO& fader = m_mng.m_faders.m_vFaderAddrInfo[size_t(n)];
            if (!s.Address(first, n, fader.pAddress1) || !s.Address(second, n, fader.pAddress2))
                return false;
        }
        return true;
    };
    const bool ok = read();
    m_mng.m_faders.m_sFaderMidiFormat = ok ? static_cast<short>(format) : 0;
    return ok ? 1 : 0;
}

int CRemoteDescription::ReadDisplayTime(const QString& path)
{
    Section s(path, "DisplayTime");
    if (!s.Select())
        return 0;
    int time = 0;
    // NotRight returns false, so a time of zero or less shows its box and ends as a failed read.
    // The stored time is then 0; only a missing section leaves the former time in place.
    const bool read = s.Int("Time", time) && (time > 0 || s.NotRight("Time", time));
    m_mng.m_nDisplayTime = read ? time : 0;
    return read ? 1 : 0;
}

int CRemoteDescription::ReadKeyOnJumpList(const QString& path)
{
    Section s(path, "KeyOnJump");
    int size = 0;
    if (!s.Select() || !s.Count("Size", size))
        return 0;
    m_mng.m_keys.m_vKeyOnJump.resize(size_t(size));
    char value[kIniValueSize];
    for (int n = 0; n < size; ++n) {
        if (!s.Item(n, value))
            return 0;
        // "%d,%d,%d,%s": each number directly followed by its comma.
        KEY_ON_JUMP_INFO jump;
        Scan scan(value);
        // The row "1,26,-1,0-2" gives LED condition 1, key 26, no hold key and the route 00 02 FF.
        if (!scan.Decimal(jump.nSelLedCond) || !scan.Literal(',') || !scan.Decimal(jump.nKeyNo) || !scan.Literal(',')
            || !scan.Decimal(jump.nHoldKeyNo) || !scan.Literal(','))
            return s.Missing(n);
        const QByteArray route = scan.Word();
        if (route.isEmpty())
            return s.Missing(n);
        if (!s.Route(RowKey(n), n, route.constData(), "-", jump.pRoute))
            return 0;
        // The entry is built aside and moved in only when its route is valid too, so the list does
        // not receive a half-read jump.
        m_mng.m_keys.m_vKeyOnJump[size_t(n)] = std::move(jump);
    }
    return 1;
}

int CRemoteDescription::ReadKnobCombList(const QString& path)
{
    Section s(path, "KnobCombination");
    int size = 0;
    if (!s.Select() || !s.Count("Size", size))
        return 0;
    m_mng.m_encoders.m_vKnobComb.resize(size_t(size));
    char value[kIniValueSize];
    for (int n = 0; n < size; ++n) {
        if (!s.Item(n, value))
            return 0;
        KNOB_COMB_INFO knob;
        Scan scan(value);
        // As with scanf, the scan ends after the second number and does not look at what follows
        // it in the row.
        if (!scan.Decimal(knob.nKeyNo) || !scan.Literal(',') || !scan.Decimal(knob.nEncoderId))
            return s.Missing(n);
        m_mng.m_encoders.m_vKnobComb[size_t(n)] = knob;
    }
    return 1;
}

int CRemoteDescription::ReadInvalidChar(const QString& path)
{
    Section s(path, "InvalidChar");
    char value[kIniValueSize];
    char token[kIniValueSize];
    int type = 0;
    if (!s.Select() || !s.One() || !s.Item(0, value))
        return 0;
    // The type must be converted before the next token is fetched, because both use the same
    // buffer.
    if (!s.FirstToken(value, kListDelimiters, token) || !Decimal(token, type))
        return s.Missing(0);
    // The result is not tested here: a missing text leaves an empty token, and the length checks
    // below handle it with the box that suits each type.
    s.NextToken(token);
    const int length = int(strlen(token));
    switch (type) {
    case 0:
        // The type is stored before the text is checked, so a refused text still switches the type
        // while the former character or string stays.
        m_mng.m_shown.m_cInvalidType = 0;
        if (length != 1) {
            Show("I can register only character one...\nSECTION [%s]", s.Name());
            return 0;
        }
        if (!IsDataText(token))
            return s.WrongValue(0);
        m_mng.m_shown.m_cInvalidChar = token[0];
        return 1;
    case 1:
        m_mng.m_shown.m_cInvalidType = 1;
        if (length == 0)
            return s.Missing(0);
        // At most 57 characters fit, as one of the 58 places is kept for the ending zero.
        if (length > kInvalidStrLength)
            return s.NotRight("0", length);
        if (!IsDataText(token))
            return s.WrongValue(0);
        // Zeroed first so that a shorter text is not followed by the tail of a longer one and
        // always has its ending zero.
        m_mng.m_shown.m_cInvalidStr.fill('\0');
        std::copy_n(token, length, m_mng.m_shown.m_cInvalidStr.begin());
        return 1;
    default:
        m_mng.m_shown.m_cInvalidType = 0;
        Show("<Type>=%d : This number is not defined...\nSECTION [%s]", type, s.Name());
        return 0;
    }
}

int CRemoteDescription::ReadInitDispWindowTree(const QString& path)
{
    Section s(path, "InitDispWindowTree");
    char value[kIniValueSize];
    QByteArray route;
    if (!s.Select() || !s.One() || !s.Item(0, value) || !s.Route("0", 0, value, "- \t\n", route))
        return 0;
    // The route may be shorter than the array, so all places are set to the end mark first:
    // "1-0-2" fills three places and leaves thirteen marks. The route was read into a local array,
    // so a faulty one does not disturb the former start window.
    m_mng.m_pages.m_cInitTreeRoute.fill(kRouteEnd);
    std::copy(route.cbegin(), route.cend(), m_mng.m_pages.m_cInitTreeRoute.begin());
    return 1;
}

int CRemoteDescription::ReadDispStyleList(const QString& path)
{
    Section s(path, "DispStyleList");
    int size = 0;
    if (!s.Select() || !s.Count("Size", size))
        return 0;
    // Clearing before the resize makes all entries fresh ones; a resize alone would keep the old
    // styles in the rows that a failed reading does not reach.
    m_mng.m_shown.m_vDispStyle.clear();
    m_mng.m_shown.m_vDispStyle.resize(size_t(size));
    // Each style section is read once, however many entries name it: a copy
    // per entry would grow with the square of the file.
    QHash<QByteArray, std::shared_ptr<const DISP_STYLE_INFO>> read;
    char name[kIniValueSize];
    for (int n = 0; n < size; ++n) {
        if (!s.Job().GetItem(RowKey(n), name)) {
            Show("This number was not found...\n SECTION [%s] - ITEM [%s] - NUMBER [%d]", s.Name(), "Size", n);
            return 0;
        }
        auto style = read.constFind(QByteArray(name));
        if (style == read.cend())
            style = read.insert(QByteArray(name), ReadDispStyle(path, name));
        m_mng.m_shown.m_vDispStyle[size_t(n)] = *style;
    }
    return 1;
}

std::shared_ptr<const DISP_STYLE_INFO> CRemoteDescription::ReadDispStyle(const QString& path, const char* name)
{
    // A style that cannot be read stays empty; the others still serve.
    auto style = std::make_shared<DISP_STYLE_INFO>();
    style->strName = QString::fromLatin1(name);
    if (!ReadDispStyleSubList(path, style.get()))
        return nullptr;
    return style;
}

int CRemoteDescription::ReadDispStyleSubList(const QString& path, DISP_STYLE_INFO* info)
{
    if (!info)
        return 0;
    // This opens its own Section, so the caller's walk through the style list keeps its place.
    Section s(path, info->strName.toLatin1());
    int paramSize = 0;
    if (!s.Select() || !s.Int("ParamSize", paramSize))
        return 0;
    if (paramSize <= 0) {
        info->nParamSize = 0;
        return s.NotRight("ParamSize", paramSize);
    }
    // Stored before "Size" is read, so it stays set even when the rows then fail.
    info->nParamSize = paramSize;
    int size = 0;
    if (!s.Count("Size", size))
        return 0;
    info->vStyle.resize(size_t(size));
    char row[kIniValueSize];
    char value[kIniValueSize];
    char text[kIniValueSize];
    for (int n = 0; n < size; ++n) {
        if (!s.Item(n, row))
            return 0;
        // Blanks belong to the text.
        if (!s.FirstToken(row, kPairDelimiters, value) || !s.NextToken(text))
            return s.Missing(n);
        if (!IsDataText(text))
            return s.WrongValue(n);
        const int length = int(strlen(text));
        // The value stays text and is not checked to be a number. The row "3,Low Pass" gives value
        // "3", text "Low Pass" and length 8.
        info->vStyle[size_t(n)] = DISP_STYLE{QByteArray(value), QByteArray(text, length), length};
    }
    return 1;
}

int CRemoteDescription::ReadBitMaskPatternList(const QString& path)
{
    Section s(path, "BitMaskPattern");
    int size = 0;
    if (!s.Select() || !s.Count("Size", size))
        return 0;
    m_mng.m_shown.m_vBitMask.resize(size_t(size));
    char row[kIniValueSize];
    char count[kIniValueSize];
    char hex[kIniValueSize];
    for (int n = 0; n < size; ++n) {
        int bytes = 0;
        if (!s.Item(n, row))
            return 0;
        if (!s.FirstToken(row, kPairDelimiters, count) || !Decimal(count, bytes) || !s.NextToken(hex))
            return s.Missing(n);
        const int digits = int(strlen(hex));
        // The count is redundant and serves as a check on the digits: "2,0F7F" has four digits and
        // passes, "3,0F7F" is refused.
        if (bytes != digits / 2)
            return s.WrongValue(n);
        BIT_MASK& mask = m_mng.m_shown.m_vBitMask[size_t(n)];
        mask.pMask = HexBytes(hex, bytes);
        // The array is now one byte longer than the mask, so use nBytes and not the array's size
        // as the mask's length.
        mask.pMask.append('\0');
        mask.nBytes = bytes;
        // Read as one number of at most eight digits.
        int maskValue = 0;
        // The digits are copied so that the text ends after the eighth, which is as much as 32
        // bits hold. "0F7F" gives 3967; for a mask longer than four bytes only the first four
        // count in this number.
        Hexadecimal(QByteArray(hex, std::min(digits, 8)).constData(), maskValue);
        mask.nMaskValue = maskValue;
    }
    return 1;
}
