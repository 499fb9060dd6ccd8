/*
 * Owns the five order tables of a client, hooks rules onto them and answers the booking of
 * documents with material and measurements. Orders and material lines follow the current document
 * position through a master link, so moving in the positions moves both. Changes to the current
 * order go from its data source to the `ports` callbacks, which show the texts in the windows.
 * Stock movements pass through one MaterialBuchung, made on first use and dropped when the tables
 * are opened or closed. The folders must be set before the tables are opened, and a watched
 * position deletion keeps its transaction open until the position itself is gone.
 */
#include "production/orders/TDatenModulAuftrag.h"

#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/TableCheck.h"
#include "core/datamodule/TablePlacement.h"
#include "core/records/SaveTransaction.h"
#include "core/records/TableRules.h"
#include "core/schema/Catalogue.h"
#include "core/settings/Switches.h"
#include "core/tools/NumberText.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"
#include "production/measures/MassVergleich.h"
#include "production/measures/MasseUebernahme.h"
#include "production/orders/AuftragTexte.h"
#include "production/orders/MaterialBuchung.h"

namespace vx::production {

namespace {

// The name under which this module's own rules stand on its tables; the rule on the foreign
// position table has a separate name, so that it can be taken off again by itself.
const QString kRegel = QStringLiteral("Auftrag");
// The key of a document position. The order of the three counts: DeletePositionAuftrag() hands the
// values to setRange() in this order, and kPositionsFelder lists the same fields for the master
// link.
const char* const kPositionsSchluessel[] = {"BelegGruppeID", "BelegID", "Barcode"};
const QString kPositionsFelder = QStringLiteral("BelegGruppeID;BelegID;Barcode");

// Makes a closed table without a folder, named for example "TMasse" for the table "Masse";
// setDatabaseNames() gives it the folder later.
std::unique_ptr<db::Table> auftragTabelle(TDatenModul& dm, const char* name) {
    auto t = std::make_unique<db::Table>(*dm.database(),
                                         QStringLiteral("T") + QString::fromLatin1(name));
    t->setTableName(QString::fromLatin1(name));
    return t;
}

// A new record that is not saved yet counts as being edited too, so that callers neither start a
// second edit on it nor refresh over it.
bool tabelleInBearbeitung(const db::Table& t) {
    return t.state() == db::State::Edit || t.state() == db::State::Insert;
}

// Copies the position's key into a new record. Without an open, filled position table the key
// fields stay as they are, and the record belongs to no position.
void vonPosition(db::Table& t, db::Table* position) {
    if (!position || !position->isOpen() || position->isEmpty())
        return;
    for (const char* f : kPositionsSchluessel)
        t.fieldByName(f).setValue(position->fieldByName(f).value());
}

// Null stays null, so that a value nobody entered does not turn into a 0 on saving.
void runden(db::Field& f, int nachkomma) {
    if (!f.isNull())
        f.setValue(core::RundeWert(nachkomma, f.asFloat()));
}

// Two decimals make "#,###,##0" into "#,###,##0.00"; with none the decimal point is left out as
// well.
QString nachkommaFormat(const QString& vorne, int stellen) {
    return stellen > 0 ? vorne + QLatin1Char('.') + QString(stellen, QLatin1Char('0')) : vorne;
}

}  // namespace

// The cast gives nullptr both for an empty slot and for a module of another type, so callers have
// to test the result.
TDatenModulAuftrag* DatenModulAuftrag(TDatenModul& dm) {
    return dynamic_cast<TDatenModulAuftrag*>(dm.module(core::ClientModuleSlot::Auftrag));
}

// The tables are made from the parameter `dm`, because the member `dm_` is declared after them and
// is not set yet at that point.
TDatenModulAuftrag::TDatenModulAuftrag(TDatenModul& dm)
    : TAuftraege(auftragTabelle(dm, "Auftraege")),
      TAuftragsTypen(auftragTabelle(dm, "AuftragsTypen")),
      TMasse(auftragTabelle(dm, "Masse")),
      TAdresseMasse(auftragTabelle(dm, "AdresseMasse")),
      TAuftragMaterial(auftragTabelle(dm, "AuftragMaterial")),
      dm_(dm) {
    // The sources must exist before the list below takes their pointers and before
    // auftraegeRegeln() connects to one of them.
    for (auto* p : {&DSAuftraege, &DSAuftragsTypen, &DSMasse, &DSAdresseMasse, &DSAuftragMaterial})
        *p = std::make_unique<db::DataSource>();
    const std::pair<db::DataSource*, db::Table*> quellen[] = {
        {DSAuftraege.get(), TAuftraege.get()},
        {DSAuftragsTypen.get(), TAuftragsTypen.get()},
        {DSMasse.get(), TMasse.get()},
        {DSAdresseMasse.get(), TAdresseMasse.get()},
        {DSAuftragMaterial.get(), TAuftragMaterial.get()}};
    for (const auto& [quelle, tabelle] : quellen) {
        quelle->setDataSet(tabelle);
        // A table goes into editing only when it is told to.
        quelle->setAutoEdit(false);
    }
    // The order and its material follow the current document position from the start, so that
    // deleting a position finds the lines it deletes.
    if (db::DataSource* positionen = dm.dataSource(dm.TBelegPositionen)) {
        for (db::Table* t : {TAuftraege.get(), TAuftragMaterial.get()}) {
            t->setMasterSource(positionen);
            t->setMasterFields(kPositionsFelder);
        }
    }
    // The lines are reached by the position key through this index, the same one that
    // DeletePositionAuftrag() sets on its own cursor for the range.
    TAuftragMaterial->setIndexName(QStringLiteral("BelegIdx"));
    // Has to run before the loop, which takes the number of difference fields from the names read:
    // with `anzahl1` at 3 the fields are MassGr1 to MassGr3.
    LoadMassNamen();
    for (int i = 1; i <= MassNamen.anzahl1; ++i)
        TAdresseMasse
            ->addCalculatedField(QStringLiteral("MassGr") + QString::number(i),
                                 db::FieldType::Smallint)
            .setDisplayFormat(QStringLiteral("+#;-#; "));
    AdresseMasseFelderBasis = 0;
    // Fills the MassGr fields for each record as it is calculated. The size is asked anew on each
    // run, so a changed size takes effect with the next calculation without a new rule.
    TAdresseMasse->onCalcFields.add(kRegel, db::RulePhase::Check, [this](db::Table& m) {
        // Both are needed: the flag switches the comparison on, and calling `MasseGroesse` while
        // it is unset would throw.
        if (!MasseBerechnen || !MasseGroesse)
            return;
        MassGrFuellen(m, StandardMasse(*TMasse, MasseGroesse()), MassNamen.anzahl1,
                      MasseVergleichen);
    });
    auftraegeRegeln();
    materialRegeln();
    stammRegeln();
}

// The rule on the position table holds `this`, so it goes first; the watched table must therefore
// still exist here. The position source belongs to the data module, and the two followers are
// unlinked from it before they are destroyed.
TDatenModulAuftrag::~TDatenModulAuftrag() {
    uninstallPositionDelete();
    closeTables();
    for (db::Table* t : {TAuftraege.get(), TAuftragMaterial.get()})
        t->setMasterSource(nullptr);
}

void TDatenModulAuftrag::auftraegeRegeln() {
    db::Table& t = *TAuftraege;
    // A new order is bound to the current position and starts without a post-calculation;
    // ShowKalkulation() sets the flag to true afterwards when it creates one.
    t.onNewRecord.add(kRegel, db::RulePhase::Check, [this](db::Table& a) {
        vonPosition(a, dm_.TBelegPositionen);
        a.fieldByName("EmpfangsCode").setValue(1);
        a.fieldByName("Kalkulation").setValue(false);
    });
    t.beforePost.add(kRegel, db::RulePhase::Check, [this](db::Table& a) {
        runden(a.fieldByName("AenderungPreis"), dm_.Mandant.NachKommaPreis);
    });
    // After a cancel the editor would still show the dropped text, so the memo is read again from
    // the record.
    t.afterCancel.add(kRegel, db::RulePhase::After, [this](db::Table&) {
        if (ports.memoNeuLaden)
            ports.memoNeuLaden();
    });
    QObject::connect(DSAuftraege.get(), &db::DataSource::dataChanged, DSAuftraege.get(),
                     [this](db::Field* field) { auftraegeGeaendert(field); });
}

// Passes changes of the current order on to the windows. A null `field` means that the record as a
// whole changed, for example by moving to another position; then each text is renewed, otherwise
// just the one that hangs on the changed field.
void TDatenModulAuftrag::auftraegeGeaendert(db::Field* field) {
    db::Table& t = *TAuftraege;
    if (!t.isOpen())
        return;
    const bool ganz = !field;
    // The memo is reloaded for whole records but not for a change of "Texte" alone, so that
    // SetAuftragText() does not overwrite the memo its text came from.
    if (ganz && ports.memoNeuLaden)
        ports.memoNeuLaden();
    if ((ganz || field->fieldName() == QLatin1String("Kalkulation")) && ports.kalkulationText) {
        const int stellen = dm_.Mandant.NachKommaWaehrung;
        // Without an order, or with the flag off, an empty text is sent, which clears what the
        // previous order had shown.
        ports.kalkulationText(
            !t.isEmpty() && t.fieldByName("Kalkulation").asBoolean()
                ? QStringLiteral("EK = ") +
                      core::FormatAmount(t.fieldByName("KalkulationEK").asFloat(), stellen)
                          .trimmed() +
                      QStringLiteral(" /  VK = ") +
                      core::FormatAmount(t.fieldByName("KalkulationVK").asFloat(), stellen)
                          .trimmed()
                : QString());
    }
    // The price is shown with the currency's decimals, while saving rounds it to the price
    // decimals. Without an order a zero amount is shown instead of the last order's price.
    if ((ganz || field->fieldName() == QLatin1String("AenderungPreis")) && ports.aenderungPreisText)
        ports.aenderungPreisText(
            core::FormatAmount(t.isEmpty() ? 0.0 : t.fieldByName("AenderungPreis").asFloat(),
                               dm_.Mandant.NachKommaWaehrung)
                .trimmed() +
            QLatin1Char(' ') + dm_.Mandant.WaehrungIDa);
}

void TDatenModulAuftrag::materialRegeln() {
    db::Table& t = *TAuftragMaterial;
    t.addCalculatedField(QStringLiteral("GesamtMenge"), db::FieldType::Float);
    db::Field& preis = t.addCalculatedField(QStringLiteral("GesamtPreis"), db::FieldType::Float);
    preis.setDisplayLabel(QStringLiteral("Gesamtpreis"));
    preis.setDisplayFormat(QStringLiteral("#,###,##0.00"));
    // A new line has no earlier article, so the one remembered from the line edited before is
    // cleared.
    t.onNewRecord.add(kRegel, db::RulePhase::Check, [this](db::Table& m) {
        vonPosition(m, dm_.TBelegPositionen);
        LetzteArtikelIDa.clear();
    });
    // Taken at the start of editing, because afterwards the field may already hold the new
    // article. There is one value for the whole module, that of the line edited last.
    t.afterEdit.add(kRegel, db::RulePhase::After, [this](db::Table& m) {
        LetzteArtikelIDa = m.fieldByName("ArtikelIDa").asString();
    });
    t.beforePost.add(kRegel, db::RulePhase::Check, [this](db::Table& m) {
        runden(m.fieldByName("Menge"), dm_.Mandant.NachKommaMenge);
        // A missing factor is saved as 1, which leaves the quantity unchanged when the factor
        // applies; a given one is rounded like a quantity.
        db::Field& faktor = m.fieldByName("Multiplikator");
        if (faktor.isNull())
            faktor.setValue(1.0);
        else
            runden(faktor, dm_.Mandant.NachKommaMenge);
        runden(m.fieldByName("EinkaufsPreis"), dm_.Mandant.NachKommaPreis);
    });
    // The price is worked out from the quantity that is already rounded. With two decimals each,
    // 1.11 times a factor of 1.1 gives 1.221, rounded 1.22; at a purchase price of 10 the line
    // costs 12.20 and not 12.21.
    t.onCalcFields.add(kRegel, db::RulePhase::Check, [this](db::Table& m) {
        const double gesamt = MaterialGesamtMenge(
            m.fieldByName("Menge").asFloat(), m.fieldByName("Multiplikator").asFloat(),
            m.fieldByName("MultiplikatorJN").asBoolean(), core::switches().EditionSorvanta,
            dm_.Mandant.NachKommaMenge);
        m.fieldByName("GesamtMenge").setValue(gesamt);
        m.fieldByName("GesamtPreis")
            .setValue(core::RundeWert(dm_.Mandant.NachKommaPreis,
                                      m.fieldByName("EinkaufsPreis").asFloat() * gesamt));
    });
}

void TDatenModulAuftrag::stammRegeln() {
    // The names of the creating and the changing user are looked up from the user table, as
    // "ErfasstBenutzerName" through "ErfasstBenutzerID". Without that table the two fields do not
    // exist.
    if (dm_.TBenutzerLink) {
        for (const char* which : {"Erfasst", "Geaendert"})
            TAuftragsTypen->addLookupField(
                QString::fromLatin1(which) + QStringLiteral("BenutzerName"), db::FieldType::String,
                30,
                {dm_.TBenutzerLink, QString::fromLatin1(which) + QStringLiteral("BenutzerID"),
                 QStringLiteral("ID"), QStringLiteral("Name")});
    }
    core::TableRules(*TAuftragsTypen).auditStamps();
    core::TableRules(*TMasse).auditStamps();
    core::TableRules(*TAdresseMasse).auditStamps();
    TAuftragsTypen->onNewRecord.add(kRegel, db::RulePhase::Check, [](db::Table& t) {
        t.fieldByName("Aktion").setValue(2);
        t.fieldByName("PreiseDoppelt").setValue(false);
    });
}

// Each table gets the folder the catalogue names for it. This must come before openTables();
// DeletePositionAuftrag() and the measurement methods also take their folders from these tables.
void TDatenModulAuftrag::setDatabaseNames(TDatenModul& dm) {
    for (db::Table* t : {TAuftraege.get(), TAuftragsTypen.get(), TMasse.get(), TAdresseMasse.get(),
                         TAuftragMaterial.get()})
        core::pointAtFolder(
            *t, core::catalogueFolder(t->tableName(), core::schemaSwitches(), dm.tableFolders()));
}

// Opens one table for each of the five steps that openSteps() reports; a table added here needs a
// further step there.
void TDatenModulAuftrag::openTables(TDatenModul& dm) {
    for (db::Table* t : {TAuftraege.get(), TAuftragsTypen.get(), TMasse.get(), TAdresseMasse.get(),
                         TAuftragMaterial.get()})
        dm.OpenTableMitStatus(*t);
    // The booking was built for the material table of the client opened before and keeps its
    // folder, so it is dropped and made anew on next use.
    buchung_.reset();
    SetDisplayFormats();
}

// Terminals open the orders alone. Methods that work on the other tables therefore test whether
// these are open and treat a closed one as nothing to do.
void TDatenModulAuftrag::openTerminalTables(TDatenModul& dm) {
    dm.OpenTableMitStatus(*TAuftraege);
}

// The booking with its own cursors goes first, then the tables in the reverse order of opening.
// The test for open tables lets the destructor call this again after an earlier close.
void TDatenModulAuftrag::closeTables() {
    buchung_.reset();
    for (db::Table* t : {TAuftragMaterial.get(), TAdresseMasse.get(), TMasse.get(),
                         TAuftragsTypen.get(), TAuftraege.get()})
        if (t->isOpen())
            t->close();
}

void TDatenModulAuftrag::SetDisplayFormats() {
    if (!TAuftraege->isOpen())
        return;
    const QString preis = nachkommaFormat(QStringLiteral("#,###,##0"), dm_.Mandant.NachKommaPreis);
    for (const char* f : {"Stundenlohn1", "Stundenlohn2", "Stundenlohn3", "AenderungPreis"})
        TAuftraege->fieldByName(f).setDisplayFormat(preis);
    // With one decimal this gives "##0.0 %"; the percent sign is part of the display and not of
    // the stored value.
    const QString rabatt =
        nachkommaFormat(QStringLiteral("##0"), dm_.Mandant.NachKommaRabatt) + QStringLiteral(" %");
    for (const char* f :
         {"AufschlagLohn", "AufschlagMaterial", "AufschlagFremd", "AufschlagGesamt"})
        TAuftraege->fieldByName(f).setDisplayFormat(rabatt);
    TAuftraege->fieldByName("Kalkulation").setDisplayLabel(QStringLiteral("Kalk"));
    TAuftragsTypen->fieldByName("IDa").setDisplayLabel(QStringLiteral("Kennung"));
    TAuftragsTypen->fieldByName("Bezeichnung").setRequired(true);
    TMasse->fieldByName("IDa").setDisplayLabel(QStringLiteral("Kennung"));
    TMasse->fieldByName("IDa").setRequired(true);
    TAuftragMaterial->fieldByName("ArtikelIDa").setDisplayLabel(QStringLiteral("Artikel-Nr."));
    TAuftragMaterial->fieldByName("LosID").setDisplayLabel(QStringLiteral("Los-Nr."));
    TAuftragMaterial->fieldByName("EinkaufsPreis").setDisplayLabel(QStringLiteral("EK Netto"));
}

// A missing or malformed file is reported but does not stop the module from being built; it goes
// on with what `MassNamen` then holds.
void TDatenModulAuftrag::LoadMassNamen() {
    switch (LadeMassNamen(MassNamenPfad(), MassNamen)) {
        case MassNamenGelesen::Ja:
            break;
        case MassNamenGelesen::NichtGefunden:
            ui::showError(QStringLiteral("Textdatei \"MASSE.PCK\" nicht gefunden!"));
            break;
        case MassNamenGelesen::Aufbaufehler:
            ui::showError(QStringLiteral("Fehler im Aufbau der Textdatei \"MASSE.PCK\"!"));
            break;
    }
}

QString TDatenModulAuftrag::GetMassName(const QString& mass, bool numerisch) const {
    return MassName(MassNamen, mass, numerisch);
}

QString TDatenModulAuftrag::MassNummerText(int n) {
    // The namespace is written out because the bare name would find this method again and call
    // itself without end.
    return production::MassNummerText(n);
}

QString TDatenModulAuftrag::GetAuftragText(int teil) const {
    const db::Table& t = *TAuftraege;
    if (!t.isOpen())
        return {};
    // The cast is there for fieldByName(), which needs a table that is not const; the record is
    // just read. The namespace is needed since the member `AuftragTextTeil` hides the function of
    // that name.
    return production::AuftragTextTeil(const_cast<db::Table&>(t).fieldByName("Texte").asString(),
                                       teil);
}

// Replaces one part of the order's text field, which holds the parts together. The table must be
// open; SaveMemoAuftrag() tests that before it calls this.
void TDatenModulAuftrag::SetAuftragText(const QString& text, int teil) {
    db::Table& t = *TAuftraege;
    // Read before editing starts, so that the other parts are taken from the record as it stood,
    // even when AuftragBearbeiten() appends a new one.
    const QString alt = t.fieldByName("Texte").asString();
    if (!tabelleInBearbeitung(t))
        AuftragBearbeiten();
    t.fieldByName("Texte").setValue(AuftragTexteMitTeil(alt, teil, text));
}

void TDatenModulAuftrag::SaveMemoAuftrag(const QString& memoText, int teil) {
    db::Table& t = *TAuftraege;
    // The order may be changed while the document may: the editor then puts it into editing
    // at the first key, or switches its source to editing.
    if (!t.isOpen() || !(tabelleInBearbeitung(t) || DSAuftraege->autoEdit()))
        return;
    // An unchanged memo leaves the order alone; otherwise merely leaving the editor would start an
    // edit, or create an order for a position that has none.
    if (memoText == GetAuftragText(teil))
        return;
    SetAuftragText(memoText, teil);
}

// Does nothing on a closed table or during an edit. For a position without an order it appends
// one, which gets the position's key from the onNewRecord rule.
void TDatenModulAuftrag::AuftragBearbeiten() {
    db::Table& t = *TAuftraege;
    if (!t.isOpen() || tabelleInBearbeitung(t))
        return;
    if (t.isEmpty())
        t.append();
    else
        t.edit();
}

bool TDatenModulAuftrag::AuftragInBearbeitung() const {
    return TAuftraege->isOpen() && tabelleInBearbeitung(*TAuftraege);
}

const QString kPositionLoeschen = QStringLiteral("Auftrag.positionLoeschen");

// Ties the deletion of order and lines to that of the position: DeletePositionAuftrag() begins the
// transaction and the afterDelete rule commits it. An earlier watch is removed first, so that a
// second call does not leave two commits behind.
void TDatenModulAuftrag::installPositionDelete(db::Table& positionen) {
    uninstallPositionDelete();
    positionen_ = &positionen;
    // A retried deletion deletes the order and lines again in its new transaction.
    positionLoeschen_ = std::make_unique<core::SaveTransaction>(
        positionen, kPositionLoeschen, [this](db::Table& p) { DeletePositionAuftrag(p); });
    positionen.afterDelete.add(kPositionLoeschen, db::RulePhase::After, [this](db::Table&) {
        if (positionLoeschen_)
            positionLoeschen_->commit();
    });
}

// Afterwards `positionen_` is null, so DeletePositionAuftrag() no longer takes a table for the
// watched one and works in its own transaction alone. A second call finds nothing to do.
void TDatenModulAuftrag::uninstallPositionDelete() {
    if (!positionen_)
        return;
    positionen_->afterDelete.remove(kPositionLoeschen);
    positionLoeschen_.reset();
    positionen_ = nullptr;
}

void TDatenModulAuftrag::DeletePositionAuftrag(db::Table& position) {
    if (!TAuftraege->isOpen())
        return;
    // The key serves as both the lower and the upper end of the ranges below, which confines them
    // to the records of this one position.
    QVariantList schluessel;
    for (const char* f : kPositionsSchluessel)
        schluessel << position.fieldByName(f).value();
    // Within a watched position deletion its transaction stays open until the position is gone.
    const bool mitPosition = positionLoeschen_ && &position == positionen_;
    if (mitPosition)
        positionLoeschen_->begin();
    try {
        // Committed after both tables have been cleared, so that the order does not vanish while
        // its material lines stay.
        db::Transaction tx(*dm_.database());
        for (const auto& [tabelle, index] :
             {std::pair{TAuftraege.get(), QString()},
              std::pair{TAuftragMaterial.get(), QStringLiteral("BelegIdx")}}) {
            // The deletion uses a cursor of its own, because the module's tables hang on the
            // position link and may be in the middle of an edit.
            db::Table eigene(*dm_.database());
            eigene.setFolder(tabelle->folder());
            eigene.setTableName(tabelle->tableName());
            if (!index.isEmpty())
                eigene.setIndexName(index);
            eigene.open();
            eigene.setRange(schluessel, schluessel);
            // Each deletion shortens the range, so the loop returns to the first record until none
            // is left; three lines take three passes. Stepping on after a deletion could pass over
            // records.
            while (!eigene.isEmpty()) {
                eigene.first();
                eigene.deleteRecord();
            }
        }
        tx.commit();
    } catch (...) {
        // The position stays with its order.
        if (mitPosition)
            positionLoeschen_->rollback();
        // The caller must learn of the failure, and the module's tables are left as they are,
        // without the refresh below.
        throw;
    }
    // The module's cursors do not know of the deletion yet. An open edit belongs to a record that
    // is now gone, so it is dropped before the refresh.
    for (db::Table* t : {TAuftraege.get(), TAuftragMaterial.get()}) {
        if (tabelleInBearbeitung(*t))
            t->cancel();
        t->refresh();
    }
}

// Made on first use. The reference ends with the next openTables() or closeTables(), so it should
// be fetched for each booking and not kept.
MaterialBuchung& TDatenModulAuftrag::materialBuchung() {
    if (!buchung_)
        buchung_ = std::make_unique<MaterialBuchung>(dm_, *TAuftragMaterial);
    return *buchung_;
}

bool TDatenModulAuftrag::BookMaterialMenge(bool reverse, bool remove, double menge) {
    return BookMaterialMenge(*TAuftragMaterial, reverse, remove, menge);
}

bool TDatenModulAuftrag::BookMaterialMenge(db::Table& material, bool reverse, bool remove,
                                           double menge) {
    QString fehler;
    if (materialBuchung().buchen(material, reverse, remove, menge, fehler))
        return true;
    ui::showError(fehler);
    return false;
}

void TDatenModulAuftrag::EnterMaterialMenge(bool checkDocument) {
    EnterMaterialMenge(*TAuftragMaterial, checkDocument);
}

// Asks for the quantity first, then for the document's status, and touches the line last;
// cancelling the dialog or a missing document thus leaves it unchanged.
void TDatenModulAuftrag::EnterMaterialMenge(db::Table& material, bool checkDocument) {
    if (!material.isOpen() || material.isEmpty() || !ports.mengeFragen)
        return;
    const std::optional<double> neu = ports.mengeFragen(material);
    if (!neu)
        return;
    bool buchen = true;
    // Without the check the difference is booked in any case. With it, a document in status 3 to
    // 19 moves stock, while in status 2 or 20 the line is merely saved.
    if (checkDocument) {
        const std::optional<int> status = materialBuchung().belegStatus(material);
        if (!status) {
            ui::showError(QStringLiteral("Zugehörigen Beleg nicht gefunden!"));
            return;
        }
        buchen = BelegBuchtMaterial(*status);
    }
    // Must be worked out before the field takes the new quantity. From 5 to 8 the difference is 3
    // and three more leave stock; from 8 to 5 it is -3, which brings three back although `reverse`
    // is false.
    const double differenz = *neu - material.fieldByName("Menge").asFloat();
    if (!tabelleInBearbeitung(material))
        material.edit();
    material.fieldByName("Menge").setValue(*neu);
    if (buchen) {
        // The booking saves the line together with the stock, so no post() follows. Its result is
        // not needed here, as a failure has already been shown.
        BookMaterialMenge(material, false, false, differenz);
        return;
    }
    try {
        material.post();
    } catch (const std::exception& e) {
        // Takes the line out of editing and back to its old quantity before the message appears.
        material.cancel();
        ui::showError(QString::fromUtf8(e.what()));
    }
}

// The question needs the customers' measurements; with that table closed the answer is to ignore
// them, and nobody is asked.
documents::MasseUebernahme TDatenModulAuftrag::StoreMasseFragen(int gruppe, int belegId,
                                                                int barcode, const QString& text) {
    if (!TAdresseMasse->isOpen())
        return documents::MasseUebernahme::Ignorieren;
    return MasseFragen(*dm_.database(), TAdresseMasse->folder(), gruppe, belegId, barcode, text);
}

// A closed table counts as success, so that the booking goes on where measurements are not in use;
// a real failure comes back in `fehler`.
bool TDatenModulAuftrag::StoreMasseInAdresse(int gruppe, int code, int belegId, int barcode,
                                             int empfaengerId, documents::MasseUebernahme wahl,
                                             QString& fehler) {
    if (!TAdresseMasse->isOpen())
        return true;
    const bool ok = MasseInAdresseSchreiben(*dm_.database(), TAdresseMasse->folder(), gruppe, code,
                                            belegId, barcode, empfaengerId, wahl, fehler);
    // The measurements are written past this cursor, so it has to be read again to show them.
    // While a record is being edited the refresh is left out, to keep the user's entries.
    if (ok && TAdresseMasse->state() == db::State::Browse)
        TAdresseMasse->refresh();
    return ok;
}

// Here the message goes back in `fehler` instead of into a dialog as in BookMaterialMenge(),
// because the caller runs this as a step of its own booking. A closed material table has nothing
// to book and counts as success.
bool TDatenModulAuftrag::BookAllMaterial(int gruppe, int belegId, int barcode, bool storno,
                                         QString& fehler) {
    if (!TAuftragMaterial->isOpen())
        return true;
    return materialBuchung().alleBuchen(gruppe, belegId, barcode, storno, fehler);
}

}  // namespace vx::production
