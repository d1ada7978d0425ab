#pragma once

#include "core/console_global.h"

#include <QString>
#include <QStringList>

#include <deque>

class CSynthMemory;
class QObject;

// One unit of a total recall: the multi setup, the current voice or a bank.
class CONSOLE_EXPORT recall_feature {
public:
    explicit recall_feature(const QString& name);
    virtual ~recall_feature();
    recall_feature(const recall_feature&) = delete;
    recall_feature& operator=(const recall_feature&) = delete;

    // Starts the feature's transfer; the facade connects the bulk engine's
    // signals to receiver's slots. Always 1; nothing without a facade.
    virtual int recall(CSynthMemory* memory, bool upload, QObject* receiver) = 0;
    virtual QString GetIncludedName();
    // Whether an upload of this feature goes inside one multiple bulk.
    virtual bool needMultipleBulkControl() const;
    virtual bool CheckUpdateItem(int section);
    virtual bool IsThereRemainingFeature() const;
    virtual bool IsThereIncludedFeature() const;

    const QString& name() const { return m_name; }

private:
    QString m_name;
};

using recall_queue = std::deque<recall_feature*>;

class CONSOLE_EXPORT recall_multi : public recall_feature {
public:
    recall_multi();
    ~recall_multi() override;
    int recall(CSynthMemory* memory, bool upload, QObject* receiver) override;
    bool needMultipleBulkControl() const override;
};

class CONSOLE_EXPORT recall_current_voice : public recall_feature {
public:
    recall_current_voice();
    ~recall_current_voice() override;
    int recall(CSynthMemory* memory, bool upload, QObject* receiver) override;
    bool needMultipleBulkControl() const override;
};

// A bank by its row of the bulk-out list.
class CONSOLE_EXPORT recall_voice_bank : public recall_feature {
public:
    recall_voice_bank(const QString& name, int index);
    ~recall_voice_bank() override;
    int recall(CSynthMemory* memory, bool upload, QObject* receiver) override;
    int index() const { return m_index; }

private:
    int m_index;
};

class CONSOLE_EXPORT recall_header : public recall_feature {
public:
    recall_header();
    ~recall_header() override;
    int recall(CSynthMemory* memory, bool upload, QObject* receiver) override;
};

class CONSOLE_EXPORT recall_footer : public recall_feature {
public:
    recall_footer();
    ~recall_footer() override;
    int recall(CSynthMemory* memory, bool upload, QObject* receiver) override;
};

// The features of an upload that travel in one multiple bulk, between the
// header and the footer; it follows which of them is being sent.
class CONSOLE_EXPORT recall_includefeature : public recall_feature {
public:
    recall_includefeature(recall_feature* header, recall_feature* footer);
    ~recall_includefeature() override;

    void Attach(const recall_queue& features);
    int recall(CSynthMemory* memory, bool upload, QObject* receiver) override;
    QString GetIncludedName() override;
    bool CheckUpdateItem(int section) override;
    bool IsThereRemainingFeature() const override;
    bool IsThereIncludedFeature() const override;

    // What the next upload runs, header to footer; owns nothing.
    const recall_queue& runQueue() const { return m_runQueue; }

private:
    recall_queue m_runQueue;
    QStringList m_names;
    int m_section = 0;
    int m_count = 0;
    recall_feature* m_header;
    recall_feature* m_footer;
};
