#pragma once

#include <QString>
#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

namespace vx::core {

// A hook that answers a text. It takes only callables whose result is a QString itself: with
// the string builder switched on, a lambda that returns `a + b` without "-> QString" answers a
// builder that still refers to the lambda's own temporaries, and std::function would turn it
// into a text only after they are gone.
template <class... Args>
class TextHook : public std::function<QString(Args...)> {
    using Base = std::function<QString(Args...)>;

public:
    TextHook() = default;
    TextHook(std::nullptr_t) noexcept {}
    template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, TextHook> &&
             std::same_as<std::invoke_result_t<std::decay_t<F>&, Args...>, QString>) TextHook(F&& f)
        : Base(std::forward<F>(f)) {}
};

}  // namespace vx::core
