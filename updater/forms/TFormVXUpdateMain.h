#pragma once

#include <QMainWindow>

// The main window of the database updater VXConvert.
class TFormVXUpdateMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormVXUpdateMain(QWidget* parent = nullptr);
};
