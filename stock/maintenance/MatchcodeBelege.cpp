#include "stock/maintenance/MatchcodeBelege.h"

#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobContext.h"
#include "core/tools/ErrorReport.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "stock/maintenance/LaufCursor.h"

#include <exception>
#include <memory>

namespace vx::stock {

using documents::bearbeitet;
using documents::feld;

namespace {

QString schritt(int i, int n, const QString& text) {
    return QStringLiteral("Schritt ") + QString::number(i) + u'/' + QString::number(n) +
           QStringLiteral(": ") + text;
}

// Sets the match code field of the current record when it differs; true when it was saved.
bool setzen(db::Table& t, const char* name, const QString& matchcode) {
    if (feld(t, name).asString() == matchcode)
        return false;
    t.edit();
    feld(t, name).setValue(matchcode);
    t.post();
    return true;
}

void fehler(batch::JobContext& job, const QString& kontext, const std::exception& e) {
    job.state().JobOk = false;
    core::ReportError(QStringLiteral("Progress128"), kontext, QString::fromUtf8(e.what()));
}

// Changes every record of `t` in its range; false after a failed save, which was reported.
bool alleSetzen(batch::JobContext& job, db::Table& t, const char* name, const QString& matchcode,
                const QString& kontext, qint32& zaehler) {
    for (t.first(); job.jobOk() && !t.eof(); t.next()) {
        job.Step();
        try {
            if (setzen(t, name, matchcode))
                ++zaehler;
        } catch (const std::exception& e) {
            if (bearbeitet(t))
                t.cancel();
            fehler(job, kontext, e);
            return false;
        }
    }
    return true;
}

}  // namespace

MatchcodeBelege::MatchcodeBelege(TDatenModul& dm) : dm_(dm) {}

void MatchcodeBelege::Anpassen(batch::JobContext& job) {
    db::Table& adressen = *dm_.TAdressen;
    if (!adressen.isOpen() || adressen.isEmpty())
        return;
    const int adresse = feld(adressen, "ID").asInteger();
    const QString matchcode = feld(adressen, "MatchCode").asString();
    const int n = int(kOPArten.size()) + 2;
    batch::JobState& st = job.state();

    const auto belegCursor = laufCursor(dm_, *dm_.TBelegeLink, QStringLiteral("AdresseBelegeIdx"));
    db::Table& b = *belegCursor;
    const auto posCursor = laufCursor(dm_, *dm_.TBelegPosLink);
    db::Table& p = *posCursor;
    job.SetHeadline(schritt(1, n, QStringLiteral("Matchcode auf Belegen anpassen ...")));
    b.setRange({adresse}, {adresse});
    job.SetMaximum(int(b.recordCount()));
    for (b.first(); st.JobOk && !b.eof(); b.next()) {
        job.Step();
        if (feld(b, "MatchCode").asString() == matchcode)
            continue;
        // A document and its positions change together or not at all.
        QString kontext = QStringLiteral("Belege");
        db::Transaction ta(*dm_.database());
        try {
            setzen(b, "MatchCode", matchcode);
            kontext = QStringLiteral("BelegPositionen");
            p.setRange({feld(b, "GruppeID").value(), feld(b, "ID").value()},
                       {feld(b, "GruppeID").value(), feld(b, "ID").value()});
            for (p.first(); !p.eof(); p.next())
                setzen(p, "MatchCode", matchcode);
            ta.commit();
        } catch (const std::exception& e) {
            if (bearbeitet(p))
                p.cancel();
            if (bearbeitet(b))
                b.cancel();
            ta.rollback();
            b.refresh();
            fehler(job, kontext, e);
            return;
        }
        ++st.Counter1;
    }
    if (!st.JobOk)
        return;

    job.SetHeadline(
        schritt(2, n, QStringLiteral("Matchcode auf Beleg-Zusatzadressen anpassen ...")));
    job.SetPosition(0);
    const auto zusatzCursor = laufCursor(dm_, *dm_.TBelegAdressen, QStringLiteral("AdresseIdx"));
    db::Table& zusatz = *zusatzCursor;
    zusatz.setRange({adresse}, {adresse});
    if (!alleSetzen(job, zusatz, "Matchcode", matchcode, QStringLiteral("BelegAdressen"),
                    st.Counter2))
        return;

    const auto opCursor = laufCursor(dm_, *dm_.TOffenePosten, QStringLiteral("MahnungDruckIdx"));
    db::Table& op = *opCursor;
    for (int i = 0; st.JobOk && i < kOPArten.size(); ++i) {
        const QString art = kOPArten.mid(i, 1);
        job.SetHeadline(schritt(
            i + 3, n, QStringLiteral("Matchcode in Offene Posten/Verbindlichkeiten ") + art));
        job.SetPosition(0);
        op.setRange({art, adresse}, {art, adresse});
        if (!alleSetzen(job, op, "MatchCode", matchcode, QStringLiteral("OP-") + art, st.Counter3))
            return;
    }
}

void MatchcodeBelege::WebShopExport(batch::JobContext& job) {
    job.SetHeadline(QStringLiteral("Schritt 1/2: WebShop-Export Artikel"));
    job.SetHeadline(QStringLiteral("Schritt 2/2: WebShop-Export Warengruppen"));
}

bool registerMatchcodeJobs(batch::ActionRegistry& registry, MatchcodeBelege& job) {
    const auto ok = [](batch::ActionRegistry::Refusal r) {
        return r == batch::ActionRegistry::Refusal::None;
    };
    const bool matchcode =
        ok(registry.add(kAktionMatchcodeBelege, batch::actionOwner(kAktionMatchcodeBelege),
                        [&job](batch::JobContext& ctx) { job.Anpassen(ctx); }));
    const bool shop =
        ok(registry.add(kAktionWebShopExport, batch::actionOwner(kAktionWebShopExport),
                        [](batch::JobContext& ctx) { MatchcodeBelege::WebShopExport(ctx); }));
    return matchcode && shop;
}

void removeMatchcodeJobs(batch::ActionRegistry& registry) {
    registry.remove(kAktionMatchcodeBelege);
    registry.remove(kAktionWebShopExport);
}

}  // namespace vx::stock
