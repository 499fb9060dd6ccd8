#pragma once

#include "platform/db/Table.h"

#include <optional>

namespace vx::beleg {

class Kontext;

// Many positions saved in a row (a set's elements, a copy): the per-position checks and totals
// are off and the bound controls quiet; on every way out, exceptions too, both switches come
// back and the document's totals are computed once while the head is being edited (not by an
// inner guard: the outermost one does). Given a source document, TBelegPosSumme is also
// detached from the head and ranged on that document's positions, set elements included, until
// the guard ends.
class PositionBulk {
public:
    explicit PositionBulk(Kontext& k);
    PositionBulk(Kontext& k, int gruppe, int id);
    ~PositionBulk();
    PositionBulk(const PositionBulk&) = delete;
    PositionBulk& operator=(const PositionBulk&) = delete;

    // The caller computes the totals itself once the guard has ended, so that a failure there
    // reaches it; the guard then leaves them alone instead of computing them twice.
    void summenSelbst() { rechnen_ = false; }

private:
    Kontext& k_;
    bool summen_, pruefen_;
    bool rechnen_ = true;
    std::optional<db::Table::View> sicht_;
};

}  // namespace vx::beleg
