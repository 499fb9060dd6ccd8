#pragma once

#include <functional>
#include <memory>

class TDatenModul;

namespace vx::worktime {

class TDatenModulArbeitszeit;

// Keeps the program's one working-time module. It exists only while employees sign in and out;
// the start asks for it before the central data module exists, so it is made once that is there.
// A caller that finds the module uses it and leaves it; one that had to make it frees it.
class ArbeitszeitHalter {
public:
    // `dm`: the central data module, nullptr while it does not exist.
    explicit ArbeitszeitHalter(std::function<TDatenModul*()> dm);
    ~ArbeitszeitHalter();
    ArbeitszeitHalter(const ArbeitszeitHalter&) = delete;
    ArbeitszeitHalter& operator=(const ArbeitszeitHalter&) = delete;

    TDatenModulArbeitszeit* module() const { return module_.get(); }
    // The start's request: made now or as soon as the data module exists (see dataModuleMade).
    void request();
    void dataModuleMade();
    // Closes and frees the module; the data module no longer opens its tables.
    void release();

    // The module for one use: the existing one, else one made (with its tables open) for this
    // use only and freed when the use ends; nullptr without sign-in or data module.
    class Nutzung {
    public:
        Nutzung(Nutzung&& other) noexcept;
        ~Nutzung();
        TDatenModulArbeitszeit* operator->() const { return module_; }
        TDatenModulArbeitszeit* get() const { return module_; }
        explicit operator bool() const { return module_ != nullptr; }

    private:
        friend class ArbeitszeitHalter;
        Nutzung(ArbeitszeitHalter* owner, TDatenModulArbeitszeit* module, bool made)
            : owner_(owner), module_(module), made_(made) {}
        ArbeitszeitHalter* owner_;
        TDatenModulArbeitszeit* module_;
        bool made_;
    };
    Nutzung use();

private:
    bool make();

    std::function<TDatenModul*()> dm_;
    std::unique_ptr<TDatenModulArbeitszeit> module_;
    bool requested_ = false;
};

}  // namespace vx::worktime
