#pragma once

#include <utility>

namespace vx::beleg {

// Sets a switch for a scope and puts its value back on every way out.
template <class T>
class Setzen {
public:
    Setzen(T& ziel, T wert) : ziel_(ziel), alt_(std::exchange(ziel, std::move(wert))) {}
    ~Setzen() { ziel_ = std::move(alt_); }
    Setzen(const Setzen&) = delete;
    Setzen& operator=(const Setzen&) = delete;

private:
    T& ziel_;
    T alt_;
};

}  // namespace vx::beleg
