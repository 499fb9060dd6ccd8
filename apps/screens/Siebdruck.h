#pragma once

#include <QByteArray>
#include <QObject>

namespace vx::screens {

// Velmarix.ini with `von` replaced by `zu` while it lives; the settings are read again when it
// comes and when it goes.
class IniErsatz : public QObject {
public:
    IniErsatz(QObject* parent, QByteArray von, QByteArray zu);
    ~IniErsatz() override { setzen(false); }

private:
    void setzen(bool an);
    QByteArray von_, zu_, alt_;
};

// Switches the program to the screen-printing edition while it lives. The edition takes no
// services: the switch goes with it, as the program asks.
class Siebdruck : public IniErsatz {
public:
    explicit Siebdruck(QObject* parent) : IniErsatz(parent, "Modus=1", "Modus=4\nLeistungen=0") {}
};

}  // namespace vx::screens
