/*
 * Turns each unit of a total recall into calls on the CSynthMemory facade: an upload picks the
 * send call, a download the request call, and receiver is passed along to follow the transfer.
 * RecallLogic asks needMultipleBulkControl whether an uploaded unit travels alone or inside
 * recall_includefeature. That one plays header, banks and footer from a queue filled by Attach,
 * then follows the section being sent, so Attach must come before each of its uploads.
 */
#include "core/control/RecallFeatures.h"

#include "core/control/CSynthMemory.h"
#include "core/control/RecallLogic.h"

recall_feature::recall_feature(const QString& name) : m_name(name)
{
}

recall_feature::~recall_feature() = default;

QString recall_feature::GetIncludedName()
{
    return m_name;
}

bool recall_feature::needMultipleBulkControl() const
{
    return true;
}

bool recall_feature::CheckUpdateItem(int /*section*/)
{
    return false;
}

bool recall_feature::IsThereRemainingFeature() const
{
    return false;
}

// False marks a feature with a single part: RecallLogic takes its first 100 percent as its end and
// ignores section numbers.
bool recall_feature::IsThereIncludedFeature() const
{
    return false;
}

recall_multi::recall_multi() : recall_feature(QStringLiteral("Multi"))
{
}

recall_multi::~recall_multi() = default;

int recall_multi::recall(CSynthMemory* memory, bool upload, QObject* receiver)
{
    if (memory)
        upload ? memory->sendMultiBulk(receiver) : memory->requestMultiBulk(receiver);
    return 1;
}

bool recall_multi::needMultipleBulkControl() const
{
    return false;
}

recall_current_voice::recall_current_voice() : recall_feature(QStringLiteral("Current"))
{
}

recall_current_voice::~recall_current_voice() = default;

int recall_current_voice::recall(CSynthMemory* memory, bool upload, QObject* receiver)
{
    if (memory)
        upload ? memory->sendEditBufferBulk(receiver) : memory->requestEditBuffBulk(receiver);
    return 1;
}

bool recall_current_voice::needMultipleBulkControl() const
{
    return false;
}

recall_voice_bank::recall_voice_bank(const QString& name, int index) : recall_feature(name), m_index(index)
{
}

recall_voice_bank::~recall_voice_bank() = default;

int recall_voice_bank::recall(CSynthMemory* memory, bool upload, QObject* receiver)
{
    // m_index must be the row at which GetVoiceBulkSendName gave this bank's name, or another bank
    // is moved.
    if (memory)
        upload ? memory->sendUserVoiceBulk(m_index, receiver) : memory->requestUserVoiceBulk(m_index, receiver);
    return 1;
}

recall_header::recall_header() : recall_feature(QString::fromLatin1(RecallLogic::STR_MULTIPLE_HEADER))
{
}

recall_header::~recall_header() = default;

int recall_header::recall(CSynthMemory* memory, bool upload, QObject* receiver)
{
    if (memory && upload)
        memory->sendMultipleBulkHeader(receiver);
    return 1;
}

recall_footer::recall_footer() : recall_feature(QString::fromLatin1(RecallLogic::STR_MULTIPLE_FOOTER))
{
}

recall_footer::~recall_footer() = default;

int recall_footer::recall(CSynthMemory* memory, bool upload, QObject* receiver)
{
    if (memory && upload)
        memory->sendMultipleBulkFooter(receiver);
    return 1;
}

// Both pointers are borrowed and must outlive this object; RecallLogic keeps all three in one
// list.
recall_includefeature::recall_includefeature(recall_feature* header, recall_feature* footer)
    : recall_feature(QString::fromLatin1(RecallLogic::STR_INCLUDEFEATURE)), m_header(header), m_footer(footer)
{
}

recall_includefeature::~recall_includefeature() = default;

void recall_includefeature::Attach(const recall_queue& features)
{
    m_runQueue.clear();
    m_names.clear();
    m_section = 0;
    m_count = 0;
    // Without banks the queue stays empty, so no lone header and footer are sent.
    if (features.empty())
        return;
    m_runQueue.push_back(m_header);
    // Banks A and B give the queue header, A, B, footer, but only A and B enter m_names, so
    // section 0 is A and m_count is 2.
    for (recall_feature* feature : features) {
        m_runQueue.push_back(feature);
        m_names << feature->name();
        ++m_count;
    }
    m_runQueue.push_back(m_footer);
}

// The header opens the multiple bulk, each bank adds its messages and a
// section end, and the footer closes it and starts the sending.
int recall_includefeature::recall(CSynthMemory* memory, bool upload, QObject* receiver)
{
    if (!memory || !upload)
        return 1;
    // The queue is used up here, while m_names and m_count stay for the progress that follows.
    while (!m_runQueue.empty()) {
        recall_feature* feature = m_runQueue.front();
        m_runQueue.pop_front();
        feature->recall(memory, true, receiver);
    }
    return 1;
}

QString recall_includefeature::GetIncludedName()
{
    // After the last bank the section equals the number of names, which gives an empty string.
    return m_section >= 0 && m_section < m_names.size() ? m_names.at(m_section) : QString();
}

bool recall_includefeature::CheckUpdateItem(int section)
{
    // True only on a change, so the caller counts a bank once however many progress signals it
    // gets.
    if (section == m_section)
        return false;
    m_section = section;
    return true;
}

bool recall_includefeature::IsThereRemainingFeature() const
{
    // With two banks, sections 0 and 1 still leave work; section 2 means that both are through.
    return m_section < m_count;
}

bool recall_includefeature::IsThereIncludedFeature() const
{
    return true;
}
