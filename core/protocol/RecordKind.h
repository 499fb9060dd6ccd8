#pragma once

namespace vx::core {

// The record kinds by which the change protocol, the file archive's links and the record
// context name the owner of a record. The numbers are stored in the tables (LinkTable).
enum class RecordKind : int {
    Mitarbeiter = 1,
    Mandant = 2,
    MandantBank = 3,
    Kostenstelle = 6,
    Adresse = 10,
    Ansprechpartner = 11,
    Zusatzadresse = 12,
    Bankverbindung = 13,
    Artikel = 20,
    ArtikelLos = 24,
    MwStSatz = 50,
    Anrede = 51,
    Zahlungsbedingung = 52,
    Waehrung = 53,
    Projekt = 54,
    Warengruppe = 55,
    Land = 60,
    Lieferbedingung = 67,
    Preiseinheit = 73,
    Formular = 75,
    Druck = 76,
    DruckPosition = 77,
    Inventar = 110,
};

constexpr int recordKindCode(RecordKind kind) {
    return static_cast<int>(kind);
}

}  // namespace vx::core
