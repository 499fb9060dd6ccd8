#pragma once

#include <functional>
#include <vector>

namespace vx::test {

// Puts process-wide values back as they were when it was made: the environment and the dialog
// service always, and whatever else a test or fixture hands it with keep() or atEnd(). Values are
// restored in reverse order, so a fixture's own values go back before the guard's.
class ProcessGuard {
public:
    ProcessGuard();
    ~ProcessGuard();
    ProcessGuard(const ProcessGuard&) = delete;
    ProcessGuard& operator=(const ProcessGuard&) = delete;

    // Copies `value` now and assigns the copy back at the end.
    template <class T>
    void keep(T& value) {
        atEnd([&value, saved = value]() mutable { value = std::move(saved); });
    }
    // Runs `restore` at the end (a registry's clear(), a switch's reset).
    void atEnd(std::function<void()> restore) { restores_.push_back(std::move(restore)); }

private:
    std::vector<std::function<void()>> restores_;
};

}  // namespace vx::test
