// Writes the preset voice store of a description set to a file, as the editor
// writes it once the device's preset voices were received. Host tests and
// demonstrations start with it, so the preset receive dialog stays closed.
// Usage: vorn_test_seed_presets <description folder> <store file>
#include "core/control/CPrmCtrl.h"
#include "core/voicememory/CDizMem.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: vorn_test_seed_presets <description folder> <store file>\n", stderr);
        return 2;
    }
    CPrmCtrl hub(nullptr);
    if (hub.CreatePrmCtrl(0, QString::fromLocal8Bit(argv[1])) != 1) {
        std::fprintf(stderr, "vorn_test_seed_presets: no description set at %s\n", argv[1]);
        return 1;
    }
    return hub.GetDizMem().StorePresetVoiceData(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
