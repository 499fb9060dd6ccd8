#pragma once

#include "documents/forms/TFormBelegPositionen.h"
#include "documents/forms/TFormBelegeLink.h"

namespace vx::worktime {

// The day sheet's order chooser on the orders of the client a row books on.
class TageszettelAuftraege : public TFormBelegeLink {
public:
    TageszettelAuftraege(db::Table& belege, QWidget* parent)
        : TFormBelegeLink(parent), t_(belege) {}

protected:
    db::Table* shownTable() const override { return &t_; }

private:
    db::Table& t_;
};

// The day sheet's chooser of an order's positions, on the client the row books on.
class TageszettelPositionen : public TFormBelegPositionen {
public:
    TageszettelPositionen(db::Table& positionen, QWidget* parent)
        : TFormBelegPositionen(parent), t_(positionen) {}

protected:
    db::Table* shownTable() const override { return &t_; }

private:
    db::Table& t_;
};

}  // namespace vx::worktime
