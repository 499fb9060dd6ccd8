/*
 * Prints a cheque for each supplier whose marked payables, amount plus discount, reach a chosen
 * minimum, and books the payables on request. ScheckdruckLauf() checks what the run needs and
 * hands over to a Lauf object, which gathers the suppliers completely before the first cheque, so
 * that booking can clear marks without disturbing the walk. For each supplier einer() goes through
 * display, optional review, booking lock, print and the booking question, and buchen() writes the
 * result in one transaction. The optional that einer() returns steers the loop: empty ends it,
 * true counts a cheque, false moves on.
 */
#include "accounting/openitems/ScheckdruckLauf.h"

#include "accounting/records/RegelCursor.h"
#include "articles/CurrencyConversion.h"
#include "core/datamodule/BookingLock.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/NumberText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"

#include <exception>
#include <vector>

namespace vx::accounting::openitems {

namespace {

constexpr int kScheckSperre = 15;

// One supplier's marked payables as the list holds them, summed in the client's currency.
struct Lieferant {
    int adresseId = 0;
    // IDs and not positions, because buchen() finds the items again through another cursor.
    std::vector<int> posten;
    double summe = 0;   // S: the amounts to pay
    double skonto = 0;  // K: their discounts
};

// Lives for a single run and keeps the caller's ports by reference.
class Lauf {
public:
    Lauf(TDatenModul& dm, QChar einzugArt, const ScheckdruckPorts& p)
        : dm_(dm),
          einzugArt_(einzugArt),
          p_(p),
          stellen_(dm.Mandant.NachKommaWaehrung),
          waehrung_(dm.Mandant.WaehrungIDa) {}

    int laufen() {
        const std::optional<std::pair<double, bool>> wahl = p_.optionen();
        if (!wahl)
            return -1;
        minimum_ = wahl->first;
        // Set only when the port exists, so einer() can call pruefen without testing it again.
        fragen_ = wahl->second && bool(p_.pruefen);
        int schecks = 0;
        for (const Lieferant& l : lieferanten()) {
            // The discount counts towards the minimum but not towards the cheque: with a minimum
            // of 100, an amount of 97 and a discount of 3 pass, and the cheque is made out over
            // 97.
            if (l.summe + l.skonto < minimum_)
                continue;
            const std::optional<bool> gedruckt = einer(l);
            // Ending the run keeps the count so far: two cheques printed and a cancel at the third
            // supplier give 2, not -1.
            if (!gedruckt)
                break;
            schecks += *gedruckt ? 1 : 0;
        }
        anzeigen(QString());
        return schecks;
    }

private:
    // Each amount is rounded to the client currency's decimals before it is summed. Without a
    // currency table, or when the conversion gives no value, the amount is taken as it stands.
    double inMandantWaehrung(db::Table& t, const char* feld) {
        const double betrag = t.fieldByName(feld).asFloat();
        const QString von = t.fieldByName("WaehrungIDa").asString();
        if (!dm_.TWaehrungen)
            return core::RundeWert(stellen_, betrag);
        return core::RundeWert(stellen_, articles::WaehrungUmrechnen(*dm_.TWaehrungen, von,
                                                                     waehrung_, betrag, stellen_)
                                             .value_or(betrag));
    }

    // The transfer view's marked payables, a supplier per run of one address.
    std::vector<Lieferant> lieferanten() {
        std::vector<Lieferant> alle;
        // A cursor of its own, so the walk does not move the one the windows show.
        const std::unique_ptr<db::Table> op = printforms::ownCursor(*dm_.TOffenePosten);
        op->setIndexName(QStringLiteral("BankeinzugIdx"));
        const QVariantList schluessel{QStringLiteral("V"), QString(einzugArt_)};
        op->setRange(schluessel, schluessel);
        for (op->first(); !op->eof(); op->next()) {
            const int adresse = op->fieldByName("AdresseID").asInteger();
            // Comparing with the last group is enough because the index orders by address within
            // kind and debit letter; the three-part key in einer() uses the same order.
            if (alle.empty() || alle.back().adresseId != adresse)
                alle.push_back({adresse, {}, 0, 0});
            if (!op->fieldByName("Abbuchen").asBoolean())
                continue;
            Lieferant& l = alle.back();
            l.posten.push_back(op->fieldByName("ID").asInteger());
            l.summe += inMandantWaehrung(*op, "AbbuchenBetrag");
            l.skonto += inMandantWaehrung(*op, "AbbuchenBetragSkonto");
        }
        for (Lieferant& l : alle) {
            // Adding rounded amounts still leaves binary remainders: 0.1 + 0.2 gives
            // 0.30000000000000004, which two decimals bring back to 0.3 before it meets the
            // minimum.
            l.summe = core::RundeWert(stellen_, l.summe);
            l.skonto = core::RundeWert(stellen_, l.skonto);
        }
        return alle;
    }

    void anzeigen(const QString& text) {
        if (p_.lieferantAnzeigen)
            p_.lieferantAnzeigen(text);
    }

    // The cheque of one supplier: whether one was printed; nothing ends the run.
    std::optional<bool> einer(const Lieferant& l) {
        const std::unique_ptr<db::Table> adressen = printforms::ownCursor(*dm_.TAdressen);
        const bool gefunden = adressen->locate(QStringLiteral("ID"), {l.adresseId});
        // With an unknown address the account stays blank and the run goes on to the review; the
        // error message follows only once the lock is held.
        const QString text =
            QString::number(l.adresseId) + QStringLiteral(" / ") +
            (gefunden ? adressen->fieldByName("KreditorenKonto").asString() : QString()) +
            QStringLiteral("  ") + (p_.adresseText ? p_.adresseText(l.adresseId) : QString());
        anzeigen(text);
        // The review's list shows the supplier's marked payables.
        std::optional<db::ViewGuard> ansicht;
        if (dm_.TOPMahn) {
            // Taken before index, range and filter are changed and held until einer() returns,
            // whichever way it returns.
            ansicht.emplace(*dm_.TOPMahn);
            dm_.TOPMahn->setIndexName(QStringLiteral("BankeinzugIdx"));
            const QVariantList schluessel{QStringLiteral("V"), QString(einzugArt_), l.adresseId};
            dm_.TOPMahn->setRange(schluessel, schluessel);
            dm_.TOPMahn->setFilter(QStringLiteral("Abbuchen=1"));
            dm_.TOPMahn->setFiltered(true);
            dm_.TOPMahn->first();
        }
        if (fragen_) {
            ScheckPruefung r;
            r.adresseId = l.adresseId;
            r.titel =
                QStringLiteral("Scheckdruck ab ") + core::FormatAmount(minimum_, 2) + waehrung_;
            r.lieferant = text;
            r.summe = core::FormatAmount(l.summe, 2);
            // The discount is added in brackets only when the amount is at least about a cent.
            if (l.summe > 0.009)
                r.summe +=
                    QStringLiteral("(") + core::FormatAmount(l.skonto, 2) + QStringLiteral(") ");
            r.summe += waehrung_ + u' ';
            p_.pruefen(r);
            // Taken over before the answer is looked at, so a reviewer who skips this supplier can
            // also switch off the questions for the rest.
            fragen_ = r.weiterFragen;
            if (r.antwort == ScheckAntwort::Abbrechen)
                return std::nullopt;
            if (r.antwort == ScheckAntwort::Ueberspringen)
                return false;
        }
        // Taken after the review, so the lock is not held while that dialog is open; it covers
        // print, question and booking and is released on return. Not getting it ends the whole
        // run.
        core::BookingLockGuard sperre(dm_.bookingLock(), kScheckSperre);
        if (!sperre)
            return std::nullopt;
        if (!gefunden) {
            ui::showError(QStringLiteral("Adresse Nr. ") + QString::number(l.adresseId) +
                          QStringLiteral(" nicht gefunden!"));
            return false;
        }
        if (!p_.drucken(l.adresseId, l.summe))
            return false;
        // A refusal leaves the marks in place, so the same payables come up again in the next run,
        // yet the cheque counts as printed.
        if (ui::askYesNo(QStringLiteral("Scheckdruck buchen?")))
            buchen(l);
        return true;
    }

    // Every marked payable of the supplier paid by cheque, all or none.
    void buchen(const Lieferant& l) {
        // Saving through a rule cursor also runs the open-item table's after-save rule.
        const std::unique_ptr<db::Table> op = records::regelCursor(*dm_.TOffenePosten);
        try {
            // Declared inside the try block, so on an exception it is gone, uncommitted, before
            // the handler runs.
            db::Transaction tx(*dm_.database());
            for (int id : l.posten) {
                // The list was gathered earlier; an item deleted or unmarked since then is passed
                // over.
                if (!op->locate(QStringLiteral("ID"), {id}) ||
                    !op->fieldByName("Abbuchen").asBoolean())
                    continue;
                op->edit();
                op->fieldByName("Aktion").setValue(5);
                // Mark and amounts are cleared together, so a later run no longer gathers the
                // item.
                op->fieldByName("Abbuchen").setValue(false);
                op->fieldByName("AbbuchenBetrag").clear();
                op->fieldByName("AbbuchenBetragSkonto").clear();
                op->post();
            }
            tx.commit();
        } catch (const std::exception& e) {
            // A failed post leaves the cursor in edit state, and the pending change is dropped
            // before the message is shown.
            if (op->state() != db::State::Browse)
                op->cancel();
            ui::showError(QString::fromUtf8(e.what()) +
                          QStringLiteral("\rFehler beim Buchen des Scheckdrucks!\r"
                                         "Ändern Sie die betreffenden Verbindlichkeiten ggf. "
                                         "von Hand."));
        }
    }

    TDatenModul& dm_;
    QChar einzugArt_;
    const ScheckdruckPorts& p_;
    const int stellen_;
    const QString waehrung_;
    double minimum_ = 0;
    bool fragen_ = false;
};

}  // namespace

int ScheckdruckLauf(TDatenModul& dm, QChar einzugArt, const ScheckdruckPorts& ports) {
    // Only these two ports are required; the others are tested where they are used. The refusal is
    // silent, the caller sees just the -1.
    if (dm.Mandant.ID == 0 || !dm.TOffenePosten || !dm.TAdressen || !ports.optionen ||
        !ports.drucken)
        return -1;
    const int schecks = Lauf(dm, einzugArt, ports).laufen();
    // Also shown for 0 cheques, but not when the options dialog was cancelled.
    if (schecks >= 0)
        ui::showInformation(QString::number(schecks) + QStringLiteral(" Schecks gedruckt."));
    return schecks;
}

}  // namespace vx::accounting::openitems
