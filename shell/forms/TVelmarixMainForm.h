#pragma once

#include <QMainWindow>

// The main window of Velmarix; it lives for the whole run of the program.
class TVelmarixMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TVelmarixMainForm(QWidget* parent = nullptr);
};
