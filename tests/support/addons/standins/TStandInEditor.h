#pragma once

#include "memapi/TGP_Information.h"

#include <QByteArray>
#include <QKeySequence>
#include <QString>

#include <cstdint>
#include <utility>

class QWidget;
class TStandInAddOn;
struct TStandInEditor;

// Makes the window of one editor, without parent and not yet bound.
using TStandInCreator = QWidget* (*)(TStandInAddOn& addOn, const TStandInEditor& editor);

// One row of an add-on's editor table; the add-on numbers its rows from 1.
// The defaults are those of a new information record.
struct TStandInEditor {
    TStandInEditor(QString title = {}, uint32_t flags = TGP_Information::kSingleInstance,
                   TStandInCreator create = nullptr)
        : title(std::move(title)), flags(flags), create(create)
    {
    }

    QString title;
    uint32_t flags;
    TStandInCreator create; // null: a plain window with the title
    QString menuPath;       // empty: no menu item
    QKeySequence accelerator;
    uint16_t menuOrder = 2100;
    uint16_t itemOrder = 2100;
    int32_t editorId = 0;
    int32_t subId = 0;
    int32_t menuId = -1;
    int32_t itemId = -1;
    QByteArray controlTag;
    int32_t controlArg = 0;
    QString objectName;
};
