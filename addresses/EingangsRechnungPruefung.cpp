/*
 * Decides whether incoming invoices can be taken at all and prepares the current address for them,
 * asking and telling the user through dialogs. The preparation runs three checks in a fixed order:
 * supplier group, bank details, payables account. The first and the last can stop it, the middle
 * one only warns. Each change to the address is an edit and post of its own, so a changed group
 * stays saved even when the account step then fails.
 */
#include "addresses/EingangsRechnungPruefung.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/NumberRanges.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <exception>

namespace vx::addresses {

namespace {

constexpr int kKreditorenZaehler = 3;

db::Field& feld(db::Table& t, const char* name) {
    return t.fieldByName(QLatin1String(name));
}

// A field holding only blanks counts as empty, just like null.
bool leer(db::Table& t, const char* name) {
    const db::Field& f = feld(t, name);
    return f.isNull() || f.asString().trimmed().isEmpty();
}

// Cancels the address's edit, if it is still in one.
void abbrechen(db::Table& a) {
    if (a.state() == db::State::Edit)
        a.cancel();
}

// False only for Cancel. No leaves the group as it is and goes on, and so does a change that
// fails, after its message. On Yes, group K becomes LK and keeps its customer part, while any
// other group becomes L.
bool lieferantPruefen(db::Table& a) {
    const QString gruppe = feld(a, "GruppeIDa").asString().trimmed();
    if (gruppe == u"LK" || gruppe == u"E" || gruppe == u"L")
        return true;
    ui::MessageRequest r;
    r.kind = ui::MessageKind::Confirmation;
    r.text = QStringLiteral("Die gewählte Adresse ist kein Lieferant!\rÄndern?");
    r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No, ui::DialogResult::Cancel};
    const ui::DialogResult antwort = ui::dialogs().message(r);
    if (antwort == ui::DialogResult::Cancel)
        return false;
    if (antwort != ui::DialogResult::Yes)
        return true;
    try {
        a.edit();
        feld(a, "GruppeIDa").setValue(gruppe == u"K" ? QStringLiteral("LK") : QStringLiteral("L"));
        a.post();
    } catch (const std::exception&) {
        abbrechen(a);
        ui::showError(QStringLiteral("Fehler beim Ändern der Adress-Gruppe!"));
    }
    return true;
}

// With several banks per address the details are rows of TBankverbindungen, looked up by the
// address number; a table that is absent or closed counts as no details. Otherwise an IBAN or a
// KontoNr on the address is enough.
void bankPruefen(TDatenModul& dm, db::Table& a) {
    const QVariant id = feld(a, "ID").value();
    bool vorhanden = false;
    if (dm.Mandant.MultiBank)
        vorhanden = dm.TBankverbindungen && dm.TBankverbindungen->isOpen() &&
                    !dm.TBankverbindungen
                         ->lookup(QStringLiteral("AdresseID"), {id}, QStringLiteral("AdresseID"))
                         .isEmpty();
    else
        vorhanden = !leer(a, "IBAN") || !leer(a, "KontoNr");
    if (!vorhanden)
        ui::showWarning(QStringLiteral("Bankverbindung nicht vorhanden oder unvollständig!"));
}

bool kreditorenKontoPruefen(TDatenModul& dm, db::Table& a) {
    if (!leer(a, "KreditorenKonto"))
        return true;
    core::NumberRanges* nummern = dm.numberRanges();
    const QDate heute = core::Clock::today();
    // NummerLesen only asks whether the counter has a number to give. The draw with NummerZiehen
    // waits until the user has agreed and the record is in edit, so a No uses up nothing.
    if (!nummern || nummern->NummerVergeben(core::NummerLesen, core::NummernStamm,
                                            kKreditorenZaehler, heute) < 1) {
        ui::showError(QStringLiteral(
            "Diese Adresse hat kein Kreditoren-Konto und in den Einstellungen zum Mandanten ist "
            "keine nächste Nummer hinterlegt!"));
        return false;
    }
    if (!dm.Mandant.AutoDebKredNr &&
        !ui::askYesNo(QStringLiteral("Diese Adresse hat kein Kreditoren-Konto!\rSoll die "
                                     "nächste freie Nummer aus den Einstellungen zum Mandanten "
                                     "zugewiesen werden?")))
        return false;
    a.edit();
    if (!leer(a, "KreditorenKonto")) {
        // Another workstation gave it one meanwhile.
        a.cancel();
        return true;
    }
    int nummer = -1;
    try {
        nummer = nummern->NummerVergeben(core::NummerZiehen, core::NummernStamm, kKreditorenZaehler,
                                         heute);
        // Without a usable number the edit must be ended here, or the address would stay open for
        // editing after the return.
        if (nummer < 1) {
            abbrechen(a);
            return false;
        }
        feld(a, "KreditorenKonto").setValue(nummer);
        a.post();
    } catch (const std::exception& e) {
        // The edit is cancelled before the number goes back, so the record no longer holds a
        // number that the counter may hand out again.
        abbrechen(a);
        nummern->NummerVergeben(core::NummerZurueck, core::NummernStamm, kKreditorenZaehler, heute,
                                nummer);
        core::ReportError(QStringLiteral("EingangsRechnungen"), feld(a, "ID").asString(),
                          QString::fromUtf8(e.what()), true);
        return false;
    }
    return true;
}

}  // namespace

bool EingangsRechnungenMoeglich(TDatenModul& dm) {
    core::NumberRanges* nummern = dm.numberRanges();
    // Both conditions are needed: an export format other than 0 and a next number of at least 1. A
    // data module without number ranges fails like a missing number.
    if (dm.Mandant.FibuFormat != 0 && nummern &&
        nummern->NummerVergeben(core::NummerLesen, core::NummernVerbindlichkeiten, 0,
                                core::Clock::today()) >= 1)
        return true;
    ui::showInformation(QStringLiteral(
        "Für die Erfassung von Eingangsrechnungen müssen in den Einstellungen des Mandanten\r"
        "im Reiter \"Fibu\" im Bereich \"Fibu-Angaben\" ein Export-Format gewählt und\r"
        "im Reiter \"Offene Posten\" im Bereich \"Jahr und Lfd.Nr. für Verbindlichkeiten\"\r"
        "eine nächste Verbindlichkeitsnummer eingetragen sein."));
    return false;
}

bool EingangsRechnungenVorbereiten(TDatenModul& dm) {
    db::Table& a = *dm.TAdressen;
    // The checks read fields of the current record, so a closed or empty table ends the
    // preparation without a message.
    if (!a.isOpen() || a.isEmpty())
        return false;
    if (!lieferantPruefen(a))
        return false;
    bankPruefen(dm, a);
    return kreditorenKontoPruefen(dm, a);
}

}  // namespace vx::addresses
