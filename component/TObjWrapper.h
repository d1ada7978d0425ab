#pragma once

#include <QObject>

// Carries a counted object into the GUI thread on a posted call. It holds a
// reference until it is deleted, so the object is still there when the
// posted call runs, however the host's references went meanwhile.
template <class T>
class TObjWrapper final : public QObject {
public:
    explicit TObjWrapper(T* object) : m_object(object)
    {
        if (m_object)
            m_object->AddRef();
    }
    ~TObjWrapper() override
    {
        if (m_object)
            m_object->Release();
    }
    TObjWrapper(const TObjWrapper&) = delete;
    TObjWrapper& operator=(const TObjWrapper&) = delete;

    T* object() const { return m_object; }

private:
    T* const m_object;
};
