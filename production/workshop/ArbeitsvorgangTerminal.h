#pragma once

#include <functional>
#include <memory>

class TDatenModul;

namespace vx::production {

class TDatenModulArbeitsvorgang;

// The work processes of the time-recording terminal: made once the data module exists (the
// start asks for them before), their tables opened and closed with the terminal's tables.
class ArbeitsvorgangTerminal {
public:
    // `dm`: the central data module, nullptr while it does not exist.
    explicit ArbeitsvorgangTerminal(std::function<TDatenModul*()> dm);
    ~ArbeitsvorgangTerminal();
    ArbeitsvorgangTerminal(const ArbeitsvorgangTerminal&) = delete;
    ArbeitsvorgangTerminal& operator=(const ArbeitsvorgangTerminal&) = delete;

    void request();
    void dataModuleMade();
    void release();
    TDatenModulArbeitsvorgang* module() const;

private:
    class Slot;
    bool make();

    std::function<TDatenModul*()> dm_;
    std::unique_ptr<Slot> slot_;
    bool requested_ = false;
};

}  // namespace vx::production
