/*
 * Runs the CSynthMemory facade on the shipped set and checks what arrives at its far ends: the
 * messages a proxy records, the address changes a memory task takes, and the flat library image.
 * DemonstrationFacade wires these parts together anew for each test. Messages can be read as soon
 * as a store returns, but address changes pass through a queue that the task drains in its own
 * time. Tests therefore wait for a number of changes before they compare them.
 */
#include "core/control/CSynthMemory.h"

#include "core/control/CPrmCtrl.h"
#include "core/memapi/NS_LookupUtility.h"
#include "core/voicememory/CLibraryFile.h"
#include "memapi/TMemApiLocker.h"
#include "tests/core/control/HubFixtures.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/FakePrefs.h"
#include "tests/support/HubAssociation.h"
#include "tests/support/HubDrainTask.h"
#include "tests/support/RecordingProxy.h"

#include <gtest/gtest.h>

#include <QMutexLocker>

#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

using Address = HubDrainTask::Address;

// The facade as the memory interface holds it: the shipped set, a recording
// port, and the memory task draining the address change queue.
class DemonstrationFacade {
public:
    DemonstrationFacade() : api(new FakeMemAPI)
    {
        // The lambda asks for hub() when the factory runs, not here; until the next statement has
        // finished, hub() gives null.
        api->setTaskFactory([this](FakeMemAPI* fake) { return task = new HubDrainTask(fake, hub()); });
        memory = std::make_unique<CSynthMemory>(api, kShippedFolder);
        associateFacade(*memory, &proxy, prefs);
    }
    ~DemonstrationFacade()
    {
        // The task drains this hub; it ends before the hub does.
        if (task) {
            task->requestTermination();
            task->wait();
        }
        // Destroys the facade while the proxy and the preferences still exist; left to the
        // members' own order, they would go first. The api it was built with is released last.
        memory.reset();
        api->Release();
    }
    CPrmCtrl* hub() const { return memory ? memory->GetMainPrmCtrl() : nullptr; }

    FakeMemAPI* api;
    // Set by the factory and null until then, so tests check it before use.
    HubDrainTask* task = nullptr;
    std::unique_ptr<CSynthMemory> memory;
    RecordingProxy proxy;
    FakePrefs prefs;
};

// The test of the maxima skips these parameters: those of the bank element up to kVoiceNumber, and
// the one that holds the board.
bool isBoardPseudoParameter(int block, int element, int param)
{
    return block == CSynthMemory::kPluginBlock
           && ((element == CSynthMemory::kBankElement && param <= CSynthMemory::kVoiceNumber)
               || (element == CSynthMemory::kBoardElement && param == CSynthMemory::kBoardParam));
}

using FacadeDemonstration = HubTest;

// Every named parameter set to its maximum through the facade: read back,
// sent first, and shown.
TEST_F(FacadeDemonstration, EveryNamedParameterAtItsMaximum)
{
    DemonstrationFacade d;
    ASSERT_NE(d.memory->GetLibraryPrmCtrl(), nullptr);
    // The native tables belong to one board each: select it first.
    std::map<std::string, int> boardEntries;
    for (int b = 0; b < d.hub()->GetPlugInBoardNum(); ++b) {
        const QString file = QFileInfo(d.hub()->GetPlugInBoardData(b)->file).completeBaseName();
        // Board values count from 1, so the board at position 0 is selected by 1. The key joins
        // the table's prefix and the board file's name without its last suffix.
        boardEntries["kPluginNative" + file.toStdString()] = b + 1;
    }
    int names = 0;
    for (const auto& [tableName, table] : NS_LookupUtility::blockTables) {
        SCOPED_TRACE(tableName);
        const auto board = boardEntries.find(tableName);
        if (board != boardEntries.end()) {
            // Value 0 is not used here: a table without a board entry leaves the selection as it
            // is.
            ASSERT_EQ(d.memory->SetIndParamAndDirty(0x4C, 0x20, 0x40, board->second, 0), 1);
        }
        // A row without a name ends the table. The step also runs after a continue, so skipped
        // rows count among the names.
        for (const NS_LookupUtility::valentry* row = table; row->name; ++row, ++names) {
            // A number above 0xFF holds block and element together: 0x4C10 is block 0x4C, element
            // 0x10. A plain 0x40 is block 0x40, element 0.
            const int block = row->block > 0xFF ? row->block >> 8 : row->block;
            const int element = row->block > 0xFF ? row->block & 0xFF : 0;
            const int param = row->param;
            if (isBoardPseudoParameter(block, element, param))
                continue;
            const int max = d.memory->GetIndParamMax(block, element, param);
            // Emptied before each store, so that the first message below belongs to this
            // parameter.
            d.proxy.clear();
            ASSERT_EQ(d.memory->SetIndParamAndDirty(block, element, param, max, 0), 1) << row->name;
            EXPECT_EQ(d.memory->GetIndParam(block, element, param), max) << row->name;
            QByteArray address(1, char(block));
            address += char(element);
            address += char(param);
            unsigned char* stored = nullptr;
            unsigned char size = 0;
            // Fetches the device bytes the hub stored, to be compared with those in the message.
            ASSERT_EQ(d.hub()->GetData(0, reinterpret_cast<unsigned char*>(address.data()), stored, size), 1);
            ASSERT_FALSE(d.proxy.messages().isEmpty()) << row->name;
            // Only the first message is compared, since a parameter with links sends those of its
            // targets after its own.
            EXPECT_EQ(d.proxy.messages().first(),
                      bytes("F07D104B") + address + QByteArray(reinterpret_cast<const char*>(stored), size)
                          + char(0xF7))
                << row->name;
            PRMINFO info;
            ASSERT_EQ(d.hub()->GetPrmInfo(0, reinterpret_cast<unsigned char*>(address.data()), info), 1);
            // Only hidden parameters show no text.
            QString text;
            // The style is a short, in which 0xFFFF reads as -1; compared with the plain int 65535
            // it would never be equal.
            if (info.dispStyle != short(0xFFFF)) {
                EXPECT_TRUE(d.memory->GetDisplayString(block, element, param, text, max) && !text.isEmpty())
                    << row->name;
            }
        }
    }
    EXPECT_EQ(names, 805);
}

TEST_F(FacadeDemonstration, ABoardEntryReachesTheObserversOnceEachInKeyOrder)
{
    DemonstrationFacade d;
    // Asks for the task before anything is stored, because the lock taken below belongs to it.
    d.api->MAPI_memApiTaskObject(nullptr);
    ASSERT_NE(d.task, nullptr);
    {
        // The task drains only once the whole selection is queued.
        QMutexLocker noPass(&d.task->passLock());
        // As the memory interface calls it: under its lock.
        TMemApiLocker locker(d.api);
        ASSERT_EQ(d.memory->SetIndParamAndDirty(0x4C, 0x20, 0x40, 2, 0), 1);
    }
    // 64 native parameters and two bank bytes make 66. The wait stands outside the scope above, as
    // the task cannot drain while its lock is held.
    ASSERT_TRUE(d.task->waitForTaken(66));
    // The queue's key orders by block, then param, then element: the bank's
    // two bytes interleave with the native block's first two.
    QList<Address> expected;
    // The list begins 4C 10 00, 4C 20 00, 4C 10 01, 4C 20 01, 4C 20 02 and goes on with element
    // 0x20 alone up to parameter 63.
    for (int param = 0; param < 64; ++param) {
        if (param < 2)
            expected.append({0x4C, 0x10, param});
        expected.append({0x4C, 0x20, param});
    }
    EXPECT_EQ(d.task->taken(), expected);
}

TEST_F(FacadeDemonstration, SoloingAPartSilencesTheOthers)
{
    DemonstrationFacade d;
    d.hub()->SetSoloStatus(3, true, true);
    ASSERT_EQ(d.proxy.messages().size(), 16);
    for (int part = 0; part < 16; ++part) {
        // Part 3 gets F0 7D 10 4B 37 03 0B 64 F7; part 0 gets the same with 00 as its part and 00
        // as its value.
        const QByteArray expected =
            bytes("F07D104B37") + char(part) + char(0x0B) + char(part == 3 ? 0x64 : 0) + char(0xF7);
        EXPECT_EQ(d.proxy.messages().at(part), expected) << part;
    }
    ASSERT_NE(d.task, nullptr);
    ASSERT_TRUE(d.task->waitForTaken(1));
    EXPECT_EQ(d.task->taken().last(), (Address{1, 3, 1}));
}

// Every voice of every library category gets its own name and bytes; the
// flat image composed from them loads into a fresh facade unchanged.
TEST_F(FacadeDemonstration, TheFlatImageCarriesEveryVoice)
{
    DemonstrationFacade d;
    CPrmCtrl& hub = *d.memory->GetLibraryPrmCtrl();
    CLibraryFile library(&hub, QString());
    // Filling and comparing both go by the categories the library file has rows for.
    const int categories = int(library.GetVoiceDataRows().size());
    const auto voiceMemory = [categories](CPrmCtrl& h) {
        QByteArray all;
        for (short c = 0; c < categories; ++c) {
            for (short v = 0; v < h.GetLibCateInfo(c).voiceNum; ++v) {
                int size = 0;
                const unsigned char* image = h.GetVoiceMem(c, v, &size);
                all += QByteArray(reinterpret_cast<const char*>(image), size);
            }
        }
        return all;
    };
    int seed = 0;
    for (short c = 0; c < categories; ++c) {
        for (short v = 0; v < hub.GetLibCateInfo(c).voiceNum; ++v) {
            int size = 0;
            unsigned char* image = hub.GetVoiceMem(c, v, &size);
            // Byte i of voice n is (n + 7 * i) & 0x7F, so voice 2 begins 02 09 10. Voices 128
            // apart get the same pattern and differ by their names.
            for (int i = 0; i < size; ++i)
                image[i] = static_cast<unsigned char>((seed + i * 7) & 0x7F);
            ++seed;
            // The name is set after the fill, which would overwrite it.
            ASSERT_EQ(hub.SetVoiceName(c, v, QStringLiteral("C%1 V%2").arg(c).arg(v)), 1);
        }
    }
    const QByteArray before = voiceMemory(hub);
    // The buffer must exist before the four calls below write the parts of the image into it.
    ASSERT_EQ(library.NewTempBuff(), 1);
    library.SetFileHeader();
    library.SetVoiceHeader();
    library.SetVoiceDirectory();
    library.SetVoiceData();
    // Copies the image out of the library's buffer, so it stands on its own from here.
    const QByteArray image(reinterpret_cast<const char*>(library.GetTempBuff()), library.GetFileSize());

    DemonstrationFacade fresh;
    CPrmCtrl& other = *fresh.memory->GetLibraryPrmCtrl();
    // The new facade must start out different, or the comparison at the end would pass without any
    // load.
    ASSERT_NE(voiceMemory(other), before);
    CLibraryFile loader(&other, QString());
    ASSERT_EQ(loader.NewTempBuff(), 1);
    // The image goes straight into the loader's buffer, so no file on disk takes part.
    std::memcpy(loader.GetTempBuff(), image.constData(), size_t(image.size()));
    ASSERT_TRUE(loader.CheckFileHeader(false));
    loader.CopyAllBankToLibrary();
    EXPECT_TRUE(voiceMemory(other) == before);
    // The name in the directory is checked as well as the voice memory; trimmed drops blanks
    // around it.
    EXPECT_EQ(loader.GetDirectryName(2, 31).trimmed(), QStringLiteral("C2 V31"));
}

} // namespace
