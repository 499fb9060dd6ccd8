#pragma once

class TDatenModul;

namespace vx::batch {
class ActionRegistry;
class JobContext;
}  // namespace vx::batch

namespace vx::beleg {
class ArtikelInPosition;
}

namespace vx::documents {
class DocumentModule;
}

namespace vx::stock {

// The assemblies check of the document positions: a set head without any element position gets
// the elements of its assembly definition. Only documents not booked yet (status 1 or 2) dated
// from 1 January 2010 are repaired; each head's elements are saved in one transaction with the
// reservations the position rules give them, so a failed write leaves that head as it was.
class BelegBaugruppen {
public:
    BelegBaugruppen(TDatenModul& dm, documents::DocumentModule& module,
                    beleg::ArtikelInPosition& artikel);

    // Job 117: the frame with the totals and the position checks off for the run.
    void Pruefen(batch::JobContext& job);
    // The walk itself; the first counter counts the elements added, the second the errors.
    void CheckBelegBaugruppen(batch::JobContext& job);

private:
    TDatenModul& dm_;
    documents::DocumentModule& module_;
    beleg::ArtikelInPosition& artikel_;
};

inline constexpr int kAktionBelegBaugruppen = 117;

bool registerBelegBaugruppenJob(batch::ActionRegistry& registry, BelegBaugruppen& job);
void removeBelegBaugruppenJob(batch::ActionRegistry& registry);

}  // namespace vx::stock
