/*
 * Sets up the inventory's tables, data sources, lookup and calculated fields and write rules, and
 * opens and closes the tables. The constructor does the wiring while nothing has been opened by
 * it; SetDatabaseNames then points the module's own cursors at their folders, OpenTables opens
 * everything, and LoadIniSettings supplies the conditions the write rules read. Display texts come
 * from the InventarTexte functions and from the services in `dienste_`, which may be unset.
 * CheckDMInventar creates the module through the registry of optional modules, and FreeDMInventar
 * lets it go.
 */
#include "stock/inventory/TDatenModulInventar.h"

#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/TableCheck.h"
#include "core/datamodule/TablePlacement.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/MarkedText.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "stock/inventory/InventarRegeln.h"
#include "stock/inventory/InventarTexte.h"
#include "stock/inventory/SuchIndex.h"

namespace vx::stock {

namespace {

const QString kInventarFelder = QStringLiteral("DatenModulInventar");

db::Field& feldVon(db::Table& t, const char* name) {
    return t.fieldByName(name);
}

// Gives a further cursor under an object name of its own. TInventarLink uses this to stand on a
// different item than TInventar although both read the same table. It is returned closed and
// without a folder.
std::unique_ptr<db::Table> inventarTabelle(TDatenModul& dm, const char* name, const char* objekt) {
    auto t = std::make_unique<db::Table>(*dm.database(), QString::fromLatin1(objekt));
    t->setTableName(QString::fromLatin1(name));
    return t;
}

// When there is nothing to show, the field is not touched. The text is still computed before the
// call, so the function producing it has to cope with an empty source.
void gesetztOderLeer(db::Field& ziel, bool gesetzt, const QString& text) {
    if (gesetzt)
        ziel.setValue(text);
}

}  // namespace

// Owns the cursors and data sources that the module's public references are bound to, so it has to
// live as long as they are used.
struct TDatenModulInventar::Tabellen {
    std::unique_ptr<db::Table> link, gruppen, aufgaben, artikel;
    db::DataSource inventar, linkQuelle, gruppenQuelle, aufgabenQuelle, werte, artikelQuelle;
};

// Members are initialised in the order the class declares them, so `own_` must be declared before
// the references that are bound to its contents.
TDatenModulInventar::TDatenModulInventar(TDatenModul& dm, InventarDienste dienste)
    : TDatenModulOptional(dm, core::OptionalModule::Inventar),
      own_(std::make_unique<Tabellen>()),
      TInventar(*table(QStringLiteral("Inventar"))),
      TInventarLink(*(own_->link = inventarTabelle(dm, "Inventar", "TInventarLink"))),
      TInventarGruppen(*(own_->gruppen = inventarTabelle(dm, "EingabeListen", "TInventarGruppen"))),
      TInventarIndex(*table(QStringLiteral("InventarIndex"))),
      TInventarWerte(*table(QStringLiteral("InventarWerte"))),
      TInventarAufgaben(*(own_->aufgaben = inventarTabelle(dm, "Aufgaben", "TInventarAufgaben"))),
      DSInventar(own_->inventar),
      DSInventarLink(own_->linkQuelle),
      DSInventarGruppen(own_->gruppenQuelle),
      DSInventarAufgaben(own_->aufgabenQuelle),
      DSInventarWerte(own_->werte),
      dm_(dm),
      dienste_(std::move(dienste)),
      artikel_(core::switches().System.Inventar && DatenModulIni() &&
               DatenModulIni()->System.InventarArtikel) {
    // The article table exists only when both switches are on; otherwise the pointer stays null,
    // and later uses test it.
    if (artikel_)
        own_->artikel = inventarTabelle(dm, "InventarArtikel", "TInventarArtikel");
    const std::pair<db::DataSource*, db::Table*> quellen[] = {
        {&DSInventar, &TInventar},
        {&DSInventarLink, &TInventarLink},
        {&DSInventarGruppen, &TInventarGruppen},
        {&DSInventarAufgaben, &TInventarAufgaben},
        {&DSInventarWerte, &TInventarWerte}};
    for (const auto& [quelle, t] : quellen) {
        quelle->setDataSet(t);
        quelle->setAutoEdit(false);
    }
    if (own_->artikel)
        own_->artikelQuelle.setDataSet(own_->artikel.get());
    // The range set in RangeAufgaben follows the key order of this index, so the two have to be
    // changed together.
    TInventarAufgaben.setIndexName(QStringLiteral("LinkIdx"));
    // The table also serves other input lists, so each opening narrows it to the kind used for
    // inventory groups.
    TInventarGruppen.afterOpen.add(kInventarFelder, db::RulePhase::After, [](db::Table& t) {
        t.setRange({kInventarGruppenListe}, {kInventarGruppenListe});
    });
    TInventarAufgaben.afterOpen.add(kInventarFelder, db::RulePhase::After,
                                    [this](db::Table&) { RangeAufgaben(); });
    // Without a value filter each item passes. `Werte` is looked at per record, so a changed
    // filter takes effect when the records are read again.
    TInventar.setFilterRecord(
        [this](db::Table& r) { return !Werte || werteFilterNimmt(*Werte, r); });
    felderAnlegen();
    for (db::Table* t : {&TInventarLink, &TInventarGruppen, &TInventarAufgaben})
        t->setFolder(QString());
    // Comes last, because the rules hook into the tables through a reference to this object and
    // need its members complete.
    regeln_ = std::make_unique<InventarRegeln>(*this);
    regeln_->install();
}

// The rules take their handlers off the tables, so they go while the tables still exist. Called
// from a destructor, CloseTables is this class's own version even if a derived class overrides it.
TDatenModulInventar::~TDatenModulInventar() {
    regeln_.reset();
    CloseTables();
}

db::Table* TDatenModulInventar::TInventarArtikel() const {
    return own_->artikel.get();
}

void TDatenModulInventar::felderAnlegen() {
    using db::FieldType;
    db::Table& t = TInventar;
    // Without the employee table these name fields do not exist at all, not even empty ones. With
    // it, MeldeBenutzerID 5 shows the Name of the employee whose ID is 5.
    if (dm_.TBenutzerLink) {
        const std::pair<const char*, const char*> namen[] = {
            {"ErfasstBenutzerName", "ErfasstBenutzerID"},
            {"GeaendertBenutzerName", "GeaendertBenutzerID"},
            {"Mitarbeiter", "MitarbeiterID"},
            {"MeldeBenutzerName", "MeldeBenutzerID"}};
        for (const auto& [name, schluessel] : namen)
            t.addLookupField(QString::fromLatin1(name), FieldType::String, 30,
                             {dm_.TBenutzerLink, QString::fromLatin1(schluessel),
                              QStringLiteral("ID"), QStringLiteral("Name")});
        for (const char* wer : {"Erfasst", "Geaendert"})
            TInventarWerte.addLookupField(
                QString::fromLatin1(wer) + QStringLiteral("BenutzerName"), FieldType::String, 30,
                {dm_.TBenutzerLink, QString::fromLatin1(wer) + QStringLiteral("BenutzerID"),
                 QStringLiteral("ID"), QStringLiteral("Name")});
    }
    // Field name, length and label; a null label leaves the default. The length of WartArbeitGrid
    // matches the limit handed to TextToOneLine below, so change both together.
    const std::tuple<const char*, int, const char*> berechnet[] = {
        {"Nummer", 12, nullptr},
        {"GehoertZuNummer", 12, "Gehört zu"},
        {"LagerOrt", 16, "Lagerort"},
        {"AdresseKunde", 120, "Kunde"},
        {"AdresseLieferant", 120, "Lieferant"},
        {"AdresseWartung", 120, "Wartung"},
        {"WartArbeitGrid", 50, "Wartungsarbeiten"},
        {"Verbleib", 20, nullptr}};
    for (const auto& [name, laenge, titel] : berechnet) {
        db::Field& f = t.addCalculatedField(QString::fromLatin1(name), FieldType::String, laenge);
        if (titel)
            f.setDisplayLabel(QString::fromUtf8(titel));
    }
    // Fills the display fields from the stored ones of the same record. Fields whose source is
    // empty or whose service or switch is off are left alone.
    t.onCalcFields.add(kInventarFelder, db::RulePhase::Check, [this](db::Table& r) {
        feldVon(r, "Nummer")
            .setValue(inventarNummer(feldVon(r, "IDa").asString(), feldVon(r, "ID").value()));
        const db::Field& gehoert = feldVon(r, "GehoertZuID");
        gesetztOderLeer(feldVon(r, "GehoertZuNummer"), !gehoert.isNull(),
                        inventarNummer(feldVon(r, "GehoertZuIDa").asString(), gehoert.value()));
        if (dienste_.adresseText) {
            const std::pair<const char*, const char*> adressen[] = {
                {"AdresseKunde", "KundeAdresseID"},
                {"AdresseLieferant", "LieferantAdresseID"},
                {"AdresseWartung", "WartAdresseID"}};
            // Each address is asked for only when its number is set, so an item without a
            // customer, supplier or maintenance firm shows nothing there.
            for (const auto& [ziel, nummer] : adressen) {
                const db::Field& n = feldVon(r, nummer);
                if (!n.isNull())
                    feldVon(r, ziel).setValue(dienste_.adresseText(n.asInteger()));
            }
        }
        if (core::switches().System.Lager)
            feldVon(r, "LagerOrt")
                .setValue(inventarLagerOrt(
                    feldVon(r, "LagerOrtIDa").asString(), feldVon(r, "LagerRegal").asString(),
                    feldVon(r, "LagerBoden").asString(), feldVon(r, "LagerPlatz").asString()));
        const QString arbeiten = feldVon(r, "WartungsArbeiten").asString();
        gesetztOderLeer(feldVon(r, "WartArbeitGrid"), !arbeiten.isEmpty(),
                        core::TextToOneLine(arbeiten, 50));
        // Only an empty field shows nothing; a stored 0 is a real whereabouts and reads "Lager".
        const db::Field& einsatz = feldVon(r, "Einsatz");
        gesetztOderLeer(feldVon(r, "Verbleib"), !einsatz.isNull(),
                        verbleibText(einsatz.asInteger()));
    });

    db::Table& link = TInventarLink;
    link.addCalculatedField(QStringLiteral("Nummer"), FieldType::String, 12);
    link.addCalculatedField(QStringLiteral("Verbleib"), FieldType::String, 20);
    link.onCalcFields.add(kInventarFelder, db::RulePhase::Check, [](db::Table& r) {
        const QString ida = feldVon(r, "IDa").asString();
        const db::Field& id = feldVon(r, "ID");
        // A row without a number shows its group with a dash, such as "WZ-", where the item table
        // itself leaves the number empty.
        feldVon(r, "Nummer").setValue(id.isNull() ? ida + u'-' : inventarNummer(ida, id.value()));
        const db::Field& einsatz = feldVon(r, "Einsatz");
        gesetztOderLeer(feldVon(r, "Verbleib"), !einsatz.isNull(),
                        verbleibText(einsatz.asInteger()));
    });

    db::Table& index = TInventarIndex;
    index.addCalculatedField(QStringLiteral("Nummer"), FieldType::String, 12);
    index.addCalculatedField(QStringLiteral("Bezeichnung"), FieldType::String, 200);
    index.onCalcFields.add(kInventarFelder, db::RulePhase::Check, [this](db::Table& r) {
        const QString ida = feldVon(r, "IDa").asString();
        const QVariant id = feldVon(r, "ID").value();
        feldVon(r, "Nummer").setValue(inventarNummer(ida, id));
        // The name is read through the second item cursor, so TInventar keeps its position. While
        // that cursor is closed, as during opening and closing, the rows show just their number.
        if (!TInventarLink.isOpen())
            return;
        // The key values have to stand in the order of the named fields, group code before number.
        // An item that is not found leaves the name empty.
        const QVariantList werte = TInventarLink.lookup(QStringLiteral("IDa;ID"), {ida, id},
                                                        QStringLiteral("Bezeichnung"));
        if (!werte.isEmpty())
            feldVon(r, "Bezeichnung").setValue(werte.front());
    });

    db::Table& aufgaben = TInventarAufgaben;
    aufgaben.addCalculatedField(QStringLiteral("BeschreibungGrid"), FieldType::String, 200)
        .setDisplayLabel(QStringLiteral("Beschreibung"));
    aufgaben.addCalculatedField(QStringLiteral("ArtIDa"), FieldType::String, 1)
        .setDisplayLabel(QStringLiteral("Art"));
    aufgaben.addCalculatedField(QStringLiteral("DatumGrid"), FieldType::String, 14)
        .setDisplayLabel(QStringLiteral("Datum"));
    aufgaben.addCalculatedField(QStringLiteral("Tage"), FieldType::Integer);
    aufgaben.addCalculatedField(QStringLiteral("Reserve"), FieldType::String, 16)
        .setDisplayLabel(QStringLiteral("Luft"));
    // Just the description is filled here, cut to the 200 characters of its field. The other
    // calculated fields are left to the service and stay empty without it.
    aufgaben.onCalcFields.add(kInventarFelder, db::RulePhase::Check, [this](db::Table& r) {
        feldVon(r, "BeschreibungGrid")
            .setValue(core::TextToOneLine(feldVon(r, "Beschreibung").asString(), 200, true));
        if (dienste_.aufgabeFelder)
            dienste_.aufgabeFelder(r);
    });
}

void TDatenModulInventar::SetDatabaseNames() {
    TDatenModulOptional::SetDatabaseNames();
    const core::schema::TableFolders folders = dm_.tableFolders();
    const core::schema::SwitchSet sw = core::schemaSwitches();
    // These cursors were created by this module with an empty folder. Each gets the folder of the
    // table it reads, so the second cursor on Inventar looks in the folder listed for Inventar.
    std::vector<db::Table*> eigene{&TInventarLink, &TInventarGruppen, &TInventarAufgaben};
    if (own_->artikel)
        eigene.push_back(own_->artikel.get());
    for (db::Table* t : eigene)
        core::pointAtFolder(*t, core::catalogueFolder(t->tableName(), sw, folders));
}

void TDatenModulInventar::OpenTables() {
    // TInventar has to open before TInventarAufgaben, whose opening calls RangeAufgaben and reads
    // the current item's key.
    for (db::Table* t : {&TInventarWerte, &TInventar, &TInventarLink, &TInventarIndex,
                         &TInventarGruppen, &TInventarAufgaben})
        t->open();
    if (own_->artikel)
        own_->artikel->open();
    // The group code is required because numbers are drawn per group: speichernSchreiben draws
    // none for an item without one.
    for (const char* name : {"IDa", "Bezeichnung"})
        feldVon(TInventar, name).setRequired(true);
    for (const char* name : {"SuchCode", "Bezeichnung"})
        feldVon(TInventarWerte, name).setRequired(true);
    feldVon(TInventar, "Meldung").setDisplayLabel(QStringLiteral("W"));
}

// Closes in the exact reverse of OpenTables, so the tasks are closed before the items whose key
// limits them.
void TDatenModulInventar::CloseTables() {
    if (own_->artikel)
        own_->artikel->close();
    for (db::Table* t : {&TInventarAufgaben, &TInventarGruppen, &TInventarIndex, &TInventarLink,
                         &TInventar, &TInventarWerte})
        t->close();
}

// Replaces all settings at once, so a file that cannot be read resets them to the defaults. The
// choice list is passed on only when somebody has asked for it.
void TDatenModulInventar::LoadIniSettings() {
    Einstellungen = leseInventarEinstellungen(TDatenModulIni::IniFileName());
    if (zustandAuswahlFuellen)
        zustandAuswahlFuellen(Einstellungen.zustandAuswahl());
    // This is the copy the write rules look at, so a reload counts from the next save on.
    WartungBeiZustand = Einstellungen.wartungBeiZustand;
    WartungBeiZustand[0] = false;
}

bool TDatenModulInventar::UpdateSuchIndex(int modus, const QString& ida,
                                          const QString& suchBegriffe, int id, QString* fehler) {
    // The qualifier is needed: without it the name would find this member function instead of the
    // free one.
    return stock::UpdateSuchIndex(TInventarIndex, modus, ida, suchBegriffe, id, fehler);
}

void TDatenModulInventar::RangeAufgaben() {
    if (!TInventarAufgaben.isOpen())
        return;
    // Client, record kind, number and group code, with the number ahead of the group code, unlike
    // the item's own key. The values are taken once, so this has to run again after TInventar
    // moves to another item.
    const QVariantList schluessel{dm_.Mandant.ID, kInventarArt, feldVon(TInventar, "ID").value(),
                                  feldVon(TInventar, "IDa").value()};
    // The same key as lower and upper bound leaves exactly the tasks of this one item.
    TInventarAufgaben.setRange(schluessel, schluessel);
}

TDatenModulInventar* CheckDMInventar(core::OptionalModules& modules, InventarDienste dienste) {
    using core::OptionalModule;
    // The registration comes before the check so that the registry knows how to build the module.
    // The services are copied into the factory, so it does not depend on the caller's object
    // staying alive.
    modules.registerModule(OptionalModule::Inventar, [dienste](TDatenModul& dm) {
        return std::make_unique<TDatenModulInventar>(dm, dienste);
    });
    if (!modules.CheckDM(OptionalModule::Inventar))
        return nullptr;
    // Null also when the registered module is of another type, so callers have to test the result
    // in either case.
    return dynamic_cast<TDatenModulInventar*>(modules.module(OptionalModule::Inventar));
}

// A pointer obtained from CheckDMInventar must not be used after this.
void FreeDMInventar(core::OptionalModules& modules) {
    modules.FreeDM(core::OptionalModule::Inventar);
}

}  // namespace vx::stock
