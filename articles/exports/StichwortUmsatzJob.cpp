/*
 * Sums one article's invoice and credit note positions per address and appends a keyword row for
 * the addresses whose sum reaches the minimum. run() makes a single pass over the positions in
 * index order and hands each finished address to adresseAbschliessen(). The two share umsatz_ and
 * gezaehlt_, which hold the figures of the address being read, so positions of one address must
 * come one after another. The counters in the job state feed the closing summary line.
 */
#include "articles/exports/StichwortUmsatzJob.h"

#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobContext.h"
#include "core/settings/Switches.h"
#include "core/tools/NumberText.h"
#include "core/tools/TextTools.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QScopeGuard>

namespace vx::articles {

using db::Table;

namespace {

constexpr int kRechnung = 4;
constexpr int kGutschrift = 5;

}  // namespace

StichwortUmsatzJob::StichwortUmsatzJob(TDatenModul& dm,
                                       std::function<std::pair<int, QString>()> stichwort)
    : dm_(dm), stichwort_(std::move(stichwort)) {}

StichwortUmsatzJob::~StichwortUmsatzJob() = default;

// A cursor of its own beside the data module's, in the folder of `like`.
Table& StichwortUmsatzJob::table(std::unique_ptr<Table>& own, const Table& like) {
    if (!own) {
        own = std::make_unique<Table>(like.database());
        own->setTableName(like.tableName());
    }
    // The cursor is kept between runs, so the folder is compared each time; closing it here makes
    // the next check open it again in the new folder.
    if (own->folder() != like.folder()) {
        own->close();
        own->setFolder(like.folder());
    }
    if (!own->isOpen())
        own->open();
    own->refresh();
    return *own;
}

void StichwortUmsatzJob::run(batch::JobContext& job) {
    const std::pair<int, QString> stichwort =
        stichwort_ ? stichwort_() : std::pair<int, QString>{0, QString()};
    Table* artikel = dm_.TArtikel;
    // These checks come before the headline and the table calls, so a run without a keyword or a
    // current article ends with no summary line.
    if (stichwort.first < 1 || !artikel || !artikel->isOpen() || artikel->isEmpty() ||
        !dm_.TBelegPositionen || !dm_.TBelege || !dm_.TAdresseStichworte)
        return;
    job.SetHeadline(QStringLiteral("Stichwort \"") + core::DoubleAmpersands(stichwort.second) +
                    QStringLiteral("\" zu Adressen mit Umsatz ..."));
    // The other two calls drop the returned reference: they prepare belege_ and stichworte_, which
    // are used through the members further down.
    Table& p = table(positionen_, *dm_.TBelegPositionen);
    table(belege_, *dm_.TBelege);
    table(stichworte_, *dm_.TAdresseStichworte);
    const QString ida = artikel->fieldByName("IDa").asString();
    p.setIndexName(QStringLiteral("ArtikelAdresseIdx"));
    // Only the article part of the key is given, equal at both ends, which leaves this article's
    // positions, grouped by address.
    p.setRange({ida}, {ida});
    // Runs on every exit from here on, so the kept cursor starts the next run without a range.
    const auto back = qScopeGuard([&p] {
        p.cancelRange();
        p.setIndexName(QString());
    });
    umsatz_ = 0;
    gezaehlt_ = false;
    job.SetMaximum(int(p.recordCount()));
    const core::MandantEinstellungen& m = dm_.Mandant;
    const bool sorvanta = core::switches().EditionSorvanta;
    int adresse = -1;
    for (p.first(); !p.eof() && job.jobOk(); p.next()) {
        job.Step();
        const int id = p.fieldByName("AdresseID").asInteger();
        if (id != adresse && adresse != -1)
            adresseAbschliessen(job, adresse, stichwort.first);
        // Set before the filters, so an address with nothing but skipped positions still closes
        // the one before it.
        adresse = id;
        const int gruppe = p.fieldByName("BelegGruppeID").asInteger();
        const QDate datum = p.fieldByName("Belegdatum").asDate();
        if (!p.fieldByName("ID2").isNull() || (gruppe != kRechnung && gruppe != kGutschrift))
            continue;
        if ((Zeitraum.von.isValid() && datum < Zeitraum.von) ||
            (Zeitraum.bis.isValid() && datum > Zeitraum.bis))
            continue;
        const QVariantList status =
            belege_->lookup(QStringLiteral("GruppeID;ID"),
                            {gruppe, p.fieldByName("BelegID").value()}, QStringLiteral("Status"));
        // No matching document gives an empty list, which must be tested before first(). Status 8
        // to 19 counts, both ends included.
        if (status.isEmpty() || status.first().toInt() < 8 || status.first().toInt() > 19)
            continue;
        // Tells a turnover of 0 from no counted position at all; with a minimum of 0 only the
        // former earns the keyword.
        gezaehlt_ = true;
        double menge = 1.0;
        // With this switch on, the quantity stays 1 and each position counts with its price alone.
        if (!sorvanta) {
            const double multiplikator = p.fieldByName("Multiplikator").asFloat();
            menge = p.fieldByName("Menge").asFloat();
            if (p.fieldByName("MultiplikatorJN").asBoolean() && multiplikator > 0.0009)
                menge *= multiplikator;
            menge = core::RundeWert(m.NachKommaMenge, menge);
        }
        double preis = p.fieldByName("EinzelPreis").asFloat();
        const double rabatt = p.fieldByName("Rabatt").asFloat();
        // The discount is a percentage: 9.99 less 10 gives 8.991, which two price decimals round
        // to 8.99.
        if (!p.fieldByName("Rabatt").isNull() && rabatt != 0)
            preis = core::RundeWert(m.NachKommaPreis, preis * (1 - rabatt / 100));
        const double betrag = core::RundeWert(m.NachKommaPreis, preis * menge);
        umsatz_ += gruppe == kRechnung ? betrag : -betrag;
    }
    // The loop closes an address when the next one begins, so the last one is left for here.
    if (adresse != -1)
        adresseAbschliessen(job, adresse, stichwort.first);
    const batch::JobState& s = job.state();
    QString zeile = QStringLiteral("Stichwort ") + core::IntToDottedText(s.Counter1) +
                    QStringLiteral(" Adressen zugewiesen");
    if (s.Counter2 > 0)
        zeile += QStringLiteral(", ") + core::IntToDottedText(s.Counter2) +
                 QStringLiteral(" bereits vorhanden");
    job.AddSummaryLine(zeile, false);
}

void StichwortUmsatzJob::adresseAbschliessen(batch::JobContext& job, int adresse, int stichwort) {
    const double umsatz = umsatz_;
    const bool gezaehlt = gezaehlt_;
    // Cleared before any return, so the next address starts from zero whatever is decided here.
    umsatz_ = 0;
    gezaehlt_ = false;
    if (!gezaehlt || umsatz < Zeitraum.mindestumsatz)
        return;
    Table& k = *stichworte_;
    batch::JobState& s = job.state();
    if (!k.lookup(QStringLiteral("AdresseID;StichwortID"), {adresse, stichwort},
                  QStringLiteral("AdresseID"))
             .isEmpty()) {
        ++s.Counter2;
        job.AddLine(QStringLiteral("bereits vorhanden  ") + QString::number(adresse));
        return;
    }
    k.append();
    k.fieldByName("AdresseID").setValue(adresse);
    k.fieldByName("StichwortID").setValue(stichwort);
    k.post();
    ++s.Counter1;
    job.AddLine(QString::number(adresse) + QStringLiteral(" - ") + core::FormatAmount(umsatz, 2) +
                dm_.Mandant.WaehrungIDa);
}

bool registerStichwortUmsatzJob(batch::ActionRegistry& registry, StichwortUmsatzJob& job) {
    // The handler holds a reference to the job, so the job must live until
    // removeStichwortUmsatzJob() has been called.
    return registry.add(kAktionStichwortUmsatz, batch::actionOwner(kAktionStichwortUmsatz),
                        [&job](batch::JobContext& context) { job.run(context); }) ==
           batch::ActionRegistry::Refusal::None;
}

void removeStichwortUmsatzJob(batch::ActionRegistry& registry) {
    registry.remove(kAktionStichwortUmsatz);
}

}  // namespace vx::articles
