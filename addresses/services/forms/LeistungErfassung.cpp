/*
 * Leads the user through entering or changing a service. A change puts the current row into edit
 * state and opens the service dialog; a new one passes the address notes and, where standard
 * articles exist, the time dialog, before a row is appended, prefilled and shown in that same
 * service dialog. The dialogs are built on first use and kept, and one article cursor serves both
 * the captions and the take-over.
 */
#include "addresses/services/forms/LeistungErfassung.h"

#include "addresses/infos/AdressInfoPruefung.h"
#include "addresses/services/LeistungArtikel.h"
#include "addresses/services/LeistungRegeln.h"
#include "addresses/services/LeistungZeit.h"
#include "addresses/services/forms/TDlgAdresseLeistung.h"
#include "addresses/services/forms/TDlgLeistungZeit.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/WindowService.h"

namespace vx::addresses {

namespace {

db::Field& f(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

}  // namespace

LeistungErfassung::LeistungErfassung(LeistungRegeln& regeln, AdressInfoPruefung* check,
                                     QObject* parent)
    : QObject(parent),
      regeln_(regeln),
      check_(check),
      artikel_(std::make_unique<LeistungArtikel>(regeln.dataModule(), regeln.TAdresseBelPos())) {}

LeistungErfassung::~LeistungErfassung() = default;

TDlgAdresseLeistung& LeistungErfassung::dialog() {
    if (!dialog_)
        dialog_ = std::make_unique<TDlgAdresseLeistung>(regeln_, *artikel_);
    return *dialog_;
}

void LeistungErfassung::erfassen(bool neu) {
    if (neu) {
        neueLeistung();
        return;
    }
    if (!regeln_.istLeistung())
        return;
    regeln_.TAdresseBelPos().edit();
    ui::runModal(dialog());
}

// Gives one caption per entry, gaps and unknown numbers included, so that a caption's position
// keeps matching the position in `nummern`. An article without `SuchBegriff` shows its number.
QStringList LeistungErfassung::radioTexte(const QStringList& nummern) {
    db::Table& a = core::ownCursor(suche_, *regeln_.dataModule().TArtikel);
    a.setIndexName(QString());
    QStringList out;
    for (const QString& n : nummern) {
        if (n.isEmpty())
            out << QStringLiteral("-");
        else if (!a.findKey({n}))
            out << QStringLiteral("nicht gefunden: ") + n;
        else
            out << (f(a, "SuchBegriff").asString().isEmpty() ? n : f(a, "SuchBegriff").asString());
    }
    return out;
}

void LeistungErfassung::neueLeistung() {
    const int adresse = regeln_.adresse();
    // Just the last checked address is remembered, so going from address 1 to 2 and back asks
    // again. A refusal leaves `geprueft_` as it was, and the next attempt checks once more.
    if (adresse != geprueft_) {
        if (check_ && !check_->AdressInfoPruefen(adresse, 8, 0))
            return;
        geprueft_ = adresse;
    }
    (void)dialog();
    const QStringList nummern = standardArtikel ? standardArtikel() : QStringList();
    // Stays Ok when no time dialog is shown, which leads straight to the new row.
    ui::DialogResult result = ui::DialogResult::Ok;
    if (!nummern.isEmpty() && !nummern.first().isEmpty()) {
        if (!zeit_)
            zeit_ = std::make_unique<TDlgLeistungZeit>(radioTexte(nummern));
        zeit_->setDatum(regeln_.gemerktesDatum);
        result = ui::runModal(*zeit_);
        // Kept before `append`, since a new service starts with this date.
        if (result == ui::DialogResult::Yes && zeit_->datum(0).isValid())
            regeln_.gemerktesDatum = zeit_->datum(0);
    }
    // Ok goes on without the times and Yes takes them over; any other result ends before a row
    // exists, so there is nothing to cancel.
    if (result != ui::DialogResult::Ok && result != ui::DialogResult::Yes)
        return;
    db::Table& t = regeln_.TAdresseBelPos();
    t.append();
    if (result == ui::DialogResult::Yes) {
        if (zeit_->summe() > 0.0009)
            f(t, "Menge").setValue(zeit_->summe());
        // `artikel()` counts from 1: choice 2 reads `nummern[1]`. A choice out of range or on a
        // gap takes over no article.
        const int wahl = zeit_->artikel();
        if (wahl > 0 && wahl <= nummern.size() && !nummern[wahl - 1].isEmpty())
            standardArtikelUebernehmen(nummern[wahl - 1], *zeit_);
    }
    ui::runModal(dialog());
}

void LeistungErfassung::standardArtikelUebernehmen(const QString& nummer,
                                                   const TDlgLeistungZeit& zeit) {
    TDatenModul& dm = regeln_.dataModule();
    db::Table& a = core::ownCursor(suche_, *dm.TArtikel);
    a.setIndexName(QString());
    // A missing article ends just the take-over; the caller still opens the service dialog with
    // the quantity set so far.
    if (!a.findKey({nummer})) {
        core::ReportError(QStringLiteral("Leistung"), QStringLiteral("Erfassen"),
                          QStringLiteral("Standard-Artikel \"") + nummer +
                              QStringLiteral("\" für Leistung nicht gefunden!"));
        return;
    }
    db::Table& t = regeln_.TAdresseBelPos();
    db::Table& adressen = *dm.TAdressen;
    const QVariant entfernung =
        adressen.isOpen() && !adressen.isEmpty() ? f(adressen, "Entfernung").value() : QVariant();
    // For a distance article the address's distance replaces the hours: 1.5 hours entered and a
    // distance of 12 give a quantity of 12.
    if (!entfernungEinheit.isEmpty() && !entfernung.isNull() &&
        f(a, "MengenEinheitIDa").asString() == entfernungEinheit)
        f(t, "Menge").setValue(entfernung.toDouble());
    artikel_->gemerkt = f(t, "ArtikelIDa").asString();
    if (!artikel_->uebernehmen(a))
        return;
    // Follows the take-over, so the placeholders are filled in the text the row holds after it.
    // Without an employee hook the name becomes "unbekannt".
    f(t, "Bezeichnung")
        .setValue(LeistungTextErsetzen(f(t, "Bezeichnung").asString(), zeit.zeilen(),
                                       mitarbeiter ? mitarbeiter() : std::nullopt));
}

}  // namespace vx::addresses
