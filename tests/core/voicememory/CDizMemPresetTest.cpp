/*
 * Checks that preset voices survive a round trip through a store file, and what happens when that
 * file is damaged, empty, unwritable or absent. The fixture gives each test a temporary folder, a
 * store path inside it and a model read from the preset description; some tests call read() again
 * to replace that model with a variant. A typical test sets four-byte voices, stores them,
 * overwrites them in memory and loads the file, so that what it sees afterwards can only come from
 * the load. The last test covers where the store is looked for.
 */
#include "core/voicememory/CDizMem.h"

#include "tests/core/voicememory/VoiceMemoryFixtures.h"
#include "tests/support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A file that cannot be opened gives "missing" rather than an empty array, so a check for an empty
// store also proves that the file exists.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

// Points the user's data folder at path for as long as it lives.
class DataHome {
public:
    explicit DataHome(const QString& path)
        : m_had(qEnvironmentVariableIsSet("XDG_DATA_HOME")), m_previous(qgetenv("XDG_DATA_HOME"))
    {
        // The members have already saved the old value by the time the body runs.
        qputenv("XDG_DATA_HOME", path.toLocal8Bit());
    }
    ~DataHome()
    {
        if (m_had)
            qputenv("XDG_DATA_HOME", m_previous);
        else
            qunsetenv("XDG_DATA_HOME");
    }

private:
    // Tells an unset variable from one set to an empty value, since qgetenv returns an empty array
    // for both.
    const bool m_had;
    const QByteArray m_previous;
};

void writeAll(const QString& path, const QByteArray& data)
{
    QFile file(path);
    // ASSERT_TRUE returns from this function only, which must therefore return void; the calling
    // test runs on after a failure.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

class CDizMemPresetTest : public testing::Test {
protected:
    // Replaces the whole model, so pointers into the earlier model's voices do not outlive this
    // call.
    void read(const QString& description)
    {
        model = std::make_unique<VoiceModel>(description);
        ASSERT_EQ(model->read(), 1);
    }

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        store = folder.filePath(QStringLiteral("TALVO-VORNPRESETS"));
        read(fixture("preset.tpm"));
    }

    // Exactly four bytes are copied, so the hex text must give at least four and the voice must
    // exist.
    void setVoice(short category, short n, const char* hex)
    {
        memcpy(model->mem.GetVoiceMem(category, n, nullptr), bytes(hex).constData(), 4);
    }

    QByteArray voice(short category, short n)
    {
        return QByteArray(reinterpret_cast<const char*>(model->mem.GetVoiceMem(category, n, nullptr)), 4);
    }

    QTemporaryDir folder;
    QString store;
    std::unique_ptr<VoiceModel> model;
};

TEST_F(CDizMemPresetTest, StoresEachPresetCategoryAsIndexSizeCountAndVoices)
{
    setVoice(2, 0, "01020304");
    setVoice(2, 1, "05060708");
    // The numbers are stored with the high byte first. The category takes 4 bytes of index, 4 of
    // voice size and 1 of voice count; each voice then adds 4 bytes of length and its data, here 9
    // + 2 * 8 = 25 bytes in all.
    ASSERT_TRUE(model->mem.StorePresetVoiceData(store));
    EXPECT_EQ(readAll(store),
              bytes("00000002"
                    "00000004"
                    "02"
                    "00000004"
                    "01020304"
                    "00000004"
                    "05060708"));

    // The preset voices are cleared so that only the load can bring them back. Category 0 is
    // changed after storing to show that loading leaves it alone.
    setVoice(2, 0, "00000000");
    setVoice(2, 1, "00000000");
    setVoice(0, 0, "0A0B0C0D");
    ASSERT_EQ(model->mem.LoadPresetVoiceData(store), 1);
    EXPECT_EQ(voice(2, 0), bytes("01020304"));
    EXPECT_EQ(voice(2, 1), bytes("05060708"));
    EXPECT_EQ(voice(0, 0), bytes("0A0B0C0D")); // not a preset category
}

// A store changed outside the editor may hold bytes no data byte can have:
// they load as 0x7F, so a preset voice sent on never breaks its dump.
TEST_F(CDizMemPresetTest, StoredBytesAboveTheDataRangeLoadAs7F)
{
    setVoice(2, 0, "01800203");
    setVoice(2, 1, "FF7F0000");
    ASSERT_TRUE(model->mem.StorePresetVoiceData(store));
    setVoice(2, 0, "00000000");
    setVoice(2, 1, "00000000");
    LogCapture log("vorn.voicememory");
    ASSERT_EQ(model->mem.LoadPresetVoiceData(store), 1);
    // 80 and FF become 7F, while 7F itself and the lower values pass unchanged.
    EXPECT_EQ(voice(2, 0), bytes("017F0203"));
    EXPECT_EQ(voice(2, 1), bytes("7F7F0000"));
    // Two voices were corrected, but the load warns once.
    EXPECT_EQ(log.warnings().size(), 1);
}

TEST_F(CDizMemPresetTest, MismatchingStoresLoadNothingOfTheMismatchedVoice)
{
    // Each case departs from the valid store in one respect, or cuts it short. The expected store
    // is index 2, size 4, two voices, each of length 4.
    struct Case {
        const char* what;
        const char* file;
    } const cases[] = {
        {"index",
         "00000003"
         "00000004"
         "02"
         "00000004"
         "01020304"
         "00000004"
         "05060708"},
        {"voice size",
         "00000002"
         "00000005"
         "02"
         "00000004"
         "01020304"
         "00000004"
         "05060708"},
        {"voice count",
         "00000002"
         "00000004"
         "03"
         "00000004"
         "01020304"
         "00000004"
         "05060708"},
        {"voice length",
         "00000002"
         "00000004"
         "02"
         "00000005"
         "0102030405"
         "00000004"
         "05060708"},
        {"cut inside a voice",
         "00000002"
         "00000004"
         "02"
         "00000004"
         "010203"},
        {"cut inside a field", "000000"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        // The marker is set anew for every case and occurs in none of the files, so a partial
        // write into voice 0 would show.
        setVoice(2, 0, "EEEEEEEE");
        writeAll(store, bytes(c.file));
        EXPECT_EQ(model->mem.LoadPresetVoiceData(store), 0) << c.what;
        EXPECT_EQ(voice(2, 0), bytes("EEEEEEEE")) << c.what;
    }
    // A file that does not exist is answered like a mismatching one.
    EXPECT_EQ(model->mem.LoadPresetVoiceData(folder.filePath(QStringLiteral("none"))), 0);
}

TEST_F(CDizMemPresetTest, StoreCutInsideTheSecondCategoryLoadsWhatCameBefore)
{
    // Category 0 becomes a preset category beside category 2, so the store holds two sections.
    read(variant("preset.tpm", {{"preset_voice=0", "preset_voice=1"}}));
    setVoice(0, 0, "10101010");
    setVoice(0, 1, "11111111");
    setVoice(0, 2, "12121212");
    setVoice(2, 0, "20202020");
    setVoice(2, 1, "21212121");
    ASSERT_TRUE(model->mem.StorePresetVoiceData(store));
    const QByteArray whole = readAll(store);
    // Category 0 has three voices: 9 + 3 * 8 = 33 bytes, then 9 + 2 * 8 = 25 for category 2.
    // Cutting two of the 58 bytes leaves the last voice with half its data.
    ASSERT_EQ(whole.size(), 9 + 3 * 8 + 9 + 2 * 8);
    writeAll(store, whole.left(whole.size() - 2));

    for (short c : {0, 2}) {
        for (short v = 0; v < 2; ++v)
            setVoice(c, v, "EEEEEEEE");
    }
    // The load fails as a whole but does not roll back. Voices are taken over as they are read, so
    // everything before the cut has arrived and only the incomplete voice keeps its marker.
    EXPECT_EQ(model->mem.LoadPresetVoiceData(store), 0);
    EXPECT_EQ(voice(0, 0), bytes("10101010"));
    EXPECT_EQ(voice(0, 1), bytes("11111111"));
    EXPECT_EQ(voice(2, 0), bytes("20202020"));
    EXPECT_EQ(voice(2, 1), bytes("EEEEEEEE"));
}

TEST_F(CDizMemPresetTest, WithoutPresetCategoriesTheStoreIsEmptyAndAnyFileLoads)
{
    read(variant("preset.tpm", {{"preset_voice=1", "preset_voice=0"}}));
    ASSERT_TRUE(model->mem.StorePresetVoiceData(store));
    EXPECT_TRUE(readAll(store).isEmpty());
    writeAll(store, "anything");
    // With no preset category there is nothing to read, so the content of the file does not
    // matter.
    EXPECT_EQ(model->mem.LoadPresetVoiceData(store), 1);
}

TEST_F(CDizMemPresetTest, AWriteThatCannotHappenIsReportedAndKeepsNothingHalfWritten)
{
    // A regular file where the store's folder should be: no folder can be made.
    const QString blocker = folder.filePath(QStringLiteral("blocker"));
    writeAll(blocker, "file");
    LogCapture log("vorn.voicememory");
    EXPECT_FALSE(model->mem.StorePresetVoiceData(blocker + QStringLiteral("/TALVO-VORNPRESETS")));
    EXPECT_EQ(log.warnings().size(), 1);
    EXPECT_EQ(readAll(blocker), "file");
    EXPECT_FALSE(model->mem.StorePresetVoiceData(QString()));
    // A folder in the store's place cannot be replaced by the file.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("taken")));
    EXPECT_FALSE(model->mem.StorePresetVoiceData(folder.filePath(QStringLiteral("taken"))));
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("taken"))).isDir());
    // One warning for each of the three refused writes, the empty path included.
    EXPECT_EQ(log.warnings().size(), 3);
}

TEST_F(CDizMemPresetTest, TheStoreLivesInTheUsersDataFolderWithTheShippedOneAsFallback)
{
    QTemporaryDir dataHome;
    // Must be a named variable, as a temporary would restore the environment at once. Declared
    // after the folder, it is destroyed first, so the variable stops pointing there before the
    // folder is removed.
    const DataHome home(dataHome.path());
    const QString user = CDizMem::PresetStorePath();
    EXPECT_TRUE(user.startsWith(dataHome.path() + QLatin1Char('/'))) << user.toStdString();
    EXPECT_TRUE(user.endsWith(QStringLiteral("/TALVO-VORNPRESETS")));

    const QString shipped = folder.path() + QLatin1Char('/');
    // The user's store does not exist yet, so the shipped path is returned, even though no file is
    // there either. Once the user's store has been written, the same call prefers it.
    EXPECT_EQ(CDizMem::PresetStoreReadPath(shipped), shipped + QStringLiteral("TALVO-VORNPRESETS"));
    ASSERT_TRUE(model->mem.StorePresetVoiceData(user)); // makes the folder
    EXPECT_EQ(CDizMem::PresetStoreReadPath(shipped), user);
    EXPECT_EQ(model->mem.LoadPresetVoiceData(user), 1);
}

} // namespace
