#pragma once

#include "core/voicememory/CLibraryFile.h"

#include <QString>

class CLibraryFileTestAccess {
public:
    // Reads the layout from another description file than the hub's.
    static int MakeData(CLibraryFile& library, const QString& descriptionFile)
    {
        return library.MakeData(descriptionFile);
    }
};
