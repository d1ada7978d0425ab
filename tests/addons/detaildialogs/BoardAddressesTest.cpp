// The addresses the board windows and the plug-in element window carry,
// against the core's symbolic name tables: each board takes its whole
// block, and the plug-in element's become the plug-in element block's once
// the frame has rewritten them.
#include "tests/addons/detaildialogs/BoardFormCases.h"

#include "core/memapi/NS_LookupUtility.h"
#include "memapi/TMemProxy.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The parameter names of a block in the tables' order; none for an unknown block.
std::optional<QStringList> blockParameters(const QString& block)
{
    for (const auto& [name, table] : NS_LookupUtility::blockTables) {
        if (!name || block != QLatin1String(name))
            continue;
        QStringList params;
        for (const NS_LookupUtility::valentry* row = table; row->name; ++row)
            params << QString::fromLatin1(row->name);
        return params;
    }
    return std::nullopt;
}

// "FEkPluginNativeQH/kPlgNtvQHTempo": two hex digits, a block, a parameter of it.
bool resolves(const QString& address)
{
    const qsizetype slash = address.indexOf(QLatin1Char('/'));
    if (slash < 3)
        return false;
    bool hex = false;
    address.left(2).toInt(&hex, 16);
    const auto params = blockParameters(address.mid(2, slash - 2));
    return hex && params && params->contains(address.mid(slash + 1));
}

// The addresses a form's value boxes carry, in the order of its rows.
QStringList rowAddresses(const BoardFormCase& c)
{
    const auto form = c.make(nullptr);
    QStringList addresses;
    for (const BoardTables::BoardRow& row : c.form->rows) {
        auto* proxy = dynamic_cast<TMemProxy*>(boardWidget(*form, valueBoxName(row)));
        addresses << (proxy ? proxy->namedAddress() : QString());
    }
    return addresses;
}

// What the frame makes of a plug-in voice element's address.
QString rewritten(QString address)
{
    return address.replace(QStringLiteral("Normal"), QStringLiteral("Plugin"))
        .replace(QStringLiteral("Nrm"), QStringLiteral("Plg"));
}

TEST(BoardAddresses, EachBoardTakesItsWholeBlock)
{
    struct Board {
        const char* className;
        const char* block;
        int parameters;
        bool inBlockOrder;
    };
    // The QH rows follow the window's columns, the JL rows the ZB window's.
    const Board boards[] = {
        {"XQR715QH", "kPluginNativeQH", 32, false},
        {"XQR715KM", "kPluginNativeKM", 16, true},
        {"XQR715ZB", "kPluginNativeZB", 32, true},
        {"XQR715WQ", "kPluginNativeWQ", 20, true},
        {"XQR715JL", "kPluginNativeJL", 32, false},
        {"XQR715GX", "kPluginNativeGX", 24, true},
        {"XQR715YN", "kPluginNativeYN", 22, true},
    };
    int resolved = 0;
    for (const Board& board : boards) {
        SCOPED_TRACE(board.className);
        const QString prefix = QStringLiteral("FE%1/").arg(QLatin1String(board.block));
        QStringList params;
        for (const QString& address : rowAddresses(boardFormCase(board.className))) {
            EXPECT_TRUE(resolves(address)) << qPrintable(address);
            EXPECT_TRUE(address.startsWith(prefix)) << qPrintable(address);
            params << address.mid(prefix.size());
        }
        resolved += int(params.size());
        const auto block = blockParameters(QLatin1String(board.block));
        ASSERT_TRUE(block);
        EXPECT_EQ(block->size(), board.parameters);
        if (board.inBlockOrder) {
            EXPECT_EQ(params, *block);
        } else {
            QStringList sorted = params;
            QStringList whole = *block;
            sorted.sort();
            whole.sort();
            EXPECT_EQ(sorted, whole);
        }
    }
    EXPECT_EQ(resolved, 178);
}

// The element window is drawn on the normal element's addresses, none of
// which the block of the normal element holds; every one names a plug-in
// element parameter after the frame's rewriting.
TEST(BoardAddresses, PluginElementAddressesResolveOnceRewritten)
{
    const QStringList addresses = rowAddresses(boardFormCase("PluginElementDetail"));
    ASSERT_EQ(addresses.size(), 14);
    for (const QString& address : addresses) {
        EXPECT_TRUE(address.startsWith(QLatin1String("00kNormalElement/kNrmElm"))) << qPrintable(address);
        EXPECT_FALSE(resolves(address)) << qPrintable(address);
        const QString plugin = rewritten(address);
        EXPECT_TRUE(plugin.startsWith(QLatin1String("00kPluginElement/kPlgElm"))) << qPrintable(plugin);
        EXPECT_TRUE(resolves(plugin)) << qPrintable(plugin);
    }
}

} // namespace
