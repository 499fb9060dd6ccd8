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

#include <exception>
#include <optional>
#include <utility>

namespace vx::beleg {

using documents::bearbeitet;
using documents::feld;

namespace {

void verwerfen(db::Table& t) {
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
        verwerfen(p);
        verwerfen(k_.TBelegeLink);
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
        verwerfen(link);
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
    verwerfen(copy);
}

void Weiterfuehrung::manuell(int auftragId, int art, int knopf) {
    db::Table& b = k_.TBelege;
    vermerke_.clear();
    bool kopiert = false, alleGeliefert = true, gespeichert = false;
    try {
        if (!anlegen(art))
            return;
        if (hooks.zusatzadresseKopieren)
            hooks.zusatzadresseKopieren(2, auftragId);
        {
            PositionBulk bulk(k_, 2, auftragId);
            bulk.summenSelbst();
            // The elements of a set are reserved for the sets this delivery takes.
            double& setMenge = k_.module().positionRegeln().ReservierungSetMenge;
            const Setzen ohneSet(setMenge, 0.0);
            db::Table& q = k_.TBelegPosSumme;
            bool weiter = true, elternGeliefert = false, alles = false, elternKomplett = false;
            // An element's delivered share: the part of its set delivered now.
            double elternAnteil = 0;
            for (q.first(); weiter && !q.eof(); q.next()) {
                const bool element = feld(q, "ID2").asInteger() > 0;
                const double bestellt = feld(q, "Menge").asFloat();
                const double rest = bestellt - feld(q, "Geliefert").asFloat();
                if (rest <= Mengentoleranz) {
                    // Delivered earlier: its elements do not follow the set before it.
                    if (!element) {
                        elternGeliefert = false;
                        setMenge = 0;
                    }
                    continue;
                }
                bool liefern = false;
                double menge = rest;
                if (element) {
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
                    if (!element) {
                        alleGeliefert = false;
                        setMenge = 0;
                    }
                    continue;
                }
                bool komplett = true;
                if (!element) {
                    komplett = feld(q, "Geliefert").asFloat() + menge + Mengentoleranz > bestellt;
                    if (!komplett)
                        alleGeliefert = false;
                    elternGeliefert = true;
                    elternKomplett = komplett;
                    elternAnteil = bestellt > Mengentoleranz ? menge / bestellt : 0;
                    setMenge = menge;
                } else {
                    menge = bestellt * elternAnteil;
                    komplett = elternKomplett;
                    // The element takes the number of its set.
                    feld(b, "LetzteID").setValue(feld(b, "LetzteID").asInteger() - 1);
                }
                db::Table& p = k_.TBelegPositionen;
                // An order-type position with two prices becomes two positions, both with
                // the delivered quantity, and both count.
                for (const bool zweite : {false, true}) {
                    if (zweite && !k_.uebernahme.PositionDoppelt)
                        break;
                    p.append();
                    copier_.CopyPosition(2, zweite, true);
                    if (!element) {
                        feld(p, "Menge").setValue(menge);
                        feld(p, "Geliefert").setValue(menge);
                    }
                    kopfNachPosition();
                }
                kopiert = true;
                {
                    try {
                        vermerken(q, menge, komplett);
                    } catch (const std::exception& e) {
                        verwerfen(q);
                        weiter = false;
                        core::ReportError(
                            QStringLiteral("AuftragManuell"), QStringLiteral("GeliefertVermerken"),
                            fehlertext(e) + QStringLiteral("|Die Menge ") +
                                core::FormatNumber(menge, 2, false, false) +
                                QStringLiteral(" konne noicht als geliefert im Auftrag vermerkt "
                                               "werden!"));
                    }
                }
            }
            // A walk that stopped early left positions unvisited: the order is not done.
            if (!weiter)
                alleGeliefert = false;
        }
        if (!kopiert) {
            b.cancel();
            return;
        }
        try {
            k_.module().summen().KalkBelegSumme(false, false, true);
            b.post();
            gespeichert = true;
        } catch (const std::exception& e) {
            // Left unsaved in the editor, a dropped document would leave the order claiming
            // its delivery; the delivery is undone instead.
            vermerkeZurueck();
            if (b.state() == db::State::Insert)
                b.cancel();
            core::ReportError(QStringLiteral("AuftragManuell"),
                              QStringLiteral("BelegSumme&Speichern"), fehlertext(e));
            return;
        }
        if (alleGeliefert) {
            db::Table& copy = k_.dm().belegCopyView()->TBelegeCopy();
            feld(copy, "Status").setValue(13);
            feld(copy, "StatusGruppe").setValue(9);
            copy.post();
            if (const auto& status = k_.module().hooks().setBelegStatus)
                status(2, auftragId, 13);
        }
        if (hooks.printAfterSave)
            hooks.printAfterSave(knopf);
    } catch (const std::exception& e) {
        if (!gespeichert && b.state() == db::State::Insert) {
            // The order must not claim a delivery whose document is gone.
            vermerkeZurueck();
            b.cancel();
        }
        core::ReportError(QStringLiteral("AuftragManuell"), QStringLiteral("PositionenÜbernehmen"),
                          fehlertext(e));
    }
}

void Weiterfuehrung::vermerken(db::Table& q, double menge, bool komplett) {
    Vermerk v;
    v.schluessel = {feld(q, "BelegGruppeID").value(), feld(q, "BelegID").value(),
                    feld(q, "ID").value()};
    v.element = feld(q, "ID2").asInteger() > 0;
    if (v.element)
        v.schluessel << feld(q, "ID2").value();
    v.menge = menge;
    v.erledigt = komplett;
    v.aktion = feld(q, "Aktion").value();
    v.status = feld(q, "Status").value();
    q.edit();
    db::Field& geliefert = feld(q, "Geliefert");
    geliefert.setValue(geliefert.asFloat() + menge);
    if (komplett) {
        feld(q, "Aktion").setValue(9);
        feld(q, "Status").setValue(2);
    }
    q.post();
    vermerke_.push_back(v);
}

void Weiterfuehrung::vermerkeZurueck() {
    db::Table& link = *k_.dm().TBelegPosLink;
    try {
        const db::ViewGuard sicht(link);
        link.setMasterSource(nullptr);
        link.setFilterRecord({});
        link.setFiltered(false);
        link.cancelRange();
        link.setIndexFieldNames(QStringLiteral("BelegGruppeID;BelegID;ID;ID2"));
        for (const Vermerk& v : vermerke_) {
            // A main position's ID2 is blank and sorts first.
            if (!link.locate(v.element ? QStringLiteral("BelegGruppeID;BelegID;ID;ID2")
                                       : QStringLiteral("BelegGruppeID;BelegID;ID"),
                             v.schluessel))
                continue;
            link.edit();
            db::Field& geliefert = feld(link, "Geliefert");
            geliefert.setValue(geliefert.asFloat() - v.menge);
            if (v.erledigt) {
                feld(link, "Aktion").setValue(v.aktion);
                feld(link, "Status").setValue(v.status);
            }
            link.post();
        }
    } catch (const std::exception& e) {
        verwerfen(link);
        core::ReportError(QStringLiteral("AuftragManuell"), QStringLiteral("GeliefertVermerken"),
                          fehlertext(e));
    }
    vermerke_.clear();
}

}  // namespace vx::beleg
