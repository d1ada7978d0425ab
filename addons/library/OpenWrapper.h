#pragma once

#include <QObject>
#include <QPointer>

class VoiceLibrary;

// Opens the voice edit window a moment after a double click, so the click
// finishes first; a window destroyed meanwhile opens nothing. Deletes itself.
class OpenWrapper : public QObject {
    Q_OBJECT
public:
    OpenWrapper(VoiceLibrary* window, int bankValue, int voiceValue);

    // The delay before the open, in milliseconds.
    static constexpr int kDelay = 100;

    // Starts the delay; the wrapper is gone once it has run.
    static void schedule(VoiceLibrary* window, int bank, int voice);

public slots:
    void openVoiceEditor();

private:
    QPointer<VoiceLibrary> library;
    int bank;
    int voice;
};
