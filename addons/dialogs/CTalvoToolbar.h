#pragma once

#include <QToolBar>

class CaptionFit;
class QLabel;
class QMainWindow;
class QToolButton;

// The common part of the application toolbar: the document commands, setup
// and bulk transfer buttons, and the document-name label a subclass makes.
// Other add-ons find its controls by class and object name.
class CTalvoToolbar : public QToolBar {
    Q_OBJECT
public:
    // A null name gives "CTalvoToolbar". Docked in the window's top area.
    CTalvoToolbar(QMainWindow* window, const char* name);

    virtual void CreateButtons() = 0;
    virtual void ConnectSignals(QObject* receiver) = 0;

public slots:
    // Tool tips stay in the language they were made in.
    virtual void languageChange();
    virtual void SetDisplayString(const QString& text);
    virtual void OnDirty(bool dirty);

protected:
    void CreateCommonButtons();
    void ConnectCommonSignals(QObject* receiver);
    // A button showing a picture of the image source, at its own size.
    QToolButton* addButton(const char* name, const char* image, const char* toolTip);

    QLabel* m_documentNameLabel = nullptr;
    // The label asks for the room its name needs at every pixel ratio.
    CaptionFit* m_captionFit = nullptr;
    QToolButton* m_openButton = nullptr;
    QToolButton* m_saveButton = nullptr;
    QToolButton* m_setupButton = nullptr;
    QToolButton* m_transmitButton = nullptr;
    QToolButton* m_receiveButton = nullptr;
};
