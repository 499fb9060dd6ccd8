/*
 * Moves infos, rows of the appointments file with an "I" in the leading index column, through
 * their one-letter states and finally into monthly archive tables. One cursor shows the rows to
 * the window, and a second one over the same file makes the bulk state changes, so the shown
 * cursor has to be refreshed after each of them. open() must come first, because the view, the
 * state changes and the archive folder all depend on that shown cursor. ShowInfoView then picks
 * index and range, which SetInfoStatus takes over. Each dealt-with info is archived under the
 * month it was entered in, not the month it was archived in.
 */
#include "calendar/people/KontaktInfos.h"

#include "calendar/appointments/TDatenModulTermin.h"
#include "calendar/appointments/TerminTexte.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"

namespace vx::calendar {

namespace {

using db::Field;
using db::Table;

Field& spalte(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

int ich() {
    return core::toolsGlobals().CurrentUserID;
}

// Anything but an explicit Yes counts as a refusal, so a dialog closed in another way changes
// nothing.
bool fragen(const QString& text) {
    ui::MessageRequest r;
    r.kind = ui::MessageKind::Confirmation;
    r.text = text;
    r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
    return ui::dialogs().message(r) == ui::DialogResult::Yes;
}

// The layout shared by all month tables. The columns from ArtIDa to Prioritaet, apart from
// KontaktID, bear the same names as in the appointments file because archivZeile copies them by
// name; renaming one here breaks that copy.
db::TableDef archivLayout(const QString& name) {
    using db::FieldType;
    db::TableDef def;
    def.name = name;
    def.fields = {{QStringLiteral("ID"), FieldType::AutoInc, 0, true},
                  {QStringLiteral("InfoBenutzerID"), FieldType::Integer},
                  {QStringLiteral("InfoDatum"), FieldType::Date},
                  {QStringLiteral("InfoZeit"), FieldType::Time},
                  {QStringLiteral("ArchivBenutzerID"), FieldType::Integer},
                  {QStringLiteral("ArchivDatum"), FieldType::Date},
                  {QStringLiteral("ArchivZeit"), FieldType::Time},
                  {QStringLiteral("KontaktID"), FieldType::Integer},
                  {QStringLiteral("ArtIDa"), FieldType::String, 3},
                  {QStringLiteral("Notizen"), FieldType::Memo, 100},
                  {QStringLiteral("MandantID"), FieldType::Integer},
                  {QStringLiteral("BelegGruppeID"), FieldType::Smallint},
                  {QStringLiteral("BelegID"), FieldType::Integer},
                  {QStringLiteral("Barcode"), FieldType::Integer},
                  {QStringLiteral("AdresseID"), FieldType::Integer},
                  {QStringLiteral("AnsprechpartnerID"), FieldType::Integer},
                  {QStringLiteral("Prioritaet"), FieldType::Smallint}};
    def.primaryKey = {QStringLiteral("ID")};
    // InfoIdx has to start with InfoBenutzerID: OpenArchiveMonth sets its range with that single
    // value.
    def.indexes = {{QStringLiteral("InfoIdx"),
                    {QStringLiteral("InfoBenutzerID"), QStringLiteral("InfoDatum"),
                     QStringLiteral("InfoZeit")},
                    {QStringLiteral("InfoDatum"), QStringLiteral("InfoZeit")}},
                   {QStringLiteral("ArchivIdx"),
                    {QStringLiteral("ArchivBenutzerID"), QStringLiteral("ArchivDatum"),
                     QStringLiteral("ArchivZeit")},
                    {QStringLiteral("ArchivDatum"), QStringLiteral("ArchivZeit")}}};
    return def;
}

}  // namespace

// Stops at January 1980 by returning the month unchanged, so 1980/1 stays 1980/1, while 2014/1
// becomes 2013/12. A default InfoMonat (0/0) also comes back as it is.
InfoMonat InfoMonat::vorher() const {
    if (jahr < 1980 || (jahr == 1980 && monat <= 1))
        return *this;
    return monat == 1 ? InfoMonat{jahr - 1, 12} : InfoMonat{jahr, monat - 1};
}

// The month of `heute` is the upper limit. With `heute` in September 2014, 2013/12 gives 2014/1
// and 2014/8 gives 2014/9, but 2014/9 and any later month are returned unchanged.
InfoMonat InfoMonat::danach(const QDate& heute) const {
    const InfoMonat grenze = von(heute);
    if (jahr > grenze.jahr || (jahr == grenze.jahr && monat >= grenze.monat))
        return *this;
    return monat == 12 ? InfoMonat{jahr + 1, 1} : InfoMonat{jahr, monat + 1};
}

// Zero padding keeps the name at a fixed width: 2014/9 gives "Info201409". The name is the sole
// link between a month and its table, so a changed format would no longer find existing archives.
QString InfoMonat::tabelle() const {
    return QStringLiteral("Info%1%2")
        .arg(jahr, 4, 10, QLatin1Char('0'))
        .arg(monat, 2, 10, QLatin1Char('0'));
}

// Expects the module's database to exist already. No table is opened here; open() and
// OpenArchiveMonth do that once folder and file name are known.
KontaktInfos::KontaktInfos(TDatenModulTermin& modul) : modul_(modul) {
    db::Database& db = *modul_.dataModule().database();
    term_ = std::make_unique<Table>(db, QStringLiteral("TTerm"));
    archive_ = std::make_unique<Table>(db, QStringLiteral("TArchive"));
    dsTerm_ = std::make_unique<db::DataSource>(term_.get());
    dsTerm_->setAutoEdit(false);
    modul_.attachRules(*term_);
    term_->addCalculatedField(QStringLiteral("StatusText"), db::FieldType::String, 10)
        .setDisplayLabel(QStringLiteral("Status"));
    // The wording depends on ansicht_ at the time of calculation, which is why ShowInfoView sets
    // ansicht_ before it touches the range. Every view except Geschrieben uses the recipient's
    // wording.
    term_->onCalcFields.add(
        QStringLiteral("calendar.infos"), db::RulePhase::Check, [this](Table& t) {
            spalte(t, "StatusText")
                .setValue(
                    statusText(spalte(t, "Status").asString(), ansicht_ != Ansicht::Geschrieben));
        });
    // Without a TBenutzerLink the two name columns do not exist on term_ at all, so code using
    // them must allow for that.
    if (TDatenModul& dm = modul_.dataModule(); dm.TBenutzerLink) {
        for (const auto& [name, key] : {std::pair{"BenutzerName", "BenutzerID"},
                                        {"ErfasstBenutzerName", "ErfasstBenutzerID"}})
            term_->addLookupField(QString::fromLatin1(name), db::FieldType::String, 40,
                                  {dm.TBenutzerLink, QString::fromLatin1(key), QStringLiteral("ID"),
                                   QStringLiteral("Name")});
    }
}

// The rules are detached here because term_ still exists in the destructor body; the members are
// destroyed after it.
KontaktInfos::~KontaktInfos() {
    modul_.detachRules(*term_);
}

// Folder and file name come from TTermineShow, so the shared view must have them set before this
// call.
void KontaktInfos::open() {
    const Table& show = *modul_.TTermineShow;
    term_->setFolder(show.folder());
    term_->setTableName(show.tableName());
    term_->open();
}

// "U" and "C" read differently for the two sides: a "C" is "neu" to the recipient but "informiert"
// to the writer. The other states read the same for both, and an empty or unlisted one gives
// "unbekannt".
QString KontaktInfos::statusText(const QString& s, bool erhalten) {
    if (s == u"X" || s == u"Y")
        return QStringLiteral("ungelesen");
    if (s == u"U")
        return erhalten ? QStringLiteral("neu info") : QStringLiteral("informiert");
    if (s == u"C")
        return erhalten ? QStringLiteral("neu") : QStringLiteral("informiert");
    if (s == u"O")
        return QStringLiteral("gelesen");
    if (s == u"E")
        return QStringLiteral("erledigt");
    return QStringLiteral("unbekannt");
}

// The hint about "Erledigt" is added for "U" and "Y" because InfoErledigt still accepts these
// states. Every other status falls through to "bereits gelesen", which offers no way on.
QString KontaktInfos::notPossibleText(const QString& status, const QString& name,
                                      const QString& aktion) {
    const QString nicht = aktion + QStringLiteral(" ist jetzt nicht mehr möglich!");
    const QString erledigt = QStringLiteral("Sie können sie aber als \"Erledigt\" buchen.");
    if (status == u"U")
        return QStringLiteral("Über diese Info wurde ") + name +
               QStringLiteral(" bereits informiert.\n") + nicht + u'\n' + erledigt;
    if (status == u"Y")
        return QStringLiteral("Diese Info steht bei ") + name +
               QStringLiteral(" bereits auf dem Bildschirm.\n") + nicht + u'\n' + erledigt;
    return QStringLiteral("Diese Info wurde von ") + name + QStringLiteral(" bereits gelesen.\n") +
           nicht;
}

// The state changes belong to the received view; the written view and the archive return 0
// whatever `closing` says. An unread "X" becomes "C" when the recipient opens the view and "O"
// when it is closed, after which the writer sees "gelesen". The archive leaves term_ as it was,
// with its former index and range.
int KontaktInfos::ShowInfoView(Ansicht ansicht, bool closing) {
    ansicht_ = ansicht;
    if (ansicht == Ansicht::Archiv)
        return 0;
    Table& t = *term_;
    const bool erhalten = ansicht == Ansicht::Erhalten;
    t.setIndexName(erhalten ? QStringLiteral("InfoGetIdx") : QStringLiteral("InfoSetIdx"));
    // Equal bounds limit the view to the "I" rows of the current user. The index decides whether
    // that user is matched as recipient or as writer, so it must be set before the range.
    t.setRange({QStringLiteral("I"), ich()}, {QStringLiteral("I"), ich()});
    if (!erhalten)
        return 0;
    if (closing)
        return SetInfoStatus(QStringLiteral("C"), QStringLiteral("O"));
    return SetInfoStatus(QStringLiteral("U"), QStringLiteral("C"));
}

// Runs on cas_ with the index the view has at the moment, so it covers the received or the written
// infos depending on the last ShowInfoView. There is no transaction around the loop: if an error
// ends it, rows already posted keep their new state.
int KontaktInfos::SetInfoStatus(const QString& alt, const QString& neu) {
    Table& view = *term_;
    Table& t = core::ownCursor(cas_, view);
    t.setIndexName(view.indexName());
    t.setRange({QStringLiteral("I"), ich()}, {QStringLiteral("I"), ich()});
    // "U" as the old state also takes in "X", but not "Y". With any other old state the match is
    // exact.
    const auto passt = [&](const QString& s) { return s == alt || (alt == u"U" && s == u"X"); };
    int geaendert = 0;
    for (t.first(); !t.eof(); t.next()) {
        if (!passt(spalte(t, "Status").asString()))
            continue;
        try {
            t.edit();  // locks the row and reads it afresh
        } catch (const db::DbError& e) {
            if (e.code() == db::ErrorCode::RecordLocked)
                continue;  // another workstation is changing it
            // Only a locked row is skipped, and it is not counted; every other database error goes
            // to the caller.
            throw;
        }
        // Changed meanwhile by another workstation: left alone.
        if (!passt(spalte(t, "Status").asString())) {
            t.cancel();
            continue;
        }
        spalte(t, "Status").setValue(neu);
        spalte(t, "Erinnern").setValue(InfoErinnern(neu));
        // Listing an info for the recipient also moves its reminder to the present moment. The
        // time is rebuilt from hour, minute and second to drop the milliseconds: 14:05:09.730 is
        // stored as 14:05:09.
        if (neu == u"C") {
            const QTime now = core::Clock::now().time();
            spalte(t, "ErinnernDatum").setValue(core::Clock::today());
            spalte(t, "ErinnernZeit").setValue(QTime(now.hour(), now.minute(), now.second()));
        }
        t.post();
        ++geaendert;
    }
    // The changes were made through the other cursor, so the view has to reread them. It then
    // stands on its first row, and a caller that needs the former row must remember its ID
    // beforehand.
    view.refresh();
    view.first();
    return geaendert;
}

// Rereads the row before judging it, since the view may show an older state, and also fails when
// no row is left. The null test is needed because QString::contains is true for an empty string,
// so a null state read as empty text would pass.
bool KontaktInfos::istAktuell(const QString& erlaubt) {
    Table& t = *term_;
    t.refreshRecord();
    return !t.isEmpty() && erlaubt.contains(spalte(t, "Status").asString()) &&
           !spalte(t, "Status").isNull();
}

// BenutzerID is the recipient; the writer stands in ErfasstBenutzerID.
QString KontaktInfos::empfaengerName() {
    return modul_.dataModule().MitarbeiterText(spalte(*term_, "BenutzerID").asInteger());
}

void KontaktInfos::zeigeNichtMoeglich(const QString& aktion) {
    ui::showError(notPossibleText(spalte(*term_, "Status").asString(), empfaengerName(), aktion));
}

bool KontaktInfos::InfoErledigt() {
    Table& t = *term_;
    if (!t.isOpen() || t.isEmpty())
        return false;
    if (!istAktuell(QStringLiteral("UXY"))) {
        ui::showError(QStringLiteral("Diese Info wurde von ") + empfaengerName() +
                      QStringLiteral(" bereits gelesen.\nErledigen ist jetzt nicht mehr möglich!"));
        return false;
    }
    if (!fragen(QStringLiteral("Diese Info als erledigt buchen?")))
        return false;
    // The recipient may have read the info while the question stood open, so the state is tested
    // again once the row is in edit. If it has moved on, the edit is dropped and false is returned
    // without a message.
    t.edit();
    const QString s = spalte(t, "Status").asString();
    if (s != u"U" && s != u"X" && s != u"Y") {
        t.cancel();
        return false;
    }
    spalte(t, "Status").setValue(QStringLiteral("E"));
    // The note goes in front of the existing text, which stays readable below it.
    spalte(t, "Notizen")
        .setValue(QString(QStringLiteral("HAT SICH ERLEDIGT, KANN GELÖSCHT WERDEN!\r\n\r\n") +
                          spalte(t, "Notizen").asString()));
    t.post();
    return true;
}

bool KontaktInfos::InfoAendern(const std::function<bool()>& bearbeiten) {
    Table& t = *term_;
    if (!t.isOpen() || t.isEmpty())
        return false;
    if (!istAktuell(QStringLiteral("X"))) {
        zeigeNichtMoeglich(QStringLiteral("Ändern"));
        return false;
    }
    // Comes before any state change, so a refusal here leaves nothing to undo.
    if (!modul_.PrepareDlgInfo())
        return false;
    // Read now because SetInfoStatus leaves the view on its first row, where the ID would be that
    // of another info.
    const QVariant id = spalte(t, "ID").value();
    // Held as done while the writer edits, so that the recipient's reminder leaves it alone.
    if (SetInfoStatus(QStringLiteral("X"), QStringLiteral("E")) == 0)
        return false;
    Table& m = *modul_.TTermine;
    // The module's cursor is a different one and must see the state just written before it edits
    // the row. If the row cannot be found, `saved` stays false and the reset below still runs.
    m.refresh();
    bool saved = false;
    if (m.locate(QStringLiteral("ID"), {id})) {
        m.edit();
        saved = bearbeiten();
        // An edit that `bearbeiten` left open is discarded, so the module's cursor is back in
        // browse state before the row is edited through cas_.
        if (m.state() != db::State::Browse)
            m.cancel();
    }
    // Cancelled, or saved without its state: it is new again.
    Table& c = core::ownCursor(cas_, t);
    // cas_ still carries the range and index from SetInfoStatus; both have to go before findKey
    // can look the row up by its ID.
    c.cancelRange();
    c.setIndexName(QString());
    if (c.findKey({id}) && spalte(c, "Status").asString() == u"E") {
        c.edit();
        if (spalte(c, "Status").asString() == u"E") {
            spalte(c, "Status").setValue(QStringLiteral("X"));
            spalte(c, "Erinnern").setValue(InfoErinnern(QStringLiteral("X")));
            c.post();
        } else {
            c.cancel();
        }
    }
    t.refresh();
    return saved;
}

// A No to the first question skips the second. No archive row is written, unlike when the
// recipient deletes an unfinished info.
bool KontaktInfos::InfoLoeschenGeschrieben() {
    Table& t = *term_;
    if (!t.isOpen() || t.isEmpty())
        return false;
    if (!istAktuell(QStringLiteral("X"))) {
        zeigeNichtMoeglich(QStringLiteral("Löschen"));
        return false;
    }
    if (!fragen(QStringLiteral("Diese Info wirklich löschen?")) ||
        !fragen(QStringLiteral("Sicher?")))
        return false;
    t.deleteRecord();
    return true;
}

// Callers run this before their transaction starts, so a later rollback does not take the table
// back; an empty month table may remain and is used next time.
void KontaktInfos::monatsTabelle(const InfoMonat& monat) {
    db::Database& db = *modul_.dataModule().database();
    if (!db.tableExists(term_->folder(), monat.tabelle()))
        db.createTable(term_->folder(), archivLayout(monat.tabelle()));
}

// Copies the current row of term_, so that row must still exist and the month table must have been
// created. An info entered on 30 September 2014 and archived in October goes into Info201409, with
// October in ArchivDatum.
void KontaktInfos::archivZeile(int kontakt) {
    Table& t = *term_;
    Table a(*modul_.dataModule().database(), QStringLiteral("TArchiv"));
    a.setFolder(t.folder());
    a.setTableName(InfoMonat::von(spalte(t, "ErfasstDatum").asDate()).tabelle());
    a.open();
    a.append();
    spalte(a, "InfoBenutzerID").setValue(spalte(t, "ErfasstBenutzerID").value());
    spalte(a, "InfoDatum").setValue(spalte(t, "ErfasstDatum").value());
    spalte(a, "InfoZeit").setValue(spalte(t, "ErinnernZeit").value());
    spalte(a, "ArchivBenutzerID").setValue(spalte(t, "BenutzerID").value());
    spalte(a, "ArchivDatum").setValue(core::Clock::today());
    const QTime now = core::Clock::now().time();
    spalte(a, "ArchivZeit").setValue(QTime(now.hour(), now.minute(), now.second()));
    // With 0, KontaktID stays unset, which marks an info that did not become a contact.
    if (kontakt > 0)
        spalte(a, "KontaktID").setValue(kontakt);
    // Null columns are skipped and therefore stay null in the archive instead of turning into 0 or
    // empty text.
    for (const char* name : {"ArtIDa", "Notizen", "MandantID", "BelegGruppeID", "BelegID",
                             "Barcode", "AdresseID", "AnsprechpartnerID", "Prioritaet"})
        if (!spalte(t, name).isNull())
            spalte(a, name).setValue(spalte(t, name).value());
    a.post();
}

// Opens no transaction and leaves the info itself in place; deleting or converting it is up to the
// caller.
void KontaktInfos::ArchiveInfo(int kontakt) {
    monatsTabelle(InfoMonat::von(spalte(*term_, "ErfasstDatum").asDate()));
    archivZeile(kontakt);
}

void KontaktInfos::archivFehler(const std::exception& e) {
    ui::showError(QString::fromUtf8(e.what()) + core::ErrorNumberText(66));
}

// A done info ("E") leaves without an archive row. For any other, a failure rolls back both steps,
// so the info is neither lost nor archived twice on another try.
bool KontaktInfos::InfoLoeschenErhalten() {
    Table& t = *term_;
    if (!t.isOpen() || t.isEmpty() || !fragen(QStringLiteral("Diese Info löschen?")))
        return false;
    if (spalte(t, "Status").asString() == u"E") {
        t.deleteRecord();
        return true;
    }
    try {
        monatsTabelle(InfoMonat::von(spalte(t, "ErfasstDatum").asDate()));
        db::Transaction txn(t.database());
        try {
            // The archive row must come first, because archivZeile reads its values from the row
            // that is deleted next.
            archivZeile(0);
            t.deleteRecord();
            txn.commit();
        } catch (...) {
            txn.rollback();
            throw;
        }
    } catch (const db::Aborted&) {
        return false;  // the link check said why
    } catch (const std::exception& e) {
        t.refresh();
        archivFehler(e);
        return false;
    }
    return true;
}

bool KontaktInfos::InfoInKontakt() {
    Table& t = *term_;
    if (!t.isOpen() || t.isEmpty())
        return false;
    // A missing address counts like 0 and is refused, before any table is created.
    if (spalte(t, "AdresseID").asInteger() <= 0) {
        ui::showError(
            QStringLiteral("Nur Infos, die mit einer Adresse verknüpft sind, können in "
                           "Kontakte umgewandelt werden!"));
        return false;
    }
    // Taken before the completion starts and captured by value, so the archive row names the
    // record whatever happens to the cursor meanwhile.
    const int id = spalte(t, "ID").asInteger();
    try {
        monatsTabelle(InfoMonat::von(spalte(t, "ErfasstDatum").asDate()));
        // The info becomes the contact record itself, which the archive row names.
        return modul_.CompleteTermin(t, dsTerm_.get(), QString(), [this, id] { archivZeile(id); });
    } catch (const db::Aborted&) {
        return false;
    } catch (const std::exception& e) {
        t.refresh();
        archivFehler(e);
        return false;
    }
}

// The month is remembered even when it has no table, so archivMonat() follows the user's paging.
// In that case the archive cursor stays closed, and callers must not read from it after false.
bool KontaktInfos::OpenArchiveMonth(const InfoMonat& monat) {
    archivMonat_ = monat;
    Table& a = *archive_;
    a.close();
    if (!modul_.dataModule().database()->tableExists(term_->folder(), monat.tabelle()))
        return false;
    a.setFolder(term_->folder());
    a.setTableName(monat.tabelle());
    a.open();
    a.setIndexName(QStringLiteral("InfoIdx"));
    a.setRange({ich()}, {ich()});
    return true;
}

}  // namespace vx::calendar
