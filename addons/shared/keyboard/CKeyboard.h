#pragma once

#include <QWidget>

#include <array>

class QRect;

// The 88-key on-screen keyboard (notes 21 to 108), 520 x 33 pixels, drawn over
// a picture of the unpressed keys. It turns mouse gestures into keyOn/keyOff
// and knows nothing about MIDI. In restricted mode (the drum key window) only
// lowNote..highNote are accepted and the last pressed key stays selected.
class CKeyboard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFirstNote = 21;
    static constexpr int kLastNote = 108;
    static constexpr int kWidth = 520;
    static constexpr int kHeight = 33;

    CKeyboard(QWidget* parent, const char* imageName, const char* name);

    // False for a note outside 21-108. A black key's area goes to first; a
    // white key's lower part to first and its upper part to second.
    static bool GetKeyRectangles(int note, QRect& first, QRect& second, bool& black);
    static bool GetKeyFromPos(int x, int y, int& note);
    // Empty below note 24, else "C 0" style names.
    static QString NoteName(int note);

    void SetMouseNote(int note, bool force);
    // Shows a note as selected without a signal.
    void setKeyDown(int note);

    int restricted = 0;
    int lowNote = kFirstNote;
    int highNote = kLastNote;

signals:
    void keyOn(int note);
    void keyOff(int note);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool accepts(int note) const;
    void releaseSoundingNote();

    std::array<int, 128> m_keyDown{};
    int m_mouseNote = -1;
    // The note whose keyOn still waits for its keyOff; in restricted mode it
    // differs from the selected mouseNote once the button is up.
    int m_soundingNote = -1;
};
