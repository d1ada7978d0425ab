#pragma once

// The drum controller-set window's six destination popups, the controls its
// compare slot greys.
#include <QSet>
#include <QString>

inline QSet<QString> drumPopups()
{
    return {QStringLiteral("cPullDownMenu1"),
            QStringLiteral("cPullDownMenu1_2"),
            QStringLiteral("cPullDownMenu1_3"),
            QStringLiteral("cPullDownMenu1_4"),
            QStringLiteral("cPullDownMenu1_5"),
            QStringLiteral("cPullDownMenu1_6")};
}
