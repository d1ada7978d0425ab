#pragma once

#include "host/app/CProjectFile.h"

#include <QString>

#include <gtest/gtest.h>

// Writes a copy of the project whose editor state the editor refuses: the
// marker of its edit-buffer record is broken.
inline void writeRefusedCopy(const QString& project, const QString& copy)
{
    CProjectFile::Contents contents;
    QString error;
    ASSERT_TRUE(CProjectFile::read(project, contents, &error)) << error.toStdString();
    const qsizetype marker = contents.state.indexOf("DIZ_EDIT_BUF");
    ASSERT_GT(marker, 0);
    contents.state[marker] = 'X';
    ASSERT_TRUE(CProjectFile::write(copy, contents, &error)) << error.toStdString();
}
