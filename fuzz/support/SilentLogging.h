#pragma once

#include <QLoggingCategory>
#include <QString>

// Every rejected input logs why, Qt's own warnings included; millions of
// lines only slow the search and bury what a finding prints. Called from
// LLVMFuzzerInitialize, before anything logs.
inline void silenceLogging()
{
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
}
