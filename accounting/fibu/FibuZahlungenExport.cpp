/*
 * Exports incoming payments and their settlements as booking lines, with a CSV report of the
 * payments allocated only in part. run() hands FibuLaufBuchen two steps: one opens the pending
 * files and walks payments, then settlements; the other marks the collected records as exported.
 * The walks share one record context: they put table pointers and an amount in cents into it, and
 * the line builder works from there. Bookmarks gathered on the way are what links writing to
 * marking, so the walks must come first and their cursors must live until the marking is done.
 */
#include "accounting/fibu/FibuZahlungenExport.h"

#include "accounting/export/ExportCents.h"
#include "accounting/export/ExportFields.h"
#include "accounting/export/ExportRun.h"
#include "accounting/export/SeparatedLine.h"
#include "accounting/fibu/FibuExportName.h"
#include "accounting/fibu/FibuLaufBuchen.h"
#include "accounting/fibu/FibuSatz.h"
#include "accounting/fibu/FibuSatzKontext.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/JobContext.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"

#include <QFileInfo>
#include <cmath>
#include <memory>
#include <vector>

namespace vx::accounting::exports {

namespace {

using db::Table;

double fzWert(Table& t, const char* name) {
    const db::Field& f = t.fieldByName(QString::fromLatin1(name));
    return f.isNull() ? 0.0 : f.asFloat();
}

// Null and a stored 0 look the same to the caller; where the difference counts, as with
// OffenePostenID, the field itself is asked for null.
int fzZahl(Table& t, const char* name) {
    const db::Field& f = t.fieldByName(QString::fromLatin1(name));
    return f.isNull() ? 0 : f.asInteger();
}

QDate fzDatum(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name)).asDate();
}

// Narrowed to 32 bits, so a single amount can reach about 21.4 million currency units in either
// direction.
qint32 fzCent(double betrag) {
    return qint32(toCents(betrag));
}

// In export order; a record saved without an export mark has not been exported either, so
// the walk takes it too (`offen`) rather than a range on the mark 0.
std::unique_ptr<Table> offen(Table& like) {
    std::unique_ptr<Table> t = printforms::ownCursor(like);
    t->setIndexName(QStringLiteral("FiBuIdx"));
    return t;
}

// The cut-off day itself is included. A record without a date is not taken, whatever its mark
// says.
bool offen(Table& t, const QDate& bis) {
    const db::Field& datum = t.fieldByName(QStringLiteral("Datum"));
    return fzZahl(t, "FiBuExport") == 0 && !datum.isNull() && datum.asDate() <= bis;
}

class ZahlungenLauf {
public:
    // k_ must stay declared ahead of bauer_, since members are built in declaration order and the
    // line builder is made from the context. The order `a` is held by reference and has to outlive
    // this object.
    ZahlungenLauf(batch::JobContext& job, TDatenModul& dm, const fibu::FibuLauf& lauf,
                  const FibuZahlungenAuftrag& a)
        : job_(job), dm_(dm), a_(a), k_(dm, lauf), bauer_(k_) {
        if (const TDatenModulIni* ini = DatenModulIni()) {
            report_.separator = QString(ini->Csv.Trenner);
            // A space in the settings means no quoting and becomes an empty mask. Without settings
            // the double quote applies and the separator keeps its default.
            report_.mask = ini->Csv.Maske == u' ' ? QString() : QString(ini->Csv.Maske);
        } else {
            report_.mask = QStringLiteral("\"");
        }
    }

    FibuZahlungenErgebnis run();

private:
    bool dateien();
    bool zahlungen();
    bool verrechnungen();
    bool verrechnung(Table& b, Table& z);
    bool zeile(const fibu::FibuSatzArt& art);
    bool markieren();
    // Needs von_, which run() sets first. With a cut-off of 30.06.2024 a record of 31.12.2023 is
    // older and one of 01.01.2024 is not.
    bool aelter(Table& t) const { return !a_.MitVorjahren && fzDatum(t, "Datum") < von_; }

    batch::JobContext& job_;
    TDatenModul& dm_;
    const FibuZahlungenAuftrag& a_;
    fibu::FibuSatzKontext k_;
    fibu::FibuSatzBauer bauer_;
    ExportRun run_;
    // Both refer to entries of run_ and are null until dateien() has added them.
    PendingExportFile* datev_ = nullptr;
    PendingExportFile* bericht_ = nullptr;
    SeparatedLine report_;
    QString ziel_;
    QDate von_;
    FibuZahlungenErgebnis e_;
    std::unique_ptr<Table> zahlungen_, buchungen_;
    // The settlements' open items and invoices, looked up on cursors of the run.
    std::unique_ptr<Table> posten_, rechnungen_;
    // Taken on zahlungen_ and buchungen_; markieren() returns to them on those same cursors.
    std::vector<db::Bookmark> zMarken_, bMarken_;
};

// Runs before any record is read, so an unwritable folder ends the export early. Any false here
// keeps the two walks from starting.
bool ZahlungenLauf::dateien() {
    const fibu::FibuLauf& l = k_.lauf;
    const QString basis = QStringLiteral("Z_") + QString::number(a_.FibuBisDatum.year()) + u'_' +
                          FormatExportDate(a_.FibuBisDatum);
    const std::optional<QString> name = FreierFibuDateiname(l, basis);
    if (!name)
        return false;
    ziel_ = *name;
    // The extension is cut off by its length, so the name must end with FibuExtension; the report
    // then sits beside the data file under the same base name.
    const QString berichtPfad =
        ziel_.left(ziel_.size() - l.FibuExtension.size()) + QStringLiteral(".csv");
    datev_ = &run_.add();
    if (!datev_->open(ziel_, PendingExportFile::Mode::Create)) {
        ui::showError(u'"' + ziel_ + QStringLiteral("\"\rIO-Error ") + datev_->errorString() +
                      QStringLiteral("\rAnlage der Datev-Datei fehlgeschlagen!"));
        return false;
    }
    bericht_ = &run_.add();
    if (!bericht_->open(berichtPfad, PendingExportFile::Mode::Create)) {
        ui::showError(u'"' + berichtPfad + QStringLiteral("\"\rIO-Error ") +
                      bericht_->errorString() +
                      QStringLiteral("\rAnlage der Buchungsreportdatei fehlgeschlagen!"));
        return false;
    }
    // The column order has to match the line verrechnung() writes for a partial allocation.
    bericht_->writeLine(report_.line({QStringLiteral("Datum"), QStringLiteral("Fibu-Konto"),
                                      QStringLiteral("AdressNr."), QStringLiteral("Betrag"),
                                      QStringLiteral("RechNr.")}));
    if (k_.fibu.Header)
        datev_->writeLine(bauer_.GetFibuKopfzeile());
    return true;
}

// Builds the line from whatever the context holds at this moment, so BetragCent and the table
// pointers must be set before the call. A line counts only once it is written; one that cannot be
// built gives false, which ends the whole export.
bool ZahlungenLauf::zeile(const fibu::FibuSatzArt& art) {
    QString satz;
    k_.FibuDateiLink.clear();
    if (!bauer_.GetFibuSatz(satz, art))
        return false;
    datev_->writeLine(satz);
    ++e_.PostenAnzahl;
    return true;
}

// The Unterart values used here are 1 for a payment, 2 for a discount share, 3 for a settlement
// with a negative open item number and 4 for one without an open item. Slot X with rate -1 marks a
// line that is not divided by VAT rate.
fibu::FibuSatzArt zahlungsArt(int unterart, bool storno, QChar slot = u'X', int mwst = -1) {
    fibu::FibuSatzArt a;
    a.Art = 3;
    a.Slot = slot;
    a.MwStSatzID = mwst;
    a.Storno = storno;
    a.Unterart = unterart;
    return a;
}

// A stopped job leaves the loop early and returns false, so a table walked only halfway counts as
// a failure.
bool ZahlungenLauf::zahlungen() {
    job_.SetHeadline(QStringLiteral("Schritt 1/4: Fibu-Export Zahlungseingänge"));
    zahlungen_ = offen(*dm_.TZahlungen);
    k_.zahlung = zahlungen_.get();
    db::SnapshotWalk walk(*zahlungen_);
    job_.SetMaximum(walk.size());
    while (job_.jobOk() && walk.next()) {
        job_.Step();
        if (!offen(*zahlungen_, a_.FibuBisDatum))
            continue;
        // Older payments are counted but not bookmarked, so they stay unexported.
        if (aelter(*zahlungen_)) {
            ++e_.AeltereAnzahl;
            continue;
        }
        // The bookmark has to come before the GS test: a GS payment gets no line of its own but is
        // still marked as exported, otherwise each later run would meet it again.
        zMarken_.push_back(zahlungen_->bookmark());
        if (zahlungen_->fieldByName(QStringLiteral("ZahlungsArtIDa")).asString() == u"GS")
            continue;
        k_.BetragCent = fzCent(fzWert(*zahlungen_, "Betrag"));
        if (!zeile(zahlungsArt(1, false)))
            return false;
    }
    return job_.jobOk();
}

// The open item number decides what settlement `b` of payment `z` produces. Without a number it is
// one line over amount plus discount, with a negative number one line over the amount alone. A
// real item gives discount lines, a report line, both or neither. A missing open item or invoice
// leaves its code and detail in e_.
bool ZahlungenLauf::verrechnung(Table& b, Table& z) {
    const int opId = fzZahl(b, "OffenePostenID");
    // Asked apart from opId, which is 0 for null as well as for a stored 0; only null means that
    // there is no open item.
    const bool ohnePosten = b.fieldByName(QStringLiteral("OffenePostenID")).isNull();
    if (ohnePosten) {
        k_.BetragCent = fzCent(fzWert(b, "Betrag") + fzWert(b, "BetragSkonto"));
        return zeile(zahlungsArt(4, true));
    }
    if (opId < 0) {
        k_.BetragCent = fzCent(fzWert(b, "Betrag"));
        return zeile(zahlungsArt(3, true));
    }
    const double skonto = fzWert(b, "BetragSkonto");
    // Partial means the payment exceeds the allocated amount by at least one cent. The 1e-9
    // absorbs floating-point error: 0.03 - 0.02 comes out slightly below 0.01 and must still
    // count.
    const bool teil = fzWert(z, "Betrag") - fzWert(b, "Betrag") >= 0.01 - 1e-9;
    // Nothing to write, yet true: the caller then bookmarks the settlement, and it is marked as
    // exported without a line.
    if (skonto <= 0.009 && !teil)
        return true;
    if (!posten_)
        posten_ = printforms::ownCursor(*dm_.TOffenePosten);
    Table* op = posten_.get();
    if (!op->locate(QStringLiteral("ID"), {opId})) {
        e_.ExportFehler = 1;
        e_.ExportFehlerText = QStringLiteral("OP-Nr. ") + QString::number(opId);
        return false;
    }
    k_.posten = op;
    const int belegId = fzZahl(*op, "BelegID");
    QString gegenkonto = op->fieldByName(QStringLiteral("DebKredKonto")).asString();
    if (skonto > 0.009) {
        if (!rechnungen_)
            rechnungen_ = printforms::ownCursor(*dm_.TBelege);
        Table* r = rechnungen_.get();
        // The document number is searched within group 4 only, so an open item that belongs to
        // another group ends as error 2.
        if (!r->locate(QStringLiteral("GruppeID;ID"), {4, belegId})) {
            e_.ExportFehler = 2;
            e_.ExportFehlerText = QStringLiteral("Rechnung-Nr. ") + QString::number(belegId) +
                                  QStringLiteral(" (OP-Nr. ") + QString::number(opId) + u')';
            return false;
        }
        k_.beleg = r;
        QList<qint64> teile;
        QList<int> saetze;
        // Outside VAT zone 0 the discount stays in one piece; rate -1 turns into slot X below.
        if (fzZahl(*r, "FiBuZone") != 0) {
            teile = {toCents(skonto)};
            saetze = {-1};
        } else {
            QList<double> anteile;
            const bool brutto = r->fieldByName(QStringLiteral("BruttoPreise")).asBoolean();
            for (int i = 1; i <= 3; ++i) {
                const QByteArray n = QByteArray::number(i);
                const db::Field& satz =
                    r->fieldByName(QStringLiteral("MwStSatzID") + QString::number(i));
                // The first unused slot ends the list. A rate ID of 0 is valid in slot 1 but means
                // unused in slots 2 and 3.
                if (satz.isNull() || (i > 1 && satz.asInteger() == 0))
                    break;
                saetze << satz.asInteger();
                // With net prices the VAT is added to get the gross share: 100.00 plus 19.00 gives
                // 119.00. The third share can be 0.0 because SkontoAufteilung() does not read the
                // last one of several but gives it the remainder.
                anteile << (i < 3 ? fzWert(*r, QByteArray("MwStPosSumme" + n).constData()) +
                                        (brutto
                                             ? 0.0
                                             : fzWert(*r, QByteArray("MwStBetrag" + n).constData()))
                                  : 0.0);
            }
            teile = SkontoAufteilung(skonto, anteile, fzWert(*r, "BetragBrutto"));
        }
        // Part and rate share the index: part 0 goes out as slot 1 with the first rate, part 1 as
        // slot 2 with the second.
        for (qsizetype i = 0; i < teile.size(); ++i) {
            k_.BetragCent = qint32(teile[i]);
            const QChar slot = saetze[i] < 0 ? QChar(u'X') : QChar(u'1' + int(i));
            if (!zeile(zahlungsArt(2, false, slot, saetze[i])))
                return false;
        }
        // With a discount the report shows the counter account the context holds after the last
        // discount line, not the open item's account read above.
        gegenkonto = k_.Gegenkonto;
        k_.beleg = nullptr;
    }
    k_.posten = nullptr;
    if (teil)
        bericht_->writeLine(
            report_.line({fzDatum(z, "Datum").toString(QStringLiteral("dd.MM.yyyy")), gegenkonto,
                          QString::number(fzZahl(z, "AdresseID")),
                          core::FormatAmount(fzWert(b, "Betrag"), 2), QString::number(belegId)}));
    return true;
}

// `z` is moved to the payment of each settlement, so that the context shows both records while a
// line is built.
bool ZahlungenLauf::verrechnungen() {
    job_.SetHeadline(QStringLiteral("Schritt 2/4: Fibu-Export Verrechnungen"));
    buchungen_ = offen(*dm_.TZahlungBuchungen);
    const std::unique_ptr<Table> z = printforms::ownCursor(*dm_.TZahlungen);
    k_.zahlung = z.get();
    k_.zahlungBuchung = buchungen_.get();
    db::SnapshotWalk walk(*buchungen_);
    job_.SetMaximum(walk.size());
    job_.SetPosition(0);
    while (job_.jobOk() && walk.next()) {
        job_.Step();
        if (!offen(*buchungen_, a_.FibuBisDatum))
            continue;
        if (aelter(*buchungen_)) {
            const db::Field& op = buchungen_->fieldByName(QStringLiteral("OffenePostenID"));
            // Among the older settlements only those without an open item or with a negative
            // number enter the count; the others are passed over silently.
            if (op.isNull() || op.asInteger() < 0)
                ++e_.AeltereAnzahl;
            continue;
        }
        const int zahlungId = fzZahl(*buchungen_, "ZahlungID");
        if (!z->locate(QStringLiteral("ID"), {zahlungId})) {
            // Kept unexported: it is booked once its payment is there.
            core::ReportError(
                QStringLiteral("FibuEport-Zahlungseingänge"),
                QStringLiteral("Verrechnungen exportieren"),
                QStringLiteral("Zahlung ") + QString::number(zahlungId) +
                    QStringLiteral(" zur Buchung ") +
                    buchungen_->fieldByName(QStringLiteral("OffenePostenID")).asString() +
                    QStringLiteral(" nicht gefunden"));
            continue;
        }
        if (!verrechnung(*buchungen_, *z))
            return false;
        // Reached only after verrechnung() succeeded, so a settlement whose payment is missing
        // stays unmarked.
        bMarken_.push_back(buchungen_->bookmark());
    }
    // `z` ends with this method, and the context must not go on pointing to it.
    k_.zahlung = nullptr;
    return job_.jobOk();
}

// Compare-and-set: a record another workstation exported meanwhile rolls the run back.
bool fzMarkieren(batch::JobContext& job, Table& t, const std::vector<db::Bookmark>& marken) {
    // Locked and read in one go rather than one lock and one read a record.
    t.lockForEdit(marken);
    for (const db::Bookmark& m : marken) {
        if (!job.jobOk())
            return false;
        job.Step();
        // A record that cannot be reached or already carries a mark means the written files no
        // longer match the tables, so the whole marking fails.
        if (!t.gotoBookmark(m) || fzZahl(t, "FiBuExport") != 0)
            return false;
        t.edit();
        t.fieldByName(QStringLiteral("FiBuExport")).setValue(1);
        t.post();
    }
    return true;
}

// Each list is worked off on the cursor its bookmarks came from. If the settlements fail, the
// payments are not touched.
bool ZahlungenLauf::markieren() {
    job_.SetHeadline(QStringLiteral("Schritt 3/4: Verrechnungen buchen"));
    job_.SetMaximum(int(bMarken_.size()));
    job_.SetPosition(0);
    if (!fzMarkieren(job_, *buchungen_, bMarken_))
        return false;
    job_.SetHeadline(QStringLiteral("Schritt 4/4: Zahlungseingänge buchen"));
    job_.SetMaximum(int(zMarken_.size()));
    job_.SetPosition(0);
    return fzMarkieren(job_, *zahlungen_, zMarken_);
}

FibuZahlungenErgebnis ZahlungenLauf::run() {
    // Must be set before the walks start, as aelter() compares against it.
    von_ = QDate(a_.FibuBisDatum.year(), 1, 1);
    const FibuBuchung b = FibuLaufBuchen(
        job_, run_, *dm_.database(), QStringLiteral("FibuEport-Zahlungseingänge"),
        [this] { return dateien() && zahlungen() && verrechnungen(); },
        [this] { return markieren(); });
    // Nothing was written, so the lines counted so far are void; AeltereAnzahl and the error
    // detail stay for the caller.
    if (b == FibuBuchung::NichtGeschrieben)
        e_.PostenAnzahl = 0;
    if (b != FibuBuchung::Gebucht)
        return e_;
    e_.gebucht = true;
    e_.FibuDatei = QFileInfo(ziel_).fileName();
    return e_;
}

}  // namespace

QString FibuZahlungenFehlerText(const FibuZahlungenErgebnis& e) {
    QString text;
    if (e.ExportFehler == 1)
        text = QStringLiteral("Offenen Posten nicht gefunden!");
    else if (e.ExportFehler == 2)
        text = QStringLiteral("Rechnung nicht gefunden!");
    if (e.ExportFehler >= 1 && !e.ExportFehlerText.isEmpty())
        text += u'\r' + e.ExportFehlerText;
    return text;
}

// Every part but the last is its share of the gross, rounded to cents; the last takes what
// remains. A discount of 10.00 on a gross of 300.00 with two shares of 100.00 and a third gives
// 333, 333 and 334 cents.
QList<qint64> SkontoAufteilung(double skonto, const QList<double>& anteile, double brutto) {
    const qsizetype n = anteile.size();
    // One rate, none, or a gross of 0 that cannot be divided by: the discount stays whole.
    if (n <= 1 || brutto == 0.0)
        return {toCents(skonto)};
    QList<qint64> teile;
    double rest = skonto;
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const qint64 c = toCents(anteile[i] / brutto * skonto);
        teile << c;
        // Takes off the rounded cents, not the exact share, or the parts could miss the total by a
        // cent.
        rest -= c / 100.0;
    }
    teile << toCents(rest);
    return teile;
}

FibuZahlungenErgebnis ExportFibuZahlungen(batch::JobContext& job, TDatenModul& dm,
                                          const fibu::FibuLauf& lauf,
                                          const FibuZahlungenAuftrag& auftrag) {
    // Only format 1 is handled; any other stops the job before a file is opened.
    if (lauf.FibuFormat != 1) {
        job.state().JobOk = false;
        return {};
    }
    ZahlungenLauf l(job, dm, lauf, auftrag);
    return l.run();
}

}  // namespace vx::accounting::exports
