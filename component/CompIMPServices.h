#pragma once

#include "component/TCompSubObject.h"
#include "platform/zix/IMPServices.h"

#include <QString>

class IMemAPI;

// Total recall, error texts and images for the host. The recall work is the
// memory interface's; this member passes the host's calls on and answers
// itself where the memory interface has no answer.
class GENERICEDITOR_EXPORT CompIMPServices final : public TCompSubObject<IMPServices> {
public:
    CompIMPServices(CompIMPInitialise* owner, IUnknown* outer, const TComHead* outerHead);

    HRESULT MPRecall(bool upload, IMPClientProgressHandler* handler, uint32_t features) override;
    HRESULT MPTranslateErrorCode(int32_t code, unsigned short** text) override;
    HRESULT MPTerminateRecall() override;
    HRESULT MPImageURL(unsigned short** offImage, unsigned short** onImage) override;
    HRESULT MPRecallFeatureSet(uint32_t* first, unsigned short** names, uint32_t* third, bool* fourth,
                               uint32_t* fifth) override;

    // The module folder: the folder that holds the bundle's resources folder.
    QString moduleLocation() const;

    // The URL of a file in a folder, with the path percent-encoded: a folder
    // named with a space, "#" or "%" must still name that file.
    static QString fileUrl(const QString& folder, const QString& fileName);

private:
    IMemAPI* memApi() const;

    CompIMPInitialise* const m_owner;
};
