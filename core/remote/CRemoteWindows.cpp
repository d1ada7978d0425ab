#include "core/remote/CRemoteWindows.h"

#include "core/description/CIniFileJob.h"
#include "core/description/CMem.h"
#include "core/description/TextNumber.h"
#include "core/remote/DescriptionErrors.h"

#include <QByteArrayView>
#include <QHash>
#include <QStringList>
#include <QVarLengthArray>

#include <array>
#include <cctype>
#include <memory>
#include <vector>

// The window list, the window tree and the window forms of the surface's
// description file.

namespace {

// Item values of the lists are split at these; form lines only at commas, so
// blanks belong to their texts.
constexpr char kItemDelimiters[] = " ,\t\n";
constexpr char kLineDelimiters[] = ",\n";

// A route holds the top entry and this many levels below it before its end mark.
constexpr int kMaxTreeDepth = kRouteSize - 2;
// Sections may share sub-trees, and each reference builds its own copy: a few
// wide levels naming one section would otherwise multiply without end. No
// surface has a tree near this size.
constexpr int kMaxTreeEntries = 65536;

enum TreeAnswer { kTreeFailed = -1, kTreeWindow = 0, kTreeNode = 1 };

// The tokens of one value; empty tokens do not exist.
class Tokens {
public:
    Tokens(QByteArrayView text, const char* delimiters)
    {
        const QByteArrayView cut(delimiters);
        qsizetype begin = 0;
        for (qsizetype at = 0; at <= text.size(); ++at) {
            if (at < text.size() && !cut.contains(text.at(at)))
                continue;
            if (at > begin)
                m_tokens.append(text.sliced(begin, at - begin));
            begin = at + 1;
        }
    }

    qsizetype size() const { return m_tokens.size(); }
    QByteArrayView at(qsizetype i) const { return i < m_tokens.size() ? m_tokens.at(i) : QByteArrayView(); }

    // False when token i is missing or holds no number where one is due.
    bool Number(qsizetype i, int& out, int base = 10) const
    {
        const TextNumber number = TextNumber::Read(at(i), base);
        if (!number.converted)
            return false;
        out = static_cast<int>(base == 16 ? long(number.unsignedValue) : number.signedValue);
        return true;
    }

    // A parameter address: exactly the address length in hex pairs.
    bool Address(qsizetype i, QByteArray& out) const
    {
        const QByteArrayView hex = at(i);
        if (hex.size() != 2 * kAddressLength)
            return false;
        for (char c : hex) {
            if (!isxdigit(static_cast<unsigned char>(c)))
                return false;
        }
        out = HexBytes(hex.toByteArray().constData(), kAddressLength);
        return true;
    }

private:
    // Room for the longest line of a form on the stack: one is split per row.
    QVarLengthArray<QByteArrayView, 16> m_tokens;
};

using DescriptionErrors::Show;

// The texts of the window readers' own faults, beside the common ones.
constexpr char kSubKeywordNotFound[] = "Keyword \"%s\" is not found...\nSECTION [%s] - SUB SECTION [%s]";
constexpr char kSubNumberNotFound[] =
    "This number is not found...\n SECTION [%s] - SUB SECTION [%s] - ITEM [%s] - NUMBER [%d]";
constexpr char kTreeNumberNotFound[] = "This number was not found...\n SECTION [%s] - ITEM [%s] - NUMBER [%d]";
constexpr char kNotRegistered[] = "[%s] is not registered with [WindowList]...";
constexpr char kMinus[] = "A value of \"%s\" is a minus...(%d) : [%s]\n";
constexpr char kCannotBuildTree[] = "Cannot build a Window-Tree...\n SECTION [%s]";

// Names from the file are Latin-1, as the boxes take them.
QByteArray latin1(const QString& name)
{
    return name.toLatin1();
}

// A count that sizes a list, with the keyword box when it is missing. A count
// above the file's line count cannot be followed by its items, so it fails
// before anything is allocated; a negative one passes only where its use
// treats it as no items.
int ReadCount(CIniFileJob& job, const char* key, const QString& section, const char* subSection, int& count,
              bool negativeAllowed = false)
{
    if (!job.GetItem(key, count)) {
        if (subSection)
            Show(kSubKeywordNotFound, key, latin1(section).constData(), subSection);
        else
            Show(DescriptionErrors::kKeywordNotFound, key, latin1(section).constData());
        return 0;
    }
    if (count > job.LineCount() || (count < 0 && !negativeAllowed)) {
        Show(DescriptionErrors::kNumberNotRight, key, count, latin1(section).constData());
        return 0;
    }
    return 1;
}

// Selects a list section and reads its "Size".
int ReadListSize(CIniFileJob& job, const char* section, int& size)
{
    if (!job.GetSection(section)) {
        Show(DescriptionErrors::kSectionNotFound, section);
        return 0;
    }
    return ReadCount(job, "Size", QString::fromLatin1(section), nullptr, size);
}

// The parameter fields shared by the variable and the parameter line,
// starting at token first; the text after them is optional.
int ReadParamFields(const Tokens& tokens, qsizetype first, PARAM_STR_INFO& info)
{
    int toggle = 0;
    int textKind = 0;
    if (!tokens.Number(first, info.nKnobNo) || !tokens.Number(first + 1, toggle)
        || !tokens.Number(first + 2, info.nField) || !tokens.Number(first + 3, info.nWidth)
        || !tokens.Address(first + 4, info.pAddress) || !tokens.Number(first + 5, info.nSpecial, 16)
        || !tokens.Number(first + 6, info.nBitMaskNo) || !tokens.Number(first + 7, info.nDispStyleNo)
        || !tokens.Number(first + 8, textKind))
        return 0;
    info.bToggle = toggle != 0;
    info.nTextKind = textKind != 0;
    info.pText = tokens.size() > first + 9 ? tokens.at(first + 9).toByteArray() : QByteArray();
    info.nTextLen = int(info.pText.size());
    return IsDataText(info.pText) ? 1 : 0;
}

// The head both forms share: the form section, its MIDI format and the
// message lists sent on entering and on leaving the window.
int ReadFormHead(CIniFileJob& job, const QString& window, short& midiFormat, CStrArray& enter, CStrArray& leave)
{
    if (!job.GetSection(window.toLatin1().constData())) {
        Show(DescriptionErrors::kSectionNotFound, latin1(window).constData());
        return 0;
    }
    int format = 0;
    if (!job.GetItem("MidiFormat", format)) {
        Show(DescriptionErrors::kKeywordNotFound, "MidiFormat", latin1(window).constData());
        return 0;
    }
    midiFormat = static_cast<short>(format & 0xFFFF);
    // The leave list reads the second occurrence of each numbered key.
    const struct {
        const char* key;
        CStrArray& list;
        int occurrence;
    } lists[] = {{"SendMsg1Size", enter, 0}, {"SendMsg2Size", leave, 1}};
    for (const auto& messages : lists) {
        int count = 0;
        if (!ReadCount(job, messages.key, window, nullptr, count, true))
            return 0;
        if (count <= 0)
            continue;
        messages.list.clear();
        char value[kIniValueSize];
        for (int n = 0; n < count; ++n) {
            if (!job.GetItem(RowKey(n), value, messages.occurrence)) {
                Show(DescriptionErrors::kNumberNotFound, latin1(window).constData(), messages.key, n);
                return 0;
            }
            messages.list.append(QString::fromLatin1(value));
        }
    }
    return 1;
}

// Reads the numbered lines 0 to count - 1 (the given occurrence of each key)
// into lines; answers the number of the first line that is missing or
// malformed, or -1.
template <typename Line, typename Read>
int ReadLines(CIniFileJob& job, int count, int occurrence, std::vector<Line>& lines, Read read)
{
    lines.resize(size_t(count));
    char value[kIniValueSize];
    for (int n = 0; n < count; ++n) {
        if (!job.GetItem(RowKey(n), value, occurrence) || !read(value, &lines[size_t(n)]))
            return n;
    }
    return -1;
}

// One display mode of a part-mixer form: its constant texts (first
// occurrence of each numbered key) and its variable texts (second).
int ReadDispMode(CIniFileJob& job, const QString& window, const char* subSection, short midiFormat,
                 std::vector<CONST_STR_INFO>& constants, std::vector<VARIA_STR_INFO>& variables)
{
    if (!job.GetSection(subSection, window.toLatin1().constData())) {
        Show(DescriptionErrors::kKeywordNotFound, subSection, latin1(window).constData());
        return 0;
    }
    int count = 0;
    if (!ReadCount(job, "ConstantSize", window, subSection, count, true))
        return 0;
    if (count > 0) {
        const int bad = ReadLines(job, count, 0, constants, CRemoteWindows::ReadConstLine);
        if (bad >= 0) {
            Show(kSubNumberNotFound, latin1(window).constData(), subSection, "ConstantSize", bad);
            return 0;
        }
    }
    if (!ReadCount(job, "VariableSize", window, subSection, count, true))
        return 0;
    if (count > 0) {
        const int bad = ReadLines(job, count, 1, variables, CRemoteWindows::ReadVariaLine);
        if (bad >= 0) {
            Show(kSubNumberNotFound, latin1(window).constData(), subSection, "VariableSize", bad);
            return 0;
        }
        for (VARIA_STR_INFO& line : variables)
            line.sMidiFormat = midiFormat;
    }
    return 1;
}

} // namespace

// The sections on the way down from the top entry, and the entries built so
// far under [WindowTreeList].
struct CRemoteWindows::TreeWalk {
    QStringList route;
    int entries = 0;
    // The first window of each name: a wide tree looks up every leaf.
    QHash<QString, int> windows;
    // One job for each level, made once: a wide level opens no job per entry.
    std::vector<std::unique_ptr<CIniFileJob>> jobs;

    CIniFileJob& JobAt(qsizetype level, const QString& path)
    {
        if (size_t(level) >= jobs.size())
            jobs.resize(size_t(level) + 1);
        std::unique_ptr<CIniFileJob>& job = jobs[size_t(level)];
        if (!job)
            job = std::make_unique<CIniFileJob>(path);
        return *job;
    }
};

namespace {

// The children of a tree section, each read by ReadNextTree.
int ReadTreeChildren(CRemoteWindows& windows, const QString& path, CIniFileJob& job, const QString& section, int size,
                     WindowTreeList* children, CRemoteWindows::TreeWalk& walk)
{
    children->resize(size_t(size));
    char value[kIniValueSize];
    for (int n = 0; n < size; ++n) {
        if (!job.GetItem(RowKey(n), value)) {
            Show(kTreeNumberNotFound, latin1(section).constData(), "Size", n);
            return kTreeFailed;
        }
        // Filled only for a node: a leaf allocates nothing.
        WindowTreeList next;
        windowTreeStruct& entry = (*children)[size_t(n)];
        const int answer = windows.ReadNextTree(path, QString::fromLatin1(value), &next, entry.nWindowNo, walk);
        if (answer == kTreeFailed) {
            Show(kCannotBuildTree, latin1(section).constData());
            return kTreeFailed;
        }
        if (answer == kTreeNode) {
            entry.pNext = std::make_unique<WindowTreeList>(std::move(next));
            entry.nWindowNo = -1;
            CIniFileJob& child = walk.JobAt(walk.route.size(), path);
            if (!child.GetSection(value) || !child.GetItem("DispShiftNum", entry.nDispShiftNum))
                entry.nDispShiftNum = -1;
        }
    }
    return kTreeNode;
}

} // namespace

int CRemoteWindows::ReadWindowList(const QString& path)
{
    static constexpr char kSection[] = "WindowList";
    CIniFileJob job(path);
    int size = 0;
    if (!ReadListSize(job, kSection, size))
        return 0;
    m_vWindowInfo.resize(size_t(size));
    char value[kIniValueSize];
    for (int n = 0; n < size; ++n) {
        int format = 0;
        const bool found = job.GetItem(RowKey(n), value);
        const Tokens tokens(value, kItemDelimiters);
        if (!found || tokens.size() < 2 || !tokens.Number(0, format)) {
            Show(DescriptionErrors::kNumberNotFound, kSection, "Size", n);
            return 0;
        }
        WINDOW_INFO& window = m_vWindowInfo[size_t(n)];
        window.strName = QString::fromLatin1(tokens.at(1));
        // A format outside the list gives the window no form.
        if (format >= 0 && size_t(format) < m_vWindFormInfo.size())
            window.nFormType = m_vWindFormInfo[size_t(format)].nFormType;
        else
            qCDebug(remoteLog, "window %d names no window format (%d): no form", n, format);
    }
    return 1;
}

int CRemoteWindows::ReadWindowTreeList(const QString& path)
{
    static constexpr char kSection[] = "WindowTreeList";
    CIniFileJob job(path);
    int size = 0;
    if (!ReadListSize(job, kSection, size))
        return 0;
    m_vTopWindowTree.resize(size_t(size));
    TreeWalk walk;
    for (int i = int(m_vWindowInfo.size()) - 1; i >= 0; --i)
        walk.windows.insert(m_vWindowInfo[size_t(i)].strName, i);
    char value[kIniValueSize];
    for (int n = 0; n < size; ++n) {
        TOP_WINDOW_TREE top;
        int display = 0;
        const bool found = job.GetItem(RowKey(n), value);
        const Tokens tokens(value, kItemDelimiters);
        if (!found || tokens.size() < 6 || !tokens.Number(0, display) || !tokens.Number(2, top.nFormIndex)
            || !tokens.Number(3, top.nSelLedCond) || !tokens.Number(4, top.nChannel) || !tokens.Number(5, top.nBank)) {
            Show(DescriptionErrors::kNumberNotFound, kSection, "Size", n);
            return 0;
        }
        top.cDisplayNo = static_cast<unsigned char>(display);
        top.strSection = QString::fromLatin1(tokens.at(1));
        WindowTreeList children;
        const int answer = ReadNextTree(path, top.strSection, &children, top.nWindowNo, walk);
        if (answer == kTreeFailed) {
            Show(kCannotBuildTree, latin1(top.strSection).constData());
            return 0;
        }
        if (answer == kTreeNode) {
            top.pTree = std::make_unique<WindowTreeList>(std::move(children));
            top.nWindowNo = -1;
        }
        m_vTopWindowTree[size_t(n)] = std::move(top);
    }
    return 1;
}

int CRemoteWindows::ReadNextTree(const QString& path, const QString& section, WindowTreeList* children, int& windowNo,
                                 TreeWalk& walk)
{
    if (section.isEmpty())
        return kTreeFailed;
    // A section on its own way down would repeat for ever, and a level below
    // the deepest a route reaches could never be shown.
    if (walk.route.contains(section) || walk.route.size() > kMaxTreeDepth) {
        Show(kCannotBuildTree, latin1(section).constData());
        return kTreeFailed;
    }
    CIniFileJob& job = walk.JobAt(walk.route.size(), path);
    if (!job.GetSection(section.toLatin1().constData())) {
        Show(DescriptionErrors::kSectionNotFound, latin1(section).constData());
        return kTreeFailed;
    }
    int size = 0;
    if (!job.GetItem("Size", size)) {
        const auto window = walk.windows.constFind(section);
        if (window != walk.windows.cend()) {
            windowNo = *window;
            return kTreeWindow;
        }
        Show(kNotRegistered, latin1(section).constData());
        return kTreeFailed;
    }
    if (size < 0) {
        Show(kMinus, "Size", size, latin1(section).constData());
        return kTreeFailed;
    }
    if (size > job.LineCount()) {
        Show(DescriptionErrors::kNumberNotRight, "Size", size, latin1(section).constData());
        return kTreeFailed;
    }
    if (walk.entries + size > kMaxTreeEntries) {
        Show(kCannotBuildTree, latin1(section).constData());
        return kTreeFailed;
    }
    walk.entries += size;
    walk.route.append(section);
    const int answer = ReadTreeChildren(*this, path, job, section, size, children, walk);
    walk.route.removeLast();
    return answer;
}

int CRemoteWindows::ReadFormSection(const QString& path)
{
    // Each form section is read once for each form type, however many
    // windows name it: a copy per window would grow with the square of the
    // file. The first window read of a name and type lends its form.
    std::array<QHash<QString, const WINDOW_INFO*>, 2> read;
    for (WINDOW_INFO& window : m_vWindowInfo) {
        if (window.nFormType != 0 && window.nFormType != 1)
            continue;
        QHash<QString, const WINDOW_INFO*>& forms = read[size_t(window.nFormType)];
        if (const WINDOW_INFO* first = forms.value(window.strName)) {
            window.pPartMixerForm = first->pPartMixerForm;
            window.pMultiEditForm = first->pMultiEditForm;
            continue;
        }
        const int done = window.nFormType == 0 ? ReadPartMixerForm(path, &window) : ReadMultiEditForm(path, &window);
        if (!done)
            return 0;
        forms.insert(window.strName, &window);
    }
    return 1;
}

int CRemoteWindows::ReadPartMixerForm(const QString& path, WINDOW_INFO* window)
{
    if (!window || window->strName.isEmpty())
        return 0;
    window->pPartMixerForm.reset();
    window->pMultiEditForm.reset();
    CIniFileJob job(path);
    auto form = std::make_unique<FORM_PART_MIXER>();
    if (!ReadFormHead(job, window->strName, form->sMidiFormat, form->aSendMsg1, form->aSendMsg2)
        || !ReadDispMode(job, window->strName, "DispModeValue", form->sMidiFormat, form->vValueConst, form->vValueVaria)
        || !ReadDispMode(job, window->strName, "DispModeName", form->sMidiFormat, form->vNameConst, form->vNameVaria))
        return 0;
    window->pPartMixerForm = std::move(form);
    return 1;
}

int CRemoteWindows::ReadMultiEditForm(const QString& path, WINDOW_INFO* window)
{
    if (!window || window->strName.isEmpty())
        return 0;
    window->pPartMixerForm.reset();
    window->pMultiEditForm.reset();
    const QString& name = window->strName;
    CIniFileJob job(path);
    auto form = std::make_unique<FORM_MULTI_EDIT>();
    if (!ReadFormHead(job, name, form->sMidiFormat, form->aSendMsg1, form->aSendMsg2))
        return 0;
    char value[kIniValueSize];
    if (!job.GetItem("ConstantStr", value)) {
        Show(DescriptionErrors::kKeywordNotFound, "ConstantStr", latin1(name).constData());
        return 0;
    }
    const Tokens constant(value, kLineDelimiters);
    if (constant.size() < 2 || !constant.Number(0, form->nConstField)) {
        Show(DescriptionErrors::kNumberNotFound, latin1(name).constData(), "ConstantStr", 0);
        return 0;
    }
    if (!IsDataText(constant.at(1))) {
        Show(DescriptionErrors::kValueNotRight, latin1(name).constData(), "ConstantStr", 0);
        return 0;
    }
    form->strConst = QString::fromLatin1(constant.at(1));
    int count = 0;
    if (!ReadCount(job, "ParamSize", name, nullptr, count))
        return 0;
    const int bad = ReadLines(job, count, 0, form->vParam, ReadParamLine);
    if (bad >= 0) {
        Show(DescriptionErrors::kNumberNotFound, latin1(name).constData(), "ParamSize", bad);
        return 0;
    }
    for (PARAM_STR_INFO& param : form->vParam)
        param.sMidiFormat = form->sMidiFormat;
    window->pMultiEditForm = std::move(form);
    return 1;
}

int CRemoteWindows::ReadConstLine(const char* line, CONST_STR_INFO* info)
{
    if (!line || !info)
        return 0;
    const Tokens tokens(line, kLineDelimiters);
    CONST_STR_INFO read;
    if (tokens.size() < 3 || !tokens.Number(0, read.nBank) || !tokens.Number(1, read.nField)
        || !IsDataText(tokens.at(2)))
        return 0;
    read.pStr = tokens.at(2).toByteArray();
    read.nLen = int(read.pStr.size());
    *info = std::move(read);
    return 1;
}

int CRemoteWindows::ReadVariaLine(const char* line, VARIA_STR_INFO* info)
{
    if (!line || !info)
        return 0;
    const Tokens tokens(line, kLineDelimiters);
    VARIA_STR_INFO read;
    if (!tokens.Number(0, read.nBank) || !ReadParamFields(tokens, 1, read))
        return 0;
    *info = std::move(read);
    return 1;
}

int CRemoteWindows::ReadParamLine(const char* line, PARAM_STR_INFO* info)
{
    if (!line || !info)
        return 0;
    const Tokens tokens(line, kLineDelimiters);
    PARAM_STR_INFO read;
    if (!ReadParamFields(tokens, 0, read))
        return 0;
    *info = std::move(read);
    return 1;
}
