#pragma once

#include "addons/shared/formbuilder/FormBuilder.h"

#include <QList>

#include <memory>

class CKeyboard;
class QStackedWidget;
class QWidget;

// The face of the voice edit window: three pages in a stack, one per voice
// type, built from the form tables. build() makes the widgets, their texts and
// named addresses and the connections among the controls; layout() makes what
// the window adjusts before it is first shown. The window's own slots are
// connected by the window.
class VoiceEditForm {
public:
    static constexpr int kWidth = 653;
    static constexpr int kHeight = 416;

    VoiceEditForm();
    ~VoiceEditForm();
    VoiceEditForm(const VoiceEditForm&) = delete;
    VoiceEditForm& operator=(const VoiceEditForm&) = delete;

    void build(QWidget* window);
    // Ends early, leaving the later pages and steps undone, when a page of
    // the stack has lost its frame; answers whether it got to the end.
    bool layout(QWidget* window);
    // The controls' signals to the window's slots.
    bool connectWindow();
    // The detail buttons' clicks re-emitted as the window's signals.
    bool forwardButtons();
    // Captions, texts, tool tips and named addresses once more.
    void setTexts(QWidget* window);

    QStackedWidget* widgetStack() const { return m_stack; }
    // The audition keyboards of the pages that layout() reached, page order.
    const QList<CKeyboard*>& keyboards() const { return m_keyboards; }
    QWidget* find(const QString& name) const;
    template <class T>
    T* get(const char* name) const
    {
        return m_builder->get<T>(name);
    }

private:
    std::unique_ptr<FormBuilder> m_builder;
    QStackedWidget* m_stack = nullptr;
    QList<CKeyboard*> m_keyboards;
};
