/*
 * Moves articles and categories through their web-shop states in three jobs. In ShopStatus, 5
 * waits for transfer, 1 is current, 9 is removed and 0 is not in the shop. Booking depends on the
 * caller: it must have noted the written articles with MerkeExportiert() and set ShopExportNummer
 * beforehand. The placeholder job runs in passes that build on each other: assign pictures, mark
 * articles, remember the state. Record changes go through guardedEdit(), whose failure clears
 * JobOk and so ends the loops.
 */
#include "articles/exports/ShopJobs.h"

#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobContext.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <algorithm>
#include <array>
#include <optional>

namespace vx::articles {

namespace {

using db::Table;

// Valid depths are therefore 0 to 10.
constexpr int kEbenen = 11;

int whole(Table& t, const char* name) {
    return t.fieldByName(name).asInteger();
}

// Runs one record's change; an error stops the job, is reported under `was` and leaves no edit
// pending.
template <typename Change>
bool guardedEdit(batch::JobContext& job, Table& t, const char* was, Change change) {
    // Only DbError and Aborted are handled; other exceptions pass through to the caller.
    QString message;
    try {
        change();
        return true;
    } catch (const db::DbError& e) {
        message = e.message();
    } catch (const db::Aborted&) {
        message = QStringLiteral("abgebrochen");
    }
    job.state().JobOk = false;
    // A failed post leaves the record in edit, and the next use of this shared table would run
    // into it.
    if (t.state() != db::State::Browse)
        t.cancel();
    core::ReportError(QStringLiteral("WebShop"), QString::fromUtf8(was), message);
    return false;
}

std::optional<QDateTime> dateTime(Table& t, const char* name) {
    const db::Field& f = t.fieldByName(name);
    if (f.isNull())
        return std::nullopt;
    // Only the day is taken, set to midnight, for the end of the period as well as for its start.
    return QDateTime(f.asDate(), QTime(0, 0));
}

// Without settings no special price counts as valid. Null fields leave the price at its default
// and the dates invalid, and IsAktionsPreisValid() decides on them.
bool aktionsPreisGueltig(Table& a) {
    const TDatenModulIni* ini = DatenModulIni();
    if (!ini)
        return false;
    AktionsPreisFelder p;
    if (!a.fieldByName("AktionsPreis").isNull())
        p.AktionsPreis = a.fieldByName("AktionsPreis").asFloat();
    p.AktionVon = dateTime(a, "AktionVon").value_or(QDateTime());
    p.AktionBis = dateTime(a, "AktionBis").value_or(QDateTime());
    return ini->IsAktionsPreisValid(p);
}

// The category's picture or priority differs from what the last complete run saw.
bool geaendert(int bild, int bildAlt, int preference, int preferenceAlt) {
    // The priority matters only while there is a picture: with picture 7 a change from 1 to 2
    // counts, with picture 0 it does not.
    return bild != bildAlt || (bild > 0 && preference != preferenceAlt);
}

}  // namespace

ShopJobs::ShopJobs(TDatenModul& dm) : dm_(dm) {}
// Defined here because the header only declares Table, and the unique_ptr members need the
// complete type to delete it.
ShopJobs::~ShopJobs() = default;

// Opens a table object of the job's own on first use and keeps it, so its index and range do not
// disturb other cursors. On every call it follows the folder of TArtikel, closing the table before
// it is moved. The reference stays valid as long as this object lives.
Table& ShopJobs::table(std::unique_ptr<Table>& own, const char* name) {
    const Table& like = *dm_.TArtikel;
    if (!own) {
        own = std::make_unique<Table>(like.database());
        own->setTableName(QString::fromLatin1(name));
    }
    if (own->folder() != like.folder()) {
        own->close();
        own->setFolder(like.folder());
    }
    if (!own->isOpen())
        own->open();
    return *own;
}

QByteArray ShopArtikelStand(const Table& a) {
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    // Calculated fields are left out, as they are not stored. The values are hashed in field
    // order, so two states compare equal only if both tables have the same stored fields in the
    // same order.
    for (const db::Field* f : a.fields())
        if (!f->isCalculated())
            s << f->value();
    return QCryptographicHash::hash(out, QCryptographicHash::Sha1);
}

// Call it with the cursor on the article as it is finally stored: a later change to any stored
// field makes the booking skip it. Noting an article twice keeps the last state.
void ShopJobs::MerkeExportiert(Table& artikel) {
    Exportiert.insert(artikel.fieldByName("IDa").asString(), ShopArtikelStand(artikel));
}

void ShopJobs::BookShopArtikelExport(batch::JobContext& job) {
    Table& a = *dm_.TArtikelLink;
    QStringList todo = Exportiert.keys();
    // QHash has no defined order; sorting makes the run go through the articles by number.
    todo.sort();
    // findKey() needs the whole table in its primary order, whatever range or index was left on
    // this shared table.
    a.cancelRange();
    a.setIndexName(QString());
    job.SetMaximum(int(todo.size()));
    for (const QString& ida : todo) {
        if (!job.jobOk())
            break;
        job.Step();
        // Changed after the export, or put on transfer again: it goes with the next export.
        if (!a.findKey({ida}) || whole(a, "ShopStatus") != 5 ||
            ShopArtikelStand(a) != Exportiert.value(ida))
            continue;
        // The result can be ignored, because an error clears JobOk and the loop tests that first.
        // A repeated booking changes nothing, since booked articles no longer have status 5.
        guardedEdit(job, a, "Export buchen", [&] {
            a.edit();
            const bool shop = whole(a, "Shop") == 1;
            a.fieldByName("ShopStatus").setValue(shop ? 1 : 9);
            // Shop 1 with a valid special price ends as ShopStatus 1 and ShopStatusA 2, without
            // one as 1 and 1; Shop 0 ends as 9 and 0.
            a.fieldByName("ShopStatusA")
                .setValue(whole(a, "Shop") == 0 ? 0 : (aktionsPreisGueltig(a) ? 2 : 1));
            a.fieldByName("ShopExportID").setValue(ShopExportNummer);
            a.post();
        });
    }
}

void ShopJobs::ResetShopArtikelExport(batch::JobContext& job) {
    Table& a = *dm_.TArtikelLink;
    a.cancelRange();
    // In an index on a changed field, a posted record could move and upset the walk.
    if (!a.indexName().isEmpty())
        a.setIndexName(QString());
    job.SetMaximum(int(a.recordCount()));
    for (a.first(); job.jobOk() && !a.eof(); a.next()) {
        job.Step();
        const bool shop = whole(a, "Shop") == 1;
        const int status = shop ? 5 : 0;
        // Records already in the target state and without an export number are passed over without
        // a write.
        if (whole(a, "ShopStatus") == status && whole(a, "ShopStatusA") == 0 &&
            a.fieldByName("ShopExportID").isNull())
            continue;
        if (!guardedEdit(job, a, "Artikel Reset", [&] {
                a.edit();
                a.fieldByName("ShopStatus").setValue(status);
                if (whole(a, "ShopStatusA") != 0)
                    a.fieldByName("ShopStatusA").setValue(0);
                a.fieldByName("ShopExportID").setValue(ShopExportNummer);
                a.post();
            }))
            return;
    }
}

void ShopJobs::AssignKategorieLeerBilder(batch::JobContext& job) {
    // quelle_ is used below without another test, so this check has to stay first.
    if (!hatBildQuelle()) {
        job.ReportJobError(QStringLiteral("KategorieLeerBild zuweisen"),
                           QStringLiteral("Die Dateiablage ist nicht vorhanden."));
        return;
    }
    Table& k = table(kategorien_, "Kategorien");
    job.SetMaximum(int(k.recordCount()));
    bool changed = false;
    // Holds the picture in effect at each depth of the current path, which needs parents to come
    // before their children. Example: a top category has 7 and its child at depth 1 none, so the
    // child takes 7. A category at depth 2 with its own 9 keeps it, and the next one at depth 2
    // without a picture gets 7 from depth 1 again.
    std::array<int, kEbenen> ebene{};
    const int standard = quelle_->platzhalter(0, job);
    k.setIndexName(QStringLiteral("PfadIdx"));
    for (k.first(); job.jobOk() && !k.eof(); k.next()) {
        job.Step();
        // The tree has at most eleven levels; a wrong depth must not reach past them.
        const int level = std::clamp(whole(k, "Tiefe"), 0, kEbenen - 1);
        ebene[level] = quelle_->platzhalter(whole(k, "ID"), job);
        if (ebene[level] == 0)
            ebene[level] = level > 0 ? ebene[level - 1] : standard;
        const int bild = ebene[level];
        // Tested before the skip below: a stopped run may already have written LeerBildID while
        // the old values still differ, and its articles must still be marked.
        if (geaendert(bild, whole(k, "LeerBildIDAlt"), whole(k, "Preference"),
                      whole(k, "PreferenceAlt")))
            changed = true;
        // A null is written even when the picture is 0.
        if (bild == whole(k, "LeerBildID") && !k.fieldByName("LeerBildID").isNull())
            continue;
        guardedEdit(job, k, "KategorieLeerBild zuweisen", [&] {
            k.edit();
            k.fieldByName("LeerBildID").setValue(bild);
            k.post();
        });
    }
    // The order matters: marking compares the stored pictures with the old values, and
    // rememberState() overwrites those old values. Remembering first would hide every change from
    // the marking.
    if (job.jobOk() && changed)
        markArticles(job, k);
    if (job.jobOk())
        rememberState(job, k);
}

void ShopJobs::markArticles(batch::JobContext& job, Table& k) {
    // The lookup by ID below needs the primary order instead of the path order.
    k.setIndexName(QString());
    Table& ak = table(artikelKategorien_, "ArtikelKategorien");
    Table& a = *dm_.TArtikelLink;
    a.cancelRange();
    a.setIndexName(QString());
    job.SetHeadline(QStringLiteral("Artikel mit geändertem Bild auf Update"));
    job.SetPosition(0);
    job.SetMaximum(int(a.recordCount()));
    for (a.first(); job.jobOk() && !a.eof(); a.next()) {
        job.Step();
        // Articles without an active shop state have nothing to update.
        if (whole(a, "ShopStatusA") <= 0)
            continue;
        const QString ida = a.fieldByName("IDa").asString();
        bool affected = false;
        ak.setRange({ida}, {ida});
        for (ak.first(); !affected && !ak.eof(); ak.next()) {
            const QVariantList v =
                k.lookup(QStringLiteral("ID"), {whole(ak, "KategorieID")},
                         QStringLiteral("LeerBildID;LeerBildIDAlt;Preference;PreferenceAlt"));
            // A link to a category that no longer exists finds no values and counts as unchanged.
            affected =
                v.size() == 4 && geaendert(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt());
        }
        // An article with its own picture does not depend on the placeholder. The file store is
        // asked only for affected articles.
        if (!affected || quelle_->eigenesBild(ida))
            continue;
        guardedEdit(job, a, "KategorieBild geändert -> Artikel auf Update", [&] {
            a.edit();
            a.fieldByName("ShopStatus").setValue(5);
            a.post();
        });
    }
    // The table is kept for the next run and must not stay limited to the last article.
    ak.cancelRange();
}

void ShopJobs::rememberState(batch::JobContext& job, Table& k) {
    job.SetHeadline(QStringLiteral("Priorität der Kategorien merken"));
    job.SetPosition(0);
    job.SetMaximum(int(k.recordCount()));
    for (k.first(); job.jobOk() && !k.eof(); k.next()) {
        job.Step();
        // Null old values are written even where both sides read as equal, so that later runs
        // compare against stored values.
        if (whole(k, "PreferenceAlt") == whole(k, "Preference") &&
            whole(k, "LeerBildIDAlt") == whole(k, "LeerBildID") &&
            !k.fieldByName("PreferenceAlt").isNull() && !k.fieldByName("LeerBildIDAlt").isNull())
            continue;
        guardedEdit(job, k, "KategoriePreference merken", [&] {
            k.edit();
            k.fieldByName("PreferenceAlt").setValue(whole(k, "Preference"));
            k.fieldByName("LeerBildIDAlt").setValue(whole(k, "LeerBildID"));
            k.post();
        });
    }
}

bool registerShopJobs(batch::ActionRegistry& registry, ShopJobs& jobs) {
    bool ok = true;
    const auto add = [&](int code, void (ShopJobs::*run)(batch::JobContext&)) {
        // add() stands before `&& ok` so that one refusal does not keep the remaining jobs from
        // being registered. The handlers refer to `jobs`, which must outlive the registration.
        ok = registry.add(code, batch::actionOwner(code),
                          [&jobs, run](batch::JobContext& job) { (jobs.*run)(job); }) ==
                 batch::ActionRegistry::Refusal::None &&
             ok;
    };
    add(kAktionShopExportBuchen, &ShopJobs::BookShopArtikelExport);
    add(kAktionKategorieLeerBilder, &ShopJobs::AssignKategorieLeerBilder);
    add(kAktionShopExportReset, &ShopJobs::ResetShopArtikelExport);
    return ok;
}

// Has to list the same codes as registerShopJobs(), or a handler would keep its reference to the
// ShopJobs object.
void removeShopJobs(batch::ActionRegistry& registry) {
    for (int code : {kAktionShopExportBuchen, kAktionKategorieLeerBilder, kAktionShopExportReset})
        registry.remove(code);
}

}  // namespace vx::articles
