#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace vx::beleg {

class Kontext;

// The document's four text-module slots, in the order they are settled.
inline constexpr std::array<const char*, 4> kTextbausteinFelder = {"TBSKopf1IDa", "TBSKopf2IDa",
                                                                   "TBSFuss1IDa", "TBSFuss2IDa"};

// How a slot is named in messages: "TBSKopf1IDa" gives "Kopf-1".
QString TextbausteinLabel(const QString& feld);

// A text module as the rules read it.
struct Textbaustein {
    // 0 removed from a document that carries it, 1 kept only within the same group, else kept.
    int Uebernahme = 0;
    // 0 a clash with the employee's module is asked, 1 the document's stays, 2 the employee's
    // replaces it.
    int Vorrang = 0;
    QString Bezeichnung;
};

// One slot before the employee's module goes in: the document's key and the module it names,
// and the employee's key and module (nullopt: the key names no module).
struct TextbausteinPlatz {
    QString beleg;
    std::optional<Textbaustein> belegBaustein;
    QString mitarbeiter;
    std::optional<Textbaustein> mitarbeiterBaustein;
};

struct TextbausteinEntscheidung {
    QString wert;                   // the slot afterwards, unless the clash is settled otherwise
    bool belegFehlt = false;        // the document's module is gone: reported and removed
    bool mitarbeiterFehlt = false;  // the employee's module is gone: reported
    bool konflikt = false;          // the clash goes to the conflict dialog
};

// Settles one slot; `gruppeGewechselt`: the document's group differs from its source's.
TextbausteinEntscheidung TextbausteinEntscheiden(const TextbausteinPlatz& platz,
                                                 bool gruppeGewechselt, bool ohneRueckfrage);

// The conflict dialog's line for a slot: name, label, the employee's and the document's module
// as key, character 1 and description, tab-separated.
QString TextbausteinKonfliktZeile(const QString& feld, const TextbausteinPlatz& platz);

// The logged-in employee's standard text modules and the address's document marker, written
// into the document TBelege is editing; neither saves it.
class Textbausteine {
public:
    explicit Textbausteine(Kontext& kontext);

    // `art`: the kind whose employee fields are read. `AusUebernahme`: a take-over, so the
    // modules the source's employees put in go first. `OhneRueckfrage`: a clash the module
    // leaves to the user goes to the employee's module.
    void ApplyMitarbeiterTextbausteine(const QString& art, bool AusUebernahme, bool OhneRueckfrage);
    // The marker for the document's kind from an address's marker string.
    void ApplyBelegKennung(const QString& kennungen);
    // The same from the marker string of the document's address, when it has one.
    void BelegKennungDerAdresse();

private:
    void MitarbeiterTextbausteineEntfernen(int mitarbeiterId, const QString& art);
    // The employee's four keys of kind `art`; nullopt when the employee is not found.
    std::optional<QStringList> mitarbeiterFelder(int mitarbeiterId, const QString& art,
                                                 QString* name = nullptr);
    std::optional<Textbaustein> baustein(const QString& key);

    Kontext& k_;
};

}  // namespace vx::beleg
