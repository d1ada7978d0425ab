#pragma once

class QMainWindow;
class QWidget;

// The main window that holds w: w itself or its nearest main-window
// ancestor, never looking past a top-level widget; null when there is none.
QMainWindow* findMainWindow(QWidget* w);
