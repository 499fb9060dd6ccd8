/*
 * Turns an order into a delivery or other follow-up document, taking over what stock allows and
 * reserving it. `Umwandeln` starts a run in `durchlauf`, which creates the new document, walks the
 * order's positions, posts the head and marks the order as done, all in one transaction. A run
 * that fails, or that needs the user's consent to a partial delivery, is rolled back completely;
 * after consent a second run starts from scratch. The steps share member state: `menge_`,
 * `setFaktor_` and `elternGenommen_` pass from a set to the elements after it, while `weiter_`,
 * `alleLieferbar_` and `code_` collect the outcome.
 */
#include "document_editor/conversion/Auftrag.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "document_editor/Kontext.h"
#include "document_editor/Nummerierung.h"
#include "document_editor/PositionBulk.h"
#include "document_editor/PositionCopier.h"
#include "document_editor/TakeOver.h"
#include "document_editor/conversion/Setzen.h"
#include "documents/DocumentModule.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/MessagesAfterwards.h"

#include <cmath>
#include <exception>
#include <optional>

namespace vx::beleg {

namespace {

db::Field& auftragFeld(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

// Types 2 to 4 are the ones checked against stock and reserved; other types pass without a look at
// the article table.
bool lagerArtikel(int typ) {
    return typ >= 2 && typ <= 4;
}

using documents::bearbeitet;

void auftragVerwerfen(db::Table& t) {
    if (bearbeitet(t))
        t.cancel();
}

// The quantity of a position counts in multiplied units.
std::optional<double> multiplikator(db::Table& p) {
    // Returns nothing when the factor is not to be applied. Factors at or below the tolerance are
    // refused as well, so `uebernehmen` can divide by the result.
    if (core::switches().EditionSorvanta || !auftragFeld(p, "MultiplikatorJN").asBoolean())
        return std::nullopt;
    const double m = auftragFeld(p, "Multiplikator").asFloat();
    if (m <= Mengentoleranz)
        return std::nullopt;
    return m;
}

}  // namespace

// Gives the text for a code returned by `Umwandeln`. Code 0 does not say that the order is
// complete, since a partial delivery ends with it too.
QString UmwandelnErgebnisText(int code) {
    switch (code) {
        case 0:
            return QStringLiteral(
                "Auftrag übernommen, nicht zwingend erledigt, da Teil-Lieferung möglich");
        case 1:
            return QStringLiteral("Teil-Lieferung untersagt und nicht alle Artikel lieferbar");
        case 2:
            return QStringLiteral("Kein Artikel lieferbar");
        case 3:
            return QStringLiteral(
                "Element bei Buchung nicht mehr in ausreichender Menge vorhanden (seit Prüfung "
                "abgebucht)");
        case 4:
            return QStringLiteral("Teil-Lieferung einer Position untersagt");
        case 50:
            return QStringLiteral("Set-Artikel nicht gefunden");
        case 99:
            return QStringLiteral("unbekannter Fehler");
        default:
            return QStringLiteral("Nicht definierter Fehlercode");
    }
}

Auftrag::Auftrag(Kontext& kontext, TakeOver& takeOver, Nummerierung& nummerierung,
                 PositionCopier& copier)
    : k_(kontext), takeOver_(takeOver), nummerierung_(nummerierung), copier_(copier) {}

Auftrag::~Auftrag() = default;

// Opens an article cursor of its own, so that searching and editing here do not move the shared
// `TArtikel`. It is created once and reused; after a failure it is dropped, so the next call
// builds a new one.
bool Auftrag::OpenArtikelAuftrag() {
    try {
        if (!artikel_) {
            const db::Table& artikel = *k_.dm().TArtikel;
            artikel_ = std::make_unique<db::Table>(*k_.dm().database());
            artikel_->setFolder(artikel.folder());
            artikel_->setTableName(QStringLiteral("Artikel"));
        }
        if (!artikel_->isOpen())
            artikel_->open();
        return true;
    } catch (const std::exception& e) {
        core::ReportError(QStringLiteral("OpenArtikelAuftrag"), QStringLiteral("Artikel"),
                          QString::fromUtf8(e.what()));
        artikel_.reset();
        return false;
    }
}

// A pending edit is cancelled before closing. The object stays, and `OpenArtikelAuftrag` can open
// it again.
void Auftrag::CloseArtikelAuftrag() {
    if (!artikel_)
        return;
    auftragVerwerfen(*artikel_);
    artikel_->close();
}

// Example: stock 10, reserved 3 and `NotBestand` 2 leave 5. The result can be negative; callers
// treat anything up to the tolerance as nothing available.
double Auftrag::ArtikelVerfuegbar() const {
    db::Table& a = *artikel_;
    return auftragFeld(a, "Bestand").asFloat() - auftragFeld(a, "Reserviert").asFloat() -
           auftragFeld(a, "NotBestand").asFloat();
}

// Compares `verfuegbar_` with the need and, as a side effect, records any shortage in
// `alleLieferbar_`, even when it returns true. With 10 needed and 4 available it returns true if
// partial delivery is allowed, and false if the order or the position forbids it or `streng` is
// set.
bool Auftrag::MengeLieferbar(bool streng) {
    const double bedarf = menge_ * setFaktor_;
    if (verfuegbar_ + Mengentoleranz < bedarf)
        alleLieferbar_ = false;
    if (verfuegbar_ <= Mengentoleranz)
        return false;
    if (teilLieferung_ == 1 || !positionTeilbar_ || streng)
        return verfuegbar_ + Mengentoleranz > bedarf;
    return true;
}

void Auftrag::meldung(const QString& text) {
    // A repeated run meets the same articles again; each message is told once.
    if (wiederholung_ && gemeldet_.contains(text))
        return;
    gemeldet_ << text;
    ui::showError(text);
}

bool Auftrag::artikelSuchen(const QString& ida) {
    // A cursor left in edit state would save its record on the move.
    auftragVerwerfen(*artikel_);
    artikel_->setIndexName(QString());
    return artikel_->findKey({ida});
}

int Auftrag::Umwandeln(int Zielart, bool MeldungAnzahl) {
    // The object serves several conversions, so the messages remembered from the last one must go
    // first.
    wiederholung_ = false;
    gemeldet_.clear();
    if (!OpenArtikelAuftrag())
        return 99;
    // Declared before every transaction: the boxes follow its end.
    ui::MessagesAfterwards spaeter;
    Ausgang ausgang = durchlauf(Zielart, false);
    // Consent is asked for only after the roll-back, so no transaction or article edit stays open
    // while the user thinks.
    if (ausgang == Ausgang::Fragen) {
        // Rolled back already: the question comes with nothing open.
        if (!ui::askYesNo(QStringLiteral(
                "Es sind nicht alle Artikel lieferbar!\nTeil-Lieferung durchführen?"))) {
            code_ = 2;
            return code_;
        }
        // Keeps the second run from repeating messages the first one has already shown.
        wiederholung_ = true;
        ausgang = durchlauf(Zielart, true);
    }
    if (ausgang != Ausgang::Fertig)
        return code_;
    if (MeldungAnzahl)
        ui::showInformation(QString::number(anzahl_) + QStringLiteral(" Positionen übernommen."));
    const documents::BelegHooks& bh = k_.module().hooks();
    const int gruppe = std::abs(neuGruppe_);
    // The list is switched only when it exists and shows another group than the new document's.
    if (bh.listeVorhanden && bh.listeVorhanden() && bh.listeGruppeWaehlen &&
        k_.module().zustand().BelegGruppeAktuell != gruppe)
        bh.listeGruppeWaehlen(gruppe);
    code_ = 0;
    return code_;
}

Auftrag::Ausgang Auftrag::durchlauf(int zielart, bool teilBestaetigt) {
    db::Table& b = k_.TBelege;
    // 99 stands until a more specific cause is found, so an exception or a failed creation is
    // reported as an unknown error.
    code_ = 99;
    weiter_ = true;
    alleLieferbar_ = true;
    elternGenommen_ = false;
    anzahl_ = 0;
    setFaktor_ = 1.0;
    schritt_ = 0;
    // The source key is kept because `TBelege` itself moves on to the new document; finding the
    // order again depends on it.
    quelleGruppe_ = auftragFeld(b, "GruppeID").asInteger();
    quelleId_ = auftragFeld(b, "ID").asInteger();
    teilLieferung_ = auftragFeld(b, "TeilLieferung").asInteger();
    artikel_->refresh();
    bool fragen = false;
    db::Transaction tx(*k_.dm().database());
    try {
        if (!anlegen(zielart)) {
            weiter_ = false;
        } else {
            {
                // The block ends both helpers before the totals are calculated from the finished
                // positions.
                const PositionBulk bulk(k_, k_.uebernahme.QuelleGruppe, k_.uebernahme.QuelleID);
                const Setzen umwandlung(k_.module().positionRegeln().UmwandlungLaeuft, true);
                // The new head starts with no positions and no last ID; `uebernehmen` carries both
                // forward from here.
                auftragFeld(b, "Positionen").setValue(0);
                auftragFeld(b, "LetzteID").clear();
                schleife();
            }
            // Value 2 means the user decides. The loop has gone through all positions by then, so
            // one question covers every shortage, and it comes before the check for an empty
            // result.
            if (weiter_ && !alleLieferbar_ && teilLieferung_ == 2 && !teilBestaetigt) {
                fragen = true;
                weiter_ = false;
            }
            if (weiter_ && anzahl_ == 0) {
                code_ = 2;
                weiter_ = false;
            }
        }
        if (weiter_) {
            k_.module().summen().KalkBelegSumme(false, false, true);
            // The head is posted before `erledigen`, which moves this same cursor to the order.
            b.post();
            erledigen();
            tx.commit();
            return Ausgang::Fertig;
        }
    } catch (const std::exception& e) {
        core::ReportError(QStringLiteral("Auftrag.Umwandeln"),
                          QString::number(quelleGruppe_) + "-" + QString::number(quelleId_),
                          QString::fromUtf8(e.what()));
    }
    // Exceptions, refusals and the pending question all meet here: open edits are cancelled first,
    // then the transaction is rolled back.
    weiter_ = false;
    aufraeumen();
    tx.rollback();
    // The roll-back took the head's number, positions and reservations back already; the
    // cancel rules would return the number a second time.
    if (b.state() == db::State::Insert) {
        const Setzen vorher(b.beforeCancel, db::TableCheckEvent{});
        const Setzen nachher(b.afterCancel, db::TableAfterEvent{});
        b.cancel();
    }
    // The refresh comes before the search, so the order is looked up in the rolled-back data.
    for (db::Table* t : {&b, &k_.TBelegPositionen, &k_.TBelegPosSumme, artikel_.get()})
        t->refresh();
    b.locate(QStringLiteral("GruppeID;ID"), {quelleGruppe_, quelleId_});
    if (const auto& einrichten = k_.module().hooks().editorEinrichten)
        einrichten(quelleGruppe_);
    return fragen ? Ausgang::Fragen : Ausgang::Zurueck;
}

// Creates the new head and gives it a number. On false the caller rolls back, and `code_` stays at
// 99.
bool Auftrag::anlegen(int zielart) {
    db::Table& b = k_.TBelege;
    // The remark dialog is a window; none opens inside the transaction, the remark stays.
    const Setzen ohneBemerkung(takeOver_.hooks.bemerkung, std::function<bool()>{});
    takeOver_.GewaehlteArt = zielart;
    takeOver_.TakeOverBeleg(true, true);
    // The automatic run brings its positions itself; the date field's second stage must not.
    k_.uebernahme.UebernahmeAktiv = false;
    // The take-over reports no result here; a table not in insert state is how its failure shows.
    if (b.state() != db::State::Insert) {
        meldung(QStringLiteral("Fehler bei der Beleganlage!"));
        return false;
    }
    auftragFeld(b, "Belegdatum").setValue(core::Clock::today());
    if (!nummerierung_.AssignBelegNummer())
        return false;
    // Read only after the number has been assigned, since `erledigen` returns to the new document
    // by this key.
    neuGruppe_ = auftragFeld(b, "GruppeID").asInteger();
    neuId_ = auftragFeld(b, "ID").asInteger();
    if (zusatzadresseKopieren)
        zusatzadresseKopieren();
    return true;
}

// Walks the order's positions until `weiter_` falls. Rows without an article number are passed
// over and count neither as taken nor as missing.
void Auftrag::schleife() {
    db::Table& q = k_.TBelegPosSumme;
    for (q.first(); weiter_ && !q.eof(); q.next()) {
        if (auftragFeld(q, "ArtikelIDa").asString().isEmpty())
            continue;
        try {
            position(q);
        } catch (const std::exception& e) {
            // No half-copied position may stay: the whole run rolls back.
            core::ReportError(QStringLiteral("Auftrag.Umwandeln"),
                              QString::number(quelleGruppe_) + "-" + QString::number(quelleId_),
                              QStringLiteral("Fehler ") + QString::number(schritt_) + "!", false,
                              QString::fromUtf8(e.what()));
            aufraeumen();
            weiter_ = false;
        }
        // Value 1 forbids partial delivery, so the first shortage ends the run. A more specific
        // code, such as 50 for a missing set element, is kept.
        if (weiter_ && !alleLieferbar_ && teilLieferung_ == 1) {
            if (code_ == 99)
                code_ = 1;
            weiter_ = false;
        }
    }
}

// Works out the open quantity of one position and whether it can be taken. `schritt_` records the
// progress so that an error report can name the step.
void Auftrag::position(db::Table& q) {
    schritt_ = 1;
    auftragVerwerfen(*artikel_);
    const int nk = k_.dm().Mandant.NachKommaMenge;
    // A positive `ID2` marks an element of a set. Elements rely on the state their set left
    // behind, so the rows must come with the set directly before its elements.
    const bool element = auftragFeld(q, "ID2").asInteger() > 0;
    const int typ = auftragFeld(q, "ArtikelTyp").asInteger();
    const QString ida = auftragFeld(q, "ArtikelIDa").asString();
    positionTeilbar_ = auftragFeld(q, "TeilLieferung").asInteger() == 0;
    if (!element) {
        setFaktor_ = 1.0;
        double bestellt = auftragFeld(q, "Menge").asFloat();
        // Example: 5 ordered with a factor of 12 make 60; with 24 in `Geliefert` 36 remain.
        // `Geliefert` is kept in multiplied units too, so the two can be subtracted.
        if (const auto m = multiplikator(q))
            bestellt *= *m;
        menge_ = core::RundeWert(nk, bestellt) - auftragFeld(q, "Geliefert").asFloat();
        // Nothing is left to deliver, which is no shortage. Clearing the flag makes the elements
        // of a finished set be skipped as well.
        if (menge_ <= Mengentoleranz) {
            elternGenommen_ = false;
            return;
        }
    } else {
        // An element's quantity is per set; `setFaktor_` holds the number of sets it is multiplied
        // by.
        menge_ = core::RundeWert(nk, auftragFeld(q, "Menge").asFloat());
    }

    bool nehmen = false;
    // The set has no stock of its own. `setPruefen` leaves the number of complete sets in
    // `setFaktor_`, which becomes the quantity of the set's own row.
    if (!element && typ == 5) {
        setPruefen(q);
        nehmen = weiter_ && setFaktor_ > Mengentoleranz;
        if (nehmen) {
            menge_ = setFaktor_;
            setFaktor_ = 1.0;
        }
    } else if (element) {
        nehmen = elternGenommen_;
        if (nehmen && lagerArtikel(typ)) {
            schritt_ = 5;
            if (artikelSuchen(ida)) {
                artikel_->edit();
                verfuegbar_ = ArtikelVerfuegbar();
                // Strict, because the set has already been copied: its element can be neither cut
                // nor left out, so a shortage now ends the whole run with code 3.
                if (!MengeLieferbar(true)) {
                    code_ = 3;
                    weiter_ = false;
                }
            } else {
                alleLieferbar_ = false;
                weiter_ = false;
                code_ = 50;
                meldung(QStringLiteral("Beugruppen-Artikel Nr. ") + ida +
                        QStringLiteral(" nicht gefunden!"));
            }
            nehmen = weiter_;
        }
    } else if (lagerArtikel(typ)) {
        schritt_ = 20;
        if (!artikelSuchen(ida)) {
            alleLieferbar_ = false;
            meldung(QStringLiteral("Artikel Nr. ") + ida + QStringLiteral(" nicht gefunden!"));
        } else {
            verfuegbar_ = ArtikelVerfuegbar();
            if (MengeLieferbar(false)) {
                schritt_ = 21;
                // The first check only spares an edit that would be pointless. The quantity is
                // read and judged again after `edit()`, and that second result decides.
                artikel_->edit();
                verfuegbar_ = ArtikelVerfuegbar();
                if (MengeLieferbar(false)) {
                    nehmen = true;
                    // With 10 open and 4 available, 4 are taken; the remaining 6 stay open on the
                    // order through `Geliefert`.
                    menge_ = std::min(menge_, verfuegbar_);
                }
            }
        }
    } else {
        nehmen = true;
    }

    if (nehmen) {
        uebernehmen(q, element);
    } else {
        // The elements of a skipped set find the flag cleared and are skipped too.
        elternGenommen_ = false;
        // A locked article of a skipped position is left unchanged.
        auftragVerwerfen(*artikel_);
    }
}

// Lowers `setFaktor_` from the open quantity to the number of sets that all stock elements can
// supply. It only reads the articles; reserving happens later, element by element.
void Auftrag::setPruefen(db::Table& q) {
    schritt_ = 10;
    setFaktor_ = menge_;
    const int nk = k_.dm().Mandant.NachKommaMenge;
    db::Table& link = *k_.dm().TBelegPosLink;
    const db::ViewGuard sicht(link);
    link.setMasterSource(nullptr);
    link.setFilterRecord({});
    link.setFiltered(false);
    link.setIndexFieldNames(QStringLiteral("BelegGruppeID;BelegID;ID;ID2"));
    const QVariantList satz = {auftragFeld(q, "BelegGruppeID").value(),
                               auftragFeld(q, "BelegID").value(), auftragFeld(q, "ID").value()};
    // The range fixes three of the four index fields, so it covers the set's own row and all its
    // elements; the row itself is dropped by the `ID2` test below.
    link.setRange(satz, satz);
    for (link.first(); !link.eof() && weiter_ && setFaktor_ > Mengentoleranz; link.next()) {
        if (auftragFeld(link, "ID2").asInteger() <= 0 ||
            !lagerArtikel(auftragFeld(link, "ArtikelTyp").asInteger()))
            continue;
        const double proSet = core::RundeWert(nk, auftragFeld(link, "Menge").asFloat());
        if (proSet <= Mengentoleranz)
            continue;
        if (!artikelSuchen(auftragFeld(link, "ArtikelIDa").asString())) {
            meldung(QStringLiteral("Element Artikel Nr. ") +
                    auftragFeld(q, "ArtikelIDa").asString() + QStringLiteral(" nicht gefunden!"));
            setFaktor_ = 0;
            alleLieferbar_ = false;
            continue;
        }
        const double verfuegbar = ArtikelVerfuegbar();
        if (verfuegbar + Mengentoleranz >= proSet * setFaktor_)
            continue;
        // Example: 5 sets open, 2 pieces per set and 7 available give floor(3.5) = 3 sets. The
        // next element is then tested against 3, so the scarcest one decides.
        if (teilLieferung_ != 1 && positionTeilbar_) {
            // Complete sets only; the tolerance keeps 0.3 / 0.1 at three.
            setFaktor_ = std::floor((verfuegbar + Mengentoleranz) / proSet);
        } else {
            setFaktor_ = 0;
            if (teilLieferung_ != 1)
                code_ = 4;
        }
        alleLieferbar_ = false;
    }
}

// Copies the current position to the new document, reserves its stock and books the quantity on
// the order. An article to be reserved must still be in the edit state that `position` put it in.
void Auftrag::uebernehmen(db::Table& q, bool element) {
    db::Table& b = k_.TBelege;
    db::Table& ziel = k_.TBelegPositionen;
    const int typ = auftragFeld(q, "ArtikelTyp").asInteger();
    if (element)
        // The element takes the number of its set.
        auftragFeld(b, "LetzteID").setValue(auftragFeld(b, "LetzteID").asInteger() - 1);
    else
        elternGenommen_ = true;
    const int verknuepfung = k_.uebernahme.UebernahmeVerknuepfung;
    ziel.append();
    copier_.CopyPosition(verknuepfung, false, true);
    double menge = menge_;
    // The new position is written in order units, for example 36 / 12 = 3, while `menge_` stays
    // multiplied for the reservation and for `Geliefert`.
    if (const auto m = multiplikator(q); m && *m != 1.0)
        menge = core::RundeWert(k_.dm().Mandant.NachKommaMenge, menge_ / *m);
    auftragFeld(ziel, "Menge").setValue(menge);
    // The elements that follow multiply their quantity per set by this number.
    if (!element && typ == 5)
        setFaktor_ = menge;
    schritt_ = 30;
    // Read before the save: a saved element leaves the filtered view of the positions.
    QVariant id = auftragFeld(ziel, "ID").value(), barcode = auftragFeld(ziel, "Barcode").value();
    ziel.post();
    schritt_ = 31;
    if (lagerArtikel(typ)) {
        if (artikel_->state() == db::State::Edit) {
            db::Field& reserviert = auftragFeld(*artikel_, "Reserviert");
            // Example: an element with 2 per set in 3 sets reserves 6. For an article outside a
            // set the factor is 1.
            reserviert.setValue(reserviert.asFloat() + menge_ * setFaktor_);
            artikel_->post();
        } else {
            meldung(QStringLiteral("Artikel nicht im Bearbeitenmodus!"));
        }
    }
    schritt_ = 32;
    // Elements are neither counted nor booked as delivered; their set's row stands for them.
    if (!element) {
        ++anzahl_;
        q.edit();
        db::Field& geliefert = auftragFeld(q, "Geliefert");
        geliefert.setValue(geliefert.asFloat() + menge_);
        q.post();
    }
    // The second copy becomes the last position, so its ID and barcode replace those read before.
    // The position counter still rises by one only.
    if (k_.uebernahme.PositionDoppelt) {
        ziel.append();
        copier_.CopyPosition(verknuepfung, true, true);
        id = auftragFeld(ziel, "ID").value();
        barcode = auftragFeld(ziel, "Barcode").value();
        ziel.post();
    }
    auftragFeld(b, "LetzteID").setValue(id);
    auftragFeld(b, "Barcode").setValue(barcode);
    auftragFeld(b, "Positionen").setValue(auftragFeld(b, "Positionen").asInteger() + 1);
}

// Sets the order to status 19 when nothing was short; after a partial delivery it stays open. The
// new document must be posted by then, as the search leaves it.
void Auftrag::erledigen() {
    db::Table& b = k_.TBelege;
    if (alleLieferbar_) {
        if (b.locate(QStringLiteral("GruppeID;ID"), {quelleGruppe_, quelleId_})) {
            // The old status is kept because the hook receives it after the field has already
            // changed.
            const int vorher = auftragFeld(b, "Status").asInteger();
            // A failing status routine leaves the order as it was, the delivery stays.
            db::Transaction schritt(*k_.dm().database());
            try {
                b.edit();
                auftragFeld(b, "Status").setValue(19);
                if (const auto& abgleich = k_.module().hooks().positionenStatusAbgleichen)
                    abgleich(vorher);
                b.post();
                schritt.commit();
            } catch (const std::exception&) {
                auftragVerwerfen(b);
            }
        } else {
            const QChar q = QLatin1Char('"');
            meldung(QStringLiteral("Auftrag zum Buchen auf ") + q + "erledigt" + q +
                    QStringLiteral(" nicht gefunden!"));
        }
    }
    // Brings the cursor back to the new document, but only if it still stands on the order, as
    // after a successful search.
    if (auftragFeld(b, "GruppeID").asInteger() != quelleGruppe_ ||
        auftragFeld(b, "ID").asInteger() != quelleId_)
        b.locate(QStringLiteral("GruppeID;ID"), {neuGruppe_, neuId_});
}

// Cancels the edits a broken run may have left in the articles and in both position tables. The
// head is not touched, because `durchlauf` cancels it separately after the roll-back.
void Auftrag::aufraeumen() {
    for (db::Table* t : {artikel_.get(), &k_.TBelegPosSumme, &k_.TBelegPositionen})
        if (t)
            auftragVerwerfen(*t);
}

}  // namespace vx::beleg
