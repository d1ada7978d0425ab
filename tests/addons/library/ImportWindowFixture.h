#pragma once

#include "addons/library/ImportIEditorExtensions.h"
#include "addons/library/VListView.h"
#include "addons/library/VoiceLibraryAddOn.h"
#include "addons/library/VoiceLibraryEditorTable.h"
#include "tests/support/FakeClientServices.h"
#include "tests/support/FakeMemAPI.h"
#include "tests/support/FakeVoiceData.h"
#include "tests/support/RecordingDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QStringList>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

// The document with import files: each known path opens as a file whose
// banks hold the given voice names. The bank names are the document's own
// banks while they are editable, as the real document answers them.
class ImportDocument : public FakeVoiceData {
public:
    struct File {
        QString name;
        QList<QStringList> banks;
    };

    // The file the path opens as; a path without one fails to load.
    void addFile(const QString& path, const File& file) { m_files[path] = file; }

    ImportFile loadImportFile(QString path) override
    {
        FakeVoiceData::loadImportFile(path);
        auto found = m_files.find(path);
        if (found == m_files.end()) {
            fileLog.append(QStringLiteral("load failed"));
            return nullptr;
        }
        fileLog.append(QStringLiteral("load ") + found->second.name);
        return &found->second;
    }
    void closeImportFile(ImportFile importFile) override
    {
        FakeVoiceData::closeImportFile(importFile);
        if (beforeClose)
            beforeClose();
        fileLog.append(QStringLiteral("close ") + static_cast<File*>(importFile)->name);
        // As the document: a monitored voice of the file is forgotten.
        if (monitorFile == importFile) {
            monitorBank = -2;
            monitorVoiceIndex = -1;
            monitorFile = nullptr;
        }
    }
    QString importBankName(ImportFile importFile, short bank) override
    {
        FakeVoiceData::importBankName(importFile, bank);
        if (bank < 0 || bank >= banks.size() || !banks[bank].editable)
            return QString(QLatin1String(""));
        return banks[bank].name;
    }
    QString importVoiceName(ImportFile importFile, short bank, short voice) override
    {
        FakeVoiceData::importVoiceName(importFile, bank, voice);
        const auto* file = static_cast<File*>(importFile);
        if (bank < 0 || bank >= file->banks.size() || voice < 0 || voice >= file->banks[bank].size())
            return {};
        return file->banks[bank][voice];
    }

    // "load <name>", "load failed" and "close <name>" in call order.
    QStringList fileLog;
    // Runs as a file is closed, to see what the window did before.
    std::function<void()> beforeClose;

private:
    std::map<QString, File> m_files;
};

// The import window as the add-on makes it, on the import document behind a
// fake memory interface, with the file dialog answered by RecordingDialogs.
// Files are named by path only: the fake document never reads them.
class ImportWindowFixture : public testing::Test {
protected:
    struct AddOnReleaser {
        void operator()(VoiceLibraryAddOn* addOn) const { addOn->Release(); }
    };
    struct ApiReleaser {
        void operator()(FakeMemAPI* api) const { api->Release(); }
    };

    ImportWindowFixture()
    {
        api->setQSelf(&document);
        document.makeBanks(3, 4);
        document.addFile(path("first.vxr"), {QStringLiteral("first"), {{"A1", "A2", "A3"}, {"B1", "B2"}, {}}});
        document.addFile(path("second.kbx"), {QStringLiteral("second"), {{"S1", "S2"}}});
        document.addFile(path("blank.vxr"), {QStringLiteral("blank"), {{"V1", "", "V3"}}});
        addOn->GP_initialize(api.get(), &services);
        window.reset(new ImportIEditorExtensions(addOn.get(), &services, nullptr, nullptr, {}, {}, 1));
        window->EX_postInitialize(api.get());
    }

    // Opening a file makes its folder current.
    ~ImportWindowFixture() override { QDir::setCurrent(m_startFolder); }

    QString path(const char* name) const { return folder.filePath(QLatin1String(name)); }

    // Chooses the file in the dialog the window asks; empty cancels it.
    void open(const QString& chosen)
    {
        dialogs.chosenFile = chosen;
        window->openFile();
    }

    QComboBox* bankList() const { return window->form().get<QComboBox>("ImportBankList"); }
    QLabel* fileLabel() const { return window->form().get<QLabel>("FilenameLabel"); }
    VListView* list() const { return window->voiceList(); }

    QStringList banks() const
    {
        QStringList names;
        for (int i = 0; i < bankList()->count(); ++i)
            names.append(bankList()->itemText(i));
        return names;
    }
    // Each listed voice as "<number>|<name>".
    QStringList voices() const
    {
        QStringList rows;
        for (int i = 0; i < list()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list()->topLevelItem(i);
            rows.append(item->text(0) + QLatin1Char('|') + item->text(1));
        }
        return rows;
    }
    void select(int first, int last)
    {
        list()->clearSelection();
        for (int i = first; i <= last; ++i)
            list()->topLevelItem(i)->setSelected(true);
    }
    // Selects one voice and makes it current, as a click does.
    void click(int row) { list()->setCurrentItem(list()->topLevelItem(row)); }

    // Monitor dialogs the add-on asked the window server to run.
    int monitorSends() const
    {
        return static_cast<int>(
            services.opens.count({QUuid(VoiceLibraryAddOn::guid), VoiceLibraryEditorTable::kMonitorDialog}));
    }

    const QString m_startFolder = QDir::currentPath();
    QTemporaryDir folder;
    RecordingDialogs dialogs;
    // Windows go first, the services last: a window's destructor still asks them.
    FakeClientServices services;
    std::unique_ptr<FakeMemAPI, ApiReleaser> api{new FakeMemAPI};
    ImportDocument& document = *new ImportDocument; // the interface owns it
    std::unique_ptr<VoiceLibraryAddOn, AddOnReleaser> addOn{new VoiceLibraryAddOn};
    std::unique_ptr<ImportIEditorExtensions> window;
};
