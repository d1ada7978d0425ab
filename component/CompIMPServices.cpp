/*
 * Passes the host's recall calls on to the memory interface and turns result codes, image names
 * and the feature set into OLE strings for the host. The memory interface is looked up through the
 * owner on each call and not kept, so a call may come before it exists. Starting and ending a
 * recall then answer E_UNEXPECTED, while the feature set is answered from the component's own
 * values. Error texts and image URLs do not need the memory interface.
 */
#include "component/CompIMPServices.h"

#include "component/CompIMPInitialise.h"
#include "memapi/IMemAPI.h"
#include "utilities/SystemUtilities.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

namespace {

const QString kOffImage = QStringLiteral("image_off.png");
const QString kOnImage = QStringLiteral("image_on.png");
const QString kOwnFeatureNames = QStringLiteral("All;Current");

// The component's own feature set: every value, and the recall may run
// while the device answers (online bit 0 clear).
void ownFeatureSet(const IMemAPI* memApi, uint32_t* first, unsigned short** names, uint32_t* third, bool* fourth,
                   uint32_t* fifth)
{
    // Each out pointer is optional, so the host may ask for only some of the values.
    if (names)
        *names = CreateOLEString(kOwnFeatureNames);
    if (third)
        *third = 0;
    if (first)
        *first = 1;
    // True needs both an interface and bit 0 clear: online flags of 2 give true, 3 gives false,
    // and without an interface it is false.
    if (fourth)
        *fourth = memApi && (memApi->MAPI_online() & 1) == 0;
    if (fifth)
        *fifth = 0;
}

// What the codes the recall reports to the host mean for the user: what
// failed and what to do.
struct ErrorSentence {
    HRESULT code;
    const char* text;
};

// QT_TRANSLATE_NOOP only marks the texts for translation. The lookup happens in errorSentence at
// the time of the call, so the context string there must stay the same as here, or the English
// text is shown.
constexpr ErrorSentence kErrorSentences[] = {
    {ERROR_TIMEOUT,
     QT_TRANSLATE_NOOP("CompIMPServices",
                       "The device did not answer in time. Check that it is switched on and connected to the MIDI "
                       "ports chosen in Setup, then start the recall again.")},
    {ERROR_CANCELLED,
     QT_TRANSLATE_NOOP("CompIMPServices",
                       "Another transfer with the device started and ended the recall. Wait until it has finished, "
                       "then start the recall again.")},
    {E_ABORT, QT_TRANSLATE_NOOP("CompIMPServices", "The recall was cancelled. Start it again when you are ready.")},
    {E_FAIL,
     QT_TRANSLATE_NOOP("CompIMPServices",
                       "The recall did not complete: the device took no data or sent damaged data. Check the MIDI "
                       "cables, and the ports and device number in Setup, then start the recall again.")},
    {E_UNEXPECTED,
     QT_TRANSLATE_NOOP("CompIMPServices",
                       "The editor is not connected to the host yet. Wait until its window is shown, then start the "
                       "recall again.")},
};

// A code the recall never reports keeps its number.
QString errorSentence(HRESULT code)
{
    for (const ErrorSentence& sentence : kErrorSentences)
        if (sentence.code == code)
            return QCoreApplication::translate("CompIMPServices", sentence.text);
    return QString::number(code);
}

} // namespace

CompIMPServices::CompIMPServices(CompIMPInitialise* owner, IUnknown* outer, const TComHead* outerHead)
    : TCompSubObject(outer, outerHead, IMPServicesUUIDBytes), m_owner(owner)
{
}

QString CompIMPServices::fileUrl(const QString& folder, const QString& fileName)
{
    return QUrl::fromLocalFile(folder + QLatin1Char('/') + fileName).toString(QUrl::FullyEncoded);
}

IMemAPI* CompIMPServices::memApi() const
{
    return m_owner ? m_owner->memApi() : nullptr;
}

HRESULT CompIMPServices::MPRecall(bool upload, IMPClientProgressHandler* handler, uint32_t features)
{
    IMemAPI* memApi = this->memApi();
    // kErrorSentences explains this code as an editor not yet connected, so the host can get a
    // fitting sentence for it from MPTranslateErrorCode.
    if (!memApi)
        return E_UNEXPECTED;
    return memApi->MAPI_totalRecall(nullptr, upload, features, handler, nullptr);
}

HRESULT CompIMPServices::MPTranslateErrorCode(int32_t code, unsigned short** text)
{
    if (!text || !m_owner)
        return E_UNEXPECTED;
    *text = CreateOLEString(errorSentence(code));
    // A code without a sentence is no failure: its number is the text and the answer is still
    // S_OK. Only a string that could not be made is reported.
    return *text ? S_OK : E_OUTOFMEMORY;
}

HRESULT CompIMPServices::MPTerminateRecall()
{
    IMemAPI* memApi = this->memApi();
    if (!memApi)
        return E_UNEXPECTED;
    memApi->MAPI_cancelRecall();
    // E_ABORT is the answer after the cancel was passed on, and it translates to the sentence
    // about a cancelled recall. E_UNEXPECTED means there was no interface to cancel anything in.
    return E_ABORT;
}

HRESULT CompIMPServices::MPImageURL(unsigned short** offImage, unsigned short** onImage)
{
    const QString folder = moduleLocation();
    if (onImage)
        *onImage = CreateOLEString(fileUrl(folder, kOnImage));
    if (offImage)
        *offImage = CreateOLEString(fileUrl(folder, kOffImage));
    return S_OK;
}

HRESULT CompIMPServices::MPRecallFeatureSet(uint32_t* first, unsigned short** names, uint32_t* third, bool* fourth,
                                            uint32_t* fifth)
{
    IMemAPI* memApi = this->memApi();
    if (memApi) {
        const HRESULT answer = memApi->MAPI_recallFeatureSet(first, names, third, fourth, fifth);
        // A failure code is not handed to the host: the component's own set replaces it with S_OK.
        // The interface may be null by then, which ownFeatureSet allows for.
        if (SUCCEEDED(answer))
            return answer;
    }
    ownFeatureSet(memApi, first, names, third, fourth, fifth);
    return S_OK;
}

QString CompIMPServices::moduleLocation() const
{
    const QString resources = NS_Utilities::moduleLocation(&CompIMPInitialise::bundleIdentifier());
    // Drops the last path element without looking at the disk: "/x/Contents/Resources" gives
    // "/x/Contents". An unknown location stays an empty string.
    return resources.isEmpty() ? QString() : QFileInfo(resources).path();
}
