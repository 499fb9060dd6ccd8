#pragma once

namespace vx::beleg {

class Kontext;

// Many positions saved in a row (a set's elements, a copy): the per-position checks and totals
// are off, the bound controls quiet, and on every way out, exceptions too, both switches come
// back and the document's totals are computed once.
class PositionBulk {
public:
    explicit PositionBulk(Kontext& k);
    ~PositionBulk();
    PositionBulk(const PositionBulk&) = delete;
    PositionBulk& operator=(const PositionBulk&) = delete;

private:
    Kontext& k_;
    bool summen_, pruefen_;
};

}  // namespace vx::beleg
