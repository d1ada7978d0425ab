#pragma once

#include "addons/library/IVoiceList.h"
#include "addons/library/VoiceLibrary.h"
#include "memapi/IMemAPI.h"

#include <QList>
#include <QPair>
#include <QTabWidget>

// The library window on a given memory interface, recording every refresh
// it is asked for before doing it, with its pages as the views under test.
class ViewOwnerWindow : public VoiceLibrary {
public:
    explicit ViewOwnerWindow(IMemAPI* api) : m_api(api) {}

    IMemAPI* memapi() const override { return m_api; }
    void OnLibraryChanged(int bank, int voice) override
    {
        refreshes.append({bank, voice});
        VoiceLibrary::OnLibraryChanged(bank, voice);
    }
    // The page of the bank in the current mode, made the current page; null
    // when the bank has none.
    template <class View>
    View* page(int bank) const
    {
        for (int i = 0; i < tabWidget()->count(); ++i) {
            auto* view = dynamic_cast<View*>(tabWidget()->widget(i));
            if (view && view->bank == bank) {
                tabWidget()->setCurrentIndex(i);
                return view;
            }
        }
        return nullptr;
    }

    QList<QPair<int, int>> refreshes;

protected:
    // No menu runs in a test: every context menu is dismissed.
    QAction* runContextMenu(QMenu* /*menu*/) override { return nullptr; }

private:
    IMemAPI* m_api;
};
