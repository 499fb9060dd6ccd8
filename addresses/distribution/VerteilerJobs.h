#pragma once

#include <QString>

class TDatenModul;

namespace vx::batch {
class ActionRegistry;
class JobContext;
}  // namespace vx::batch

namespace vx::db {
class Table;
}

namespace vx::addresses {

class TDatenModulBelegVerteiler;

inline constexpr int kAktionVerteilerVorbereiten = 80;
inline constexpr int kAktionLieferscheinAktuell = 81;
inline constexpr int kAktionLieferscheineAlle = 82;
inline constexpr int kAktionStichwortVerteilen = 131;

// The print engine as the delivery-note run reaches it; the print forms install it.
class LieferscheinDruck {
public:
    virtual ~LieferscheinDruck() = default;
    // Makes the address (and the contact person, 0: none) the recipient of the next print.
    virtual void empfaengerLaden(int adresse, int ansprechpartner) = 0;
    // Whether the print-definition entry `eintrag` stands on prints: with `dialogListe` the
    // print dialog's item `nummer` is ticked, else the definition's own rule says so.
    virtual bool eintragAktiv(db::Table& eintrag, int nummer, bool dialogListe) = 0;
    // Prints the entry's own form when it names one, else the current form, on the entry's
    // printer slot; true when it came out.
    virtual bool eintragDrucken(db::Table& eintrag) = 0;
};

// The jobs of a document's distribution, on the module of the distribution window that is
// open: 80 prepares positions and quantities, 81 and 82 print the delivery notes of the
// current or of every distribution address, 131 adds the addresses of a keyword.
class VerteilerJobs {
public:
    explicit VerteilerJobs(TDatenModul& dm) : dm_(dm) {}

    // The distribution the jobs work on; nullptr when no window is open (the jobs then fail).
    void setModule(TDatenModulBelegVerteiler* module) { module_ = module; }
    TDatenModulBelegVerteiler* module() const { return module_; }
    void setDruck(LieferscheinDruck* druck) { druck_ = druck; }

    // What the delivery-note run prints: the entries of this print definition, only those
    // ticked in the print dialog when `dialogListe`.
    struct Lieferscheine {
        QString druck;
        bool dialogListe = false;
    };
    Lieferscheine& lieferscheine() { return lieferscheine_; }

    bool registerJobs(batch::ActionRegistry& registry);
    void removeJobs(batch::ActionRegistry& registry);

    // Counter1 the position rows deleted, Counter0 the quantity rows deleted.
    void Vorbereiten(batch::JobContext& job);
    // Counter1 the entries printed for the last address.
    void LieferscheineDrucken(batch::JobContext& job, bool alle);
    // The keyword is the runner's ParamID; JobVariante 1 takes over the contact forms.
    // Counter1 added, Counter2 present, Counter3 not found.
    void StichwortVerteilen(batch::JobContext& job);

private:
    TDatenModul& dm_;
    TDatenModulBelegVerteiler* module_ = nullptr;
    LieferscheinDruck* druck_ = nullptr;
    Lieferscheine lieferscheine_;
};

}  // namespace vx::addresses
