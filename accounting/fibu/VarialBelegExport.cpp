/*
 * Writes the Varial records of one document: the main record, for a divided document a split line
 * per group of neighbouring positions with equal account and rate, and last the discount lines.
 * Each record passes through schreiben(), which has the builder make it and stops the job when
 * that fails; the loops watch the job state instead of return values. A net remainder travels by
 * reference through the split lines, so that the builder can put a lost cent into the last one.
 * The builder numbers the records as it makes them, so they must be written in the order they are
 * built.
 */
#include "accounting/fibu/VarialBelegExport.h"

#include "accounting/export/ExportRun.h"
#include "accounting/export/PendingExportFile.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/JobContext.h"
#include "core/settings/Switches.h"
#include "core/tools/ErrorReport.h"
#include "documents/PositionBetraege.h"
#include "documents/PositionFelder.h"
#include "documents/PositionWert.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "printforms/OwnCursor.h"

#include <QDir>
#include <cmath>
#include <limits>

namespace vx::accounting::exports {

namespace {

using db::Table;
using Bauer = fibu::VarialSatzBauer;

constexpr int kVbRabattKonto = 8643000;
// Replaces the account above for one single document, the one whose group and number are the two
// constants below.
constexpr int kVbRabattKontoSonderbeleg = 8643350;
constexpr int kVbSonderbelegGruppe = 4;
constexpr int kVbSonderbelegId = 1200005;

const db::Field& vbFeld(Table& t, const QString& name) {
    return t.fieldByName(name);
}

double vbBetrag(Table& t, const QString& name) {
    const db::Field& f = vbFeld(t, name);
    return f.isNull() ? 0.0 : f.asFloat();
}

// `ohne` is what null reads as; -1 lets the check for mixed accounts tell an empty account from
// account 0.
int vbZahl(Table& t, const QString& name, int ohne = 0) {
    const db::Field& f = vbFeld(t, name);
    return f.isNull() ? ohne : f.asInteger();
}

QString vbSlot(const char* name, int i) {
    return QString::fromLatin1(name) + QString::number(i);
}

}  // namespace

// The context and the booking file are held by reference and must outlive this object; the context
// must point to the document before ExportVarialBeleg() is called.
VarialBelegExport::VarialBelegExport(batch::JobContext& job, fibu::FibuSatzKontext& kontext,
                                     PendingExportFile& buchungen,
                                     std::function<PendingExportFile*()> split)
    : job_(job), k_(kontext), bauer_(kontext), buchungen_(buchungen), split_(std::move(split)) {}

// The one place where records reach the files. The tax text is empty for most kinds of record;
// when there is one but no split file, it is dropped and the call still succeeds.
bool VarialBelegExport::schreiben(int art, int mwSt, int konto, double betrag, double prozent,
                                  double& rest) {
    QString satz, steuer;
    if (!bauer_.GetVarialSatz(satz, steuer, rest, art, mwSt, konto, betrag, prozent)) {
        job_.state().JobOk = false;
        return false;
    }
    buchungen_.writeLine(satz);
    // An empty callback is allowed and treated like a file that could not be made.
    if (!steuer.isEmpty())
        if (PendingExportFile* s = split_ ? split_() : nullptr)
            s->writeLine(steuer);
    return true;
}

// Closes one position group. A sum within 0.009 of zero gives no line and leaves the remainder
// alone. The percentage comes from the document's own rate slots rather than the VAT table, and
// stays 0 for a VAT-free document.
void VarialBelegExport::WriteVarialSplitGruppe(int konto, int mwSt, double summe, int positionId,
                                               double& rest) {
    if (std::fabs(summe) <= 0.009)
        return;
    Table& b = *k_.beleg;
    double prozent = 0;
    if (!vbFeld(b, QStringLiteral("MwStfrei")).asBoolean()) {
        int slot = 0;
        // The null test comes first because an empty slot reads as 0 and would otherwise match
        // rate 0.
        for (int i = 1; i <= 3 && slot == 0; ++i)
            if (!vbFeld(b, vbSlot("MwStSatzID", i)).isNull() &&
                vbZahl(b, vbSlot("MwStSatzID", i)) == mwSt)
                slot = i;
        // A percentage cannot be guessed, so the job stops; `positionId` is the last position of
        // the group and only serves the message.
        if (slot == 0) {
            job_.state().JobOk = false;
            core::ReportError(QStringLiteral("FibuExport"), QStringLiteral("Varial"),
                              QStringLiteral("Die USt-ID der Position ") +
                                  vbFeld(b, QStringLiteral("GruppeID")).asString() + u'-' +
                                  vbFeld(b, QStringLiteral("ID")).asString() + u'-' +
                                  QString::number(positionId) +
                                  QStringLiteral(" entspricht keinem im Beleg hinterlegten Satz"));
            return;
        }
        prozent = vbBetrag(b, vbSlot("MwStProzent", slot));
    }
    schreiben(Bauer::Sab, mwSt, konto, summe, prozent, rest);
}

bool VarialBelegExport::ExportVarialBeleg() {
    Table& b = *k_.beleg;
    const int gruppe = vbZahl(b, QStringLiteral("GruppeID"));
    const int id = vbZahl(b, QStringLiteral("ID"));
    const bool mwstFrei = vbFeld(b, QStringLiteral("MwStfrei")).asBoolean();
    const bool zweiterSatz = !mwstFrei && vbBetrag(b, QStringLiteral("MwStBetrag2")) != 0;
    const bool vorSummenSkonto = vbFeld(b, QStringLiteral("VorSummenSkonto")).asBoolean();
    const bool rabatt = vbBetrag(b, QStringLiteral("Rabatt")) != 0;

    const std::unique_ptr<Table> p = printforms::ownCursor(*k_.dm.TBelegPositionen);
    // Both loops below compare neighbouring positions only, so the grouping depends on the order
    // of this index.
    p->setIndexName(QStringLiteral("FibuIdx"));
    p->setRange({gruppe, id}, {gruppe, id});

    // Positions of different own accounts divide the document.
    bool gemischt = false;
    int belegKonto = 0;
    // Looks for a change of account or rate between neighbours: accounts 8400, 8400, 8300 make the
    // document mixed. Positions with an empty account are passed over. The last account found goes
    // into the main record.
    if (k_.FibuKontenIndividuell) {
        bool erste = true;
        int konto = 0, mwSt = 0;
        for (p->first(); !p->eof(); p->next()) {
            const int pk = vbZahl(*p, QStringLiteral("FiBuKontoEx"), -1);
            if (pk < 0)
                continue;
            const int pm = vbZahl(*p, QStringLiteral("MwStSatzID"));
            if (!erste && (pk != konto || pm != mwSt) && konto > 0)
                gemischt = true;
            erste = false;
            konto = pk;
            mwSt = pm;
        }
        belegKonto = konto;
    }
    const bool teilen = zweiterSatz || gemischt || vorSummenSkonto || rabatt;

    // The main record.
    double rest = -1;
    // Without a first rate a VAT-free document falls back to rate 1, others to 0. The builder
    // looks the rate up in either case and fails when it is not in the table.
    const int mwSt1 = vbFeld(b, QStringLiteral("MwStSatzID1")).isNull()
                          ? (mwstFrei ? 1 : 0)
                          : vbZahl(b, QStringLiteral("MwStSatzID1"));
    // Div leaves the counter account out, since the split lines name the sales accounts; Buc
    // settles the document in this one record. The remainder is not used by either kind.
    if (!schreiben(teilen ? Bauer::Div : Bauer::Buc, mwSt1, belegKonto, 0,
                   std::round(vbBetrag(b, QStringLiteral("MwStProzent1"))), rest))
        return false;

    // The split lines per (account, rate), each taking its amount off the net rest.
    if (teilen) {
        rest = vbBetrag(b, QStringLiteral("BetragNetto"));
        // Discounts go out in lines of their own, so they must not reduce what the positions have
        // to add up to: a RabattWert of -10.00 raises a net amount of 90.00 to a remainder of
        // 100.00.
        if (vorSummenSkonto || rabatt)
            for (int i = 1; i <= 3; ++i)
                if (const double w = vbBetrag(b, vbSlot("RabattWert", i)); std::fabs(w) > 0.009)
                    rest -= w;
        const core::MandantEinstellungen& m = k_.dm.Mandant;
        const bool sorvanta = core::switches().EditionSorvanta;
        const bool rabattdruck = vbFeld(b, QStringLiteral("Rabattdruck")).asBoolean();
        bool offen = false;
        int konto = 0, mwSt = 0, position = 0;
        double summe = 0;
        for (p->first(); job_.jobOk() && !p->eof(); p->next()) {
            const int pk = vbZahl(*p, QStringLiteral("FiBuKontoEx"));
            const int pm = vbZahl(*p, QStringLiteral("MwStSatzID"));
            // A change of account or rate ends the running group. `offen` keeps the first position
            // from closing a group that has not begun.
            if (offen && (pk != konto || pm != mwSt)) {
                if (konto > 0)
                    WriteVarialSplitGruppe(konto, mwSt, summe, position, rest);
                summe = 0;
            }
            offen = true;
            konto = pk;
            mwSt = pm;
            position = vbZahl(*p, QStringLiteral("ID"));
            const documents::PositionZeile z = documents::PositionFelder::zeile(*p);
            // A position without a unit price adds 0. The decimals for quantity and price come
            // from the client's settings, so a change there moves the group sums.
            summe += documents::PositionWert(
                {.preis = z.EinzelPreis.value_or(0),
                 .rabatt = z.Rabatt,
                 .faktor = documents::GesamtMenge(z, m.NachKommaMenge, sorvanta),
                 .rabattdruck = rabattdruck,
                 .preisNachkomma = m.NachKommaPreis});
        }
        // The loop writes a group only when the next one begins, so the last one is closed here.
        if (offen && job_.jobOk())
            WriteVarialSplitGruppe(konto, mwSt, summe, position, rest);
    }
    p->cancelRange();

    // The discount lines, on their fixed accounts.
    rest = -1;
    for (int i = 1; i <= 3 && job_.jobOk(); ++i) {
        const double w = vbBetrag(b, vbSlot("RabattWert", i));
        if (std::fabs(w) <= 0.009)
            continue;
        // -1 makes the builder take the discount account of the VAT rate, 0 its sales account.
        // VorSummenSkonto wins when both kinds of discount are present.
        int konto = 0;
        if (vorSummenSkonto)
            konto = -1;
        else if (rabatt)
            konto = gruppe == kVbSonderbelegGruppe && id == kVbSonderbelegId
                        ? kVbRabattKontoSonderbeleg
                        : kVbRabattKonto;
        // The result needs no check here: a failure stops the job, which ends the loop and shows
        // in the return value.
        schreiben(Bauer::Sab, vbZahl(b, vbSlot("MwStSatzID", i)), konto, -w,
                  vbBetrag(b, vbSlot("MwStProzent", i)), rest);
    }
    return job_.jobOk();
}

// Called for each tax record, but opens the file at most once per `split`, whether that works or
// not.
PendingExportFile* CreateVarialSplit(VarialSplitDatei& split, ExportRun& run,
                                     const fibu::FibuLauf& lauf) {
    if (split.datei || split.versucht)
        return split.datei;
    // Set before the attempt, so a failed open is neither repeated nor reported again.
    split.versucht = true;
    const QString name =
        QDir(lauf.FibuVerzeichnis).filePath(QStringLiteral("XXSEQISA") + lauf.FibuExtension);
    PendingExportFile& f = run.add();
    if (!f.open(name, PendingExportFile::Mode::Replace)) {
        core::ReportError(QStringLiteral("FibuExport"), QStringLiteral("CreateVarialSplit"),
                          u'"' + name + QStringLiteral("\"|IO-Error ") + f.errorString());
        // The entry leaves the run here, so its name and error text are used up before and `f`
        // must not be touched afterwards.
        run.drop(f);
        return nullptr;
    }
    split.datei = &f;
    return split.datei;
}

}  // namespace vx::accounting::exports
