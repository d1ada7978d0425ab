#pragma once

#include "addons/standins/TStandInDialog.h"

class ITalvoVoiceData;

// The Save command: running it shows nothing; a moment later, once the
// window server has finished opening it, the document saves under its
// current name, or under one the user gives when it has none.
class TSaveCommand : public TStandInDialog {
    Q_OBJECT
public:
    explicit TSaveCommand(TStandInAddOn& addOn);

protected:
    int run() override;

private:
    static void save(QObject& document, ITalvoVoiceData& voiceData);
};
