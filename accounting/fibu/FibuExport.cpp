/*
 * Carries out one accounting export run, of either invoices and credit notes or released payables,
 * from opening the files to the closing messages. FibuExport builds a FibuExportLauf and calls
 * run, which hands FibuLaufBuchen two steps: the first opens the files, copies waiting reversal
 * lines and writes the booking lines, the second moves the written records to their next status.
 * The list exportiert_ links the two steps, because it holds the bookmark and key of each record
 * written. Success messages and archive filing depend on the booking result, so they have to stay
 * after FibuLaufBuchen.
 */
#include "accounting/fibu/FibuExport.h"

#include "accounting/export/ExportFields.h"
#include "accounting/export/ExportRun.h"
#include "accounting/fibu/FibuDiskette.h"
#include "accounting/fibu/FibuExportName.h"
#include "accounting/fibu/FibuLaufBuchen.h"
#include "accounting/fibu/FibuSatz.h"
#include "accounting/fibu/FibuSatzKontext.h"
#include "accounting/fibu/VarialBelegExport.h"
#include "accounting/records/RegelCursor.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/JobContext.h"
#include "core/tools/ErrorReport.h"
#include "documents/BelegTexte.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <vector>

namespace vx::accounting::exports {

namespace {

using db::Table;

// A document must still have this status when it is marked; markieren refuses the whole run
// otherwise.
constexpr int kStatusJournal = 15;
constexpr int kStatusFibu = 17;
// Written together with kStatusFibu, so that Status and StatusGruppe of a document change in one
// post.
constexpr int kStatusGruppeFibu = 9;
// Selects the payables to export and is checked again before marking; the job's own test for
// waiting payables uses the same value.
constexpr int kFiBuStatusFrei = 2;
constexpr int kFiBuStatusExportiert = 3;

db::Field& fxFeld(Table& t, const QString& name) {
    return t.fieldByName(name);
}

// A null field counts as 0, so callers that must tell null from 0 have to ask the field itself, as
// belegeSchreiben does for the VAT rates.
int fxZahl(Table& t, const QString& name) {
    const db::Field& f = t.fieldByName(name);
    return f.isNull() ? 0 : f.asInteger();
}

// The master file's column names, for a new file with headers.
const char* const kStammKopf[] = {
    "Konto",    "Name1",           "Name2",         "MatchCode",     "UmsatzSteuerID",
    "Strasse",  "Postfach",        "Plz",           "Ort",           "Land",
    "Anrede1",  "Anrede2",         "TitelAkadGrad", "Zustellzusatz", "Kundennummer",
    "Sprache",  "Telefon",         "Fax",           "TelefonMobil",  "EMail",
    "Homepage", "Ansprechpartner", "Vertreter",     "Briefanrede",   "Grussformel"};

// Gives 0 both when the client record is not found and when its month is null; FibuExportZeitraum
// treats that 0 as a year starting in January.
int wirtschaftsJahrMonat(TDatenModul& dm) {
    const std::unique_ptr<Table> m = printforms::ownCursor(*dm.TMandanten);
    return m->locate(QStringLiteral("ID"), {dm.Mandant.ID})
               ? fxZahl(*m, QStringLiteral("WirtschaftsJahrMonat"))
               : 0;
}

// One exported record, marked once every line was written.
struct Exportiert {
    // Stays 0 for payables, which tells markieren to leave out the group check.
    int gruppe = 0;  // documents
    int id = 0;
    // Brings markieren back to the record; the ID is compared after the jump, so a bookmark that
    // leads to another record stops the booking.
    db::Bookmark mark;
};

// Holds the state of a single run: its counters and file pointers are not reset, so each run needs
// a new object. The order is kept by reference and must outlive it.
class FibuExportLauf {
public:
    FibuExportLauf(batch::JobContext& job, TDatenModul& dm, const fibu::FibuLauf& lauf,
                   const FibuExportAuftrag& a)
        : job_(job), dm_(dm), a_(a), kontext_(dm, lauf), bauer_(kontext_) {}

    FibuExportErgebnis run();

private:
    bool dateienOeffnen();
    bool anhaengen(PendingExportFile*& datei, const QString& pfad, const QString& name);
    int format() const { return kontext_.lauf.FibuFormat; }
    bool stornoKopieren();
    bool stammsatz(Table& t, bool einkauf);
    bool belegeSchreiben();
    bool verbindlichkeitenSchreiben();
    bool zeile(const fibu::FibuSatzArt& art, const QString& fehler);
    // Inside the transaction: every exported record from its expected status to the next.
    bool markieren();
    void meldungen(const FibuExportErgebnis& e);
    // The rounding log of a Varial run with cent correction, while the archive takes it.
    void rundungOeffnen();
    // After a booked run the files go into the archive, each after the one before it went; the
    // rounding log goes there when it holds a line. A run that booked nothing keeps no log.
    void ablegen(bool gebucht);
    void dateienAblegen();

    batch::JobContext& job_;
    TDatenModul& dm_;
    const FibuExportAuftrag& a_;
    fibu::FibuSatzKontext kontext_;
    // Built from kontext_, so it has to be declared after it: members are initialised in the order
    // of declaration.
    fibu::FibuSatzBauer bauer_;
    ExportRun run_;
    // These pointers refer to files that belong to run_. One that stays null means that this run
    // does not write that file, and stammsatz and dateienAblegen test for that.
    PendingExportFile* buchungen_ = nullptr;
    PendingExportFile* stamm_ = nullptr;
    PendingExportFile* kommunikation_ = nullptr;
    // Filled through the callback given to VarialBelegExport; its file is null as long as no split
    // file was created.
    VarialSplitDatei split_;
    QString ziel_, storno_;
    FibuZeitraum zeitraum_;
    int wjMonat_ = 0;
    int storniert_ = 0;
    // Counts waiting documents dated before the period. They are not exported, only reported at
    // the end.
    int aeltere_ = 0;
    int aelteresJahr_ = 0;
    // Counts the calls that gave an empty master record; the booking lines of those records are
    // written all the same.
    int uebersprungen_ = 0;
    std::vector<Exportiert> exportiert_;
    // The archive path of the document being written, for its booking lines.
    QString dateiLink_;
    // The box of a marking that was rolled back, shown after the rollback.
    QString markFehler_;
    // True once the log was opened, which also proves that the archive's ablegen routine is set.
    bool rundung_ = false;
};

// Opens a file that grows from run to run and leaves a pointer to it in datei. The pointer is set
// even if the open fails, so the caller has to give up the run on false. The argument name appears
// only in the message.
bool FibuExportLauf::anhaengen(PendingExportFile*& datei, const QString& pfad,
                               const QString& name) {
    datei = &run_.add();
    if (datei->open(pfad, PendingExportFile::Mode::Append))
        return true;
    ui::showError(QStringLiteral("IO-Error ") + datei->errorString() +
                  QStringLiteral("\rFehler beim Öffnen der Datei \"") + name +
                  QStringLiteral("\"!"));
    return false;
}

// Opens the booking file first, then writes its header, then the reversal lines, and only then
// opens the master files. The order fixes the layout of the booking file: header, reversals, new
// bookings. On false a message was shown by the failing step and the run ends before a record is
// read.
bool FibuExportLauf::dateienOeffnen() {
    fibu::FibuLauf& l = kontext_.lauf;
    l.ExportDatum = a_.ExportDatum;
    // The counters start again at 0, so values left over in the lauf passed in do not carry on
    // into this run's numbering.
    l.FibuLaufNr = 0;
    l.VarialSatzNr = 0;
    l.VarialSplitNr = 0;
    if (format() == 3) {
        // Varial reads one fixed file set; an unread booking file must not be replaced.
        ziel_ = QDir(l.FibuVerzeichnis).filePath(QStringLiteral("XXSEQINP") + l.FibuExtension);
        if (QFileInfo::exists(ziel_)) {
            ui::showError(QStringLiteral(
                              "Im Export-Verzeichnis liegen noch unverarbeitete Buchungsdaten!\r") +
                          l.FibuVerzeichnis);
            return false;
        }
    } else {
        // For documents of 2024 the base name is D_2024_ followed by the formatted export date,
        // for payables K_2024_ and the same date.
        const QString basis = (a_.Kreditoren ? QStringLiteral("K_") : QStringLiteral("D_")) +
                              QString::number(a_.FibuJahr) + u'_' +
                              FormatExportDate(a_.ExportDatum);
        const std::optional<QString> name = FreierFibuDateiname(l, basis);
        if (!name)
            return false;
        ziel_ = *name;
    }
    buchungen_ = &run_.add();
    if (!buchungen_->open(ziel_, PendingExportFile::Mode::Create)) {
        core::ReportError(
            QStringLiteral("FibuExport"), QStringLiteral("Create"),
            u'"' + ziel_ + QStringLiteral("\"|IO-Error ") + buchungen_->errorString());
        return false;
    }
    // Format 1 has a header line only if the settings ask for it. Format 2 needs its opening line
    // in any case: 5 characters plus 148 blanks make 153, the same width as the trailer that run
    // writes.
    if (format() == 1 && kontext_.fibu.Header)
        buchungen_->writeLine(bauer_.GetFibuKopfzeile());
    else if (format() == 2)
        buchungen_->writeLine(QStringLiteral("I  $3") + QString(148, u' '));
    if (!stornoKopieren())
        return false;
    // Without master data stamm_ stays null, and stammsatz then succeeds for each record without
    // building anything.
    if (!l.FibuStammdaten || !a_.stammsatz)
        return true;
    // Varial takes master and communication data in two files with fixed names, so new records are
    // appended to what is already there.
    if (format() == 3) {
        if (!anhaengen(stamm_, QDir(l.FibuVerzeichnis).filePath(QStringLiteral("XXSEQIPK")),
                       QDir(l.FibuVerzeichnis).filePath(QStringLiteral("XXSEQIPK"))) ||
            !anhaengen(kommunikation_, QDir(l.FibuVerzeichnis).filePath(QStringLiteral("XXSEQIKO")),
                       QStringLiteral("XXSEQIKO")))
            return false;
        rundungOeffnen();
        return true;
    }
    // With MandExtension client 3 gets Debitoren.3 or Kreditoren.3; without it the names are
    // Debitoren.kun and Kreditoren.lfr.
    const QString mandant = QString::number(dm_.Mandant.ID);
    const QString endung = kontext_.fibu.MandExtension
                               ? mandant
                               : (a_.Kreditoren ? QStringLiteral("lfr") : QStringLiteral("kun"));
    const QString pfad = QDir(l.FibuVerzeichnis)
                             .filePath((a_.Kreditoren ? QStringLiteral("Kreditoren.")
                                                      : QStringLiteral("Debitoren.")) +
                                       endung);
    // Asked before the file is opened, so the answer concerns what earlier runs left behind.
    // Column names go only into a new file; appending them to an existing one would put a heading
    // between the records.
    const bool neu = !QFileInfo::exists(pfad);
    if (!anhaengen(stamm_, pfad, pfad))
        return false;
    if (neu && kontext_.fibu.Header) {
        QStringList namen;
        for (const char* n : kStammKopf)
            namen << QString::fromLatin1(n);
        // The mask is set only at the two ends of the line; whatever belongs between two names has
        // to come from FibuFeldTrenner.
        stamm_->writeLine(l.FibuMaske() + namen.join(l.FibuFeldTrenner()) + l.FibuMaske());
    }
    return true;
}

// The waiting reversal lines go in unchanged, byte for byte.
bool FibuExportLauf::stornoKopieren() {
    storno_ = BuildFibuStornoFileName(kontext_.lauf, a_.Kreditoren, a_.FibuJahr, dm_.Mandant.ID);
    QFile f(storno_);
    // No file means that no reversal is waiting, which is the normal case and not an error.
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly)) {
        core::ReportError(QStringLiteral("FibuExport"), QStringLiteral("Storno"),
                          u'"' + storno_ + QStringLiteral("\"|IO-Error ") + f.errorString());
        return false;
    }
    const QByteArray inhalt = f.readAll();
    // readAll returns whatever it got and signals a failure only through error(). Without this
    // check a partly read file would pass as complete and be deleted after the commit.
    if (f.error() != QFileDevice::NoError) {
        core::ReportError(QStringLiteral("FibuExport"), QStringLiteral("Storno"),
                          u'"' + storno_ + QStringLiteral("\"|IO-Error ") + f.errorString());
        return false;
    }
    // Splitting at the line feed leaves a carriage return at the end of each piece and an empty
    // piece after the last line. A file holding A and B, both ended by CR LF, gives three pieces,
    // of which two are written and counted in storniert_. The data stays in byte arrays, so no
    // text conversion touches it.
    for (QByteArray zeile : inhalt.split('\n')) {
        if (zeile.endsWith('\r'))
            zeile.chop(1);
        if (zeile.isEmpty())
            continue;
        buchungen_->writeBytes(zeile + "\r\n");
        ++storniert_;
    }
    // Only noted here: the file goes once the run is committed. If the run fails, the reversals
    // are still waiting for the next one.
    run_.removeAfterCommit(storno_);
    return true;
}

// Writes the master record for the address and account of the current row of t, a document or a
// payable. False means that the record could not be built and the run must stop; an empty record
// is no failure and is only counted.
bool FibuExportLauf::stammsatz(Table& t, bool einkauf) {
    if (!stamm_)
        return true;
    QString satz1, satz2;
    if (!a_.stammsatz(kontext_, satz1, satz2, fxZahl(t, QStringLiteral("AdresseID")),
                      fxZahl(t, QStringLiteral("DebKredKonto")), einkauf))
        return false;
    if (satz1.isEmpty()) {
        ++uebersprungen_;
        return true;
    }
    stamm_->writeLine(satz1);
    // Only Varial opens this file; for the other formats the second record is dropped.
    if (kommunikation_)
        kommunikation_->writeLine(satz2);
    return true;
}

// Builds one booking line for the record the context points at, with art choosing the VAT slot and
// the direction. Nothing is written when the builder fails. In a run of payables dateiLink_ is
// never set, so the link handed to the builder stays empty.
bool FibuExportLauf::zeile(const fibu::FibuSatzArt& art, const QString& fehler) {
    QString satz;
    kontext_.FibuDateiLink = dateiLink_;
    if (!bauer_.GetFibuSatz(satz, art)) {
        ui::showError(fehler);
        return false;
    }
    buchungen_->writeLine(satz);
    return true;
}

// Walks the waiting documents, writes those dated within the period and notes them for markieren.
// Any failure or a stop by the user returns false, so a partly written file is never booked.
bool FibuExportLauf::belegeSchreiben() {
    const std::unique_ptr<Table> b = printforms::ownCursor(*dm_.TBelege);
    b->setIndexName(QStringLiteral("BearbeitungIdx"));
    b->setRange({6, 4}, {6, 5});
    // The builder and the Varial export read the document through this pointer, so the cursor has
    // to stay on the current document while its lines are built.
    kontext_.beleg = b.get();
    std::unique_ptr<VarialBelegExport> varial;
    if (format() == 3)
        varial = std::make_unique<VarialBelegExport>(job_, kontext_, *buchungen_, [this] {
            // The split file is created through run_, like the other files, so it shares the fate
            // of the booking file.
            return CreateVarialSplit(split_, run_, kontext_.lauf);
        });
    db::SnapshotWalk walk(*b);
    // Each document can take two steps, one when it is written and one when it is marked.
    job_.SetMaximum(2 * walk.size());
    while (job_.jobOk() && walk.next()) {
        job_.Step();
        const QDate datum = fxFeld(*b, QStringLiteral("Belegdatum")).asDate();
        // Older documents are left out but counted, and the first one supplies the year for the
        // closing message. Documents after the period are passed over without a count.
        if (datum < zeitraum_.von) {
            if (aeltere_++ == 0)
                aelteresJahr_ = datum.year() - (wjMonat_ > 1 ? 1 : 0);
            continue;
        }
        if (datum > zeitraum_.bis)
            continue;
        const db::Bookmark mark = b->bookmark();
        const int konto = fxZahl(*b, QStringLiteral("DebKredKonto"));
        // Both limits belong to the pool: with the range 10000 to 10999 the accounts 10000 and
        // 10999 get no master record either, while their booking lines are written as usual.
        const bool imPool =
            a_.PoolBereich && konto >= a_.PoolBereich->first && konto <= a_.PoolBereich->second;
        if (!imPool && !stammsatz(*b, false)) {
            ui::showError(QStringLiteral("GetFibuAdresse"));
            return false;
        }
        const int gruppe = fxZahl(*b, QStringLiteral("GruppeID"));
        dateiLink_ =
            kontext_.fibu.DateiLink && a_.archiv.belegPfad ? a_.archiv.belegPfad(*b) : QString();
        // In Varial format VarialBelegExport writes all lines of the document itself, so the VAT
        // slots below serve only the other formats.
        if (varial) {
            if (!varial->ExportVarialBeleg())
                return false;
            exportiert_.push_back({gruppe, fxZahl(*b, QStringLiteral("ID")), mark});
            continue;
        }
        fibu::FibuSatzArt art;
        art.Art = 1;
        art.Gutschrift = gruppe == 5;
        // A tax-free document gets a single line, with slot 0 and the rate ID -1 in place of a
        // real rate.
        if (fxFeld(*b, QStringLiteral("MwStfrei")).asBoolean()) {
            art.Slot = u'0';
            art.MwStSatzID = -1;
            if (!zeile(art, QStringLiteral("GetFibuSatz1")))
                return false;
        } else {
            // One line for each VAT rate that is set. With MwStSatzID1 and MwStSatzID3 filled and
            // MwStSatzID2 null, the document gets lines for slots 1 and 3; the slot keeps the
            // number of the field and is not renumbered.
            for (int i = 1; i <= 3; ++i) {
                const db::Field& satz =
                    fxFeld(*b, QStringLiteral("MwStSatzID") + QString::number(i));
                if (satz.isNull())
                    continue;
                art.Slot = QChar(u'0' + i);
                art.MwStSatzID = satz.asInteger();
                if (!zeile(art, QStringLiteral("GetFibuSatz2-") + QString::number(i)))
                    return false;
            }
        }
        // Noted only after all lines of the document were written, so markieren never sees a
        // document that was cut short.
        exportiert_.push_back({gruppe, fxZahl(*b, QStringLiteral("ID")), mark});
    }
    // The loop also ends when the job is stopped; false then keeps the incomplete list from being
    // booked.
    return job_.jobOk();
}

// The counterpart of belegeSchreiben for payables. No period is applied here: every payable in the
// range is exported, whatever its date.
bool FibuExportLauf::verbindlichkeitenSchreiben() {
    const std::unique_ptr<Table> op = records::regelCursor(*dm_.TOffenePosten);
    op->setIndexName(QStringLiteral("VerbStatusIdx"));
    op->setRange({QStringLiteral("V"), kFiBuStatusFrei}, {QStringLiteral("V"), kFiBuStatusFrei});
    kontext_.posten = op.get();
    db::SnapshotWalk walk(*op);
    // The extra step keeps the maximum at 1 when no payable waits and the run only carries
    // reversals.
    job_.SetMaximum(2 * walk.size() + 1);
    while (job_.jobOk() && walk.next()) {
        job_.Step();
        const db::Bookmark mark = op->bookmark();
        if (!stammsatz(*op, true))
            return false;
        fibu::FibuSatzArt art;
        art.Art = 2;
        art.Einkauf = true;
        art.Gutschrift = fxFeld(*op, QStringLiteral("Gutschrift")).asBoolean();
        const int splitts = fxZahl(*op, QStringLiteral("FiBuSplitt"));
        // The payable itself says how many lines it needs: FiBuSplitt 2 gives slots 1 and 2.
        // Unlike with documents, a null rate is not skipped but passed on as 0.
        for (int i = 1; i <= splitts; ++i) {
            art.Slot = QChar(u'0' + i);
            art.MwStSatzID = fxZahl(*op, QStringLiteral("MwStSatzID") + QString::number(i));
            if (!zeile(art, QStringLiteral("GetFibuSatz2-") + QString::number(i)))
                return false;
        }
        exportiert_.push_back({0, fxZahl(*op, QStringLiteral("ID")), mark});
    }
    return job_.jobOk();
}

// Runs inside the transaction of FibuLaufBuchen, after all lines were written. False rolls back
// the records already posted here, so the changes hold for the whole list or for none of it.
bool FibuExportLauf::markieren() {
    // Returning true without touching a record lets the files go out while the records keep their
    // status, so the next run exports them again.
    if (kontext_.fibu.NichtBuchen)
        return true;
    job_.SetHeadline(QStringLiteral("Fibu-Export buchen"));
    int gebucht = 0;
    // Every exported record locked and read in one go rather than one lock and one read each.
    std::vector<db::Bookmark> marks;
    marks.reserve(exportiert_.size());
    for (const Exportiert& e : exportiert_)
        marks.push_back(e.mark);
    // The record of `e`, still the one exported.
    const auto auf = [](Table& t, const Exportiert& e) {
        return t.gotoBookmark(e.mark) && fxZahl(t, QStringLiteral("ID")) == e.id &&
               (e.gruppe == 0 || fxZahl(t, QStringLiteral("GruppeID")) == e.gruppe);
    };
    if (a_.Kreditoren) {
        const std::unique_ptr<Table> op = records::regelCursor(*dm_.TOffenePosten);
        op->lockForEdit(marks);
        for (const Exportiert& e : exportiert_) {
            if (!job_.jobOk())
                return false;
            job_.Step();
            // The status is read again because the record could have changed between the writing
            // of its line and the lock taken above.
            if (!auf(*op, e) || fxZahl(*op, QStringLiteral("FiBuStatus")) != kFiBuStatusFrei) {
                markFehler_ = QStringLiteral("Falscher Status: ") + QString::number(e.id) + u'!';
                return false;
            }
            op->edit();
            fxFeld(*op, QStringLiteral("FiBuStatus")).setValue(kFiBuStatusExportiert);
            op->post();
            ++gebucht;
        }
    } else {
        const std::unique_ptr<Table> b = printforms::ownCursor(*dm_.TBelege);
        b->lockForEdit(marks);
        for (const Exportiert& e : exportiert_) {
            if (!job_.jobOk())
                return false;
            job_.Step();
            if (!auf(*b, e))
                return false;
            const int status = fxZahl(*b, QStringLiteral("Status"));
            if (status != kStatusJournal) {
                markFehler_ = QStringLiteral("Falscher Status: ") + QString::number(e.id) + u' ' +
                              documents::BelegStatusText(e.gruppe, status);
                return false;
            }
            b->edit();
            fxFeld(*b, QStringLiteral("Status")).setValue(kStatusFibu);
            fxFeld(*b, QStringLiteral("StatusGruppe")).setValue(kStatusGruppeFibu);
            b->post();
            // Runs in the same transaction as the post above, so a document and its positions get
            // status 17 together.
            if (a_.belegStatus)
                a_.belegStatus(e.gruppe, e.id, kStatusFibu);
            ++gebucht;
        }
    }
    // An empty list gives 0 == 0 and counts as success, so a run that only carries reversal lines
    // is booked too.
    return gebucht == int(exportiert_.size());
}

void FibuExportLauf::rundungOeffnen() {
    // UniqueFile comes last in the chain, so no log file is created when the correction is off or
    // the archive cannot take the log.
    if (!kontext_.fibu.CentKorrektur || !a_.archiv.bereit || !a_.archiv.ablegen ||
        !a_.archiv.bereit() || !dm_.UniqueFile(QStringLiteral("FibuExport-Rundung")))
        return;
    rundung_ = true;
    dm_.UniqueFileText.writeLine(QStringLiteral("Rundungen bei Varial-Einzelkontenexport"));
    dm_.UniqueFileText.writeLine(QString());
    // The callback captures this run and writes to the open text file; ablegen removes it when the
    // log is closed.
    kontext_.RundungProtokoll = [this](const QString& zeile) {
        dm_.UniqueFileText.writeLine(zeile);
    };
}

void FibuExportLauf::ablegen(bool gebucht) {
    if (gebucht && a_.archiv.bereit && a_.archiv.ablegen && a_.archiv.bereit())
        dateienAblegen();
    // The log is handled after the export files, and for a failed run as well, because it exists
    // outside run_ and would otherwise be left behind.
    if (!rundung_)
        return;
    // Closed before it is filed, since the archive moves this file instead of copying it. The
    // callback is cleared so that no later line goes to a closed file.
    dm_.UniqueFileText.close();
    kontext_.RundungProtokoll = nullptr;
    const QString log = dm_.UniqueFileName;
    // The conditions are tried from left to right: the log is offered to the archive only if the
    // run was booked and at least one rounding occurred. In all other cases, and when the archive
    // refuses it, the file is deleted.
    if (!gebucht || kontext_.RundungAnzahl == 0 ||
        !a_.archiv.ablegen(log, QStringLiteral("FibuExport-Rundung.txt"),
                           QStringLiteral("FibuExport-Rundung"), true))
        QFile::remove(log);
}

// Needs the files at their target paths, so it may run only after the commit. They are copied,
// because the accounting program still has to find them in the export folder.
void FibuExportLauf::dateienAblegen() {
    const QString art = format() == 1   ? QStringLiteral("DATEV ")
                        : format() == 2 ? QStringLiteral("IBM ")
                                        : QStringLiteral("Varial ");
    std::vector<std::pair<PendingExportFile*, QString>> dateien{
        {buchungen_, QStringLiteral("Buchungssätze")},
        {split_.datei, QStringLiteral("Steueraufteilung")},
        {stamm_, QStringLiteral("Debitoren&Kreditoren")},
        {kommunikation_, QStringLiteral("Kommunikationdaten")}};
    for (const auto& [datei, was] : dateien) {
        if (!datei)
            continue;
        // The first refusal ends the filing; the files after it are not offered any more.
        if (!a_.archiv.ablegen(datei->targetPath(), {}, QStringLiteral("Fibu-Export ") + art + was,
                               false))
            return;
    }
}

void FibuExportLauf::meldungen(const FibuExportErgebnis& e) {
    if (kontext_.fibu.NichtBuchen)
        ui::showWarning(QStringLiteral("Belege werden nicht gebucht!"));
    // The floppy copy takes the place of the box with the result, so it is handed both counts.
    if (format() == 2 && !a_.Diskette.isEmpty()) {
        FibuDisketteKopieren(ziel_, a_.Diskette, e.neue, e.storno);
    } else {
        QString text = QStringLiteral("Neue Buchungen : ") + QString::number(e.neue) +
                       QStringLiteral("\rExportiert nach \"") + ziel_ + QStringLiteral("\".");
        if (uebersprungen_ > 0)
            text += u'\r' + QString::number(uebersprungen_) +
                    QStringLiteral(" Debitoren wegen abweichender Kontonummer nicht exportiert!");
        ui::showInformation(text);
    }
    // Only one of the two hints is shown. Older documents are counted in document runs only, so a
    // run of payables shows neither.
    if (aeltere_ > 0) {
        ui::showInformation(QStringLiteral("Es sind noch ") + QString::number(aeltere_) +
                            QStringLiteral(" ältere Belege zum Export bereit (") +
                            QString::number(aelteresJahr_) + QStringLiteral(")!"));
    } else if (!a_.Kreditoren) {
        // A run reads only the reversal file of its own year, so a run for 2024 has not touched
        // one for 2023; the user is reminded of it here.
        const int vorjahr = a_.FibuJahr - 1;
        if (QFileInfo::exists(
                BuildFibuStornoFileName(kontext_.lauf, false, vorjahr, dm_.Mandant.ID)))
            ui::showInformation(QStringLiteral("Es liegen noch Stornos aus dem Jahr ") +
                                QString::number(vorjahr) + QStringLiteral(" vor!"));
    }
}

FibuExportErgebnis FibuExportLauf::run() {
    FibuExportErgebnis e;
    // Month and period have to be set before the booking starts, because belegeSchreiben compares
    // each document date with them.
    wjMonat_ = wirtschaftsJahrMonat(dm_);
    zeitraum_ = FibuExportZeitraum(a_.FibuJahr, wjMonat_);
    const FibuBuchung b = FibuLaufBuchen(
        job_, run_, *dm_.database(), QStringLiteral("FibuExport"),
        [this] {
            if (!dateienOeffnen() ||
                !(a_.Kreditoren ? verbindlichkeitenSchreiben() : belegeSchreiben()))
                return false;
            // The IBM file ends with its trailer and the end-of-file byte, no line end after it.
            if (format() == 2)
                buchungen_->writeBytes(QByteArray("I  $") + QByteArray(149, ' ') + '\x1a');
            return true;
        },
        [this] { return markieren(); });
    if (b == FibuBuchung::NichtGebucht && !markFehler_.isEmpty())
        ui::showError(markFehler_);
    // The result stays at its defaults, with gebucht false and no file name; the call only clears
    // away the rounding log.
    if (b != FibuBuchung::Gebucht) {
        ablegen(false);
        return e;
    }
    e.gebucht = true;
    e.FibuDatei = QFileInfo(ziel_).fileName();
    e.neue = int(exportiert_.size());
    e.storno = storniert_;
    meldungen(e);
    ablegen(true);
    return e;
}

}  // namespace

// Month 4 of 2024 gives 1 April 2024 to 31 March 2025: the end is the day before the same month a
// year later, which also gets the length of February right. Months outside 2 to 12 give the
// calendar year.
FibuZeitraum FibuExportZeitraum(int jahr, int monat) {
    if (monat <= 1 || monat > 12)
        return {QDate(jahr, 1, 1), QDate(jahr, 12, 31)};
    return {QDate(jahr, monat, 1), QDate(jahr + 1, monat, 1).addDays(-1)};
}

QString BuildFibuStornoFileName(const fibu::FibuLauf& lauf, bool kreditoren, int jahr,
                                int mandant) {
    // The year belongs to the document name only, as + binds tighter than the conditional.
    // Payables therefore have one reversal file for all years, and jahr is ignored for them.
    const QString name =
        kreditoren ? QStringLiteral("VStorno") : QStringLiteral("Storno") + QString::number(jahr);
    return QDir(lauf.FibuVerzeichnis)
        .filePath(name + lauf.FibuFormatZeichen + u'.' + QString::number(mandant));
}

FibuExportErgebnis FibuExport(batch::JobContext& job, TDatenModul& dm, const fibu::FibuLauf& lauf,
                              const FibuExportAuftrag& auftrag) {
    FibuExportLauf l(job, dm, lauf, auftrag);
    return l.run();
}

}  // namespace vx::accounting::exports
