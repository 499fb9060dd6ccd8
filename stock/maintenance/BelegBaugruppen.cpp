#include "stock/maintenance/BelegBaugruppen.h"

#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobContext.h"
#include "document_editor/ArtikelInPosition.h"
#include "documents/BelegSchalter.h"
#include "documents/DocumentModule.h"
#include "documents/FeldZugriff.h"
#include "documents/PositionRegeln.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"
#include "stock/maintenance/LaufCursor.h"

#include <QDate>
#include <memory>
#include <vector>

namespace vx::stock {

using documents::bearbeitet;
using documents::feld;

namespace {

// Documents dated before this were written before sets were kept as head and elements.
const QDate kBaugruppenStichtag(2010, 1, 1);

struct SetKopf {
    int gruppe = 0, beleg = 0, id = 0;
    QString artikel;
    double menge = 0;
};

struct SetElement {
    QString artikel;
    QVariant menge;
};

// Error box with Yes/No; the answer decides whether the run goes on.
bool baugruppenWeiter(batch::JobContext& job, const QString& text) {
    ui::MessageRequest r;
    r.kind = ui::MessageKind::Error;
    r.text = text + QStringLiteral("\rWeiter?");
    r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
    const bool weiter = ui::dialogs().message(r) == ui::DialogResult::Yes;
    job.state().JobOk = weiter;
    ++job.state().Counter2;
    return weiter;
}

}  // namespace

BelegBaugruppen::BelegBaugruppen(TDatenModul& dm, documents::DocumentModule& module,
                                 beleg::ArtikelInPosition& artikel)
    : dm_(dm), module_(module), artikel_(artikel) {}

void BelegBaugruppen::Pruefen(batch::JobContext& job) {
    job.SetHeadline(QStringLiteral("Baugruppen der Belegpositionen prüfen"));
    job.SetMaximum(int(dm_.TBelegPosLink->recordCount()));
    documents::SchalterGuard schalter(module_.schalter());
    schalter->SummenAutomatik = false;
    schalter->PositionsPruefung = false;
    // The header is saved only for its position counters; nothing of it changes.
    schalter->StatusAnPositionenAktiv = false;
    schalter->BelegFelderPruefenAktiv = false;
    dm_.TBelegPositionen->disableControls();
    struct Freigabe {
        db::Table& t;
        ~Freigabe() { t.enableControls(); }
    } freigabe{*dm_.TBelegPositionen};
    CheckBelegBaugruppen(job);
}

void BelegBaugruppen::CheckBelegBaugruppen(batch::JobContext& job) {
    // The walk reads its own cursor on the positions, backwards in key order: a head is missing
    // its elements when the position after it is no element.
    const auto posCursor = laufCursor(dm_, *dm_.TBelegPosLink);
    db::Table& pos = *posCursor;
    std::vector<SetKopf> koepfe;
    bool elementFolgt = false;
    for (pos.last(); job.jobOk() && !pos.bof() && !pos.isEmpty();) {
        job.Step();
        const bool element = !feld(pos, "ID2").isNull();
        if (!element && feld(pos, "ArtikelTyp").asInteger() == 5 && !elementFolgt &&
            feld(pos, "Belegdatum").asDate() >= kBaugruppenStichtag)
            koepfe.push_back({feld(pos, "BelegGruppeID").asInteger(),
                              feld(pos, "BelegID").asInteger(), feld(pos, "ID").asInteger(),
                              feld(pos, "ArtikelIDa").asString(), feld(pos, "Menge").asFloat()});
        elementFolgt = element;
        if (!pos.prior())
            break;
    }

    const auto defCursor = laufCursor(dm_, *dm_.TBaugruppen);
    db::Table& def = *defCursor;
    def.setIndexName(QStringLiteral("ArtikelIdx"));
    const auto artCursor = laufCursor(dm_, *dm_.TArtikel);
    db::Table& art = *artCursor;
    db::Table& b = *dm_.TBelege;
    db::Table& p = *dm_.TBelegPositionen;
    b.cancelRange();
    for (const SetKopf& kopf : koepfe) {
        if (!job.jobOk())
            break;
        if (!b.locate(QStringLiteral("GruppeID;ID"), {kopf.gruppe, kopf.beleg})) {
            baugruppenWeiter(job, QStringLiteral("Beleg ") + QString::number(kopf.gruppe) +
                                      QLatin1Char('-') + QString::number(kopf.beleg) +
                                      QStringLiteral(" nicht gefunden!"));
            continue;
        }
        // Booked documents keep what their booking saw.
        const int status = feld(b, "Status").asInteger();
        if (status != 1 && status != 2)
            continue;
        // Every question comes before the transaction.
        std::vector<SetElement> elemente;
        def.setRange({kopf.artikel}, {kopf.artikel});
        for (def.first(); !def.eof(); def.next()) {
            if (feld(def, "Optional").asBoolean() || feld(def, "SuchCode").asBoolean())
                continue;
            const QString unter = feld(def, "UnterArtikelIDa").asString();
            if (!art.findKey({unter})) {
                if (!baugruppenWeiter(job, QStringLiteral("Baugruppen-Artikel ") + unter +
                                               QStringLiteral(" zu Artikel ") + kopf.artikel +
                                               QStringLiteral(" nicht gefunden!")))
                    break;
                continue;
            }
            elemente.push_back({unter, feld(def, "Menge").value()});
        }
        if (!job.jobOk() || elemente.empty())
            continue;

        double& setMenge = module_.positionRegeln().ReservierungSetMenge;
        const double setMengeAlt = setMenge;
        db::Transaction ta(*dm_.database());
        try {
            b.edit();
            setMenge = kopf.menge;
            int nr = 0;
            for (const SetElement& e : elemente) {
                artikel_.ArtikelAnsteuern(e.artikel);
                p.append();
                artikel_.SetPositionArtikel(p, beleg::ArtikelInPosition::Element);
                feld(p, "ID").setValue(kopf.id);
                feld(p, "ID2").setValue(++nr);
                feld(p, "Menge").setValue(e.menge);
                p.post();
            }
            b.post();
            ta.commit();
            setMenge = setMengeAlt;
            artikel_.ArtikelIndexZurueck();
        } catch (...) {
            setMenge = setMengeAlt;
            if (bearbeitet(p))
                p.cancel();
            ta.rollback();
            if (bearbeitet(b))
                b.cancel();
            artikel_.ArtikelIndexZurueck();
            b.refresh();
            throw;
        }
        job.state().Counter1 += qint32(elemente.size());
    }
}

bool registerBelegBaugruppenJob(batch::ActionRegistry& registry, BelegBaugruppen& job) {
    return registry.add(kAktionBelegBaugruppen, batch::actionOwner(kAktionBelegBaugruppen),
                        [&job](batch::JobContext& ctx) { job.Pruefen(ctx); }) ==
           batch::ActionRegistry::Refusal::None;
}

void removeBelegBaugruppenJob(batch::ActionRegistry& registry) {
    registry.remove(kAktionBelegBaugruppen);
}

}  // namespace vx::stock
