#pragma once

#include "addons/library/VListView.h"
#include "addons/library/VoiceLibrary.h"

#include <QTabWidget>

// A shown library window on a hub's memory interface, no host around it.
class BenchLibrary : public VoiceLibrary {
public:
    explicit BenchLibrary(IMemAPI* api) : m_api(api)
    {
        resize(616, 900);
        CreateVoiceLists();
        show();
    }
    IMemAPI* memapi() const override { return m_api; }

    // The page of that bank, brought to the front; null when none shows it.
    VListView* page(short bank) const
    {
        for (int i = 0; i < tabWidget()->count(); ++i) {
            auto* view = dynamic_cast<VListView*>(tabWidget()->widget(i));
            if (view && view->bank == bank) {
                tabWidget()->setCurrentIndex(i);
                return view;
            }
        }
        return nullptr;
    }

private:
    IMemAPI* m_api;
};
