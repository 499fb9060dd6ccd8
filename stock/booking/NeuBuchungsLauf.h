#pragma once

#include <QString>

namespace vx::stock {

// The job a re-booking run of the quantities belongs to: it takes the run's protocol lines and
// is stopped when a write the run cannot do without fails.
class NeuBuchungsLauf {
public:
    virtual ~NeuBuchungsLauf() = default;
    virtual void AddLine(const QString& zeile) = 0;
    virtual void anhalten() = 0;
};

}  // namespace vx::stock
