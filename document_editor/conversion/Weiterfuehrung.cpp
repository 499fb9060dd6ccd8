#include "document_editor/conversion/Weiterfuehrung.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/UtilityRoutines.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "document_editor/Kontext.h"
#include "document_editor/Nummerierung.h"
#include "document_editor/PositionBulk.h"
#include "document_editor/PositionCopier.h"
#include "document_editor/TakeOver.h"
#include "document_editor/conversion/Auftrag.h"
#include "document_editor/conversion/Setzen.h"
#include "documents/BelegRegeln.h"
#include "documents/BelegSummen.h"
#include "documents/DocumentModule.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/MessagesAfterwards.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

namespace vx::beleg {

using documents::bearbeitet;
using documents::feld;

namespace {

void weiterVerwerfen(db::Table& t) {
    if (bearbeitet(t))
        t.cancel();
}

QString fehlertext(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

}  // namespace

Weiterfuehrung::Weiterfuehrung(Kontext& kontext, TakeOver& takeOver, Nummerierung& nummerierung,
                               PositionCopier& copier)
    : k_(kontext), takeOver_(takeOver), nummerierung_(nummerierung), copier_(copier) {}

int Weiterfuehrung::wahl(int verwendung, int gruppe, const QString& ueberschrift, bool& ok) {
    ok = true;
    if (!hooks.speichernWahl)
        return 0;
    const std::optional<int> w = hooks.speichernWahl(verwendung, gruppe, ueberschrift);
    ok = w.has_value();
    return w.value_or(0);
}

bool Weiterfuehrung::anlegen(int art) {
    db::Table& b = k_.TBelege;
    takeOver_.GewaehlteArt = art;
    takeOver_.TakeOverBeleg(true, true);
    // The positions come from this run; the date field's second stage must not bring them.
    k_.uebernahme.UebernahmeAktiv = false;
    if (b.state() != db::State::Insert)
        return false;
    feld(b, "Belegdatum").setValue(core::Clock::today());
    return nummerierung_.AssignBelegNummer() && b.state() == db::State::Insert;
}

void Weiterfuehrung::kopfNachPosition() {
    db::Table& b = k_.TBelege;
    db::Table& p = k_.TBelegPositionen;
    // Read before the save: a saved element leaves the filtered view of the positions.
    const QVariant id = feld(p, "ID").value(), barcode = feld(p, "Barcode").value();
    p.post();
    feld(b, "LetzteID").setValue(id);
    feld(b, "Barcode").setValue(barcode);
    feld(b, "Positionen").setValue(feld(b, "Positionen").asInteger() + 1);
}

bool Weiterfuehrung::wieKopf(std::optional<QVariantList>& kopf) {
    const documents::BelegFelderPruefung& pruefung = k_.module().felderPruefung();
    QVariantList jetzt = pruefung.BelegFelder();
    if (!kopf)
        kopf = std::move(jetzt);
    else if (*kopf != jetzt)
        return false;
    const int gruppe = feld(k_.TBelege, "GruppeID").asInteger();
    return pruefung.PositionWieBeleg(k_.TBelegPositionen, gruppe == 2 || gruppe == 10);
}

void Weiterfuehrung::RechnungAusLieferschein() {
    db::Table& b = k_.TBelege;
    if (!b.isOpen() || b.eof() || feld(b, "GruppeID").asInteger() != 3 ||
        (hooks.mayOpenForm && !hooks.mayOpenForm()))
        return;
    if (feld(b, "Status").asInteger() > 6) {
        ui::showError(QStringLiteral("Dieser Lieferschein ist bereits erledigt!"));
        return;
    }
    if (feld(b, "Status").asInteger() < 4) {
        if (ui::askYesNo(QStringLiteral("Der Liefeschein muss zuerst gebucht werden!\nJetzt "
                                        "buchen?")) &&
            hooks.belegBuchen)
            hooks.belegBuchen();
        if (feld(b, "Status").asInteger() <= 2)
            return;
    }
    bool ok = false;
    const int knopf = wahl(1, 4, QStringLiteral("Übernommene Rechnung ..."), ok);
    if (!ok)
        return;
    const int lieferschein = feld(b, "ID").asInteger();
    try {
        if (!anlegen(4))
            return;
    } catch (const std::exception&) {
        if (b.state() == db::State::Insert)
            b.cancel();
        return;
    }
    bool gespeichert = false;
    QString fehler;
    {
        // The invoice, its positions and the delivery note marked done are one transaction:
        // one commit instead of one per row, and a failure leaves neither document changed.
        // Boxes of the copy follow the commit or rollback.
        const ui::MessagesAfterwards spaeter;
        try {
            db::Transaction tx(*k_.dm().database());
            if (hooks.zusatzadresseKopieren)
                hooks.zusatzadresseKopieren(3, lieferschein);
            // Whether every position carries the head's copied fields as the head has them.
            bool ausgerichtet = true;
            std::optional<QVariantList> kopf;
            qint64 anzahl = 0;
            // Taken after the copies, which read whole rows: the cursor back on the invoice
            // then reads only what its totals look at.
            std::optional<documents::NurFelder> summenFelder;
            // The copies are the new invoice's only positions: the totals walk them as saved.
            const db::SavedRecords kopien(k_.TBelegPositionen);
            {
                PositionBulk bulk(k_, 3, lieferschein);
                bulk.summenSelbst();
                // Each saved copy makes the source's window stale; the walk by the records
                // taken once reads each source row only once.
                for (db::SnapshotWalk quelle(k_.TBelegPosSumme); quelle.next();) {
                    // An element takes the number of its set, copied just before it.
                    if (feld(k_.TBelegPosSumme, "ID2").asInteger() > 0)
                        feld(b, "LetzteID").setValue(feld(b, "LetzteID").asInteger() - 1);
                    k_.TBelegPositionen.append();
                    copier_.CopyPosition(2, false, true);
                    ausgerichtet = ausgerichtet && wieKopf(kopf);
                    kopfNachPosition();
                    ++anzahl;
                }
                summenFelder.emplace(k_.TBelegPosSumme, documents::BelegSummen::SummenFelder());
            }
            k_.module().summen().KalkBelegSumme(false, false, true, &kopien);
            summenFelder.reset();
            // The note first: a failure then finds the invoice unsaved, to be cancelled with
            // its number given back.
            lieferscheinErledigen(lieferschein);
            // Each position was checked against the head before its save: the head's save
            // need not read them all again while the head keeps those values.
            using Ausgerichtet = documents::BelegFelderPruefung::Ausgerichtet;
            std::optional<Ausgerichtet> wie;
            if (ausgerichtet && kopf)
                wie = Ausgerichtet{feld(b, "GruppeID").asInteger(), feld(b, "ID").asInteger(),
                                   anzahl, *kopf};
            const Setzen<std::optional<Ausgerichtet>> bekannt(
                k_.module().felderPruefung().PositionenAusgerichtet, std::move(wie));
            b.post();
            tx.commit();
            gespeichert = true;
        } catch (const db::Aborted&) {
            // The rule that stopped it has told why.
        } catch (const std::exception& e) {
            fehler = fehlertext(e);
        }
    }
    if (!gespeichert) {
        rechnungVerwerfen(lieferschein);
        if (!fehler.isEmpty())
            core::ReportError(QStringLiteral("Belege"), QStringLiteral("Lfr->Rech"), fehler);
        return;
    }
    try {
        if (hooks.printAfterSave)
            hooks.printAfterSave(knopf);
    } catch (const std::exception& e) {
        // The invoice stays saved; the output is the user's to repeat.
        core::ReportError(QStringLiteral("Belege"), QStringLiteral("Lfr->Rech"), fehlertext(e));
    }
}

void Weiterfuehrung::rechnungVerwerfen(int lieferschein) {
    db::Table& b = k_.TBelege;
    db::Table& p = k_.TBelegPositionen;
    try {
        // Rolled back: the cursors drop what they still hold of the copy.
        weiterVerwerfen(p);
        weiterVerwerfen(k_.TBelegeLink);
        p.refresh();
        if (b.state() == db::State::Insert) {
            b.cancel();
        } else {
            // Saved, then the commit failed: the invoice is gone with the transaction.
            b.refresh();
            b.locate(QStringLiteral("GruppeID;ID"), {3, lieferschein});
        }
    } catch (const std::exception& e) {
        core::ReportError(QStringLiteral("Belege"), QStringLiteral("Lfr->Rech"), fehlertext(e));
    }
}

void Weiterfuehrung::lieferscheinErledigen(int id) {
    db::Table& link = k_.TBelegeLink;
    const db::ViewGuard sicht(link);
    link.setMasterSource(nullptr);
    link.setFilterRecord({});
    link.setFiltered(false);
    link.cancelRange();
    link.setIndexName(QString());
    if (!link.findKey({3, id})) {
        core::ReportError(QStringLiteral("Belege"), QStringLiteral("Lfr->Rech"),
                          QStringLiteral("Lieferschein Nummer ") + QString::number(id) +
                              QStringLiteral(" zum Buchen nicht gefunden"));
        return;
    }
    try {
        link.edit();
        feld(link, "Status").setValue(13);
        feld(link, "StatusGruppe").setValue(9);
        link.post();
    } catch (...) {
        weiterVerwerfen(link);
        throw;
    }
    if (const auto& status = k_.module().hooks().setBelegStatus)
        status(3, id, 13);
}

void Weiterfuehrung::GeliefertVermerken() {
    db::Table& b = k_.TBelege;
    if (!b.isOpen() || b.eof() || feld(b, "GruppeID").asInteger() != 2 ||
        (hooks.mayOpenForm && !hooks.mayOpenForm()) || !k_.dialoge.positionBestaetigen)
        return;
    if (feld(b, "Status").asInteger() > 4) {
        ui::showError(QStringLiteral("Dieser Auftrag ist bereits erledigt!"));
        return;
    }
    TDatenModul& dm = k_.dm();
    const int auftrag = feld(b, "ID").asInteger();
    const core::BelegCopyReservation kopie(*dm.belegCopyView(), *dm.TBelegeLink);
    if (!kopie)
        return;
    db::Table& copy = dm.belegCopyView()->TBelegeCopy();
    copy.setIndexName(QString());
    if (!copy.findKey({2, auftrag}))
        return;
    try {
        copy.edit();
        bool ok = false;
        static const int kArten[] = {3, 5, 6};
        int art = 3;
        const int ziel = wahl(9, 2, {}, ok);
        if (ziel >= 1 && ziel <= 3)
            art = kArten[ziel - 1];
        int knopf = 0;
        if (ok)
            knopf = wahl(1, documents::BelegArtGruppe(art),
                         QStringLiteral("Übernommenen Beleg ..."), ok);
        if (ok)
            manuell(auftrag, art, knopf);
    } catch (const std::exception& e) {
        core::ReportError(QStringLiteral("AuftragManuell"), QStringLiteral("PositionenÜbernehmen"),
                          fehlertext(e));
    }
    // A partly delivered order keeps its status; its positions carry what was delivered.
    weiterVerwerfen(copy);
}

std::vector<Weiterfuehrung::Lieferzeile> Weiterfuehrung::fragen(bool& alleGeliefert) {
    db::Table& q = k_.TBelegPosSumme;
    std::vector<Lieferzeile> plan;
    bool weiter = true, elternGeliefert = false, alles = false, elternKomplett = false;
    // An element's delivered share: the part of its set delivered now.
    double elternAnteil = 0;
    for (q.first(); weiter && !q.eof(); q.next()) {
        Lieferzeile z;
        z.element = feld(q, "ID2").asInteger() > 0;
        const double bestellt = feld(q, "Menge").asFloat();
        const double rest = bestellt - feld(q, "Geliefert").asFloat();
        if (rest <= Mengentoleranz) {
            // Delivered earlier: its elements do not follow the set before it.
            if (!z.element)
                elternGeliefert = false;
            plan.push_back(z);
            continue;
        }
        bool liefern = false;
        double menge = rest;
        if (z.element) {
            liefern = elternGeliefert;
        } else if (alles) {
            liefern = true;
        } else {
            const PositionAntwort a = k_.dialoge.positionBestaetigen(2, rest);
            switch (a.Ergebnis) {
                case ui::DialogResult::All:
                    alles = true;
                    liefern = true;
                    break;
                case ui::DialogResult::Yes:
                    liefern = a.LieferMenge > Mengentoleranz;
                    menge = a.LieferMenge;
                    break;
                case ui::DialogResult::No:
                    break;
                default:
                    weiter = false;
                    break;
            }
        }
        if (!liefern) {
            elternGeliefert = false;
            // Elements follow their set and do not count on their own.
            if (!z.element)
                alleGeliefert = false;
            plan.push_back(z);
            continue;
        }
        if (!z.element) {
            z.komplett = feld(q, "Geliefert").asFloat() + menge + Mengentoleranz > bestellt;
            if (!z.komplett)
                alleGeliefert = false;
            elternGeliefert = true;
            elternKomplett = z.komplett;
            elternAnteil = bestellt > Mengentoleranz ? menge / bestellt : 0;
        } else {
            menge = bestellt * elternAnteil;
            z.komplett = elternKomplett;
        }
        z.liefern = true;
        z.menge = menge;
        plan.push_back(z);
    }
    // A walk that stopped early left positions unvisited: the order is not done.
    if (!weiter)
        alleGeliefert = false;
    return plan;
}

bool Weiterfuehrung::liefern(const std::vector<Lieferzeile>& plan) {
    db::Table& b = k_.TBelege;
    db::Table& q = k_.TBelegPosSumme;
    db::Table& p = k_.TBelegPositionen;
    // The elements of a set are reserved for the sets this delivery takes.
    double& setMenge = k_.module().positionRegeln().ReservierungSetMenge;
    const Setzen ohneSet(setMenge, 0.0);
    size_t i = 0;
    for (q.first(); i < plan.size() && !q.eof(); q.next(), ++i) {
        const Lieferzeile& z = plan[i];
        if (!z.element)
            setMenge = z.liefern ? z.menge : 0.0;
        if (!z.liefern)
            continue;
        // The element takes the number of its set.
        if (z.element)
            feld(b, "LetzteID").setValue(feld(b, "LetzteID").asInteger() - 1);
        // An order-type position with two prices becomes two positions, both with the
        // delivered quantity, and both count.
        for (const bool zweite : {false, true}) {
            if (zweite && !k_.uebernahme.PositionDoppelt)
                break;
            p.append();
            copier_.CopyPosition(2, zweite, true);
            if (!z.element) {
                feld(p, "Menge").setValue(z.menge);
                feld(p, "Geliefert").setValue(z.menge);
            }
            kopfNachPosition();
        }
        // A failed mark stops the walk; what was delivered so far stays delivered.
        db::Transaction schritt(*k_.dm().database());
        try {
            vermerken(q, z.menge, z.komplett);
            schritt.commit();
        } catch (const std::exception& e) {
            weiterVerwerfen(q);
            core::ReportError(QStringLiteral("AuftragManuell"),
                              QStringLiteral("GeliefertVermerken"),
                              fehlertext(e) + QStringLiteral("|Die Menge ") +
                                  core::FormatNumber(z.menge, 2, false, false) +
                                  QStringLiteral(" konne noicht als geliefert im Auftrag vermerkt "
                                                 "werden!"));
            return false;
        }
    }
    return true;
}

void Weiterfuehrung::manuell(int auftragId, int art, int knopf) {
    db::Table& b = k_.TBelege;
    db::Table& copy = k_.dm().belegCopyView()->TBelegeCopy();
    bool gespeichert = false;
    QString fehler, kontext;
    try {
        if (!anlegen(art))
            return;
    } catch (const std::exception& e) {
        if (b.state() == db::State::Insert)
            b.cancel();
        core::ReportError(QStringLiteral("AuftragManuell"), QStringLiteral("PositionenÜbernehmen"),
                          fehlertext(e));
        return;
    }
    {
        // The answers come first; then the new document, its positions, the quantities marked
        // in the order and the order done are one transaction, whose boxes follow its end.
        const ui::MessagesAfterwards spaeter;
        std::optional<db::Transaction> tx;
        bool alleGeliefert = true, nichts = false;
        try {
            {
                PositionBulk bulk(k_, 2, auftragId);
                bulk.summenSelbst();
                const std::vector<Lieferzeile> plan = fragen(alleGeliefert);
                nichts = std::none_of(plan.begin(), plan.end(),
                                      [](const Lieferzeile& z) { return z.liefern; });
                // Nothing delivered: the new document goes below, nothing was written.
                if (nichts)
                    throw db::Aborted();
                tx.emplace(*k_.dm().database());
                kontext = QStringLiteral("PositionenÜbernehmen");
                if (hooks.zusatzadresseKopieren)
                    hooks.zusatzadresseKopieren(2, auftragId);
                if (!liefern(plan))
                    alleGeliefert = false;
            }
            kontext = QStringLiteral("BelegSumme&Speichern");
            k_.module().summen().KalkBelegSumme(false, false, true);
            b.post();
            kontext = QStringLiteral("PositionenÜbernehmen");
            if (alleGeliefert) {
                feld(copy, "Status").setValue(13);
                feld(copy, "StatusGruppe").setValue(9);
                copy.post();
                // The order and the status its positions carry are one write.
                if (const auto& status = k_.module().hooks().setBelegStatus)
                    status(2, auftragId, 13);
            }
            tx->commit();
            gespeichert = true;
        } catch (const db::Aborted&) {
            // The rule that stopped it has told why.
        } catch (const std::exception& e) {
            fehler = fehlertext(e);
        }
        if (!gespeichert && tx) {
            tx.reset();
            lieferungVerwerfen(auftragId);
        }
    }
    if (!gespeichert) {
        // Questions answered or a failure before the transaction: the new document goes.
        if (b.state() == db::State::Insert)
            b.cancel();
        if (!fehler.isEmpty())
            core::ReportError(QStringLiteral("AuftragManuell"), kontext, fehler);
        return;
    }
    if (hooks.printAfterSave)
        hooks.printAfterSave(knopf);
}

void Weiterfuehrung::lieferungVerwerfen(int auftragId) {
    db::Table& b = k_.TBelege;
    try {
        // Rolled back: the cursors drop what they still hold of the delivery.
        weiterVerwerfen(k_.TBelegPositionen);
        weiterVerwerfen(k_.TBelegPosSumme);
        k_.TBelegPositionen.refresh();
        k_.TBelegPosSumme.refresh();
        if (db::Table* link = k_.dm().TBelegPosLink; link && link->isOpen())
            link->refresh();
        if (b.state() != db::State::Insert) {
            // Saved, then the commit failed: the document is gone with the transaction.
            b.refresh();
            b.locate(QStringLiteral("GruppeID;ID"), {2, auftragId});
        }
    } catch (const std::exception& e) {
        core::ReportError(QStringLiteral("AuftragManuell"), QStringLiteral("PositionenÜbernehmen"),
                          fehlertext(e));
    }
}

void Weiterfuehrung::vermerken(db::Table& q, double menge, bool komplett) {
    q.edit();
    db::Field& geliefert = feld(q, "Geliefert");
    geliefert.setValue(geliefert.asFloat() + menge);
    if (komplett) {
        feld(q, "Aktion").setValue(9);
        feld(q, "Status").setValue(2);
    }
    q.post();
}

}  // namespace vx::beleg
