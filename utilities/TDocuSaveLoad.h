#pragma once

#include "utilities/utilities_global.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>

class QDataStream;
class QFile;
class QVariant;
class QWidget;

namespace NS_Utilities {

// The user-facing file protocol of a document: new, open, save, save as and
// the question whether to save changes, with its dialogs, prompts and flags.
// The document supplies its contents through the stream operations. Results:
// 0 success, E_ABORT (0x80000007) cancelled, E_FAIL (0x80000008) failure, or
// the stream operations' own codes. Runs in the GUI thread only.
class UTILITIES_EXPORT TDocuSaveLoad {
public:
    TDocuSaveLoad() = default;
    virtual ~TDocuSaveLoad() = default;

    virtual QString DSL_moduleName() const = 0;
    virtual int32_t DSL_newSession() = 0;
    virtual int32_t DSL_save(QWidget* parent, int flags);
    virtual int32_t DSL_okToLoad(QWidget* parent, int flags, QFile& file);
    virtual int32_t DSL_load(QWidget* parent, int flags);
    virtual int32_t DSL_saveAs(QWidget* parent, int flags);
    virtual bool DSL_documentDirty() const;
    virtual bool DSL_documentSaved() const;
    virtual int32_t DSL_saveViaStream(QDataStream& stream, int kindIndex) = 0;
    virtual int32_t DSL_loadViaStream(QDataStream& stream, int kindIndex) = 0;
    virtual int32_t DSL_loadTest(QDataStream& stream, int kindIndex);
    virtual void DSL_eraseCurrentDocument(int kindIndex) = 0;
    virtual void DSL_updateDocumentStatus(QString& fileName) = 0;
    virtual const char* DSL_hostAppName() const = 0;
    virtual QString DSL_documentKind() const;

    int32_t DSL_discardCurrentDocument(QWidget* parent, int flags);
    void DSL_registerExtension(const QString& extension, const QString& filterName);
    void DSL_replaceExtension(int index, const QString& extension);
    QString DSL_documentName() const;
    QString DSL_prompt() const;
    int DSL_appendExt(QString& fileName, const QString& selectedFilter);
    QString DSL_defaultExt();
    bool DSL_checkFileFormat(const QString& kind, const QVariant& tag) const;
    bool DSL_checkFileFormat(const float& version, const QVariant& tag) const;

    // Atomic: a host may load a project on a worker thread while the GUI
    // thread polls the mark.
    std::atomic<int32_t> m_dirty = 0;
    int32_t m_saved = 0;
    mutable QString m_documentName;
    QStringList m_extensions;
    QStringList m_filterNames;
    mutable int32_t m_untitledCounter = 1;

private:
    QWidget* dialogParent(QWidget* parent) const;
    int kindOfFilter(const QString& selectedFilter) const;
    QString caption(QWidget* parent, const QString& fallback) const;
    bool overwriteAllowed(const QString& fileName, QWidget* parent) const;
    int32_t streamFinished(int32_t result, int kindIndex, QString& fileName);
    void showCritical(QWidget* parent, const QString& text) const;
};

} // namespace NS_Utilities
