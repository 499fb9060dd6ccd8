#pragma once

#include "platform/db/Table.h"

namespace vx::beleg {

class Kontext;

// Many positions written in one go: the per-save totals and checks are off and TBelegPosSumme
// is detached from the head and ranged on another document's positions. On every exit, also
// through an exception, the switches and the link come back and the head's totals are computed
// once, while the head is being edited.
class PositionBulk {
public:
    PositionBulk(Kontext& kontext, int gruppe, int id);
    ~PositionBulk();
    PositionBulk(const PositionBulk&) = delete;
    PositionBulk& operator=(const PositionBulk&) = delete;

private:
    Kontext& k_;
    bool summen_, pruefen_;
    db::Table::View sicht_;
};

}  // namespace vx::beleg
