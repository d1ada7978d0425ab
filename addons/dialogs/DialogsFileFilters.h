#pragma once

#include <QString>

// The voice library document's extension and the file dialogs' filters, as
// the file commands offer them.
namespace DialogsFileFilters {

inline const QString file_extension = QStringLiteral(".vxr");
inline const QString filter_save = QStringLiteral("TALVO-VORN Voice Editor files (*.vxr)");
inline const QString filter_open = QStringLiteral("TALVO-VORN Voice Editor files (*.vxr);;"
                                                  "TALVO Voice Editor files (*.kbx);;"
                                                  "TALVO-VORN Ensemble Editor files (*.dfo *.hsz);;"
                                                  "All files (*.*)");
// Null: the import dialog offers every file.
inline const QString filter_import_voice;

} // namespace DialogsFileFilters
