/*
 * Turns the named addresses of the voice edit form into parameters with range, default and value
 * texts, and hands them to a fake memory interface. An address is first resolved through the
 * symbolic name tables, then looked up in the description read from the test bundle. Both the
 * description and the form's list are built on first use and kept for the whole run, so all
 * callers share them. An address the description does not hold still gives a parameter, with plain
 * default limits.
 */
#include "tests/support/VoiceEditFixture.h"

#include "addons/voiceedit/forms/VoiceEditWindowForm.h"
#include "core/control/CPrmCtrl.h"
#include "core/description/CAsgnStyle.h"
#include "core/description/CDispStyle.h"
#include "core/description/CEditorBlk.h"
#include "core/description/CMidiFormat.h"
#include "core/description/CPlugInBoardBlk.h"
#include "core/memapi/NS_LookupUtility.h"
#include "tests/support/FakeMemAPI.h"

#include <QSet>

#include <array>

namespace {

// Ends in a slash because file names are appended to it directly.
const QString kDescriptionFolder = QStringLiteral(VORN_TEST_BUNDLE_DIR "/Contents/QNEDITOR/TALVO-VORN/");

using Conversion = int (CAsgnStyle::*)(short, const unsigned char*, unsigned char*, unsigned char) const;

// The readers the windows' value texts come from, built as the hub builds them.
struct Description {
    // The order matters: the blocks are given the formats before they are read, the boards are
    // read with the blocks, and the display and assign styles with the boards. After one list
    // fails the later ones are not read, and ok stays false.
    Description()
    {
        const QString main = kDescriptionFolder + "TALVO-VORN.tpm";
        ok = formats.MakeList(main) == 1;
        blocks.InitSet(nullptr, &formats);
        ok = ok && blocks.MakeList(main) == 1 && boards.MakeList(kDescriptionFolder, &blocks) == 1;
        blocks.SetPlugInBoardBlk(&boards);
        ok = ok && display.MakeList(main, &boards) == 1 && assign.MakeList(main, &boards) == 1;
    }

    // A value as the windows see it, from the description's MIDI form.
    int value(Conversion conversion, const PRMINFO& info, const unsigned char* midi) const
    {
        // Holds values of up to eight bytes. A larger size or a failed conversion gives 0, which a
        // caller cannot tell from a real 0.
        std::array<unsigned char, 8> data = {};
        if (info.size > data.size() || (assign.*conversion)(info.asgnStyle, midi, data.data(), info.size) != 1)
            return 0;
        return int(CPrmCtrl::GetCnvData(info.size, data.data()));
    }

    // The blocks are handed the addresses of formats and boards, so a Description should stay
    // where it was built; describe() keeps its one instance static.
    CMidiFormat formats;
    CEditorBlk blocks;
    CPlugInBoardBlk boards;
    CDispStyle display;
    CAsgnStyle assign;
    bool ok = false;
};

QByteArray valueBytes(int value, int size)
{
    // Most significant byte first: 300 in two bytes is 01 2C. Bits that do not fit the size are
    // dropped.
    QByteArray bytes(size, '\0');
    for (int i = size - 1; i >= 0; --i, value >>= 8)
        bytes[i] = char(value & 0xFF);
    return bytes;
}

// Range, default and texts of one parameter; the numbers alone when the
// description does not know the address.
void describe(Description& description, const VoiceEditFixture::Symbol& symbol, VoiceEditFixture::Parameter& out)
{
    // A block value above 0xFF fills the first two address bytes by itself; otherwise the
    // address's leading digits are the second byte. Block 0x1234 gives 12 34, block 0x10 with
    // digits 3 gives 10 03, each followed by param.
    const bool wide = symbol.block > 0xFF;
    std::array<unsigned char, 3> address = {static_cast<unsigned char>(wide ? symbol.block >> 8 : symbol.block),
                                            static_cast<unsigned char>(wide ? symbol.block & 0xFF : symbol.digits),
                                            static_cast<unsigned char>(symbol.param)};
    // These limits stay when the function returns early, and the list of texts is then empty.
    out.min = 0;
    out.max = 127;
    PRMINFO info;
    if (!description.ok || description.blocks.GetPrmInfo(0, address.data(), info) != 1)
        return;
    // Set before the limits are tested, so a record without limits still counts as described.
    out.described = info.name;
    out.dispStyle = info.dispStyle;
    if (!info.min || !info.max)
        return;
    out.min = description.value(&CAsgnStyle::MidiToDataMin, info, info.min);
    out.max = description.value(&CAsgnStyle::MidiToDataMax, info, info.max);
    unsigned char* initial = nullptr;
    unsigned char size = 0;
    // The sizes must agree because value() reads info.size bytes from the default. If not, the
    // value stays 0 until it is bound to the range: with a minimum of 1 it becomes 1.
    if (description.blocks.GetDef(0, address.data(), initial, size) == 1 && initial && size == info.size)
        out.value = description.value(&CAsgnStyle::MidiToData, info, initial);
    out.value = qBound(out.min, out.value, out.max);
    // One text for each value, so index i stands for min + i; a value without a text must add its
    // number or the later ones would shift.
    for (int v = out.min; v <= out.max; ++v) {
        const QByteArray bytes = valueBytes(v, info.size);
        QString text;
        const bool shown = description.display.GetDispStyle(info.dispStyle,
                                                            reinterpret_cast<const unsigned char*>(bytes.constData()),
                                                            info.size,
                                                            text,
                                                            &description.blocks);
        out.texts << (shown && !text.isEmpty() ? text : QString::number(v));
    }
}

QList<VoiceEditFixture::Parameter> collect()
{
    QList<VoiceEditFixture::Parameter> out;
    QSet<QString> seen;
    for (const FormPage& page : VoiceEditForms::kPages) {
        for (const FormRow& row : page.rows) {
            const QString address = QString::fromLatin1(row.address ? row.address : "");
            if (address.isEmpty() || seen.contains(address))
                continue;
            // Noted before it is described, so an address that cannot be resolved is tried just
            // once.
            seen.insert(address);
            if (const auto parameter = VoiceEditFixture::describe(address))
                out << *parameter;
        }
    }
    return out;
}

} // namespace

std::optional<VoiceEditFixture::Symbol> VoiceEditFixture::resolve(const QString& address)
{
    bool ok = false;
    // "00kNormalCommon/kNrmComVolume" splits into digits 0, block "kNormalCommon" and param
    // "kNrmComVolume". Without two hex digits in front or a slash there is no symbol.
    const unsigned digits = address.left(2).toUInt(&ok, 16);
    const qsizetype slash = address.indexOf('/');
    if (!ok || slash < 0)
        return std::nullopt;
    const QByteArray block = address.mid(2, slash - 2).toLatin1();
    const QByteArray param = address.mid(slash + 1).toLatin1();
    for (int t = 0; t < NS_LookupUtility::kBlockTableCount; ++t) {
        const NS_LookupUtility::BlockTable& table = NS_LookupUtility::blockTables[t];
        if (block != table.name)
            continue;
        // The table ends at a row with a null name.
        for (const NS_LookupUtility::valentry* row = table.table; row->name; ++row) {
            if (param == row->name)
                return Symbol{t, row->block, row->param, digits};
        }
        // The first block table of that name decides; no later table is searched.
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<VoiceEditFixture::Parameter> VoiceEditFixture::describe(const QString& address)
{
    // Reads the description's files on the first call only.
    static Description description;
    const auto symbol = resolve(address);
    if (!symbol)
        return std::nullopt;
    Parameter parameter;
    parameter.address = address;
    // Without the digits, which go into the channel: addresses that differ only there share one
    // name.
    parameter.name = address.mid(2);
    parameter.element = short(symbol->table);
    parameter.param = short(symbol->param);
    parameter.channel = short(symbol->digits);
    ::describe(description, *symbol, parameter);
    return parameter;
}

const QList<VoiceEditFixture::Parameter>& VoiceEditFixture::parameters()
{
    // collect() must not call parameters() or find(), since this list is still being built while
    // it runs.
    static const QList<Parameter> all = collect();
    return all;
}

// Searches the form's addresses only and gives null for others, even those describe() could
// resolve. The pointer leads into the static list and stays valid for the run.
const VoiceEditFixture::Parameter* VoiceEditFixture::find(const QString& address)
{
    for (const Parameter& parameter : parameters()) {
        if (parameter.address == address)
            return &parameter;
    }
    return nullptr;
}

void VoiceEditFixture::addTo(FakeMemAPI& api)
{
    for (const Parameter& p : parameters()) {
        // Addresses sharing a name add the same name again, each followed by a parameter at its
        // own channel.
        api.addName(p.name, p.element, p.param);
        api.addParam(p.element, p.param, p.channel, p.min, p.max, p.value, p.texts);
    }
}
