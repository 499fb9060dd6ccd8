#pragma once

#include <functional>

class TDatenModul;

namespace vx::articles {

// Record rules of the price-finding schemes: a new scheme changes nothing (every code and basis
// 0), a save is stamped and refuses net and gross prices based on each other, and the factor
// texts show only the factors a basis uses. install() sets the table's events; the object must
// live as long as the table keeps them.
class SchemeRules {
public:
    // `netBasisFocus`: puts the focus on the net basis list while the scheme form is active.
    explicit SchemeRules(TDatenModul& dm, std::function<void()> netBasisFocus = {})
        : dm_(dm), netBasisFocus_(std::move(netBasisFocus)) {}

    void install();
    std::function<void()>& netBasisFocus() { return netBasisFocus_; }

private:
    TDatenModul& dm_;
    std::function<void()> netBasisFocus_;
};

}  // namespace vx::articles
