#include "accounting/banking/EinzugNachlauf.h"

#include "accounting/banking/BankJobs.h"
#include "accounting/records/ZahlungStornieren.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/JobContext.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "printforms/OwnCursor.h"

#include <vector>

namespace vx::accounting::banking {

namespace {

struct RunZahlung {
    int id = 0, adresseId = 0, export_ = 0;
};

// The instalment the cancelled run had collected is due again.
void rateZurueck(db::Table& adressen, int adresseId, const QDate& laufTag) {
    if (!adressen.locate(QStringLiteral("ID"), {adresseId}) ||
        adressen.fieldByName("RateLetzte").asDate() != laufTag)
        return;
    adressen.edit();
    adressen.fieldByName("RateLetzte")
        .setValue(laufTag.addDays(-adressen.fieldByName("RateTage").asInteger()));
    adressen.post();
}

}  // namespace

void EinzugStornieren(batch::JobContext& job, TDatenModul& dm, EinzugLauf& e) {
    e.gebucht = 0;
    e.fehler.clear();
    e.fertig = false;
    const QChar art = e.auftrag.OPArt;
    const QDate tag = e.auftrag.laufDatum;
    const QString typ = art == u'O' ? QStringLiteral("BEZ") : QStringLiteral("DTA");
    std::vector<RunZahlung> zahlungen;
    {
        const std::unique_ptr<db::Table> z = printforms::ownCursor(*dm.TZahlungen);
        z->setIndexName(QStringLiteral("DatumIdx"));
        z->setRange({QString(art), tag}, {QString(art), tag});
        for (z->first(); !z->eof(); z->next())
            if (z->fieldByName("ZahlungsArtIDa").asString() == typ)
                zahlungen.push_back({z->fieldByName("ID").asInteger(),
                                     z->fieldByName("AdresseID").asInteger(),
                                     z->fieldByName("FiBuExport").asInteger()});
    }
    job.SetMaximum(int(zahlungen.size()));
    db::Transaction tx(*dm.database());
    const std::unique_ptr<db::Table> adressen = printforms::ownCursor(*dm.TAdressen);
    // One set of cursors for the day's payments, not one per payment.
    records::StornoCursor cursor(dm);
    for (const RunZahlung& z : zahlungen) {
        job.Step();
        if (!job.jobOk()) {
            tx.rollback();
            return;
        }
        records::ZahlungStorno storno;
        storno.GefragterExport = z.export_;
        if (!records::ZahlungStornierenSchritt(cursor, z.id, storno, e.fehler)) {
            tx.rollback();
            job.state().JobOk = false;
            return;
        }
        if (art == u'O')
            rateZurueck(*adressen, z.adresseId, tag);
        ++e.gebucht;
    }
    tx.commit();
    job.state().Counter1 = e.gebucht;
    e.fertig = true;
}

void EinzugErneuern(batch::JobContext& job, TDatenModul& dm, EinzugLauf& e) {
    e.fehler.clear();
    e.auftrag.Erneuern = true;
    e.lauf = DTAusLauf(dm, e.auftrag);
    e.fertig = e.lauf.JobAktiv;
    if (!e.fertig)
        job.state().JobOk = false;
}

}  // namespace vx::accounting::banking
