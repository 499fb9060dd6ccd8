/*
 * Moves the references to one address, the source, over to another, the target, in the tables of
 * the active client and its eligible sub-clients. The source is the current record of the address
 * table, the target comes from the job's ParamID. Under the booking lock the run does a pass for
 * each such sub-client, then one for the active client, and last the steps needed once. All steps
 * but the file links go through jedenSatz, which commits record by record. The first failed record
 * clears JobOk, which stops what follows but leaves earlier records moved.
 */
#include "batch/jobs/AddressReferences.h"

#include "batch/jobs/JobSupport.h"
#include "core/datamodule/BookingLock.h"
#include "core/datamodule/MandantFolders.h"
#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/TableCheck.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/JobContext.h"
#include "core/records/BelegGruppen.h"
#include "core/schema/Catalogue.h"
#include "core/settings/Switches.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"

#include <QScopeGuard>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace vx::batch {

namespace {

using db::Table;

// The step total in the captions; umsatz writes the 23 out by itself, so both must change
// together.
constexpr int kSchritte = 23;
// The booking lock's status: others are told that references are being moved.
constexpr int kSperrStatus = 50;

QString zahl(int n) {
    return QString::number(n);
}

// A step that gives one field of every record holding the source the target.
struct Umschreiben {
    int step;
    const char* text;
    const char* tabelle;
    const char* feld;
    const char* label;
    bool an;  // its switch
};

// One run: the source S, the target T and its match code M, and the folders of the pass in hand.
class Umtragung {
public:
    Umtragung(JobContext& job, TDatenModul& dm, const AddressReferenceHooks& hooks)
        : job_(job), dm_(dm), hooks_(hooks), db_(*dm.database()) {}

    void run();

private:
    using Aenderung = std::function<void(Table& row)>;

    // A cursor of the run's own on table `name`: a sub-client's own tables in its folders, the
    // others in the active client's. nullptr when the table does not exist there, as then
    // nothing in it can refer to the source.
    std::unique_ptr<Table> cursor(const QString& name) const;
    QString folderOf(const QString& name, const core::schema::TableFolders& folders) const;

    // The prefix tells which pass is running: M and the number for a sub-client, HM for the active
    // client, none for the closing steps.
    void headline(int step, const QString& text) {
        const QString caption = StepCaption(step, kSchritte, text);
        job_.SetHeadline(prefix_.isEmpty() ? caption : prefix_ + u' ' + caption);
    }
    // The error log entry of a failed record; every later step and pass is left out.
    void fail(const std::exception& e) {
        // Clearing JobOk is what stops the run, since the loops and steps ask jobOk() before they
        // go on. The log context for source 12 and target 34 in the pass of sub-client 5 reads M5
        // 12>34.
        job_.state().JobOk = false;
        const QString paar = zahl(s_) + u'>' + zahl(t_);
        const QString kontext = prefix_.isEmpty() ? paar : prefix_ + u' ' + paar;
        core::ReportError(QStringLiteral("AdresseVerweiseUmtragen"), kontext,
                          jobs::failureText(e) + u'|' + label_);
    }

    // Applies `change` to every record of `name` that `filter` selects, each in a transaction of
    // its own; the bar counts the records. False after a failure (reported).
    bool jedenSatz(const QString& name, const QString& filter, const QString& label,
                   const Aenderung& change);
    // The same for the common case: the fields `fields` of the selected records get `values`.
    bool setzen(const QString& name, const QString& filter, const QString& label,
                const QStringList& fields, const QVariantList& values);
    static void schreiben(Table& t, const QStringList& fields, const QVariantList& values);
    // The steps of `schritte` in turn while the run is fine.
    void umschreiben(std::initializer_list<Umschreiben> schritte);

    QString ist(const char* field) const {
        return QString::fromLatin1(field) + QStringLiteral(" = ") + zahl(s_);
    }

    void subClientPasses(const QVariant& datenVerzeichnis);
    void pass(bool subClient);
    void stichworte(bool subClient);
    void umsatz(int code);
    void belege(int gruppe);
    void afterPasses();

    JobContext& job_;
    TDatenModul& dm_;
    const AddressReferenceHooks& hooks_;
    db::Database& db_;
    int s_ = 0, t_ = 0;
    QString m_;
    QString prefix_;
    // Names the work in hand for the error log; steps made of several writes set it anew as they
    // go on.
    QString label_;
    // The table object whose before-post rule the step's cursors keep; nullptr: none.
    const Table* regelnVon_ = nullptr;
    // aktiv_ stays the same for the whole run; pass_ changes with each sub-client and is set back
    // to aktiv_ afterwards.
    core::schema::TableFolders aktiv_, pass_;
};

QString Umtragung::folderOf(const QString& name, const core::schema::TableFolders& folders) const {
    const core::schema::CatalogueEntry* entry = core::schema::Catalogue::instance().byTable(name);
    return entry ? core::tableFolder(*entry, core::schemaSwitches(), folders) : QString();
}

std::unique_ptr<Table> Umtragung::cursor(const QString& name) const {
    // The tables a sub-client keeps for itself; turnover, projects, employees and the like are
    // the active client's in every pass.
    static const QStringList kEigene{
        QStringLiteral("AdresseStichworte"), QStringLiteral("Termine"),
        QStringLiteral("ArtikelLose"),       QStringLiteral("Artikel"),
        QStringLiteral("LagerOrte"),         QStringLiteral("Belege"),
        QStringLiteral("BelegPositionen"),   QStringLiteral("BelegAdressen"),
        QStringLiteral("OffenePosten"),      QStringLiteral("Zahlungen"),
        QStringLiteral("VerteilerAdressen"), QStringLiteral("BelegVerteiler"),
        QStringLiteral("Versand"),           QStringLiteral("DPDPakete"),
        QStringLiteral("UPSPakete")};
    // Tables outside the list are opened in the active client's folders in each pass, so the first
    // pass moves their records and later ones find none left for the source.
    const QString folder = folderOf(name, kEigene.contains(name) ? pass_ : aktiv_);
    if (folder.isEmpty() || !db_.tableExists(folder, name))
        return nullptr;
    auto t = std::make_unique<Table>(db_);
    t->setFolder(folder);
    t->setTableName(name);
    t->open();
    return t;
}

// The two lists are paired by index and must be equally long. An exception can leave the record in
// edit state, which the caller has to cancel before its rollback.
void Umtragung::schreiben(Table& t, const QStringList& fields, const QVariantList& values) {
    t.edit();
    for (qsizetype i = 0; i < fields.size(); ++i)
        t.fieldByName(fields[i]).setValue(values[i]);
    t.post();
}

// Takes the bookmarks of the selected records through a filtered cursor, then visits them with a
// second, unfiltered one. A missing table counts as done and returns true.
bool Umtragung::jedenSatz(const QString& name, const QString& filter, const QString& label,
                          const Aenderung& change) {
    std::unique_ptr<Table> view = cursor(name);
    if (!view)
        return true;
    view->setFilter(filter);
    view->setFiltered(true);
    // The records are taken first: a changed record leaves the selection, and the walk must
    // neither miss one nor meet one twice.
    const std::vector<db::Bookmark> rows = view->snapshot();
    view.reset();
    std::unique_ptr<Table> row = cursor(name);
    if (regelnVon_)
        row->beforePost = regelnVon_->beforePost;
    job_.SetPosition(0);
    job_.SetMaximum(int(rows.size()));
    for (const db::Bookmark& b : rows) {
        if (!job_.jobOk())
            return false;
        // An abort during the refresh still finishes the record in hand.
        job_.Step();
        // The record may have gone since the snapshot; it is then counted but not changed.
        if (!row->gotoBookmark(b))
            continue;
        label_ = label;
        db::Transaction tx(db_);
        try {
            change(*row);
            tx.commit();
        } catch (const std::exception& e) {
            // The pending edit is dropped before the rollback, so the cursor is not left editing a
            // record whose changes are undone. Records committed earlier stay moved, and a new run
            // would select only the rest.
            jobs::cancelPending(*row);
            tx.rollback();
            fail(e);
            return false;
        }
    }
    // An abort during the last record shows up only here.
    return job_.jobOk();
}

bool Umtragung::setzen(const QString& name, const QString& filter, const QString& label,
                       const QStringList& fields, const QVariantList& values) {
    return jedenSatz(name, filter, label, [&](Table& row) { schreiben(row, fields, values); });
}

// Asks jobOk() before each entry, so callers need no check of their own. The entry for LagerOrte
// with source 12 selects AdresseID = 12 and writes the target's number to that same field.
void Umtragung::umschreiben(std::initializer_list<Umschreiben> schritte) {
    for (const Umschreiben& u : schritte) {
        if (!job_.jobOk())
            return;
        if (!u.an)
            continue;
        headline(u.step, QString::fromUtf8(u.text));
        const QString feld = QString::fromLatin1(u.feld);
        setzen(QString::fromLatin1(u.tabelle), feld + QStringLiteral(" = ") + zahl(s_),
               QString::fromUtf8(u.label), {feld}, {t_});
    }
}

void Umtragung::stichworte(bool subClient) {
    // A sub-client keeps keywords of its own only in a keyword folder apart from the addresses.
    if (subClient && folderOf(QStringLiteral("AdresseStichworte"), pass_) ==
                         folderOf(QStringLiteral("Adressen"), pass_))
        return;
    headline(1, QStringLiteral("Stichworte"));
    // A second cursor, as locate would move the one that jedenSatz is working with.
    std::unique_ptr<Table> ziel = cursor(QStringLiteral("AdresseStichworte"));
    if (!ziel)
        return;
    jedenSatz(QStringLiteral("AdresseStichworte"), ist("AdresseID"), QStringLiteral("Stichworte"),
              [&](Table& row) {
                  // If the source has keywords 3 and 7 and the target has 7, the row for 3 is
                  // moved and the row for 7 deleted, so the target does not get keyword 7 twice.
                  const QVariant stichwort = row.fieldByName("StichwortID").value();
                  // The target has the keyword already: the source's row goes.
                  if (ziel->locate(QStringLiteral("AdresseID;StichwortID"), {t_, stichwort}))
                      row.deleteRecord();
                  else
                      schreiben(row, {QStringLiteral("AdresseID")}, {t_});
              });
}

// Runs for code 1 and 2 as steps 6.1 and 6.2. The target is to have one record for a code and
// year, so a year that both addresses have is added up instead of moved.
void Umtragung::umsatz(int code) {
    job_.SetHeadline(prefix_ + QStringLiteral(" Schritt 6.") + zahl(code) +
                     QStringLiteral("/23: Umsatz"));
    std::unique_ptr<Table> ziel = cursor(QStringLiteral("Umsatz"));
    if (!ziel)
        return;
    // The turnover's own rule (its year's sum) stays on for both cursors of the step.
    const jobs::RestoreOnExit<const Table*> regeln(regelnVon_, dm_.TUmsatz);
    // This cursor is opened here and needs the rule directly; jedenSatz copies it to its own
    // cursor through regelnVon_.
    if (dm_.TUmsatz)
        ziel->beforePost = dm_.TUmsatz->beforePost;
    jedenSatz(QStringLiteral("Umsatz"),
              QStringLiteral("Code = ") + zahl(code) + QStringLiteral(" and ") + ist("AdresseID"),
              QStringLiteral("Umsatz umschreiben"), [&](Table& row) {
                  const QVariant jahr = row.fieldByName("Jahr").value();
                  if (!ziel->locate(QStringLiteral("Code;AdresseID;Jahr"), {code, t_, jahr})) {
                      schreiben(row, {QStringLiteral("AdresseID")}, {t_});
                      return;
                  }
                  // The target's year takes the source's months; both saves are one.
                  label_ = QStringLiteral("Umsatz zusammenlegen");
                  // Example: Monat3 with 100 at the target and 50 at the source becomes 150. The
                  // source's record is deleted below in the same transaction, so the 50 is neither
                  // lost nor counted twice.
                  ziel->edit();
                  for (int m = 1; m <= 12; ++m) {
                      const QString f = QStringLiteral("Monat") + zahl(m);
                      ziel->fieldByName(f).setAsFloat(ziel->fieldByName(f).asFloat() +
                                                      row.fieldByName(f).asFloat());
                  }
                  // jedenSatz cancels a pending edit on its own cursor only, so this one has to be
                  // cancelled here before the exception goes on to the rollback.
                  try {
                      ziel->post();
                  } catch (...) {
                      jobs::cancelPending(*ziel);
                      throw;
                  }
                  row.deleteRecord();
              });
}

// Moves the documents of one group together with their positions; a failure in either undoes the
// whole document.
void Umtragung::belege(int gruppe) {
    headline(8, QString(core::belegGruppeName(gruppe)).replace(u'&', QStringLiteral("&&")));
    std::unique_ptr<Table> positionen = cursor(QStringLiteral("BelegPositionen"));
    jedenSatz(
        QStringLiteral("Belege"),
        QStringLiteral("GruppeID = ") + zahl(gruppe) + QStringLiteral(" and ") + ist("AdresseID"),
        QStringLiteral("Belege"), [&](Table& beleg) {
            // The positions first, the document last, all in the one transaction.
            if (positionen) {
                label_ = QStringLiteral("Beleg-Positionen");
                // Selects by document and not by address, so all positions of the document get the
                // target, whatever address they held. The writes do not touch the filter's fields,
                // so this walk needs no snapshot as in jedenSatz.
                positionen->setFilter(QStringLiteral("BelegGruppeID = ") + zahl(gruppe) +
                                      QStringLiteral(" and BelegID = ") +
                                      zahl(beleg.fieldByName("ID").asInteger()));
                positionen->setFiltered(true);
                try {
                    for (positionen->first(); !positionen->eof(); positionen->next())
                        schreiben(*positionen,
                                  {QStringLiteral("AdresseID"), QStringLiteral("MatchCode")},
                                  {t_, m_});
                } catch (...) {
                    jobs::cancelPending(*positionen);
                    throw;
                }
            }
            label_ = QStringLiteral("Belege");
            schreiben(beleg, {QStringLiteral("AdresseID"), QStringLiteral("MatchCode")}, {t_, m_});
        });
}

// Steps 1 to 17 for the folders in pass_. jobOk() is asked before each step, here or in
// umschreiben, so after a failure the remaining steps fall through without a write.
void Umtragung::pass(bool subClient) {
    const core::Switches& sw = core::switches();
    const auto ok = [this] { return job_.jobOk(); };
    const QStringList adresse{QStringLiteral("AdresseID")};
    const QVariantList ziel{t_};
    // For tables that keep the address's match code beside its number; both are written together,
    // or the copy would still be the source's.
    const QStringList mitMatchCode{QStringLiteral("AdresseID"), QStringLiteral("MatchCode")};
    const QVariantList zielMitMatchCode{t_, m_};

    if (ok())
        stichworte(subClient);
    // A sub-client keeps appointments of its own only where they are not shared by all.
    umschreiben({{2, "Termine", "Termine", "AdresseID", "Termine",
                  sw.System.Termine && !(subClient && sw.TermineGlobal)}});
    if (sw.System.ArtikelLose)
        for (const char* erledigt : {"N", "J"}) {
            if (!ok())
                break;
            const QString flag = QString::fromLatin1(erledigt);
            headline(3, QStringLiteral("Artikel-Lose ") + flag);
            setzen(
                QStringLiteral("ArtikelLose"),
                QStringLiteral("Erledigt = '") + flag + QStringLiteral("' and ") + ist("AdresseID"),
                QStringLiteral("Artikel-Lose (") + flag + u')', adresse, ziel);
        }
    umschreiben({
        {4, "Artikel-Lieferanten", "Artikel", "LieferantID", "Artikel-Lieferanten", true},
        {5, "Lagerorte", "LagerOrte", "AdresseID", "Lagerorte", sw.System.Lager},
    });
    for (int code = 1; code <= 2 && ok(); ++code)
        umsatz(code);
    umschreiben({{7, "Projekte", "Projekte", "AdresseID", "Projekte", true}});
    for (int gruppe = 1; gruppe <= 10 && ok(); ++gruppe)
        belege(gruppe);
    // Positions of group 2 can name a second address in ExternAdresseID; belege writes only
    // AdresseID, so this field needs a step of its own.
    if (ok() && sw.System.Objekte) {
        headline(9, QStringLiteral("Aufträge Extern"));
        setzen(QStringLiteral("BelegPositionen"),
               QStringLiteral("BelegGruppeID = 2 and ") + ist("ExternAdresseID"),
               QStringLiteral("Aufträge Extern"), {QStringLiteral("ExternAdresseID")}, ziel);
    }
    if (ok()) {
        headline(10, QStringLiteral("Beleg-Adressen"));
        setzen(QStringLiteral("BelegAdressen"), ist("AdresseID"), QStringLiteral("Belegadressen"),
               {QStringLiteral("AdresseID"), QStringLiteral("Matchcode")}, zielMitMatchCode);
    }
    for (const char* art : {"O", "V"}) {
        if (!ok())
            break;
        const QString kind = QString::fromLatin1(art);
        headline(11, QStringLiteral("Offene Posten/Verbindlichkeiten ") + kind);
        setzen(QStringLiteral("OffenePosten"),
               QStringLiteral("OPArt = '") + kind + QStringLiteral("' and ") + ist("AdresseID"),
               QStringLiteral("Offene Posten/Verbindlichkeiten"), mitMatchCode, zielMitMatchCode);
    }
    umschreiben({
        {12, "Zahlungen", "Zahlungen", "AdresseID", "Zahlungen", true},
        {13, "Verteiler", "VerteilerAdressen", "AdresseID", "Verteiler", sw.System.Verteiler},
        {14, "Beleg-Verteiler", "BelegVerteiler", "AdresseID", "Beleg-Verteiler",
         sw.System.Verteiler},
        {15, "Versand", "Versand", "AdresseID", "Versand", sw.System.Versand},
        {16, "DPD-Pakete", "DPDPakete", "AdresseID", "DPD-Pakete", sw.System.VersandDPD},
    });
    if (ok() && sw.System.VersandUPS) {
        headline(17, QStringLiteral("UPS-Pakete"));
        setzen(QStringLiteral("UPSPakete"),
               QStringLiteral("MandantID = ") + zahl(dm_.Mandant.ID) + QStringLiteral(" and ") +
                   ist("AdresseID"),
               QStringLiteral("UPS-Pakete"), adresse, ziel);
    }
}

// Walks the clients with a table object of its own, so that the data module's client table keeps
// its position.
void Umtragung::subClientPasses(const QVariant& datenVerzeichnis) {
    Table mandanten(db_);
    mandanten.setFolder(dm_.TMandanten->folder());
    mandanten.setTableName(dm_.TMandanten->tableName());
    mandanten.open();
    const QString aktiverOrdner = datenVerzeichnis.toString();
    for (mandanten.first(); !mandanten.eof() && job_.jobOk(); mandanten.next()) {
        const auto feld = [&](const char* name) -> db::Field& {
            return mandanten.fieldByName(name);
        };
        // Only clients placed directly under the active one, with neither flag set, get a pass.
        if (feld("EigeneDatenbank").asBoolean() || feld("EigeneAdressen").asBoolean() ||
            feld("HauptMandantID").isNull() || feld("HauptMandantID").asInteger() != dm_.Mandant.ID)
            continue;
        // An empty directory passes; a filled one must equal the active client's. With "A" active,
        // "" and "A" are taken and "B" is skipped.
        const QString ordner = feld("DatenVerzeichnis").asString();
        if (!ordner.isEmpty() && ordner != aktiverOrdner)
            continue;
        core::MandantOrdnerDaten m;
        m.ID = feld("ID").asInteger();
        m.DatenVerzeichnis = feld("DatenVerzeichnis").value();
        m.EigeneArtikel = feld("EigeneArtikel").asBoolean();
        m.EigeneMwStSaetze = feld("EigeneMwStSaetze").asBoolean();
        prefix_ = QStringLiteral("M") + zahl(m.ID);
        // The sub-client's own cursors on its own store; the active client's stay as they are.
        try {
            pass_ =
                core::tableFolders(dm_.programDir(),
                                   core::computeMandantVerzeichnisse(
                                       dm_.programDir(), m, core::switches().System.AdresseInfo),
                                   m.EigeneMwStSaetze);
            db_.attachFolder(pass_.client);
        } catch (const std::exception& e) {
            // A client whose folders cannot be set up is reported and left out. Unlike fail, this
            // does not clear JobOk, so the other passes still run.
            core::ReportError(
                QStringLiteral("AdresseVerweiseUmtragen"), zahl(s_) + u'>' + zahl(t_),
                jobs::failureText(e) + QStringLiteral("|Fehler beim Mandantenwechsel"));
            continue;
        }
        pass(true);
        // The sub-client's stores go again, as they came for this pass only.
        const QStringList aktiv{aktiv_.data,        aktiv_.client,  aktiv_.address,
                                aktiv_.addressInfo, aktiv_.article, aktiv_.program};
        // Folders that the active client uses as well must stay attached for its own pass. The
        // cursors of the steps were local to them and are closed by now, so none is left open on a
        // folder being detached.
        for (const QString& ordner : {pass_.client, pass_.addressInfo, pass_.article})
            if (!aktiv.contains(ordner))
                db_.detachFolder(ordner);
    }
}

// Steps 18 to 23, done once with the active client's folders. run calls this after a failure too;
// the jobOk() checks then leave the steps out.
void Umtragung::afterPasses() {
    prefix_.clear();
    pass_ = aktiv_;
    const auto ok = [this] { return job_.jobOk(); };
    if (ok() && core::switches().DateiAblageAktiv) {
        headline(18, QStringLiteral("Datei-Ablage"));
        // A hook that is not installed counts as a failure too, and steps 19 to 23 are then left
        // out.
        label_ = QStringLiteral("Datei-Ablage");
        // The archive reports its own failure; the run stops there all the same.
        if (!hooks_.moveLinks || !hooks_.moveLinks(dm_.Mandant.AdressMandantID, s_, t_))
            job_.state().JobOk = false;
    }
    umschreiben({
        {19, "Bankverbindungen", "Bankverbindungen", "AdresseID", "Bankverbindungen",
         dm_.Mandant.MultiBank},
        {20, "Zusatzadressen", "Zusatzadressen", "AdresseID", "Zusatzadressen", true},
        {21, "Ansprechpartner Eigene Adresse", "Ansprechpartner", "EigeneAdresseID",
         "Ansprechpartner Eigene Adresse", true},
        {22, "Ansprechpartner", "Ansprechpartner", "AdresseID", "Ansprechpartner", true},
        {23, "Benutzer", "Benutzer", "AdresseID", "Mitarbeiter", true},
    });
}

// The checks come before any change: an open address table with a record, the lock, then the
// target's existence. JobOk is set to true only after them, so an early return leaves it as it
// was.
void Umtragung::run() {
    Table& adressen = *dm_.TAdressen;
    if (!adressen.isOpen() || adressen.isEmpty())
        return;
    s_ = adressen.fieldByName("ID").asInteger();
    t_ = job_.state().ParamID;
    core::BookingLockGuard lock(dm_.bookingLock(), kSperrStatus);
    if (!lock)
        return;
    // Made after the lock and so destroyed before it: from here on, whichever way the run ends,
    // the final caption is set while the lock is still held.
    const auto fertig = qScopeGuard([this] { job_.SetHeadline(QStringLiteral("Fertig")); });
    aktiv_ = dm_.tableFolders();
    pass_ = aktiv_;
    {
        std::unique_ptr<Table> zweite = cursor(QStringLiteral("Adressen"));
        const QVariantList ziel =
            zweite ? zweite->lookup(QStringLiteral("ID"), {t_}, QStringLiteral("MatchCode"))
                   : QVariantList();
        if (ziel.isEmpty()) {
            ui::showError(QStringLiteral("Gemerkte Adresse Nr. ") + zahl(t_) +
                          QStringLiteral(" nicht gefunden!"));
            return;
        }
        m_ = ziel.first().toString();
    }
    job_.state().JobOk = true;

    Table mandanten(db_);
    mandanten.setFolder(dm_.TMandanten->folder());
    mandanten.setTableName(dm_.TMandanten->tableName());
    mandanten.open();
    // The result holds the two fields in the order asked for, the flag first and then the
    // directory. An empty result or a flag that is not set skips the sub-clients.
    const QVariantList aktiv = mandanten.lookup(QStringLiteral("ID"), {dm_.Mandant.ID},
                                                QStringLiteral("EigeneDatenbank;DatenVerzeichnis"));
    if (!aktiv.isEmpty() && aktiv.first().toBool())
        subClientPasses(aktiv.value(1));

    if (job_.jobOk()) {
        // subClientPasses leaves the last sub-client's folders and prefix behind, so both are set
        // anew.
        prefix_ = QStringLiteral("HM");
        pass_ = aktiv_;
        pass(false);
    }
    afterPasses();
}

}  // namespace

// One object for the whole program, created on first use and changed through the returned
// reference.
AddressReferenceHooks& addressReferenceHooks() {
    static AddressReferenceHooks hooks;
    return hooks;
}

void AdresseVerweiseUmtragen(JobContext& job, TDatenModul& dm, const AddressReferenceHooks& hooks) {
    job.state().ConfirmAbort = true;
    job.SetHeadline(QStringLiteral("Vorbereiten..."));
    Umtragung(job, dm, hooks).run();
}

bool registerAddressReferenceJob(ActionRegistry& registry, const AddressReferenceHooks& hooks) {
    // The hooks are captured by reference and so must outlive the registry entry; what is
    // installed in them after registration is still seen when the job runs. The data module is
    // likewise fetched only then.
    return registry.add(kAktionVerweiseUmtragen, actionOwner(kAktionVerweiseUmtragen),
                        [&hooks](JobContext& job) {
                            AdresseVerweiseUmtragen(job, jobs::dataModule(true), hooks);
                        }) == ActionRegistry::Refusal::None;
}

}  // namespace vx::batch
