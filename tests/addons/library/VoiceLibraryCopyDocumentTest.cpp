// Copy on the document built on the shipped set: the voices of the copy
// target's range reach the clipboard in the editor's voice format.
#include "addons/library/VoiceLibraryAddOn.h"

#include "tests/addons/dialogs/ShippedDocumentFixture.h"
#include "tests/addons/library/LibraryHostFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// The clipboard format under which the copied voices are looked for.
const QString kVoicesMimeType = QStringLiteral("application/x-veldra-talvo-editor-2");

struct VoiceLibraryCopyDocumentTest : ShippedDocumentFixture<> {
    struct AddOnReleaser {
        // The add-on is let go through its own Release, not by the delete that unique_ptr would
        // use.
        void operator()(VoiceLibraryAddOn* addOn) const { addOn->Release(); }
    };

    // Empty both when the clipboard has no data and when it has data in other formats only.
    QByteArray clipboardVoices() const
    {
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        return mime ? mime->data(kVoicesMimeType) : QByteArray();
    }

    std::unique_ptr<VoiceLibraryAddOn, AddOnReleaser> addOn{new VoiceLibraryAddOn};
};

} // namespace

TEST_F(VoiceLibraryCopyDocumentTest, CopyOfThreeVoicesOfNormalUser1PutsTheirImagesOnTheClipboard)
{
    ASSERT_EQ(doc->bankName(0), QStringLiteral("Normal User 1"));
    // Voices left by an earlier copy must not be taken for this one's.
    QGuiApplication::clipboard()->clear();
    addOn->GP_initialize(api, &cs);
    RangeList list(0, 3, 5);
    addOn->SetCopyTarget(&list);
    addOn->OnCopy();
    const QByteArray copied = clipboardVoices();
    ASSERT_EQ(copied.size(), 2758);
    // The last two bytes are the first and the last voice of the range, 3 and 5.
    EXPECT_EQ(copied.left(4), QByteArray::fromHex("75000305"));
    QByteArray stored;
    ASSERT_TRUE(doc->getVoiceData(0, 3, 5, stored));
    // The clipboard holds exactly what the document returns for the same range.
    EXPECT_EQ(copied, stored);
}

TEST_F(VoiceLibraryCopyDocumentTest, AnEmptySelectionLeavesTheClipboardAlone)
{
    QGuiApplication::clipboard()->clear();
    addOn->GP_initialize(api, &cs);
    // First beyond last: an empty range, though a target is set.
    RangeList list(0, 2147483647, -1);
    addOn->SetCopyTarget(&list);
    addOn->OnCopy();
    EXPECT_TRUE(clipboardVoices().isEmpty());
}
