/*
 * Describes the tables for storage places, stock, stock movements and inventory items as constant
 * data and exposes them as one list. Field and index arrays come first, and the layout rows at the
 * end join them with file, folder and key. Several tables repeat the same four-part place code of
 * store, shelf, level and place, with widths 4, 3, 3 and 3. Nothing here enforces that these
 * copies agree, so a width changed in one table must be changed in the others too.
 */
#include "core/schema/tables/Layouts.h"

namespace vx::core::schema {

namespace {
using db::FieldType;

// Empty view for LagerOrte and InventarWerte, which are reached by their key alone. It has size 0
// and a null data pointer, so it can be looped over but has no first element.
constexpr std::span<const IndexSpec> kStockTablesNoIndexes;

// Storage places of the stores (shelf, level, place).
constexpr FieldSpec kLagerFields[] = {
    {"LagerOrtIDa", FieldType::String, 4}, {"Regal", FieldType::String, 3},
    {"Boden", FieldType::String, 3},       {"Platz", FieldType::String, 3},
    {"PlatzX", FieldType::Integer},        {"PlatzY", FieldType::Integer},
    {"PlatzZ", FieldType::Integer},        {"Bemerkung", FieldType::String, 25},
    {"LagerCode", FieldType::String, 25},  {"Belegt", FieldType::Smallint},
    {"Farbe", FieldType::Integer},
};
// Holds the table's whole key with Belegt inserted after the store. Within one store, places with
// the same Belegt value therefore sit together, still in shelf, level and place order. The place
// codes are text, so 10 sorts before 2 unless the codes are padded to equal length, as in 02 and
// 10.
constexpr IndexSpec kLagerIndexes[] = {
    {"BelegungIdx", "LagerOrtIDa;Belegt;Regal;Boden;Platz"},
};

// Stores with their codes, colours, stock-taking state and forms.
constexpr FieldSpec kLagerOrteFields[] = {
    {"IDa", FieldType::String, 4},
    {"Bezeichnung", FieldType::String, 50},
    {"AdresseID", FieldType::Integer},
    {"AnsprechpartnerID", FieldType::Integer},
    {"EMail", FieldType::String, 50},
    {"LagerCode", FieldType::String, 10, false, 1, 3},
    {"KeinBestand", FieldType::Smallint},
    {"Farbe1", FieldType::Integer},
    {"Farbe2", FieldType::Integer},
    {"Notizen", FieldType::Memo, 240},
    {"InventurDatum", FieldType::Date},
    {"InventurStatus", FieldType::Smallint},
    {"Formular1", FieldType::String, 10},
    {"Formular2", FieldType::String, 10},
    {"FormularListe", FieldType::String, 10},
    {"Druck1", FieldType::String, 10},
    {"Druck2", FieldType::String, 10},
    {"DruckerListe", FieldType::Smallint},
    {"DruckdatenBearbeiten", FieldType::Smallint},
};

// Article stock per storage place, with demand, stock-taking values and a document reference.
constexpr FieldSpec kLagerArtikelFields[] = {
    {"ID", FieldType::Integer},
    {"LagerOrtIDa", FieldType::String, 4},
    {"Regal", FieldType::String, 3},
    {"Boden", FieldType::String, 3},
    {"Platz", FieldType::String, 3},
    {"ArtikelIDa", FieldType::String, 16},
    {"KeinBestand", FieldType::Smallint},
    {"Bestand", FieldType::Float},
    {"Bedarf", FieldType::Float},
    {"BedarfEinheiten", FieldType::Smallint},
    {"BedarfMenge", FieldType::Float},
    {"BedarfJahr", FieldType::Float},
    {"Preis", FieldType::Float},
    {"Laenge", FieldType::Integer},
    {"Breite", FieldType::Integer},
    {"Hoehe", FieldType::Integer},
    {"InventurBestand", FieldType::Float},
    {"InventurBestandNeu", FieldType::Float},
    {"InventurGebucht", FieldType::Smallint},
    {"BelegGruppeID", FieldType::Smallint},
    {"BelegID", FieldType::Integer},
    {"BelegPositionID", FieldType::Integer},
    {"BelegPositionID2", FieldType::Smallint},
    {"PruefWert", FieldType::Float},
};
// The table key is a plain ID, which would not stop the same article from being entered twice at
// one place. The unique LagerOrtIdx does: place and article together may occur once, while
// different articles can share a place. If article X is at store A, 01, 02, 03, a second such row
// is refused even under a new ID. Designated initialisers set .unique without filling the members
// in between, and C++ doesn't allow them to be mixed with positional values inside one entry. The
// next two lists hold the same fields in another order, for searches that start from the article.
constexpr IndexSpec kLagerArtikelIndexes[] = {
    {.name = "LagerOrtIdx", .fields = "LagerOrtIDa;Regal;Boden;Platz;ArtikelIDa", .unique = true},
    {"ArtikelIdx", "ArtikelIDa;LagerOrtIDa;Regal;Boden;Platz"},
    {"LagerOrtArtikelIdx", "LagerOrtIDa;ArtikelIDa;Regal;Boden;Platz"},
    {"FormatIdx", "LagerOrtIDa;Laenge;Breite;ArtikelIDa"},
};

// Stock movements between storage places.
constexpr FieldSpec kLagerBuchungFields[] = {
    {"Datum", FieldType::Date},
    {"Nr", FieldType::Smallint},
    {"LfdNr", FieldType::Smallint},
    {"ArtikelIDa", FieldType::String, 16},
    {"AbLagerArtikelID", FieldType::Integer},
    {"AbLagerOrtIDa", FieldType::String, 4},
    {"AbLagerRegal", FieldType::String, 3},
    {"AbLagerBoden", FieldType::String, 3},
    {"AbLagerPlatz", FieldType::String, 3},
    {"ZuLagerArtikelID", FieldType::Integer},
    {"ZuLagerOrtIDa", FieldType::String, 4},
    {"ZuLagerRegal", FieldType::String, 3},
    {"ZuLagerBoden", FieldType::String, 3},
    {"ZuLagerPlatz", FieldType::String, 3},
    {"Menge", FieldType::Float},
    {"Gebucht", FieldType::Smallint},
    {"BelegID", FieldType::Integer},
};
// Each list contains Datum, Nr and LfdNr, the full table key, so no two movements share an entry.
// The first three start from an article or a stock row and give its history by date; the rest
// start from Datum and Nr and sort the lines of one booking. DatZuRegalArtikelIdx skips level and
// place: if article B goes to level 01 and article A to level 02 of the same shelf, DatZuLagerIdx
// yields B, A but this one A, B.
constexpr IndexSpec kLagerBuchungIndexes[] = {
    {"ArtikelIdx", "ArtikelIDa;Datum;Nr;LfdNr", "Datum;Nr;LfdNr"},
    {"AbLagerIdx", "AbLagerArtikelID;Datum;Nr;LfdNr"},
    {"ZuLagerIdx", "ZuLagerArtikelID;Datum;Nr;LfdNr"},
    {"DatArtikelIdx", "Datum;Nr;ArtikelIDa;LfdNr", "Datum;Nr;LfdNr"},
    {"DatAbLagerIdx",
     "Datum;Nr;AbLagerOrtIDa;AbLagerRegal;AbLagerBoden;AbLagerPlatz;ArtikelIDa;LfdNr"},
    {"DatZuLagerIdx",
     "Datum;Nr;ZuLagerOrtIDa;ZuLagerRegal;ZuLagerBoden;ZuLagerPlatz;ArtikelIDa;LfdNr"},
    {"DatZuLagerArtikelIdx", "Datum;Nr;ZuLagerOrtIDa;ArtikelIDa;LfdNr"},
    {"DatZuRegalArtikelIdx", "Datum;Nr;ZuLagerOrtIDa;ZuLagerRegal;ArtikelIDa;LfdNr"},
};

// Inventory of tools, machines and other items with maintenance and usage data.
constexpr FieldSpec kInventarFields[] = {
    {"IDa", FieldType::String, 3},
    {"ID", FieldType::Integer},
    {"GehoertZuIDa", FieldType::String, 3},
    {"GehoertZuID", FieldType::Integer},
    {"Status", FieldType::Smallint},
    {"Bezeichnung", FieldType::String, 50},
    {"Bemerkung", FieldType::Memo, 240},
    {"SuchCode", FieldType::String, 16},
    {"SuchBegriffe", FieldType::String, 100},
    {"KundeAdresseID", FieldType::Integer},
    {"Anschaffung", FieldType::Date},
    {"LieferantAdresseID", FieldType::Integer},
    {"GarantieBis", FieldType::Date},
    {"Laenge", FieldType::Smallint},
    {"Breite", FieldType::Smallint},
    {"Hoehe", FieldType::Smallint},
    {"Gewicht", FieldType::Float},
    {"Wert", FieldType::Float, 0, false, 1, 4},
    {"WertText", FieldType::String, 12},
    {"Werkzeug", FieldType::Smallint},
    {"WerkzeugID", FieldType::Integer},
    {"WartungZeit", FieldType::Smallint},
    {"WartungMonate", FieldType::Smallint},
    {"WartungsArbeiten", FieldType::Memo, 100},
    {"LetzteWartung", FieldType::Date},
    {"NaechsteWartung", FieldType::Date},
    {"WartAdresseID", FieldType::Integer},
    {"Zustand", FieldType::Smallint},
    {"Einsatz", FieldType::Smallint},
    {"EinsatzDatum", FieldType::Date},
    {"EinsatzBenutzerID", FieldType::Integer},
    {"NutzungMelden", FieldType::Smallint},
    {"EinheitNutzung", FieldType::Smallint},
    {"WartungNutzung", FieldType::Smallint},
    {"GrenzWert", FieldType::Float},
    {"NutzWert", FieldType::Float},
    {"MeldungAusbuchen", FieldType::Memo, 100},
    {"MeldungEinbuchen", FieldType::Memo, 100},
    {"Meldung", FieldType::Smallint},
    {"MeldeDatum", FieldType::Date},
    {"MeldeBenutzerID", FieldType::Integer},
    {"LetzteNutzung", FieldType::Date},
    {"MandantID", FieldType::Integer},
    {"MitarbeiterID", FieldType::Integer},
    {"Kostenstelle", FieldType::Integer},
    {"AnlBuKennung", FieldType::String, 20},
    {"LagerOrtIDa", FieldType::String, 4},
    {"LagerRegal", FieldType::String, 3},
    {"LagerBoden", FieldType::String, 3},
    {"LagerPlatz", FieldType::String, 3},
};
// An item is identified by IDa and ID together, so nearly all lists end in that pair to keep items
// with the same status, name or date apart. WerkzeugIdx is the exception and holds just
// WerkzeugID, so equal values there are not ordered further. GehoertZuIDa and GehoertZuID have the
// types of the item key, which lets GehoertZuIdx list everything that belongs to one item.
// LagerOrtIdx alone carries a condition, on Lager, so don't count on it as unconditionally as on
// the others.
constexpr IndexSpec kInventarIndexes[] = {
    {"GehoertZuIdx", "GehoertZuIDa;GehoertZuID;IDa;ID"},
    {"StatusIdx", "Status;IDa;ID"},
    {"BezeichnungIdx", "Bezeichnung;IDa;ID"},
    {"MeldungIdx", "Meldung;MeldeDatum;IDa;ID"},
    {"NutzungIdx", "LetzteNutzung;IDa;ID"},
    {"KostenstelleIdx", "Kostenstelle;IDa;ID"},
    {"SuchCodeIdx", "SuchCode;IDa;ID"},
    {"KundeIdx", "KundeAdresseID;IDa;ID"},
    {"LieferantIdx", "LieferantAdresseID;IDa;ID"},
    {"WerkzeugIdx", "WerkzeugID"},
    {.name = "LagerOrtIdx",
     .fields = "LagerOrtIDa;LagerRegal;LagerBoden;LagerPlatz;IDa;ID",
     .only = {.on = Lager}},
};

// Word search index of the inventory.
constexpr FieldSpec kInventarIndexFields[] = {
    {"IDa", FieldType::String, 3},
    {"ID", FieldType::Integer},
    {"LfdNr", FieldType::Smallint},
    {"Suchtext", FieldType::String, 25},
};
// Finds items from a word, the reverse of the table key, which lists the words of an item by
// LfdNr. LfdNr is not in the index, so an item that has the same word under numbers 1 and 4 gives
// two equal entries, and a search can meet that item twice. Suchtext holds 25 characters, far
// fewer than the 100 of SuchBegriffe in Inventar.
constexpr IndexSpec kInventarIndexIndexes[] = {
    {"SuchtextIdx", "Suchtext;IDa;ID"},
};

// Value definitions of inventory items by search code.
constexpr FieldSpec kInventarWerteFields[] = {
    {"SuchCode", FieldType::String, 16},
    {"Bezeichnung", FieldType::String, 50},
    {"Wert", FieldType::String, 30, false, 1, 4},
    {"Einheit", FieldType::String, 15, false, 1, 4},
    {"Text", FieldType::String, 30},
    {"Auswahl", FieldType::Memo, 250},
};

// Articles of an inventory item.
constexpr FieldSpec kInventarArtikelFields[] = {
    {"InventarIDa", FieldType::String, 3}, {"InventarID", FieldType::Integer},
    {"ArtikelIDa", FieldType::String, 16}, {"ErfasstBenutzerID", FieldType::Integer},
    {"ErfasstDatum", FieldType::Date},
};
// Reverses the table key, which begins with the item, so that all items using one article can be
// found. InventarIDa and InventarID must stay together, because neither identifies an item by
// itself.
constexpr IndexSpec kInventarArtikelIndexes[] = {
    {"ArtikelIdx", "ArtikelIDa;InventarIDa;InventarID"},
};

// Values are matched by position, so the order inside a row must be kept. The folder is chosen per
// table and not per subject: Inventar, InventarIndex and InventarWerte are in Folder::Address,
// while InventarArtikel is in Folder::Article with the stock tables. Code that joins an item to
// its articles therefore works across two folders. Each key string has to name fields of the array
// in the same row, since the compiler doesn't check it.
constexpr LayoutSpec kStockTablesLayouts[] = {
    {"Lager", "Lager.DB", "CreateTLager", Folder::Article, 9, kLagerFields, true,
     "LagerOrtIDa;Regal;Boden;Platz", kLagerIndexes},
    {"LagerOrte", "LagerOrte.DB", "CreateTLagerOrte", Folder::Article, 9, kLagerOrteFields, true,
     "IDa", kStockTablesNoIndexes},
    {"LagerArtikel", "LagerArtikel.DB", "CreateTLagerArtikel", Folder::Article, 9,
     kLagerArtikelFields, true, "ID", kLagerArtikelIndexes},
    {"LagerBuchung", "LagerBuchung.DB", "CreateTLagerBuchung", Folder::Article, 9,
     kLagerBuchungFields, false, "Datum;Nr;LfdNr", kLagerBuchungIndexes},
    {"Inventar", "Inventar.DB", "CreateTInventar", Folder::Address, 9, kInventarFields, true,
     "IDa;ID", kInventarIndexes},
    {"InventarIndex", "InventarIndex.DB", "CreateTInventarIndex", Folder::Address, 9,
     kInventarIndexFields, false, "IDa;ID;LfdNr", kInventarIndexIndexes},
    {"InventarWerte", "InventarWerte.DB", "CreateTInventarWerte", Folder::Address, 9,
     kInventarWerteFields, true, "SuchCode", kStockTablesNoIndexes},
    {"InventarArtikel", "InventarArtikel.DB", "CreateTInventarArtikel", Folder::Article, 9,
     kInventarArtikelFields, false, "InventarIDa;InventarID;ArtikelIDa", kInventarArtikelIndexes},
};
}  // namespace

// Gives read-only access to the list; the elements are const, so a caller that wants to adapt a
// layout has to work on its own copy.
std::span<const LayoutSpec> stockLayouts() {
    // Returns a view of static data, so there is nothing to free and the result may be kept. Rows
    // appear in the order written above.
    return kStockTablesLayouts;
}

}  // namespace vx::core::schema
