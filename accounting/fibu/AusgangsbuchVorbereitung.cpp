/*
 * Finds the sales account for the positions of the documents in a view and stores it in their
 * FiBuKontoEx. For a document the zone, the VAT rates and the client's settings are checked first;
 * its positions are touched only when nothing was reported. The methods return no result: a
 * problem goes to the job as an error, and the callers read jobOk() to decide whether to go on.
 * One helper object holds the lookup cursors and the client's accounts for the whole run.
 */
#include "accounting/fibu/AusgangsbuchVorbereitung.h"

#include "core/datamodule/TDatenModul.h"
#include "core/jobs/JobContext.h"
#include "documents/BelegTexte.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "printforms/OwnCursor.h"

#include <exception>

namespace vx::accounting::fibu {

namespace {

using db::Table;

const db::Field& abFeld(Table& t, const QString& name) {
    return t.fieldByName(name);
}

// An account or number column as text; empty or 0 gives an empty text.
QString abWert(Table& t, const QString& name) {
    // Null and 0 are treated alike, so callers can test for a missing account with isEmpty()
    // alone.
    const db::Field& f = abFeld(t, name);
    return f.isNull() || f.asInteger() == 0 ? QString() : QString::number(f.asInteger());
}

// "Neu" once the record's date has come for the document.
QString datumsEndung(Table& t, const QDate& belegdatum) {
    // The ending is appended to column names and so picks the old or the new set of accounts. With
    // AbDatum 01.01.2025 a document of 31.12.2024 reads FiBuKontoVK, one of 01.01.2025 already
    // reads FiBuKontoVKNeu.
    const db::Field& ab = abFeld(t, QStringLiteral("AbDatum"));
    return !ab.isNull() && ab.asDate().isValid() && ab.asDate() <= belegdatum
               ? QStringLiteral("Neu")
               : QString();
}

class Vorbereitung {
public:
    Vorbereitung(batch::JobContext& job, TDatenModul& dm)
        : job_(job),
          mwst_(printforms::ownCursor(*dm.TMwStSaetze)),
          gruppen_(printforms::ownCursor(*dm.TWarengruppen)),
          positionen_(printforms::ownCursor(*dm.TBelegPositionen)) {
        // When the client's record is not found, the accounts stay empty and ohneMwSt_ stays
        // false; that is reported later, by the first document that needs one of them.
        const std::unique_ptr<Table> m = printforms::ownCursor(*dm.TMandanten);
        if (m->locate(QStringLiteral("ID"), {dm.Mandant.ID})) {
            vkEU_ = abWert(*m, QStringLiteral("FiBuKontoVKEU"));
            vkWelt_ = abWert(*m, QStringLiteral("FiBuKontoVKWelt"));
            // Just the presence of a number counts here, so a stored 0 is accepted, unlike the
            // accounts read with abWert.
            const db::Field& ohne = abFeld(*m, QStringLiteral("FibuStSatzNrOhneMwSt"));
            ohneMwSt_ = !ohne.isNull();
        }
    }

    void beleg(Table& b);

private:
    void fehler(const QString& ort, const QString& text) { job_.ReportJobError(ort, text); }
    void raten(Table& b, int zone, const QString& von);
    void position(Table& p, int zone, const QString& zEndung, const QDate& datum,
                  const QString& von);

    batch::JobContext& job_;
    std::unique_ptr<Table> mwst_, gruppen_, positionen_;
    QString vkEU_, vkWelt_;
    bool ohneMwSt_ = false;
};

// Checks the up to three VAT rates named in the document's head. Empty slots are passed over, and
// a rate that cannot be found is reported without looking at its accounts.
void Vorbereitung::raten(Table& b, int zone, const QString& von) {
    const QDate datum = abFeld(b, QStringLiteral("Belegdatum")).asDate();
    for (int i = 1; i <= 3; ++i) {
        const db::Field& slot = abFeld(b, QStringLiteral("MwStSatzID") + QString::number(i));
        if (slot.isNull())
            continue;
        const QString wert = slot.asString();
        if (!mwst_->locate(QStringLiteral("ID"), {slot.asInteger()})) {
            fehler(wert,
                   QStringLiteral("MwSt-Satz ") + wert + von + QStringLiteral(" nicht gefunden"));
            continue;
        }
        const QString d = datumsEndung(*mwst_, datum);
        const QString rate = abFeld(*mwst_, QStringLiteral("ID")).asString();
        const QString im = QStringLiteral("Im MwSt-Satz ") + rate + von;
        // Tested with isNull and not with abWert, because 0 is accepted as a tax number while an
        // account of 0 counts as missing.
        if (abFeld(*mwst_, QStringLiteral("FiBuSatzNummer") + d).isNull())
            fehler(rate, im + QStringLiteral(" ist keine Steuersatznummer") + d +
                             QStringLiteral(" hinterlegt"));
        // Needed for domestic documents alone, since positions of the other zones fall back on the
        // client's accounts. It is demanded even when the positions would all take their account
        // from elsewhere.
        if (job_.jobOk() && zone == 0 &&
            abWert(*mwst_, QStringLiteral("FiBuKontoVK") + d).isEmpty())
            fehler(rate, im + QStringLiteral(" ist keine Verkaufskonto") + d +
                             QStringLiteral(" hinterlegt"));
        if (job_.jobOk() && abFeld(b, QStringLiteral("VorSummenSkonto")).asBoolean() &&
            abWert(*mwst_, QStringLiteral("FiBuSkontoVK") + d).isEmpty())
            fehler(rate, im + QStringLiteral(" ist keine Konto") + d +
                             QStringLiteral(" für das Vor-Summen-Skonto hinterlegt"));
    }
}

// Picks the account in a fixed order: -1 for a position with ID2, its own account, that of its
// product group, then by zone the VAT rate's or the client's EU or world account. The caller must
// have put the row into edit state; it is posted here only if an account was found without error.
void Vorbereitung::position(Table& p, int zone, const QString& z, const QDate& datum,
                            const QString& von) {
    db::Field& ex = p.fieldByName(QStringLiteral("FiBuKontoEx"));
    ex.clear();
    const db::Field& id2 = abFeld(p, QStringLiteral("ID2"));
    const QString eigenes = abWert(p, QStringLiteral("FiBuKonto"));
    const QString gruppe = abFeld(p, QStringLiteral("WarenGruppeIDa")).asString();
    const QString posId = abFeld(p, QStringLiteral("ID")).asString();
    QString konto;
    if (!id2.isNull() && id2.asInteger() != 0) {
        // Being non-empty, "-1" also skips the fallback by zone below and is stored as the number
        // -1.
        konto = QStringLiteral("-1");
    } else if (!eigenes.isEmpty()) {
        konto = eigenes;
    } else if (!gruppe.isEmpty()) {
        if (!gruppen_->locate(QStringLiteral("IDa"), {gruppe})) {
            fehler(gruppe, QStringLiteral("Warengruppe ") + gruppe +
                               QStringLiteral(" zur Position ") + posId + von +
                               QStringLiteral(" nicht gefunden"));
        } else {
            const QString d = datumsEndung(*gruppen_, datum);
            // Zone and date ending together form the column name: zone 1 with a new record reads
            // FiBuKontoVKEUNeu, a domestic document with an old one FiBuKontoVK.
            konto = abWert(*gruppen_, QStringLiteral("FiBuKontoVK") + z + d);
            // A group with a domestic account but none for this zone is an error, so the position
            // does not slip silently onto the client's general account. A group with neither
            // account does fall through to it.
            if (konto.isEmpty() && zone != 0 &&
                !abWert(*gruppen_, QStringLiteral("FiBuKontoVK") + d).isEmpty())
                fehler(gruppe, QStringLiteral("In der Warengruppe ") + gruppe +
                                   QStringLiteral(" ist ein VK-Konto") + d +
                                   QStringLiteral(" für Inland, aber keines für ") + z +
                                   QStringLiteral(" zugewiesen"));
        }
    }
    // After an error in the group the search ends here, otherwise the fallback would hide or add
    // to the message.
    if (job_.jobOk() && konto.isEmpty()) {
        if (zone == 0) {
            const db::Field& rate = abFeld(p, QStringLiteral("MwStSatzID"));
            const QString r = rate.asString();
            if (rate.isNull() || !mwst_->locate(QStringLiteral("ID"), {rate.asInteger()})) {
                fehler(r, QStringLiteral("MwSt-Satz ") + r + QStringLiteral(" der Position ") +
                              posId + von + QStringLiteral(" nicht gefunden"));
            } else {
                const QString d = datumsEndung(*mwst_, datum);
                konto = abWert(*mwst_, QStringLiteral("FiBuKontoVK") + d);
                if (konto.isEmpty())
                    fehler(r, QStringLiteral("In MwSt-Satz ") + r +
                                  QStringLiteral(" ist kein VK-Konto") + d +
                                  QStringLiteral(" definiert"));
            }
        } else if (zone == 1) {
            konto = vkEU_;
            // The text drops the first five characters of von, its leading " der ", so " der
            // Rechnung Nr. 4711" becomes "Rechnung Nr. 4711".
            if (konto.isEmpty())
                fehler(QStringLiteral("FiBuKontoVKEU"),
                       QStringLiteral("In den Einstellungen zum Mandanten ist kein Fibu-Konto für "
                                      "VK-EU hinterlegt, benötigt für ") +
                           von.mid(5));
        } else {
            konto = vkWelt_;
            if (konto.isEmpty())
                fehler(QStringLiteral("FiBuKontoVKWelt"),
                       QStringLiteral("In den Einstellungen zum Mandanten ist kein Fibu-Konto für "
                                      "VK-Welt hinterlegt, benötigt für ") +
                           von.mid(5));
        }
    }
    // Leaves the row in edit state with its cleared account; the loop in beleg cancels it, so the
    // stored value stays as it was.
    if (!job_.jobOk())
        return;
    ex.setValue(konto.toInt());
    p.post();
}

void Vorbereitung::beleg(Table& b) {
    const int gruppe = abFeld(b, QStringLiteral("GruppeID")).asInteger();
    const QString nummer = abFeld(b, QStringLiteral("ID")).asString();
    // " der Rechnung Nr. 4711": the document as the texts name it.
    const QString von = QStringLiteral(" der ") + documents::BelegGruppeName(gruppe) +
                        QStringLiteral(" Nr. ") + nummer;
    const QDate datum = abFeld(b, QStringLiteral("Belegdatum")).asDate();
    const db::Field& zoneFeld = abFeld(b, QStringLiteral("FiBuZone"));
    // A document without a zone counts as domestic. The name set below is part of the group's
    // column names and stays empty for zone 0.
    const int zone = zoneFeld.isNull() ? 0 : zoneFeld.asInteger();
    QString z;
    if (zone == 1) {
        z = QStringLiteral("EU");
    } else if (zone == 2) {
        z = QStringLiteral("Welt");
    } else if (zone != 0) {
        fehler(QString::number(zone), QStringLiteral("Ungültige Fibu-Zone ") +
                                          QString::number(zone) + von +
                                          QStringLiteral(" nicht gefunden"));
    }
    raten(b, zone, von);
    if (job_.jobOk() && abFeld(b, QStringLiteral("MwStfrei")).asBoolean() && !ohneMwSt_)
        fehler(QStringLiteral("Steuersatznummer0"),
               QStringLiteral("In den Einstellungen ist für Belege ohne Umsatzsteuer keine "
                              "Steuersatznummer hinterlegt"));
    if (!job_.jobOk())
        return;
    Table& p = *positionen_;
    // Both bounds are the same pair of group and number, which limits the cursor to the positions
    // of this one document.
    p.setRange({gruppe, abFeld(b, QStringLiteral("ID")).asInteger()},
               {gruppe, abFeld(b, QStringLiteral("ID")).asInteger()});
    for (p.first(); job_.jobOk() && !p.eof(); p.next()) {
        try {
            p.edit();
            position(p, zone, z, datum, von);
        } catch (const db::Aborted&) {
            // An abort goes up to the caller unreported, whereas other exceptions become a job
            // error that ends the loop.
            throw;
        } catch (const std::exception& e) {
            fehler(QStringLiteral("Set FiBuKontoEx"), QString::fromUtf8(e.what()));
        }
        // Catches the rows that position left without posting and those whose edit or post threw.
        if (p.state() != db::State::Browse)
            p.cancel();
    }
    p.cancelRange();
}

}  // namespace

void PrepareRechnungsAusgangsbuch(batch::JobContext& job, TDatenModul& dm) {
    batch::JobState& s = job.state();
    // A ParamID of 20250131 gives 31.01.2025. A number that is no date, such as 0, gives an
    // invalid date, and then no document is held back.
    const QDate bis = QDate::fromString(QString::number(s.ParamID), QStringLiteral("yyyyMMdd"));
    Table& belege = *dm.TBelegeLink;
    Vorbereitung v(job, dm);
    for (belege.first(); job.jobOk() && !belege.eof(); belege.next()) {
        job.Step();
        const db::Field& datum = belege.fieldByName(QStringLiteral("Belegdatum"));
        // Documents dated on the journal date itself are included, and so are those without a
        // date.
        if (bis.isValid() && !datum.isNull() && datum.asDate() > bis)
            continue;
        v.beleg(belege);
        // Returning before next() is what keeps the view on the document that failed.
        if (!job.jobOk())
            return;
    }
}

}  // namespace vx::accounting::fibu
