/*
 * Opens the archive's cursors, guards its groups and entries with table rules, and keeps track of
 * the record whose files are being handled. The constructor first checks that the tables exist;
 * without them no cursor is created, and the methods that use one must not be called. Two tables
 * have a second cursor for checks, so a lookup there does not move the main one. A link is
 * identified by six values, which the lookup, write and key helpers all take from one record
 * context.
 */
#include "calendar/archive/TDatenModulFileLink.h"

#include "calendar/archive/AblagePfade.h"
#include "calendar/links/RecordLinks.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/AuditStamp.h"
#include "core/settings/ArtikelShopUpdate.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/os/FileOps.h"
#include "platform/ui/DialogService.h"

namespace vx::calendar {

namespace {

// The order must match values(), since lookups pair the two lists by position.
const QString kLinkFields =
    QStringLiteral("MandantID;LinkTable;LinkID;LinkIDa;LinkGruppeID;LinkBarcode");

QVariantList values(const core::RecordContext& c) {
    return {c.mandantId, c.kind, c.linkId, c.linkIda, c.linkGruppeId, c.linkBarcode};
}

// Reads a null field as 0, so rows with unset flags behave like rows with the flag off.
int number(db::Table& t, const char* name) {
    const db::Field& f = t.fieldByName(QString::fromLatin1(name));
    return f.isNull() ? 0 : f.asInteger();
}

}  // namespace

// Fills the fields without posting; the row must already be in append or edit state, and the
// caller saves it.
void WriteLinkFields(db::Table& t, const core::RecordContext& c) {
    t.fieldByName(QStringLiteral("MandantID")).setValue(c.mandantId);
    t.fieldByName(QStringLiteral("LinkTable")).setValue(c.kind);
    t.fieldByName(QStringLiteral("LinkID")).setValue(c.linkId);
    t.fieldByName(QStringLiteral("LinkIDa")).setValue(c.linkIda);
    t.fieldByName(QStringLiteral("LinkGruppeID")).setValue(c.linkGruppeId);
    t.fieldByName(QStringLiteral("LinkBarcode")).setValue(c.linkBarcode);
}

TDatenModulFileLink::TDatenModulFileLink(TDatenModul& dm, RecordLinks& links, os::FileOps& files,
                                         const core::DateiAblageIni& ini)
    : dm_(dm), links_(links), files_(files), ini_(ini), flags_(AblageVerfuegbarkeit::of(ini)) {
    db::Database* db = dm_.database();
    const QString folder = dm_.programDir();
    // The null check on the database comes first because cursor() dereferences it.
    open_ = db && db->tableExists(folder, QStringLiteral("DateiAblage")) &&
            db->tableExists(folder, QStringLiteral("DateiLink")) &&
            db->tableExists(folder, QStringLiteral("DateiGruppen"));
    if (!open_)
        return;
    ablage_ = cursor(QStringLiteral("DateiAblage"));
    link_ = cursor(QStringLiteral("DateiLink"));
    linkCheck_ = cursor(QStringLiteral("DateiLink"), QStringLiteral("MasterIdx"));
    gruppen_ = cursor(QStringLiteral("DateiGruppen"));
    ablageCheck_ = cursor(QStringLiteral("DateiAblage"), QStringLiteral("DateiIdx"));
    // Needs the cursors to exist, as the rules are attached to `gruppen_` and `ablage_`.
    installRules();
    resetKontext();
}

// Defined here, where db::Table is a complete type; the header only declares it, and the
// unique_ptr members need the full type to delete their cursors.
TDatenModulFileLink::~TDatenModulFileLink() = default;

std::unique_ptr<db::Table> TDatenModulFileLink::cursor(const QString& table, const QString& index) {
    auto t = std::make_unique<db::Table>(*dm_.database(), QStringLiteral("T") + table);
    t->setFolder(dm_.programDir());
    t->setTableName(table);
    t->open();
    if (!index.isEmpty())
        t->setIndexName(index);
    return t;
}

void TDatenModulFileLink::installRules() {
    const QString rule = QStringLiteral("archive.entries");
    // The built-in group holds what the system files itself.
    gruppen_->beforeDelete.add(rule, db::RulePhase::Check, [](db::Table& t) {
        if (t.fieldByName(QStringLiteral("IDa"))
                .asString()
                .compare(kSystemGruppe, Qt::CaseInsensitive) != 0)
            return;
        ui::showError(
            QStringLiteral("Dies ist ein Systemeintrag!\nEr wird für interne Abläufe "
                           "benötigt und kann nicht gelöscht werden."));
        // The exception is what stops the delete; returning after the message would let it go on.
        throw db::Aborted();
    });
    // A folder entry holds none of the picture roles.
    ablage_->beforePost.add(rule, db::RulePhase::Check, [](db::Table& t) {
        if (number(t, "Verzeichnis") != 1)
            return;
        // Each row gives a field, the value a folder may not have and the value put in its place.
        // DateiKlasse 3, for example, becomes 99, the default of a new entry. The post is not
        // aborted: after the message the row is saved with the corrected value.
        const struct {
            const char* field;
            int refused;
            int instead;
            const char* text;
        } roles[] = {
            {"BildAnzeige", 1, 0, "Ein Verzeichnis kann nicht als Anzeige-Bild markiert werden!"},
            {"BildWebShop", 1, 0, "Ein Verzeichnis kann nicht als WebShop-Bild markiert werden!"},
            {"DateiKlasse", 3, 99,
             "Ein Verzeichnis kann nicht als WebShop-Leerbild markiert werden!"},
        };
        for (const auto& r : roles) {
            if (number(t, r.field) != r.refused)
                continue;
            ui::showError(QString::fromUtf8(r.text));
            t.fieldByName(QString::fromLatin1(r.field)).setValue(r.instead);
        }
    });
}

void TDatenModulFileLink::resetKontext() {
    kontext_ = LinkKontext{};
    kontext_.link.mandantId = dm_.Mandant.ID;
}

bool TDatenModulFileLink::SetLinkKontext(int kind, bool allgemein, bool check) {
    // Returns before `kontext_` is touched, so a refused change leaves the previous context in
    // force.
    if (!links_.SetDatensatzKontext(kind, allgemein, QStringLiteral("Datei-Ablage"), check))
        return false;
    const DatensatzKontext& k = links_.kontext();
    kontext_.Allgemein = k.Allgemein;
    kontext_.link = k.link();
    // The prefix depends on the requested `allgemein`, not on the flag RecordLinks reports, and is
    // left off when there is no text to follow it.
    kontext_.KontextText = allgemein && !k.KontextText.isEmpty()
                               ? QStringLiteral("Allgemeine Ablage ") + k.KontextText
                               : k.KontextText;
    return true;
}

bool TDatenModulFileLink::SetLinkMasterIndex(const core::RecordContext& link) {
    if (!open_)
        return false;
    db::Table& t = *linkCheck_;
    // Set again on every call because TDateiLinkCheck() hands this cursor out and a caller may
    // have switched its index.
    t.setIndexName(QStringLiteral("MasterIdx"));
    const QVariantList key = values(link);
    // Links of older data may have no display flag: any link of the record counts.
    return t.findKey(key + QVariantList{0}) || t.findKey(key + QVariantList{1}) || t.findKey(key);
}

bool TDatenModulFileLink::linked(int entry, const core::RecordContext& link) {
    // Puts the entry number in front of the six link values, so it asks for this entry on this
    // record and not for just any link of either.
    return !link_
                ->lookup(QStringLiteral("ID;") + kLinkFields, QVariantList{entry} + values(link),
                         QStringLiteral("ID"))
                .isEmpty();
}

void TDatenModulFileLink::appendLink(db::Table& t, int entry, const core::RecordContext& link,
                                     int anzeige) {
    t.append();
    t.fieldByName(QStringLiteral("ID")).setValue(entry);
    WriteLinkFields(t, link);
    // The position starts as the entry number, so entry 57 gets position 57 and newer entries with
    // higher numbers sort behind older ones.
    t.fieldByName(QStringLiteral("Position")).setValue(entry);
    t.fieldByName(QStringLiteral("Anzeige")).setValue(anzeige);
    core::SetAuditFields(t, false);
    t.post();
}

QString TDatenModulFileLink::storedPathOf(db::Table& t) const {
    // Works the path out from the row's fields and the settings without looking at the disk, so
    // the file may be missing; callers check for it themselves.
    return storedPath(ini_, number(t, "Ablage"), number(t, "ID"), number(t, "Verzeichnis") == 1,
                      t.fieldByName(QStringLiteral("DateiErweiterung")).asString())
        .path;
}

bool TDatenModulFileLink::EnsureFolder(const QString& folder) {
    if (files_.makeFolder(folder))
        return true;
    ui::showError(QStringLiteral("Das Zielverzeichnis \"") + folder +
                  QStringLiteral("\" konnte nicht angelegt werden!"));
    return false;
}

void TDatenModulFileLink::NotifyShopPictures(int id) {
    // A client number of 0 or more in ArtikelMandantID names the client whose articles apply; a
    // negative one means the active client's own.
    const int articleClient =
        dm_.Mandant.ArtikelMandantID >= 0 ? dm_.Mandant.ArtikelMandantID : dm_.Mandant.ID;
    db::Table& t = *link_;
    // The range is on ID alone, so the index is switched to the default one first. This is the
    // module's shared link cursor: afterwards it has lost its earlier row, index and range.
    t.setIndexName({});
    t.setRange({id}, {id});
    QStringList articles;
    for (t.first(); !t.eof(); t.next())
        if (number(t, "LinkTable") == 20 && number(t, "MandantID") == articleClient)
            articles << t.fieldByName(QStringLiteral("LinkIDa")).asString();
    t.cancelRange();
    // Runs after the walk is finished and the range lifted, so the updates cannot disturb the
    // cursor being read. An article linked twice to the entry is marked twice.
    for (const QString& ida : articles)
        core::SetArtikelShopUpdate(ida, 0);
}

}  // namespace vx::calendar
