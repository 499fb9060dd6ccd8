#pragma once

#include <QString>
#include <QTime>
#include <functional>
#include <optional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::worktime {

// What the order-times window gives the entry rules while it exists. Every member may be
// empty: the rules then read neutral values.
struct AuftragZeitenFenster {
    std::function<bool()> exists;
    std::function<QString()> dateText;
    // The group choice shows "Produktion" (else "Auftrag").
    std::function<bool()> produktion;
    std::function<QString()> positionText;
    std::function<void()> updateBelegControls;
    // The table entered or left edit or insert state.
    std::function<void(bool inserting, bool editing)> stateChanged;
    std::function<void()> showDate;
};

// What the day sheet gives the entry rules while it exists.
struct TageszettelFenster {
    std::function<bool()> shown;
    // Its time-row check; false: it refused and has shown why.
    std::function<bool()> checkTimeRow;
    std::function<void(bool editing)> stateChanged;
    std::function<void()> showAuftragInfo;
};

// The work processes of production, reached only through here. Absent: no work process is
// known, so no work-process rate applies.
struct Arbeitsvorgaenge {
    // The name of work process `id`; nullopt when there is none.
    std::function<std::optional<QString>(int id)> bezeichnung;
    // The rates of the cost centres' work processes (`KostAvg`) while their module is loaded;
    // nullptr otherwise.
    std::function<db::Table*()> kostAvg;
    // The work-process window on the work processes of cost centre `kostenstelle` (`bearbeiten`:
    // a row is being edited); the number chosen, nullopt when none was.
    std::function<std::optional<int>(int kostenstelle, bool bearbeiten)> waehlen;
};

// The document presets of new entries while the window that set them is open; -1 none.
struct ZeitVorgaben {
    int gruppe = -1, beleg = -1, position = -1, barcode = -1, benutzer = -1;
};

// The rules of the time-recording entries (TZeiterfassung): calculated fields, presets of new
// entries, the checks and change marks of a save. install() sets the table's events; the object
// must live as long as the table keeps them.
class ZeiterfassungRegeln {
public:
    explicit ZeiterfassungRegeln(TDatenModul& dm);
    ~ZeiterfassungRegeln();
    ZeiterfassungRegeln(const ZeiterfassungRegeln&) = delete;
    ZeiterfassungRegeln& operator=(const ZeiterfassungRegeln&) = delete;

    void install();

    void calcFields(db::Table& t);
    void newRecord(db::Table& t);
    void afterEdit(db::Table& t);
    void afterInsert(db::Table& t);
    void beforePost(db::Table& t);

    // Status bits of an entry.
    static constexpr int kTerminal = 1, kSystemEnde = 2, kVonGeaendert = 4, kBisGeaendert = 8,
                         kKostenstelleGeaendert = 16, kArbeitsvorgangGeaendert = 32,
                         kTageszettel = 128;

    ZeitVorgaben vorgaben;
    // The save rules are off while a run writes entries of its own.
    bool speicherRegelnAus = false;

    AuftragZeitenFenster auftragZeiten;
    TageszettelFenster tageszettel;
    Arbeitsvorgaenge arbeitsvorgaenge;
    // The program runs as the scanner terminal. Absent: it does not.
    std::function<bool()> terminalModus;
    // The calendar window is shown at this moment. Absent: it is not.
    std::function<bool()> kalenderSichtbar;

    TDatenModul& dataModule() const { return dm_; }

private:
    bool fensterDa() const { return auftragZeiten.exists && auftragZeiten.exists(); }
    bool terminal() const { return terminalModus && terminalModus(); }
    std::optional<double> arbeitsvorgangSatz(db::Table& t);

    TDatenModul& dm_;
    // The entry's values when its edit began.
    int altVon_ = -1, altBis_ = -1;  // milliseconds of the day
    int altKostenstelle_ = -1, altArbeitsvorgang_ = -1;
    bool belegGeaendert_ = false;
};

// The group name of a document group (0 the blank name); its first letter marks the document.
QString ZeitBelegGruppe(int gruppe);

}  // namespace vx::worktime
