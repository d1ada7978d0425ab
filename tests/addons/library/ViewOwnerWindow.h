#pragma once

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
    // The page of the bank in the current mode; the fake's banks all have one.
    template <class View>
    View* page(int bank) const
    {
        return dynamic_cast<View*>(tabWidget()->widget(bank));
    }

    QList<QPair<int, int>> refreshes;

private:
    IMemAPI* m_api;
};
