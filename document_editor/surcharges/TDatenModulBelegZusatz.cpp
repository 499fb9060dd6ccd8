/*
 * Keeps the table of surcharge rules and adds the positions they call for to a document that is
 * being edited. The constructor attaches defaults, rounding, the read-only check and the display
 * texts to the table, so they hold for every save through it. InsertZusatzPositionen copies the
 * rules with regeln(), takes the document's figures once and gives each rule of the right country
 * to ApplyZusatzRegel, which posts one position if the rule fits. A failed rule is reported and
 * the next one is still tried. CheckDMBelegZusatz is the way in and hands out the module only with
 * open tables.
 */
#include "document_editor/surcharges/TDatenModulBelegZusatz.h"

#include "core/clientsettings/DisplayFormats.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/records/AuditStamp.h"
#include "core/records/DatasetHelpers.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "document_editor/ArtikelInPosition.h"
#include "documents/FeldZugriff.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::beleg {

namespace {

// Names the handlers added to the table; suffixes keep the stamp and read-only handlers apart from
// the main ones.
const QString kRule = QStringLiteral("BelegZusatz");

db::Field& zusatzFeld(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

// Keeps an empty bound, returned as nullopt, apart from a bound of 0 that was really entered.
std::optional<double> grenze(db::Table& t, const char* name) {
    db::Field& f = zusatzFeld(t, name);
    if (f.isNull())
        return std::nullopt;
    return f.asFloat();
}

// Leaves an empty field empty, as writing a rounded 0 would turn a missing bound into a real one.
// With three places 1.23456 becomes 1.235.
void runden(db::Table& t, const char* name, int stellen) {
    db::Field& f = zusatzFeld(t, name);
    if (!f.isNull())
        f.setValue(core::RundeWert(stellen, f.asFloat()));
}

// Read-only employees keep the rules as they are, whichever way a save or delete comes.
void refuseReadOnly(db::Table&) {
    // Shows the reason itself and then throws Aborted, which stops the save or delete.
    if (core::NurLesen()) {
        ui::showError(QStringLiteral("Sie haben Nur-Lese-Status!"));
        throw db::Aborted();
    }
}

using documents::bearbeitet;

}  // namespace

// The table belongs to the base class and TBelegZusatz only refers to it. Several handlers capture
// this, so they may run only while the module lives.
TDatenModulBelegZusatz::TDatenModulBelegZusatz(TDatenModul& dm)
    : TDatenModulOptional(dm, core::OptionalModule::BelegZusatz),
      TBelegZusatz(*table(QStringLiteral("BelegZusatz"))),
      dm_(dm),
      source_(std::make_unique<db::DataSource>(&TBelegZusatz)) {
    // Bound controls do not start an edit on their own; a change has to be begun explicitly.
    source_->setAutoEdit(false);
    db::Table& t = TBelegZusatz;
    if (dm.TLaender)
        t.addLookupField(QStringLiteral("Land"), db::FieldType::String, 40,
                         {dm.TLaender, QStringLiteral("LandIDa"), QStringLiteral("IDa"),
                          QStringLiteral("Bezeichnung")});
    // Gives ErfasstBenutzerName from ErfasstBenutzerID and GeaendertBenutzerName from
    // GeaendertBenutzerID. Like the country name, the fields exist only if the table they look
    // into does.
    if (dm.TBenutzerLink) {
        for (const char* which : {"Erfasst", "Geaendert"})
            t.addLookupField(
                QString::fromLatin1(which) + QStringLiteral("BenutzerName"), db::FieldType::String,
                30,
                {dm.TBenutzerLink, QString::fromLatin1(which) + QStringLiteral("BenutzerID"),
                 QStringLiteral("ID"), QStringLiteral("Name")});
    }
    t.addCalculatedField(QStringLiteral("Gewicht"), db::FieldType::String, 30);
    t.addCalculatedField(QStringLiteral("Betrag"), db::FieldType::String, 40);
    // A new rule carries both stamps after its first save.
    const QString stamp = kRule + QStringLiteral(".Stempel");
    t.onNewRecord.add(stamp, db::RulePhase::Stamp,
                      [](db::Table& r) { core::SetAuditFields(r, false); });
    t.beforePost.add(stamp, db::RulePhase::Stamp,
                     [](db::Table& r) { core::SetAuditFields(r, true); });
    // A new rule starts with net amounts, applied after the discount, in the client's currency.
    t.onNewRecord.add(kRule, db::RulePhase::Check, [this](db::Table& r) {
        zusatzFeld(r, "BetragBrutto").setValue(0);
        zusatzFeld(r, "NachRabatt").setValue(1);
        zusatzFeld(r, "WaehrungIDa").setValue(dm_.Mandant.WaehrungIDa);
    });
    // Remembers the article before it can be changed. The insert handler below clears it, so a new
    // rule does not inherit the article of the one edited before.
    t.beforeEdit.add(kRule, db::RulePhase::Check, [this](db::Table& r) {
        artikelIDaAlt_ = zusatzFeld(r, "ArtikelIDa").asString();
    });
    t.afterInsert.add(kRule, db::RulePhase::After, [this](db::Table&) { artikelIDaAlt_.clear(); });
    const QString readOnly = kRule + QStringLiteral(".NurLesen");
    t.beforePost.add(readOnly, db::RulePhase::Check, &refuseReadOnly);
    t.beforeDelete.add(readOnly, db::RulePhase::Check, &refuseReadOnly);
    // Rounds the bounds before they are stored, weights to three places and amounts to the
    // client's price decimals. OpenTables displays the amounts with the same number of decimals,
    // so what is shown is what is compared.
    t.beforePost.add(kRule, db::RulePhase::Check, [this](db::Table& r) {
        runden(r, "GewichtVon", 3);
        runden(r, "GewichtBis", 3);
        runden(r, "BetragVon", dm_.Mandant.NachKommaPreis);
        runden(r, "BetragBis", dm_.Mandant.NachKommaPreis);
    });
    t.afterPost.add(kRule, db::RulePhase::After,
                    [](db::Table& r) { core::InitPositionFromId(r, true); });
    // Builds the two display texts from the bounds. For both flags only the value 1 counts as set.
    t.onCalcFields.add(kRule, db::RulePhase::Check, [](db::Table& r) {
        zusatzFeld(r, "Gewicht")
            .setValue(ZusatzGewichtText(zusatzFeld(r, "GewichtVon").asString(),
                                        zusatzFeld(r, "GewichtBis").asString()));
        zusatzFeld(r, "Betrag")
            .setValue(ZusatzBetragText(zusatzFeld(r, "BetragVon").asString(),
                                       zusatzFeld(r, "BetragBis").asString(),
                                       zusatzFeld(r, "WaehrungIDa").asString(),
                                       zusatzFeld(r, "BetragBrutto").asInteger() == 1,
                                       zusatzFeld(r, "NachRabatt").asInteger() == 1));
    });
}

// The data source points at the base class's table, so it is released while that table still
// exists.
TDatenModulBelegZusatz::~TDatenModulBelegZusatz() {
    source_.reset();
}

void TDatenModulBelegZusatz::OpenTables() {
    // Set before opening; regeln() reads the table in this order, which makes it the order in
    // which surcharges are added.
    TBelegZusatz.setIndexName(QStringLiteral("PositionIdx"));
    TDatenModulOptional::OpenTables();
    // The base class may leave the table closed. The formats are then skipped, as they are set on
    // the fields of the open table.
    if (!TBelegZusatz.isOpen())
        return;
    const QString format = core::priceFormat(dm_.Mandant.NachKommaPreis);
    zusatzFeld(TBelegZusatz, "BetragVon").setDisplayFormat(format);
    zusatzFeld(TBelegZusatz, "BetragBis").setDisplayFormat(format);
}

// Returns a copy of all rules, so the caller can add positions without depending on this table's
// cursor. A closed table gives an empty list and thus no surcharges.
std::vector<TDatenModulBelegZusatz::Regel> TDatenModulBelegZusatz::regeln() const {
    std::vector<Regel> out;
    db::Table& t = TBelegZusatz;
    if (!t.isOpen())
        return out;
    // Settles a pending edit before the loop moves the cursor away from it.
    t.checkBrowseMode();
    // Keeps bound controls from following the loop. The guard still holds when the bookmark is
    // restored, so they find the row they had before.
    db::ControlsGuard controls(t);
    const db::Bookmark here = t.bookmark();
    for (t.first(); !t.eof(); t.next()) {
        Regel r;
        r.land = zusatzFeld(t, "LandIDa").asString();
        r.artikel = zusatzFeld(t, "ArtikelIDa").asString();
        r.werte.gewichtVon = grenze(t, "GewichtVon");
        r.werte.gewichtBis = grenze(t, "GewichtBis");
        r.werte.betragVon = grenze(t, "BetragVon");
        r.werte.betragBis = grenze(t, "BetragBis");
        r.werte.brutto = zusatzFeld(t, "BetragBrutto").asInteger() == 1;
        r.werte.waehrung = zusatzFeld(t, "WaehrungIDa").asString();
        out.push_back(std::move(r));
    }
    t.gotoBookmark(here);
    return out;
}

// Returns the number of positions really added, which is 0 for a document that is not being
// edited.
int TDatenModulBelegZusatz::InsertZusatzPositionen(bool melden, db::Table& belege,
                                                   db::Table& positionen,
                                                   ArtikelInPosition& artikel) {
    if (!bearbeitet(belege))
        return 0;
    // The figures are taken once: the positions added change them, and a bound that the first
    // surcharge crosses must not decide the next rule.
    ZusatzBeleg beleg;
    beleg.waehrung = zusatzFeld(belege, "WaehrungIDa").asString();
    // For example, with a net amount of 95 a first surcharge of 10 raises the document to 105, yet
    // a second rule reaching up to 100 is still compared with 95.
    beleg.netto = zusatzFeld(belege, "BetragNetto").asFloat();
    beleg.brutto = zusatzFeld(belege, "BetragBrutto").asFloat();
    beleg.gewicht = zusatzFeld(belege, "Gewicht").asFloat();
    const std::vector<Regel> alle = regeln();
    int anzahl = 0;
    // The country is compared first, because ApplyZusatzRegel already adds the position when it is
    // called. Rules that do not fit or fail are not counted.
    auto anwenden = [&](const QString& land) {
        for (const Regel& r : alle)
            if (r.land == land && ApplyZusatzRegel(r, beleg, positionen, artikel))
                ++anzahl;
    };

    const db::Field& adresse = zusatzFeld(belege, "AdresseID");
    // An empty number and 0 both mean that there is no address. This is reported, but the rules
    // without a country still apply further down.
    if (adresse.isNull() || adresse.asInteger() == 0) {
        ui::showError(QStringLiteral("Der Beleg hat keine Adressnummer!"));
    } else {
        const QString nummer = adresse.asString();
        const QVariantList land = dm_.TAdressenLink->lookup(
            QStringLiteral("ID"), {adresse.asInteger()}, QStringLiteral("LandIDa"));
        // An empty list means the address was not found, an empty string that it has no country.
        // The second case must not reach anwenden: an empty country matches the general rules,
        // which would then be applied twice.
        if (land.isEmpty())
            ui::showError(QStringLiteral("Beleg-Adresse Nummer ") + nummer +
                          QStringLiteral(" nicht gefunden!"));
        else if (land.first().toString().isEmpty())
            ui::showError(QStringLiteral("Die Adresse Nummer ") + nummer +
                          QStringLiteral(" hat keine Länderkennung!"));
        else
            anwenden(land.first().toString());
    }
    // Rules without a country apply to every document, after those of its country and even if the
    // country could not be determined.
    anwenden(QString());

    // The count and melden together decide whether there is anything to say; without a result the
    // call stays silent.
    if (const std::optional<ZusatzMeldung> m = ZusatzBericht(anzahl, melden)) {
        if (m->warnung)
            ui::showWarning(m->text);
        else
            ui::showInformation(m->text);
    }
    return anzahl;
}

// True only if a position was posted. All other outcomes return false, so the caller's count stays
// correct.
bool TDatenModulBelegZusatz::ApplyZusatzRegel(const Regel& r, const ZusatzBeleg& beleg,
                                              db::Table& positionen, ArtikelInPosition& artikel) {
    if (!ZusatzRegelPasst(r.werte, beleg))
        return false;
    // From here on each way out has to call ArtikelIndexZurueck: article missing, position failed
    // and success. On the failing ways it comes before the message is shown.
    const bool gefunden = artikel.ArtikelAnsteuern(r.artikel);
    if (!gefunden) {
        artikel.ArtikelIndexZurueck();
        ui::showError(QStringLiteral("Artikel \"") + r.artikel +
                      QStringLiteral("\" nicht gefunden!"));
        return false;
    }
    try {
        positionen.append();
        artikel.SetPositionArtikel(positionen, ArtikelInPosition::Position);
        // Set after the article has filled the position, so the quantity is 1 whatever was entered
        // there before.
        zusatzFeld(positionen, "Menge").setValue(1);
        positionen.post();
    } catch (const std::exception& e) {
        // No half-filled position stays behind the message.
        if (bearbeitet(positionen))
            positionen.cancel();
        artikel.ArtikelIndexZurueck();
        // A DbError has a message of its own; other exceptions supply their text through what().
        // Aborted is only a stop signal and gets no message here.
        const auto* dbError = dynamic_cast<const db::DbError*>(&e);
        if (!dynamic_cast<const db::Aborted*>(&e))
            ui::showError((dbError ? dbError->message() : QString::fromUtf8(e.what())) +
                          core::ErrorNumberText(82));
        return false;
    }
    artikel.ArtikelIndexZurueck();
    return true;
}

TDatenModulBelegZusatz* CheckDMBelegZusatz(core::OptionalModules& modules) {
    using core::OptionalModule;
    // Only tells the module list how to create the module under this id; the static_cast below
    // relies on the type made here.
    modules.registerModule(OptionalModule::BelegZusatz, [](TDatenModul& dm) {
        return std::make_unique<TDatenModulBelegZusatz>(dm);
    });
    // A module that exists already gets its database names set again before its tables are
    // checked.
    if (core::TDatenModulOptional* m = modules.module(OptionalModule::BelegZusatz))
        m->SetDatabaseNames();
    modules.CheckDM(OptionalModule::BelegZusatz);
    // Fetched anew, since CheckDM may have created the module in the meantime. Callers must test
    // the result for null, which also stands for tables that did not open.
    auto* m = static_cast<TDatenModulBelegZusatz*>(modules.module(OptionalModule::BelegZusatz));
    return m && m->tablesOpen() ? m : nullptr;
}

}  // namespace vx::beleg
