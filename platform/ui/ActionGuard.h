#pragma once

#include <QObject>
#include <functional>
#include <type_traits>
#include <utility>

namespace vx::ui {

// Runs one action the user started: a button, a key, a menu command, a timer, a control handing
// its text to the record. Nothing it throws gets further: a rule's refusal (db::Aborted, the rule
// has told the user why) stops the action quietly, any other error is shown through the dialog
// service. A record being edited stays in edit, so that the user can mend it. False when the
// action was stopped.
bool guarded(const std::function<void()>& action);

// QObject::connect whose slot runs guarded. The slot (a callable, or a member function of
// `context`) takes the signal's arguments or none.
template <class Sender, class Signal, class Slot>
QMetaObject::Connection connectGuarded(const Sender* sender, Signal signal, const QObject* context,
                                       Slot slot) {
    return QObject::connect(
        sender, signal, context, [context, slot = std::move(slot)](auto&&... args) mutable {
            guarded([&] {
                if constexpr (std::is_member_function_pointer_v<Slot>) {
                    using Object = typename QtPrivate::FunctionPointer<Slot>::Object;
                    auto* object = static_cast<Object*>(const_cast<QObject*>(context));
                    if constexpr (std::is_invocable_v<Slot&, Object*, decltype(args)...>)
                        (object->*slot)(std::forward<decltype(args)>(args)...);
                    else
                        (object->*slot)();
                } else if constexpr (std::is_invocable_v<Slot&, decltype(args)...>) {
                    slot(std::forward<decltype(args)>(args)...);
                } else {
                    slot();
                }
            });
        });
}

}  // namespace vx::ui
