/*
 * Settles which debtor account a document carries before it is booked, and gives addresses new
 * individual account numbers. DebitorenKontoPruefen locates the document and its address, handles
 * the cases where one of them already has an account, and otherwise passes on to KontoPruefung by
 * the client's mode. That class writes the chosen number into the document; a new individual
 * number is first stored at the address by AssignDebKredKto. All steps of one check share a single
 * document cursor, which has to stay on the located record until the check ends.
 */
#include "accounting/DebitorenKonto.h"

#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/NumberRanges.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "documents/FeldZugriff.h"
#include "documents/booking/BuchungsDienste.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"

#include <exception>

namespace vx::accounting {

using documents::feld;
using documents::leer;

int AssignDebKredKto(TDatenModul& dm, int adresseId, bool debitor) {
    const std::unique_ptr<db::Table> adressen = printforms::ownCursor(*dm.TAdressen);
    if (!adressen->locate(QStringLiteral("ID"), {adresseId}))
        return -1;
    const char* spalte = debitor ? "DebitorenKonto" : "KreditorenKonto";
    // An existing number is never overwritten. The test comes before the draw, so a refused
    // address uses up no number.
    if (!leer(*adressen, spalte)) {
        core::ReportError(QStringLiteral("AssignDebKredKto"),
                          debitor ? QStringLiteral("1") : QStringLiteral("0"),
                          QStringLiteral("Die Adresse Nummer %1 hat bereits eine %2itoren-"
                                         "Kontonummer!")
                              .arg(adresseId)
                              .arg(debitor ? QStringLiteral("Deb") : QStringLiteral("Kred")));
        return -1;
    }
    core::NumberRanges* nummern = dm.numberRanges();
    // Range 2 serves debtors and range 3 creditors. Without number ranges the -1 takes the same
    // exit as a failed draw.
    const int nummer = nummern ? nummern->NummerVergeben(core::NummerZiehen, core::NummernStamm,
                                                         debitor ? 2 : 3, core::Clock::today())
                               : -1;
    if (nummer <= 0)
        return -1;
    try {
        adressen->edit();
        feld(*adressen, spalte).setValue(nummer);
        adressen->post();
    } catch (const std::exception& e) {
        // The exception may come from edit(), from setting the field or from post(), so the change
        // is cancelled only if the cursor is still editing.
        if (documents::bearbeitet(*adressen))
            adressen->cancel();
        core::ReportError(
            QStringLiteral("AssignDebKredKto"), QString::number(adresseId),
            QString::fromUtf8(e.what()) + QStringLiteral("|Fehler beim Zuweisen des Kontos!"));
        // The counter's lock ended with the draw: the number goes back only while nobody drew
        // after it, else the gap is logged.
        if (nummern->NummerVergeben(core::NummerZurueck, core::NummernStamm, debitor ? 2 : 3,
                                    core::Clock::today(), nummer) != 1)
            core::ReportError(QStringLiteral("AssignDebKredKto"), QString::number(nummer),
                              QStringLiteral("%1itoren-Konto %2 nicht gespeichert, die Nummer "
                                             "bleibt unbenutzt")
                                  .arg(debitor ? QStringLiteral("Deb") : QStringLiteral("Kred"))
                                  .arg(nummer),
                              true);
        return -1;
    }
    return nummer;
}

namespace {

// The first four characters, the length of the pool's name ranges.
QString namensSchluessel(const QString& text) {
    // A shorter text comes back whole: "Meyer" gives "Meye", "Ott" stays "Ott", and an empty text
    // stays empty.
    return text.left(4);
}

// One check of the current document's debtor account, with the document's record in `belege`.
class KontoPruefung {
public:
    // Keeps references only, so the document data, the pool slots and the cursor must outlive this
    // object. `belege` must already stand on the document's record, because no method here locates
    // it.
    KontoPruefung(TDatenModul& dm, const documents::BelegDaten& b, const DebKtoPoolPorts& pool,
                  db::Table& belege)
        : dm_(dm), b_(b), pool_(pool), belege_(belege) {}

    // Each account the check newly puts into the document is written here, whether it comes from
    // the address, the counter or the pool. A failed write is reported and returns false, which
    // stops the booking.
    bool setzen(int konto) {
        try {
            belege_.edit();
            feld(belege_, "DebKredKonto").setValue(konto);
            belege_.post();
            return true;
        } catch (const std::exception& e) {
            if (documents::bearbeitet(belege_))
                belege_.cancel();
            core::ReportError(
                QStringLiteral("CheckDebitorenKonto"), kontext(),
                QString::fromUtf8(e.what()) + QStringLiteral("|Fehler beim Zuweisen der Debitoren-"
                                                             "Kontonummer!"));
            return false;
        }
    }

    // The address gets the number first, the document second. If the second write fails, the
    // address keeps its number and the next check takes it over from there without drawing
    // another.
    bool neueNummer(int adresse) {
        const int konto = AssignDebKredKto(dm_, adresse, true);
        return konto > 0 && setzen(konto);
    }

    bool einzelnesKonto(int adresse) {
        const TDatenModulIni* ini = DatenModulIni();
        core::NumberRanges* nummern = dm_.numberRanges();
        // This only reads the counter to see whether a number is available. The draw follows in
        // AssignDebKredKto once the user has agreed, so declining costs no number, and the value
        // read here is not the one assigned.
        const int naechste = nummern
                                 ? nummern->NummerVergeben(core::NummerLesen, core::NummernStamm, 2,
                                                           core::Clock::today())
                                 : -1;
        if (naechste < 1) {
            ui::showError(
                QStringLiteral("Die Adresse hat kein Debitoren-Konto und im Mandantenstamm ist "
                               "keine Nummer hinterlegt!\rBuchen nicht möglich."));
            return false;
        }
        // No question is asked when the client assigns numbers automatically or the
        // AskDebKredKonto setting is off. If there are no settings, the client's flag decides
        // alone.
        const bool ohneFrage = dm_.Mandant.AutoDebKredNr || (ini && !ini->Belege.AskDebKredKonto);
        if (!ohneFrage &&
            !ui::askYesNo(QStringLiteral("Die Adresse hat kein Debitoren-Konto!\rSoll das nächste "
                                         "freie zugewiesen werden?")))
            return false;
        return neueNummer(adresse);
    }

    // Mode 1: a new individual number or the pool, as the user chooses.
    bool manuell(int adresse, const QString& nameKey, bool gefunden) {
        const QString text = QStringLiteral("Der Kunde \"") + feld(belege_, "Zeile2").asString() +
                             QStringLiteral(", ") + feld(belege_, "Zeile6").asString() +
                             QStringLiteral("\" hat keine Debitoren-Kontonummer!");
        // Yes stands for a new number and No for the collective account; anything else leaves the
        // document without an account and returns false.
        const ui::DialogResult wahl = ui::askWithButtons(
            text, ui::MessageKind::Confirmation,
            {ui::DialogResult::Yes, ui::DialogResult::No, ui::DialogResult::Cancel},
            {QStringLiteral("&Neue vergeben"), QStringLiteral("&Sammel-Konto"), QString()});
        if (wahl == ui::DialogResult::Yes)
            return neueNummer(adresse);
        if (wahl == ui::DialogResult::No)
            return poolWahl(1, nameKey, gefunden);
        return false;
    }

    // The collective account of the pool for modes 1 to 3.
    bool poolWahl(int modus, const QString& nameKey, bool gefunden) {
        core::OptionalModules module(dm_);
        // Without the pool module no collective account can be found, so the check ends here. The
        // table pointer is set only after this test, which is why kandidat() must not be called
        // before it.
        if (!module.CheckDM(core::OptionalModule::DebKtoPool))
            return false;
        poolTabelle_ =
            module.module(core::OptionalModule::DebKtoPool)->table(QStringLiteral("DebKtoPool"));
        const QString matchcode = namensSchluessel(feld(belege_, "Matchcode").asString());
        // Modes 3 and 2 search without asking: 3 by the document's match code, 2 by the key from
        // the address name. Only mode 1 goes on to the question below.
        if (modus == 3)
            return kandidat(matchcode, true);
        // If the address was not found, `nameKey` is a text such as "Adresse Nr. 17". `gefunden`
        // is then false, so that text is not searched for and appears only in the message before
        // the list.
        if (modus == 2)
            return kandidat(nameKey, gefunden);
        const QString zeile2 = namensSchluessel(feld(belege_, "Zeile2").asString());
        const QString a = u'"' + matchcode + u'"';
        const QString frage = QStringLiteral("Sammel-Kontonummer holen über ...");
        ui::DialogResult wahl;
        // Equal keys would give two buttons for the same search, so one is left out. "MEYER" and
        // "MEYERHOF" both shorten to "MEYE" and lead to the short form.
        if (matchcode == zeile2)
            wahl = ui::askWithButtons(
                frage, ui::MessageKind::Confirmation,
                {ui::DialogResult::Yes, ui::DialogResult::Ok, ui::DialogResult::Cancel},
                {a, QStringLiteral("&Liste"), QString()});
        else
            wahl =
                ui::askWithButtons(frage, ui::MessageKind::Confirmation,
                                   {ui::DialogResult::Yes, ui::DialogResult::No,
                                    ui::DialogResult::Ok, ui::DialogResult::Cancel},
                                   {a, u'"' + zeile2 + u'"', QStringLiteral("&Liste"), QString()});
        // Ok stands for the list button here, not for a confirmation; No can only come from the
        // form with two keys.
        switch (wahl) {
            case ui::DialogResult::Yes:
                return kandidat(matchcode, true);
            case ui::DialogResult::No:
                return kandidat(zeile2, true);
            case ui::DialogResult::Ok:
                return liste();
            default:
                return false;
        }
    }

private:
    QString kontext() const { return QStringLiteral("%1-%2").arg(b_.GruppeID).arg(b_.ID); }

    // Looks `schluessel` up in the pool (when `suchen`); nothing found, the pool list follows.
    bool kandidat(const QString& schluessel, bool suchen) {
        // No search wanted, no table and an empty search slot all count as 0, the same as a search
        // without a hit. Each of them leads to the message and then to the list.
        const int konto = suchen && poolTabelle_ && pool_.SammelKontoSuchen
                              ? pool_.SammelKontoSuchen(*poolTabelle_, schluessel, true)
                              : 0;
        if (konto > 0)
            return setzen(konto);
        ui::showError(QStringLiteral("Es konnte keine Sammel-Kontonummer für \"") + schluessel +
                      QStringLiteral("\" gefunden werden!"));
        return liste();
    }

    bool liste() {
        // An empty slot or a closed list gives 0, and the document stays unchanged.
        const int konto = pool_.ShowDebKtoPool ? pool_.ShowDebKtoPool() : 0;
        return konto > 0 && setzen(konto);
    }

    TDatenModul& dm_;
    const documents::BelegDaten& b_;
    const DebKtoPoolPorts& pool_;
    db::Table& belege_;
    // Null until poolWahl has passed the module check; this class uses the table but does not
    // delete it.
    db::Table* poolTabelle_ = nullptr;
};

}  // namespace

bool DebitorenKontoPruefen(TDatenModul& dm, const documents::BelegDaten& b,
                           const DebKtoPoolPorts& pool) {
    const TDatenModulIni* ini = DatenModulIni();
    const std::unique_ptr<db::Table> belege = printforms::ownCursor(*dm.TBelege);
    if (!belege->locate(QStringLiteral("GruppeID;ID"), {b.GruppeID, b.ID}))
        return false;
    // Whether the document had an account when the check began; the decisions below rest on this
    // value.
    const bool ok = !leer(*belege, "DebKredKonto");
    // With the check switched off the booking goes on even without an account. Missing settings
    // leave the check switched on.
    if (ini && !ini->Belege.CheckDebKredKonto)
        return true;
    KontoPruefung pruefung(dm, b, pool, *belege);
    // Both the flag and a filled EKVBID are needed to use that address. A flag without an ID falls
    // back to the document's own address.
    const bool ekvb = feld(*belege, "BelegAnEKVB").asBoolean() && !leer(*belege, "EKVBID");
    const int adresse = ekvb ? feld(*belege, "EKVBID").asInteger() : b.AdresseID;
    const std::unique_ptr<db::Table> adressen = printforms::ownCursor(*dm.TAdressen);
    const bool gefunden = adressen->locate(QStringLiteral("ID"), {adresse});
    QString nameKey;
    if (!gefunden) {
        // Stands in for the name key so that later messages can still name the address. The
        // missing address alone does not stop the check, since the pool may still supply an
        // account.
        nameKey = QStringLiteral("Adresse Nr. %1").arg(adresse);
        core::ReportError(QStringLiteral("CheckDebitorenKonto"),
                          QStringLiteral("%1-%2").arg(b.GruppeID).arg(b.ID),
                          QStringLiteral("Fehler beim Laden der Adresse Nummer %1!").arg(adresse));
    } else {
        nameKey = namensSchluessel(feld(*adressen, "Name1").asString());
        if (!leer(*adressen, "DebitorenKonto")) {
            const int beiAdresse = feld(*adressen, "DebitorenKonto").asInteger();
            // A document without an account takes the address's number without a question; the
            // user is asked only when two different numbers meet.
            if (!ok)
                return pruefung.setzen(beiAdresse);
            const int beimBeleg = feld(*belege, "DebKredKonto").asInteger();
            if (beimBeleg == beiAdresse)
                return true;
            ui::MessageRequest r;
            r.kind = ui::MessageKind::Warning;
            r.text = QStringLiteral(
                         "Bei der Adresse ist eine andere Debitoren-Kontonummer (%1) als "
                         "beim Beleg (%2) hinterlegt!\rNummer aus Adresse übernehmen?")
                         .arg(beiAdresse)
                         .arg(beimBeleg);
            r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
            // Yes replaces the document's number, and a failed write stops the booking. No keeps
            // the document's number and lets the booking go on; the address is not changed in
            // either case.
            if (ui::dialogs().message(r) == ui::DialogResult::Yes)
                return pruefung.setzen(beiAdresse);
            return true;
        }
    }
    const bool kontoPool = core::switches().System.KontoPool;
    // From here on no account came from the address. A document with its own account passes; one
    // without fails at once if there is neither a pool nor an address to assign a number to.
    if (ok || !(kontoPool || gefunden))
        return ok;
    // This stop comes before the modes are looked at, so it also holds when the pool is switched
    // off.
    if (ekvb) {
        ui::showError(
            QStringLiteral("Einkaufsverbände benötigen eigene Debitoren-Konten und können nicht "
                           "auf Sammelkonten gebucht werden!"));
        return false;
    }
    // A switched-off pool counts as mode 0 and leads to an individual number, whatever
    // SammelDebKto says. With the pool on, values other than 1 to 3 go the same way; if the
    // address was not found, AssignDebKredKto then returns -1 and the check fails.
    switch (kontoPool ? dm.Mandant.SammelDebKto : 0) {
        case 1:
            return pruefung.manuell(adresse, nameKey, gefunden);
        case 2:
            return pruefung.poolWahl(2, nameKey, gefunden);
        case 3:
            return pruefung.poolWahl(3, nameKey, gefunden);
        default:
            return pruefung.einzelnesKonto(adresse);
    }
}

}  // namespace vx::accounting
