// The component library loaded from a bundle: a clear error for each way it
// can be missing, and a component from a factory that makes one.
#include "host/kit/CComponentLoader.h"

#include "host/kit/CHostKit.h"
#include "platform/zix/IMPInitialise.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A bundle holding a copy of the library at the component's place.
class Bundle {
public:
    // Without a library the folder stays empty, which is the missing-file case.
    explicit Bundle(const QString& library = {})
    {
        if (library.isEmpty())
            return;
        const QString target = m_folder.filePath(QLatin1String(CComponentLoader::kLibraryPath));
        // QFile::copy() does not create folders, so the path down to the library is made first.
        QDir().mkpath(QFileInfo(target).path());
        EXPECT_TRUE(QFile::copy(library, target));
    }
    QString path() const { return m_folder.path(); }

private:
    // Removes the folder with the Bundle, so a Bundle has to outlive the loader that reads from
    // it. The tests declare it first for that reason.
    QTemporaryDir m_folder;
};

} // namespace

TEST(CComponentLoader, SaysWhatIsMissing)
{
    struct Case {
        QString library;
        const char* error;
    };
    // The cases follow the steps of loading: no file, a file without the factory function, and a
    // factory that returns nothing. Each must fail with its own message.
    const Case cases[] = {
        {{}, "does not exist"},
        {QStringLiteral(VORN_TEST_LIBRARY_WITHOUT_FACTORY), "has no MyFactoryFunction"},
        {QStringLiteral(VORN_TEST_LIBRARY_NULL_FACTORY), "MyFactoryFunction made no component"},
    };
    for (const Case& c : cases) {
        Bundle bundle(c.library);
        CComponentLoader loader(bundle.path());
        EXPECT_EQ(loader.createComponent(), nullptr) << c.error;
        EXPECT_TRUE(loader.errorString().contains(QLatin1String(c.error))) << loader.errorString().toStdString();
    }
}

// The kit must pass the loader's message on, so a caller sees the cause without reaching the
// loader.
TEST(CComponentLoader, TheKitReportsTheLoadersError)
{
    Bundle empty;
    CHostKit kit(empty.path());
    EXPECT_EQ(kit.createComponent(), nullptr);
    EXPECT_TRUE(kit.errorString().contains(QLatin1String("does not exist")));
}

TEST(CComponentLoader, MakesTheComponentThroughTheFactory)
{
    Bundle bundle(QStringLiteral(VORN_TEST_LIBRARY_COMPONENT));
    CComponentLoader loader(bundle.path());
    IMPInitialise* component = loader.createComponent();
    ASSERT_NE(component, nullptr) << loader.errorString().toStdString();
    EXPECT_TRUE(loader.errorString().isEmpty());
    // Starts with all bits set, so reading 0x40 afterwards proves that the component wrote the
    // value.
    ULONG flags = 0xFFFFFFFF;
    EXPECT_EQ(component->MPConnect(component, nullptr, kMPInitialiseNormal, 0, &flags), S_OK);
    EXPECT_EQ(flags, 0x40u);
    // Zero means that the test held the last reference, as the loader kept none of its own. The
    // component must not be used after this.
    EXPECT_EQ(component->Release(), 0u);
}
