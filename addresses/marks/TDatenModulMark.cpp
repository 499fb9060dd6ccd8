/*
 * Keeps the marks of addresses and contact persons in one table and does all reading, setting,
 * toggling, loading and saving of them. PrepareMarkTable must come before OpenMarkTable, since it
 * sets the folder and name and creates the table. Changes come down to append, markContact and
 * deletions, and AddressMarks gives them the marks of a single address. Work on the mark table
 * goes through view guards or resets the index to key order first, because findKey and setRange
 * depend on that order. Searches for addresses and persons by number use separate cursors, so the
 * shared tables keep their position.
 */
#include "addresses/marks/TDatenModulMark.h"

#include "addresses/filter/FilterFile.h"
#include "addresses/marks/MarkDetails.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "core/schema/Catalogue.h"
#include "core/schema/CreateActions.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace vx::addresses {

using db::Table;

namespace {

db::Field& f(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

const core::schema::CatalogueEntry& markEntry() {
    return *core::schema::Catalogue::instance().byAction(u"CreateTMark");
}

// The marks of one address in key order while it lives; the address's own mark comes first.
class AddressMarks {
public:
    // The guard is built before the body runs, so it holds the view from before the index and
    // range are changed. Limiting the range to adresseId at both ends leaves the marks of that
    // address, whatever their contact person.
    AddressMarks(Table& mark, int adresseId) : mark_(mark), view_(mark) {
        mark_.setIndexName({});
        mark_.setRange({adresseId}, {adresseId});
        mark_.first();
    }
    bool empty() { return mark_.isEmpty(); }
    // Looks at the current record only, so it holds as long as the table still stands on the first
    // mark, where the constructor put it.
    bool ownMark() { return !empty() && f(mark_, "AnsprechpartnerID").isNull(); }
    int size() { return int(mark_.recordCount()); }
    // Each deletion shrinks the range, so the loop ends when no mark of the address is left; marks
    // of other addresses lie outside the range.
    void deleteAll() {
        mark_.first();
        while (!mark_.isEmpty())
            mark_.deleteRecord();
    }

private:
    Table& mark_;
    db::ViewGuard view_;
};

}  // namespace

QString localMarkFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Velmarix/VelmarixFilter"));
}

bool makeOwnerFolder(const QString& folder) {
    // mkpath also succeeds for a folder that exists already, so the permissions are set on that
    // one as well.
    if (!QDir().mkpath(folder))
        return false;
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return QFileInfo(folder).isDir();
}

// Own cursors on the two tables, handed to core::ownCursor when needed, so that searching does not
// move the table objects the user is working with.
struct TDatenModulMark::Cursors {
    std::unique_ptr<Table> adressen, ansprechpartner;
};

TDatenModulMark::TDatenModulMark(TDatenModul& dm, bool lokal, const QString& localFolder)
    : dm_(dm),
      lokal_(lokal),
      localFolder_(localFolder.isEmpty() ? localMarkFolder() : localFolder),
      mark_(std::make_unique<Table>(*dm.database(), QStringLiteral("TMark"))),
      cursors_(std::make_unique<Cursors>()) {
    MarkCalcFields::addFields(*mark_);
}

// Defined here because the unique_ptr members need the complete types Table and Cursors to delete
// them.
TDatenModulMark::~TDatenModulMark() = default;

QString TDatenModulMark::markFolder() const {
    if (lokal_)
        return localFolder_;
    return core::schema::folderPath(markEntry().folder, dm_.createActions()->context.switches,
                                    dm_.tableFolders());
}

QString TDatenModulMark::markTableName() const {
    return markEntry().tableName(core::toolsGlobals().CurrentUserID);
}

void TDatenModulMark::PrepareMarkTable() {
    const QString folder = markFolder();
    if (lokal_ && !makeOwnerFolder(folder))
        throw db::DbError(db::ErrorCode::TableNotFound,
                          QStringLiteral("Das Verzeichnis \"") + QDir::toNativeSeparators(folder) +
                              QStringLiteral("\" kann nicht angelegt werden."));
    // The folder and name are changed while the table is closed; opening it again is left to
    // OpenMarkTable.
    mark_->close();
    mark_->setFolder(folder);
    mark_->setTableName(markTableName());
    db::Database& db = *dm_.database();
    // An existing table is kept with its marks; only a missing one is created.
    if (!db.tableExists(folder, markTableName()))
        db.createTable(folder, markEntry().definition(dm_.createActions()->context.switches,
                                                      core::toolsGlobals().CurrentUserID));
}

void TDatenModulMark::OpenMarkTable() {
    mark_->open();
}

void TDatenModulMark::CloseMarkTable() {
    mark_->close();
}

int TDatenModulMark::count() const {
    return mark_->isOpen() ? int(mark_->recordCount()) : 0;
}

bool TDatenModulMark::MarkierungenEntfernenAlle() {
    const QString folder = markFolder();
    db::Database& db = *dm_.database();
    try {
        // Only a table nobody else has open may be made anew.
        mark_->close();
        // The exclusive opening is a test: it throws when the table is in use elsewhere, and
        // control goes to the catch block before dropTable is reached.
        mark_->setExclusive(true);
        mark_->open();
        mark_->close();
        mark_->setExclusive(false);
        db.dropTable(folder, markTableName());
        db.createTable(folder, markEntry().definition(dm_.createActions()->context.switches,
                                                      core::toolsGlobals().CurrentUserID));
        mark_->open();
    } catch (const db::DbError& e) {
        // The failure may have come while exclusive use was still set, so it is taken back before
        // the table is opened again. If the table no longer exists, it stays closed.
        mark_->setExclusive(false);
        if (!mark_->isOpen() && db.tableExists(folder, markTableName()))
            mark_->open();
        ui::showError(e.message() +
                      QStringLiteral("\nMöglicherweise sind Sie an einem weitern PC im "
                                     "Netwerk angemeldet."));
        return false;
    }
    refreshTables(true);
    return true;
}

// With the own mark present the result is 1; with contact persons 5 and 8 marked instead it is 2.
// The guard in AddressMarks puts the view back on return.
int addressMarkIn(Table& mark, int adresseId) {
    AddressMarks marks(mark, adresseId);
    if (marks.empty())
        return 0;
    return marks.ownMark() ? 1 : 2;
}

int TDatenModulMark::addressMark(int adresseId) const {
    // During a full detail run every address counts as unmarked, so the mark table is not searched
    // while the run walks through it.
    if (DetailBerechnung || !mark_->isOpen())
        return 0;
    return addressMarkIn(*mark_, adresseId);
}

int TDatenModulMark::contactMark(int adresseId, int ansprechpartnerId) const {
    return addressMark(adresseId) == 2 && pairMarked(adresseId, ansprechpartnerId) ? 1 : 0;
}

// Finds the exact pair by key and leaves the caller's view as it was, so it can be called from
// within a loop over other tables.
bool TDatenModulMark::pairMarked(int adresseId, const QVariant& ansprechpartnerId) const {
    db::ViewGuard view(*mark_);
    mark_->setIndexName({});
    return mark_->findKey({adresseId, ansprechpartnerId});
}

// Takes copies, so the values stay valid when the cursor moves on.
TDatenModulMark::Address TDatenModulMark::addressOf(Table& adressen) {
    return {f(adressen, "ID").asInteger(), f(adressen, "Name1").asString(),
            f(adressen, "LandIDa").asString(), f(adressen, "Plz").asString(),
            f(adressen, "MatchCode").asString()};
}

// A contact person of 0 leaves AnsprechpartnerID empty, which is what makes it the address's own
// mark: ownMark tests for null, and a stored 0 would not pass.
void TDatenModulMark::append(const Address& a, int ansprechpartnerId, const QString& ansName) {
    Table& m = *mark_;
    m.append();
    f(m, "AdresseID").setValue(a.id);
    if (ansprechpartnerId != 0) {
        f(m, "AnsprechpartnerID").setValue(ansprechpartnerId);
        f(m, "Ansprechpartner").setValue(ansName);
    }
    f(m, "Name").setValue(a.name);
    f(m, "LandIDa").setValue(a.land);
    f(m, "Plz").setValue(a.plz);
    f(m, "MatchCode").setValue(a.matchCode);
    m.post();
}

// Does not look for an existing mark of the same person, so callers ask pairMarked first. If
// address 12 carries its own mark, that record is rewritten for the person instead of adding a
// second one, which keeps the two kinds of mark from standing side by side.
void TDatenModulMark::markContact(const Address& a, int ansprechpartnerId, const QString& ansName) {
    {
        AddressMarks marks(*mark_, a.id);
        if (marks.ownMark()) {
            // The address's own mark becomes the contact person's.
            mark_->edit();
            f(*mark_, "AnsprechpartnerID").setValue(ansprechpartnerId);
            f(*mark_, "Ansprechpartner").setValue(ansName);
            mark_->post();
            return;
        }
    }
    append(a, ansprechpartnerId, ansName);
}

// Contact persons are refreshed in either case, addresses only on request; a closed table is
// passed over.
void TDatenModulMark::refreshTables(bool addresses) {
    if (addresses && dm_.TAdressen->isOpen())
        dm_.TAdressen->refresh();
    if (dm_.TAnsprechpartner->isOpen())
        dm_.TAnsprechpartner->refresh();
}

void TDatenModulMark::MarkierungUmschalten(bool contactMode, bool alle, bool refresh) {
    Table& adressen = *dm_.TAdressen;
    if (adressen.isEmpty() || f(adressen, "ID").isNull())
        return;
    const Address a = addressOf(adressen);
    mark_->setIndexName({});
    bool refreshAddresses = false;
    Table& ans = *dm_.TAnsprechpartner;
    if (alle) {
        // The separate cursor takes over the filter of the contact-person table, so the persons
        // marked are those the filter lets through, and the user's current row stays where it is.
        Table& persons = core::ownCursor(cursors_->ansprechpartner, ans);
        persons.setFilter(ans.filter());
        persons.setFiltered(ans.filtered());
        persons.setIndexName(QStringLiteral("AdresseIdx"));
        persons.setRange({a.id}, {a.id});
        for (persons.first(); !persons.eof(); persons.next()) {
            const int id = f(persons, "ID").asInteger();
            // Persons marked already are skipped, so with alle set a second call adds nothing and
            // removes nothing.
            if (!pairMarked(a.id, id))
                markContact(a, id, f(persons, "Name").asString());
        }
        refreshAddresses = true;
    } else {
        const bool person = contactMode && !ans.isEmpty();
        // 0 stands for the address itself, as in append.
        const int id = person ? f(ans, "ID").asInteger() : 0;
        if (contactMode && !person)
            return;
        if (person && pairMarked(a.id, id)) {
            {
                db::ViewGuard view(*mark_);
                mark_->findKey({a.id, id});
                mark_->deleteRecord();
            }
            // The address's display changes only if its last mark has gone: with persons 5 and 8
            // marked, taking away 5 leaves the mark value at 2.
            refreshAddresses = addressMark(a.id) == 0;
        } else {
            AddressMarks marks(*mark_, a.id);
            if (marks.empty()) {
                append(a, id, person ? f(ans, "Name").asString() : QString());
                refreshAddresses = true;
            } else if (person) {
                markContact(a, id, f(ans, "Name").asString());
            } else if (marks.ownMark()) {
                // marks still stands on the first record of the range, which ownMark has just
                // shown to be the address's own mark.
                mark_->deleteRecord();
                refreshAddresses = true;
            } else {
                const int n = marks.size();
                ui::MessageRequest r;
                r.kind = ui::MessageKind::Warning;
                r.text = QStringLiteral("Zu dieser Adresse sind ") + QString::number(n) +
                         QStringLiteral(" Ansprechpartner markiert!\rAlle entfernen?");
                r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
                // A single mark goes without a question, as n == 1 is tested before the message is
                // shown; with more, anything but Yes leaves them all in place.
                if (n == 1 || ui::dialogs().message(r) == ui::DialogResult::Yes) {
                    marks.deleteAll();
                    refreshAddresses = true;
                }
            }
        }
    }
    if (refresh)
        refreshTables(refreshAddresses);
}

bool TDatenModulMark::MarkierungSetzen(int adresseId, int ansprechpartnerId) {
    Table& adressen = core::ownCursor(cursors_->adressen, *dm_.TAdressen);
    if (!adressen.locate(QStringLiteral("ID"), {adresseId}))
        return false;
    const Address a = addressOf(adressen);
    mark_->setIndexName({});
    if (ansprechpartnerId == 0) {
        // Any mark of the address suffices, also one of a contact person; adding an own mark
        // beside those would break the rule of either kind but not both.
        if (AddressMarks(*mark_, adresseId).empty())
            append(a, 0, {});
        return true;
    }
    Table& persons = core::ownCursor(cursors_->ansprechpartner, *dm_.TAnsprechpartner);
    // The person must belong to the given address; a number found under another address is
    // refused, and no mark is written.
    if (!persons.locate(QStringLiteral("ID"), {ansprechpartnerId}) ||
        f(persons, "AdresseID").asInteger() != adresseId)
        return false;
    if (!pairMarked(adresseId, ansprechpartnerId))
        markContact(a, ansprechpartnerId, f(persons, "Name").asString());
    return true;
}

bool TDatenModulMark::MarkierungenSpeichern(const QString& path) const {
    QStringList lines;
    db::ViewGuard view(*mark_);
    mark_->setIndexName({});
    for (mark_->first(); !mark_->eof(); mark_->next()) {
        // An empty contact person is written as nothing after the comma: "12," for address 12
        // itself, "12,34" for its contact person 34.
        const db::Field& c = f(*mark_, "AnsprechpartnerID");
        lines << QString::number(f(*mark_, "AdresseID").asInteger()) + u',' +
                     (c.isNull() ? QString() : QString::number(c.asInteger()));
    }
    return writeAnsiLines(path, lines);
}

std::optional<MarkLoadCounts> TDatenModulMark::MarkierungenLaden(const QString& path,
                                                                 bool subtract) {
    const std::optional<QStringList> lines = readAnsiLines(path);
    if (!lines)
        return std::nullopt;
    MarkLoadCounts n;
    Table& adressen = core::ownCursor(cursors_->adressen, *dm_.TAdressen);
    Table& persons = core::ownCursor(cursors_->ansprechpartner, *dm_.TAnsprechpartner);
    mark_->setIndexName({});
    for (const QString& line : *lines) {
        // Without a comma indexOf gives -1, and left(-1) returns the whole line, so "12" is read
        // as address 12.
        const qsizetype comma = line.indexOf(u',');
        bool ok = false;
        // Strictly a 32-bit number: an overflow is no number either.
        const int adresse = line.left(comma).toInt(&ok);
        if (!ok) {
            // Marks handled in earlier lines stay as they are, and the refresh at the end still
            // takes place.
            n.fehler = true;
            break;
        }
        // Zero and negative numbers are skipped without being counted.
        if (adresse <= 0)
            continue;
        bool contactOk = false;
        // A missing or unreadable contact number means the address itself: "12,x" is treated like
        // "12,".
        int contact = comma < 0 ? 0 : line.mid(comma + 1, 12).toInt(&contactOk);
        if (!contactOk)
            contact = 0;
        // For an address line any mark of the address counts, for a contact line only that exact
        // pair. Loading "12," while contact person 34 of address 12 is marked therefore counts as
        // marked already.
        const bool marked =
            contact == 0 ? !AddressMarks(*mark_, adresse).empty() : pairMarked(adresse, contact);
        if (subtract) {
            if (!marked) {
                // When subtracting, this counts lines whose mark is not set; the address table is
                // not consulted.
                ++n.adresseFehlt;
            } else if (contact == 0) {
                AddressMarks marks(*mark_, adresse);
                // The size is taken before the deletion. An address line removes the marks of its
                // contact persons too, so "12," with three persons marked adds 3.
                n.entfernt += marks.size();
                marks.deleteAll();
            } else {
                db::ViewGuard view(*mark_);
                mark_->findKey({adresse, contact});
                mark_->deleteRecord();
                ++n.entfernt;
            }
            continue;
        }
        // Loading sets marks and never takes one away.
        if (marked) {
            ++n.bereitsMarkiert;
            continue;
        }
        if (!adressen.locate(QStringLiteral("ID"), {adresse})) {
            ++n.adresseFehlt;
            continue;
        }
        const Address a = addressOf(adressen);
        if (contact == 0) {
            append(a, 0, {});
            ++n.adressen;
            continue;
        }
        // An unknown person, one of another address and an inactive one all count as not found.
        const bool found = persons.locate(QStringLiteral("ID"), {contact}) &&
                           f(persons, "AdresseID").asInteger() == adresse &&
                           f(persons, "Aktiv").asBoolean();
        if (!found) {
            ++n.ansprechpartnerFehlt;
            continue;
        }
        markContact(a, contact, f(persons, "Name").asString());
        ++n.ansprechpartner;
    }
    // One refresh after all lines, rather than one for each mark.
    refreshTables(true);
    return n;
}

// fehler is not part of the text, so a caller who wants to report an early stop must look at it
// separately.
QString TDatenModulMark::loadReport(const MarkLoadCounts& n, bool subtract) {
    if (subtract)
        return QString::number(n.entfernt) + QStringLiteral(" Markierungen entfernt.");
    QString text = QString::number(n.adressen) + QStringLiteral(" nur Adressen markiert,\r") +
                   QString::number(n.ansprechpartner) + QStringLiteral(" Ansprechpartner markiert");
    const auto more = [&text](int count, const char* what) {
        // Counts of zero are left out, while the two opening lines appear even with 0.
        if (count != 0)
            text += QStringLiteral(",\r") + QString::number(count) + QString::fromUtf8(what);
    };
    more(n.adresseFehlt, " Adressen nicht gefundnen");
    more(n.ansprechpartnerFehlt, " Ansprechpartner nicht gefundnen (evtl. inaktiv)");
    more(n.bereitsMarkiert, " Adressen/Ansprechpartner waren bereits markiert");
    return text + u'.';
}

}  // namespace vx::addresses
