#pragma once

#include <QObject>
#include <functional>

// Hands the events of the controls it watches to one handler; true consumes the event. A plain
// object (no Q_OBJECT): the editor deletes these first when it closes, so that no event of a
// control being deleted reaches a part of the window already gone.
class EreignisBeobachter : public QObject {
public:
    using Handler = std::function<bool(QObject*, QEvent*)>;
    EreignisBeobachter(QObject* parent, Handler handler)
        : QObject(parent), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return handler_(watched, event) || QObject::eventFilter(watched, event);
    }

private:
    Handler handler_;
};
