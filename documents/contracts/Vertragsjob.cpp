/*
 * Bills the contracts that are due: from each one it creates a new document, copies the positions,
 * adds the address's waiting services for a collective invoice and advances the contract to its
 * next date. run() picks contract and period; erstellen() does the rest inside one transaction,
 * with kopieren() and leistungenUebernehmen() filling the document. TBelege stands first on the
 * contract and then on the new document, so the contract's key is kept in local variables. A
 * failure in erstellen() sets JobOk to false and ends the run, while documents committed earlier
 * stay.
 */
#include "documents/contracts/Vertragsjob.h"

#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobContext.h"
#include "core/records/OwnCursor.h"
#include "core/settings/Switches.h"
#include "core/tools/ErrorReport.h"
#include "documents/BelegSchalter.h"
#include "documents/DocumentModule.h"
#include "documents/FeldZugriff.h"
#include "documents/Vertragstermin.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"

#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>

namespace vx::documents {

using db::Table;

namespace {

constexpr int kVertragsjobVertragsJob = 115;

std::optional<int> vertragsjobZahl(Table& t, const char* name) {
    const db::Field& f = feld(t, name);
    return f.isNull() ? std::nullopt : std::optional<int>(f.asInteger());
}

// TBelegPosSumme follows the document again when the copy leaves, also through an error.
struct PositionenAngekoppelt {
    TDatenModul& dm;
    // kopieren() removes the master link and leistungenUebernehmen() sets an index; both also set
    // a range. Range and index are undone here before the link is set again.
    ~PositionenAngekoppelt() {
        Table& p = *dm.TBelegPosSumme;
        p.cancelRange();
        p.setIndexName(QString());
        p.setMasterSource(dm.dataSource(dm.TBelege));
    }
};

class VertragsjobLauf {
public:
    VertragsjobLauf(batch::JobContext& job, TDatenModul& dm, DocumentModule& module,
                    const VertragsDienste& d)
        : job_(job), dm_(dm), module_(module), d_(d), wahl_(module.zustand().Vertragslauf) {}

    void run();

private:
    void stop() { job_.state().JobOk = false; }
    bool faellig(Table& v) const;
    bool erstellen(Table& v, int jahr, int monat);
    void kopieren(int gruppe, int id, int jahr, int monat);
    void leistungenUebernehmen();

    batch::JobContext& job_;
    TDatenModul& dm_;
    DocumentModule& module_;
    const VertragsDienste& d_;
    // A copy taken when the run starts, so all its documents follow the same choices even if the
    // module's state changes meanwhile.
    const VertragslaufWahl wahl_;
};

// A contract whose VertragNext equals Bis is already due; one with no date, or with a null or zero
// interval, is not.
bool VertragsjobLauf::faellig(Table& v) const {
    // A contract without an interval would bill the same period for ever.
    const std::optional<int> turnus = vertragsjobZahl(v, "VertragTurnus");
    return !leer(v, "VertragNext") && feld(v, "VertragNext").asDate() <= wahl_.Bis && turnus &&
           *turnus >= 1;
}

void VertragsjobLauf::run() {
    Table& v = *dm_.TAdresseBelege;
    job_.SetMaximum(int(v.recordCount()));
    v.first();
    while (job_.jobOk() && !v.eof()) {
        job_.Step();
        if (!faellig(v)) {
            v.next();
            continue;
        }
        int jahr = 0, monat = 0;
        // An empty VertragJahr means nothing has been billed yet, so the first period is used as
        // it stands; otherwise the interval is added to the last period billed.
        if (leer(v, "VertragJahr")) {
            jahr = feld(v, "VertragErsterJahr").asInteger();
            monat = feld(v, "VertragErsterMonat").asInteger();
        } else {
            std::tie(jahr, monat) = naechstePeriode(feld(v, "VertragJahr").asInteger(),
                                                    feld(v, "VertragMonat").asInteger(),
                                                    feld(v, "VertragTurnus").asInteger());
        }
        if (!leer(v, "VertragLetzterMonat")) {
            const int letzterJahr = feld(v, "VertragLetzterJahr").asInteger();
            const int letzterMonat = feld(v, "VertragLetzterMonat").asInteger();
            // The last period is itself still billed: with an end of 2026/2, period 2026/2 passes
            // and 2026/3 is skipped. An end without a month sets no limit.
            if (letzterJahr < jahr || (letzterJahr == jahr && letzterMonat < monat)) {
                v.next();
                continue;
            }
        }
        if (!erstellen(v, jahr, monat))
            return;
        // A contract with further overdue periods is met again.
        v.refresh();
        // The refresh must come before this: erstellen() advances the contract through another
        // cursor, and with the old VertragNext still in v the same contract would look due again.
        v.first();
    }
}

bool VertragsjobLauf::erstellen(Table& v, int jahr, int monat) {
    const int gruppe = feld(v, "GruppeID").asInteger();
    const int id = feld(v, "ID").asInteger();
    const int adresse = feld(v, "AdresseID").asInteger();
    const bool sammel = feld(v, "Sammelrechnung").asBoolean();
    const QString vertrag =
        QString::number(std::abs(gruppe)) + QLatin1Char('-') + QString::number(id);
    Table& b = *dm_.TBelege;
    if (!b.locate(QStringLiteral("GruppeID;ID"), {gruppe, id})) {
        core::ReportError(QStringLiteral("VerträgeAusführen"), QString(),
                          QStringLiteral("Beleg nicht gefunden (") + QString::number(gruppe) +
                              QLatin1Char('-') + QString::number(id) + QStringLiteral(")!"));
        stop();
        return false;
    }
    QString fehler;
    int neuGruppe = 0, neuId = 0;
    {
        // The document, its positions, its number and the contract's advance are stored
        // together or not at all.
        db::Transaction ta(*dm_.database());
        d_.editor->TakeOverBeleg(std::abs(feld(b, "ArtID").asInteger()));
        if (b.state() != db::State::Insert) {
            stop();
            return false;
        }
        feld(b, "Typ").setValue(1);
        // Without a fixed date the document is dated VertragNext. With AbHeute the term is
        // stretched to run from today: dated 1 March, run on 11 March, Valuta 14 gives 10 + 14 =
        // 24 days. A VertragNext 10 days ahead with Valuta 5 gives -5, and the field is cleared.
        if (!wahl_.BelegDatum) {
            const QDate datum = feld(v, "VertragNext").asDate();
            feld(b, "Belegdatum").setValue(datum);
            if (wahl_.AbHeute) {
                const qint64 tage =
                    datum.daysTo(QDate::currentDate()) + (wahl_.Valuta >= 0 ? wahl_.Valuta : 0);
                if (tage < 1)
                    feld(b, "ValutaTage").clear();
                else
                    feld(b, "ValutaTage").setValue(int(tage));
            }
        } else {
            feld(b, "Belegdatum").setValue(*wahl_.BelegDatum);
        }
        // Skipped when the branch above has already worked out ValutaTage. A negative Valuta
        // leaves the field as it is; 0 is written as 0.
        if (!(wahl_.AbHeute && !wahl_.BelegDatum) && wahl_.Valuta >= 0)
            feld(b, "ValutaTage").setValue(wahl_.Valuta);
        feld(b, "VertragJahr").setValue(jahr);
        feld(b, "VertragMonat").setValue(monat);
        if (!d_.editor->AssignBelegNummer()) {
            if (bearbeitet(b))
                b.cancel();
            stop();
            return false;
        }
        neuGruppe = feld(b, "GruppeID").asInteger();
        neuId = feld(b, "ID").asInteger();
        try {
            {
                SchalterGuard schalter(module_.schalter());
                schalter->SummenAutomatik = false;
                schalter->PositionsPruefung = false;
                // Declared after the guard and so destroyed first: the table is tied to the
                // document again while both switches are still off.
                const PositionenAngekoppelt angekoppelt{dm_};
                kopieren(gruppe, id, jahr, monat);
                if (sammel)
                    leistungenUebernehmen();
            }
            // Totals are worked out here, after the block has reconnected TBelegPosSumme and
            // restored the switches, and before the post that stores the header.
            module_.summen().KalkBelegSumme(false, false, true);
            b.post();
            std::unique_ptr<Table> eigen;
            Table& c = core::ownCursor(eigen, b);
            if (!c.findKey({gruppe, id}))
                throw std::runtime_error("Vertrag nicht gefunden");
            try {
                c.edit();
                feld(c, "VertragJahr").setValue(jahr);
                feld(c, "VertragMonat").setValue(monat);
                VertragNaechsterTermin(c, QStringLiteral("VertragNext"));
                c.post();
            } catch (const std::exception& e) {
                if (bearbeitet(c))
                    c.cancel();
                // Set here so that the outer handler keeps this more exact text; it writes its own
                // only when fehler is empty.
                fehler = QString::fromUtf8(e.what()) + QStringLiteral("|Adresse: ") +
                         QString::number(adresse) + QStringLiteral(", Vertrag: ") + vertrag +
                         QStringLiteral("|Fehler bei der Buchung der Vertragsausführung");
                throw;
            }
            ta.commit();
        } catch (const std::exception& e) {
            // No partial document: the contract bills this period again at the next run. The
            // rollback takes the copied positions and gives the drawn number back, so the
            // cancel has no number left to keep an aborted entry for.
            if (bearbeitet(*dm_.TBelegPositionen))
                dm_.TBelegPositionen->cancel();
            ta.rollback();
            if (bearbeitet(b)) {
                feld(b, "ID").clear();
                b.cancel();
            }
            if (fehler.isEmpty())
                fehler = QString::fromUtf8(e.what()) + QStringLiteral("|Adresse: ") +
                         QString::number(adresse) + QStringLiteral(", Vertrag: ") + vertrag +
                         QStringLiteral("|Der Beleg wurde nicht erstellt");
        }
    }
    // Reported only here, where the transaction is over, so that no message is shown while it is
    // open.
    if (!fehler.isEmpty()) {
        b.refresh();
        stop();
        core::ReportError(QStringLiteral("Verträge"), QStringLiteral("Ausführung"), fehler);
        return false;
    }
    ++job_.state().Counter1;
    if (!b.locate(QStringLiteral("GruppeID;ID"), {neuGruppe, neuId})) {
        stop();
        return false;
    }
    d_.editor->PrintAfterSave(wahl_.Verarbeitung + 1);
    return true;
}

void VertragsjobLauf::kopieren(int gruppe, int id, int jahr, int monat) {
    Table& b = *dm_.TBelege;
    Table& quelle = *dm_.TBelegPosSumme;
    Table& ziel = *dm_.TBelegPositionen;
    feld(b, "Positionen").setValue(0);
    feld(b, "LetzteID").clear();
    // The master link would tie the source to the new document. A range with equal ends on the
    // contract's key replaces it, so just the contract's positions are read.
    quelle.setMasterSource(nullptr);
    quelle.setFiltered(false);
    quelle.setIndexName(QString());
    quelle.setRange({gruppe, id}, {gruppe, id});
    int letzte = 0;
    for (quelle.first(); job_.jobOk() && !quelle.eof(); quelle.next()) {
        const QVariant id2 = feld(quelle, "ID2").value();
        // After a row with ID 5, one with ID2 above 0 starts from LetzteID 4; once it is posted,
        // LetzteID is set from the ID it got. Such rows also leave ReservierungSetMenge at the
        // quantity of the last row without ID2.
        if (!id2.isNull() && id2.toInt() > 0)
            feld(b, "LetzteID").setValue(letzte - 1);
        else
            module_.positionRegeln().ReservierungSetMenge = feld(quelle, "Menge").asFloat();
        ziel.append();
        try {
            d_.editor->CopyPosition();
            QString text = feld(ziel, "Bezeichnung").asString();
            // Two separate calls, because a single expression with || would skip #J once #M was
            // replaced. For month 3 of 2026 "Miete #M/#J" becomes "Miete 3/2026", with no leading
            // zero.
            const bool m = PlatzhalterErsetzen(text, QStringLiteral("#M"), QString::number(monat));
            const bool j = PlatzhalterErsetzen(text, QStringLiteral("#J"), QString::number(jahr));
            if (m || j)
                feld(ziel, "Bezeichnung").setValue(text);
            ziel.post();
        } catch (...) {
            if (bearbeitet(ziel))
                ziel.cancel();
            throw;
        }
        letzte = feld(ziel, "ID").asInteger();
        feld(b, "LetzteID").setValue(letzte);
        feld(b, "Positionen").setValue(feld(b, "Positionen").asInteger() + 1);
    }
}

// Moves waiting services into the new document: the rows are edited, not copied, so a service
// taken here no longer waits for a later invoice. Rows whose Bestellen is not 1 stay where they
// are.
void VertragsjobLauf::leistungenUebernehmen() {
    Table& b = *dm_.TBelege;
    if (!core::switches().System.Leistungen || feld(b, "GruppeID").asInteger() != 4)
        return;
    Table& p = *dm_.TBelegPosSumme;
    const int adresse = feld(b, "AdresseID").asInteger();
    p.cancelRange();
    p.setIndexName(QStringLiteral("LeistungIdx"));
    p.setRange({adresse, 4, -1}, {adresse, 4, -1});
    p.first();
    while (job_.jobOk() && !p.eof()) {
        if (feld(p, "Bestellen").asInteger() != 1) {
            p.next();
            continue;
        }
        const int alt = feld(p, "ID").asInteger();
        // With LetzteID 5 and Barcode 12 in the header, the row gets ID 6 and barcode 13; the
        // header is moved on only after the post has succeeded.
        const int neu = feld(b, "LetzteID").asInteger() + 1;
        const int barcode = feld(b, "Barcode").asInteger() + 1;
        p.edit();
        try {
            feld(p, "BelegID").setValue(feld(b, "ID").value());
            for (const char* name : {"MatchCode", "WaehrungIDa", "Belegdatum", "EmpfangsCode"})
                feld(p, name).setValue(feld(b, name).value());
            if (!leer(b, "ProjektID"))
                feld(p, "ProjektID").setValue(feld(b, "ProjektID").value());
            feld(p, "ID").setValue(neu);
            feld(p, "Barcode").setValue(barcode);
            p.post();
        } catch (...) {
            if (bearbeitet(p))
                p.cancel();
            throw;
        }
        feld(b, "LetzteID").setValue(neu);
        feld(b, "Barcode").setValue(barcode);
        // Position links name their position by its barcode.
        if (core::switches().DateiAblageAktiv && d_.dateiLinksKopieren)
            d_.dateiLinksKopieren(4, -1, alt, 4, feld(b, "ID").asInteger(), barcode);
        // The new BelegID takes the row out of the range, so the cursor starts over. Each round
        // removes one row, which lets the loop end, and rows passed over earlier are simply
        // skipped again.
        p.first();
    }
}

}  // namespace

// Expects monat from 1 to 12. Taking 1 off before dividing keeps December in its year: 2025/11
// plus 3 is month 14 and gives 2026/2, while 2025/12 plus 12 is 24 and gives 2026/12.
std::pair<int, int> naechstePeriode(int jahr, int monat, int turnus) {
    monat += turnus;
    if (monat > 12) {
        jahr += (monat - 1) / 12;
        monat = (monat - 1) % 12 + 1;
    }
    return {jahr, monat};
}

// True means the text was changed, and kopieren() writes the field back only then. An ersatz that
// contains the placeholder itself leaves the text alone.
bool PlatzhalterErsetzen(QString& text, const QString& platzhalter, const QString& ersatz) {
    if (ersatz.contains(platzhalter) || !text.contains(platzhalter))
        return false;
    text.replace(platzhalter, ersatz);
    return true;
}

void ExecuteVertraege(batch::JobContext& job, TDatenModul& dm, DocumentModule& module,
                      const VertragsDienste& dienste) {
    // erstellen() uses the editor without a test of its own, so a run without one ends here as
    // failed.
    if (!dienste.editor) {
        job.state().JobOk = false;
        return;
    }
    VertragsjobLauf(job, dm, module, dienste).run();
}

// The services are fetched at each run of the job, not at registration. dm and module are captured
// by reference and must outlive the entry, which removeContractsJob() takes out.
bool registerContractsJob(batch::ActionRegistry& registry, TDatenModul& dm, DocumentModule& module,
                          std::function<VertragsDienste()> dienste) {
    return registry.add(kVertragsjobVertragsJob, 5,
                        [&dm, &module, dienste = std::move(dienste)](batch::JobContext& job) {
                            const VertragsDienste d = dienste ? dienste() : VertragsDienste{};
                            ExecuteVertraege(job, dm, module, d);
                        }) == batch::ActionRegistry::Refusal::None;
}

void removeContractsJob(batch::ActionRegistry& registry) {
    registry.remove(kVertragsjobVertragsJob);
}

}  // namespace vx::documents
