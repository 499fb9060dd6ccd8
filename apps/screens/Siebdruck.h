#pragma once

#include <QByteArray>
#include <QObject>

namespace vx::screens {

// Switches the program to the screen-printing edition while it lives.
class Siebdruck : public QObject {
public:
    explicit Siebdruck(QObject* parent) : QObject(parent) { setzen(true); }
    ~Siebdruck() override { setzen(false); }

private:
    void setzen(bool an);
    QByteArray alt_;
};

}  // namespace vx::screens
