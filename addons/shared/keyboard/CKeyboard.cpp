/*
 * Maps MIDI note numbers to pixel areas and back, and turns mouse gestures into keyOn and keyOff
 * signals. GetKeyRectangles holds the geometry; painting and hit testing both go through it, so a
 * lit key and its clickable area agree. Mouse events find a note with GetKeyFromPos and hand it to
 * SetMouseNote, which sends the signals and updates the selected note, the sounding note and the
 * down counts that paintEvent reads. Those three fields must change together, or a key stays lit
 * or a note keeps sounding.
 */
#include "addons/shared/keyboard/CKeyboard.h"

#include "utilities/ImageRegistry.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kBlackTop = 2;
constexpr int kBlackBottom = 21;
constexpr int kWhiteLowerTop = 22;
constexpr int kWhiteBottom = 33;
constexpr int kHitBottom = 34;
constexpr int kWhiteKeyWidth = 10;
constexpr int kOctaveWidth = 70;

// Per pitch class: black key, and how far the key reaches left and right of
// its neighbours' borders.
struct KeyShape {
    bool black;
    // For a white key, the columns its upper part gives up on that side; for a black key, the
    // columns it covers on that side of the border between two white keys.
    int left;
    int right;
};
// Indexed by note % 12. In each black row left and right add up to 7, the width of a black key.
constexpr KeyShape kShapes[12] = {
    {false, 0, 4},
    {true, 5, 2},
    {false, 2, 3},
    {true, 3, 4},
    {false, 4, 0},
    {false, 0, 4},
    {true, 5, 2},
    {false, 2, 4},
    {true, 4, 3},
    {false, 3, 3},
    {true, 3, 4},
    {false, 4, 0},
};

const char* const kPitchNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

// Both corners are inclusive, as QRect takes two points: 235 to 241 is 7 pixels wide.
QRect spanning(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

CKeyboard::CKeyboard(QWidget* parent, const char* imageName, const char* name) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(name));
    setFixedSize(kWidth, kHeight);
    // Without a picture the palette stays as it is and only pressed keys are drawn.
    const QPixmap background = ImageRegistry::instance().pixmap(QString::fromLatin1(imageName));
    if (!background.isNull()) {
        QPalette keys = palette();
        keys.setBrush(QPalette::Window, QBrush(background));
        setPalette(keys);
        // Qt lays the background down again before each paintEvent, which is what wipes the
        // highlight of a released key.
        setAutoFillBackground(true);
    }
}

bool CKeyboard::GetKeyRectangles(int note, QRect& first, QRect& second, bool& black)
{
    if (note < kFirstNote || note > kLastNote)
        return false;
    const int pitch = note % 12;
    // The 120 puts note 21 at x 0: its octave starts at 70 * 1 - 120 = -50, and A is white key 5,
    // 50 pixels on.
    const int origin = kOctaveWidth * (note / 12) - 120;
    // White keys count 0 to 6 within the octave; a black key gets the index of the white key on
    // its left. E and F have no black key between them, hence the second formula from pitch 5.
    const int whiteIndex = pitch <= 4 ? pitch / 2 : (pitch + 1) / 2;
    const int x0 = origin + kWhiteKeyWidth * whiteIndex;
    const KeyShape& shape = kShapes[pitch];
    // The outermost keys have no black neighbour on their outer side, so their upper part runs to
    // the edge.
    const int left = note == kFirstNote ? 0 : shape.left;
    const int right = note == kLastNote ? 0 : shape.right;
    black = shape.black;
    if (black) {
        // Note 61: octave origin 230, white index 0, so x runs from 230 + 10 - 5 = 235 to 230 + 9
        // + 2 = 241. The second rectangle is left untouched.
        first = spanning(x0 + 10 - left, kBlackTop, x0 + 9 + right, kBlackBottom);
        return true;
    }
    first = spanning(x0, kWhiteLowerTop, x0 + 9, kWhiteBottom);
    second = spanning(x0 + left, kBlackTop, x0 + 9 - right, kBlackBottom);
    return true;
}

bool CKeyboard::GetKeyFromPos(int x, int y, int& note)
{
    if (y < kBlackTop || y > kHitBottom || x < 0)
        return false;
    // The C of the octave under x; no key crosses an octave border, so twelve candidates are
    // enough. For x = 235: (23 + 5) / 7 + 1 = 5, giving note 60.
    const int firstCandidate = ((x / kWhiteKeyWidth + 5) / 7 + 1) * 12;
    const QPoint point(x, y);
    for (int candidate = firstCandidate; candidate < firstCandidate + 12; ++candidate) {
        QRect first;
        QRect second;
        bool black = false;
        if (!GetKeyRectangles(candidate, first, second, black))
            continue;
        // Candidates rise, so the lower note wins a column that two keys share.
        if (first.contains(point) || (!black && second.contains(point))) {
            note = candidate;
            return true;
        }
    }
    return false;
}

QString CKeyboard::NoteName(int note)
{
    if (note < 24)
        return QString();
    const int fromC0 = note - 24;
    return QStringLiteral("%1 %2").arg(QLatin1String(kPitchNames[fromC0 % 12])).arg(fromC0 / 12);
}

bool CKeyboard::accepts(int note) const
{
    return note >= lowNote && note <= highNote;
}

void CKeyboard::SetMouseNote(int note, bool force)
{
    // A drag within one key changes nothing. A press comes with force, so the key still selected
    // in restricted mode can sound again.
    if (note == m_mouseNote && !force)
        return;
    // This also turns away -1 under the default range, which keeps the last key selected when the
    // pointer leaves the keys.
    if (restricted && !accepts(note))
        return;
    // The old note's keyOff goes out before the new note's keyOn, so a drag from 60 to 62 sends
    // off 60, then on 62.
    if (m_mouseNote != -1) {
        emit keyOff(m_mouseNote);
        if (m_soundingNote == m_mouseNote)
            m_soundingNote = -1;
        --m_keyDown[m_mouseNote];
        m_mouseNote = -1;
        update();
    }
    if (note == -1)
        return;
    emit keyOn(note);
    m_soundingNote = note;
    m_mouseNote = note;
    ++m_keyDown[note];
    update();
}

void CKeyboard::setKeyDown(int note)
{
    if (!accepts(note))
        return;
    // Only one note shows as selected: the one marked before goes.
    if (m_mouseNote != -1)
        --m_keyDown[m_mouseNote];
    // The sounding note is left alone, since no keyOn was sent for this one.
    m_mouseNote = note;
    ++m_keyDown[note];
    update();
}

// Unrestricted, the held note goes; restricted, the selected key stays drawn
// but the device still needs the keyOff of the note the mouse sounded, even
// when the pointer has left the keys.
void CKeyboard::releaseSoundingNote()
{
    if (m_soundingNote == -1)
        return;
    if (!restricted) {
        SetMouseNote(-1, false);
        return;
    }
    const int note = m_soundingNote;
    // Cleared before the signal, so a slot that hides the widget finds nothing left to release.
    m_soundingNote = -1;
    emit keyOff(note);
}

void CKeyboard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (int note = 0; note < static_cast<int>(m_keyDown.size()); ++note) {
        QRect first;
        QRect second;
        bool black = false;
        if (m_keyDown[note] <= 0 || !GetKeyRectangles(note, first, second, black))
            continue;
        painter.fillRect(first, QColor(0, 255, 255));
        if (!black)
            painter.fillRect(second, QColor(0, 255, 255));
    }
}

void CKeyboard::mousePressEvent(QMouseEvent* event)
{
    int note = -1;
    const QPoint at = event->position().toPoint();
    if (GetKeyFromPos(at.x(), at.y(), note))
        SetMouseNote(note, true);
}

void CKeyboard::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    int note = -1;
    const QPoint at = event->position().toPoint();
    if (!GetKeyFromPos(at.x(), at.y(), note))
        note = -1;
    SetMouseNote(note, false);
}

void CKeyboard::mouseReleaseEvent(QMouseEvent*)
{
    // Skips the sounding note test, so a key marked by setKeyDown is cleared as well.
    if (!restricted) {
        SetMouseNote(-1, false);
        return;
    }
    releaseSoundingNote();
}

// A page raised or a window hidden mid-gesture never delivers the release.
void CKeyboard::hideEvent(QHideEvent* event)
{
    releaseSoundingNote();
    QWidget::hideEvent(event);
}
