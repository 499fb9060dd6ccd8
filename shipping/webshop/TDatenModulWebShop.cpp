/*
 * Keeps the shop's category tree, the links between articles and categories and the log of article
 * exports on three tables, and attaches the rules that fill, check and complete their records. The
 * shared state is the navigation, which says which parent's children are shown: opening a category
 * lengthens it, going back shortens it, and a new category takes its parent, depth and path from
 * it. A second cursor on the categories does the lookups up and down the tree, so the cursor
 * behind the window keeps its place. The folder has to be set before the tables open. The export
 * log is left out of the common opening and is opened when an export is first checked or logged.
 */
#include "shipping/webshop/TDatenModulWebShop.h"

#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/TableCheck.h"
#include "core/datamodule/TablePlacement.h"
#include "core/records/AuditStamp.h"
#include "core/records/DatasetHelpers.h"
#include "core/records/OwnCursor.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

namespace vx::shipping::webshop {

namespace {

using db::Table;

const QString kKategorieRule = QStringLiteral("WebShopKategorie");
const QString kLinkRule = QStringLiteral("WebShopArtikelKategorie");
const QString kExportRule = QStringLiteral("WebShopExport");
// Longest ID path in characters, commas included, that afterPostKategorie accepts.
constexpr int kPfadLaenge = 50;

// The object's name gets a leading T: "Kategorien" gives the object TKategorien on the table
// Kategorien.
std::unique_ptr<Table> shopTable(TDatenModul& dm, const char* name) {
    auto t = std::make_unique<Table>(*dm.database(), QStringLiteral("T") + QLatin1String(name));
    t->setTableName(QLatin1String(name));
    return t;
}

int shopInt(Table& t, const char* name) {
    return t.fieldByName(QLatin1String(name)).asInteger();
}

bool shopEditing(const Table& t) {
    return t.state() == db::State::Edit || t.state() == db::State::Insert;
}

// Drops the text after the last `sep`, or all of it when there is none.
QString shopCutAtLast(const QString& text, QChar sep) {
    // "3,17,42" cut at the comma gives "3,17"; "3" has no comma and gives an empty text, which is
    // the path of the top level.
    const qsizetype at = text.lastIndexOf(sep);
    return at < 0 ? QString() : text.left(at);
}

// Runs the after-post rule once and switches it on again however it ends.
class NoAfterPost {
public:
    // Takes the whole event out of the table and leaves it empty, so a post made during the
    // guard's life runs no after-post rule.
    explicit NoAfterPost(Table& t) : table_(t), saved_(std::exchange(t.afterPost, nullptr)) {}
    ~NoAfterPost() { table_.afterPost = std::move(saved_); }
    NoAfterPost(const NoAfterPost&) = delete;
    NoAfterPost& operator=(const NoAfterPost&) = delete;

private:
    // A reference, so the table has to outlive the guard.
    Table& table_;
    db::TableAfterEvent saved_;
};

}  // namespace

// The cast gives nullptr both for an empty slot and for a module of another type, so callers have
// to check the result.
TDatenModulWebShop* WebShopModul(TDatenModul& dm) {
    return dynamic_cast<TDatenModulWebShop*>(dm.module(core::ClientModuleSlot::WebShop));
}

// The data sources hold plain pointers to the tables. The header declares the tables first, so
// they are built before the sources and destroyed after them; keep that order of declaration.
TDatenModulWebShop::TDatenModulWebShop(TDatenModul& dm)
    : TKategorien(shopTable(dm, "Kategorien")),
      TArtikelKategorien(shopTable(dm, "ArtikelKategorien")),
      TShopExport(shopTable(dm, "ShopExport")),
      DSKategorien(std::make_unique<db::DataSource>(TKategorien.get())),
      DSArtikelKategorien(std::make_unique<db::DataSource>(TArtikelKategorien.get())),
      dm_(dm) {
    DSKategorien->setAutoEdit(false);
    DSArtikelKategorien->setAutoEdit(false);
    // Starts in the order that ApplyKategorienView(false) sets.
    TKategorien->setIndexName(QStringLiteral("PositionIdx"));
    Table& k = *TKategorien;
    k.addCalculatedField(QStringLiteral("TopX"), db::FieldType::String, 1);
    k.addCalculatedField(QStringLiteral("AktivX"), db::FieldType::String, 1);
    // The rules capture this module. That holds because the tables are its own members and go with
    // it.
    k.onNewRecord.add(kKategorieRule, db::RulePhase::Stamp, [this](Table& t) { newKategorie(t); });
    k.beforePost.add(kKategorieRule, db::RulePhase::Stamp, [](Table& t) { core::SetEditUser(t); });
    // Runs after the post because the path contains the category's own ID, which has to be in the
    // record by then.
    k.afterPost.add(kKategorieRule, db::RulePhase::After,
                    [this](Table& t) { afterPostKategorie(t); });
    k.onCalcFields.add(kKategorieRule, db::RulePhase::Check,
                       [this](Table& t) { calcKategorie(t); });

    Table& a = *TArtikelKategorien;
    // Without an article table or its data source the links simply get no master; the rest of the
    // setup does not depend on it.
    if (db::DataSource* artikel = dm.TArtikel ? dm.dataSource(dm.TArtikel) : nullptr) {
        a.setMasterSource(artikel);
        a.setMasterFields(QStringLiteral("IDa"));
    }
    a.addCalculatedField(QStringLiteral("Kategorie"), db::FieldType::String, 250);
    a.onNewRecord.add(kLinkRule, db::RulePhase::Stamp, [](Table& t) {
        t.fieldByName(QStringLiteral("ShopStatus")).setValue(0);
        core::SetNewUser(t);
    });
    a.beforePost.add(kLinkRule, db::RulePhase::Stamp, [](Table& t) { core::SetEditUser(t); });
    // Computed for each link through the second cursor, so filling a list of links does not move
    // the category shown in the window.
    a.onCalcFields.add(kLinkRule, db::RulePhase::Check, [this](Table& t) {
        t.fieldByName(QStringLiteral("Kategorie"))
            .setValue(KategoriePfadText(shopInt(t, "KategorieID")));
    });

    TShopExport->onNewRecord.add(kExportRule, db::RulePhase::Stamp, [](Table& t) {
        // 0 is below the 5 from which CheckLastShopExport counts an export as booked, so a record
        // counts as unfinished until its status is raised.
        t.fieldByName(QStringLiteral("Status")).setValue(0);
        t.fieldByName(QStringLiteral("BenutzerID")).setValue(core::toolsGlobals().CurrentUserID);
    });
    ResetKategorienNavigation();
}

TDatenModulWebShop::~TDatenModulWebShop() {
    // Runs in the destructor's body, while the tables and the path cursor still exist.
    closeTables();
}

void TDatenModulWebShop::setDatabaseNames(TDatenModul& dm) {
    // One folder serves the three tables: the one found for Kategorien also holds the links and
    // the export log.
    const QString folder = core::catalogueFolder(QStringLiteral("Kategorien"),
                                                 core::schemaSwitches(), dm.tableFolders());
    for (Table* t : {TKategorien.get(), TArtikelKategorien.get(), TShopExport.get()})
        core::pointAtFolder(*t, folder);
}

void TDatenModulWebShop::openTables(TDatenModul& dm) {
    // The two tables here match the 2 steps openSteps announces; change both together. Tables
    // already open are passed over, so a repeated call does no harm.
    for (Table* t : {TKategorien.get(), TArtikelKategorien.get()})
        if (!t->isOpen())
            dm.OpenTableMitStatus(*t);
}

void TDatenModulWebShop::closeTables() {
    for (Table* t : {TArtikelKategorien.get(), TKategorien.get(), TShopExport.get()})
        if (t->isOpen())
            t->close();
    // The path cursor stays null until a method first asks ownCursor for it.
    if (pfadCursor_)
        pfadCursor_->close();
}

// The place in the tree comes from the navigation, not from the current record, so a new category
// lands under the parent whose children are shown. Position, Preference and Pfad are left empty on
// purpose: the empty Position is how afterPostKategorie recognises a new record.
void TDatenModulWebShop::newKategorie(Table& t) {
    t.fieldByName(QStringLiteral("ParentID")).setValue(navigation.parent);
    t.fieldByName(QStringLiteral("Tiefe")).setValue(navigation.tiefe);
    t.fieldByName(QStringLiteral("Aktiv")).setValue(1);
    t.fieldByName(QStringLiteral("NotTopMenu")).setValue(0);
    t.fieldByName(QStringLiteral("ShopStatus")).setValue(0);
    core::SetNewUser(t);
}

// A category just inserted gets its place last in both orders and its path. A path the field
// cannot hold is refused whole: the new category goes again rather than keep a cut path.
void TDatenModulWebShop::afterPostKategorie(Table& t) {
    // A filled Position means the category was completed earlier, so later posts of an edited
    // category end here.
    if (!t.fieldByName(QStringLiteral("Position")).isNull() ||
        t.fieldByName(QStringLiteral("ID")).isNull())
        return;
    const int id = shopInt(t, "ID");
    // Under the opened categories "3,17" the new ID 42 gives "3,17,42"; at the top level it gives
    // "42".
    const QString pfad = navigation.pfadIDs.isEmpty()
                             ? QString::number(id)
                             : navigation.pfadIDs + QLatin1Char(',') + QString::number(id);
    // A pending edit has to be cancelled before the record itself can be deleted. Used by both
    // ways of failing below.
    const auto dropNew = [&t] {
        if (shopEditing(t))
            t.cancel();
        t.deleteRecord();
    };
    // Checked before anything is written. At depth 8 a path has nine IDs: with four digits each it
    // takes 36 + 8 commas = 44 characters and fits, with five digits it takes 53 and is refused.
    if (pfad.size() > kPfadLaenge) {
        dropNew();
        throw db::DbError(db::ErrorCode::InvalidValue,
                          QStringLiteral("Der Kategorie-Pfad ist zu lang!"), t.tableName());
    }
    // The post below belongs to the same insert and must not start this rule again.
    NoAfterPost once(t);
    try {
        t.edit();
        // The ID itself serves as the place, so category 42 starts with Position 42 and Preference
        // 42. MoveKategorie changes these values later.
        t.fieldByName(QStringLiteral("Position")).setValue(id);
        t.fieldByName(QStringLiteral("Preference")).setValue(id);
        t.fieldByName(QStringLiteral("Pfad")).setValue(pfad);
        // Completing the record is not an edit by the user, so the second post runs without the
        // edit stamp. The rule has to be put back on success and on failure, or later edits would
        // go unstamped.
        const db::TableCheckEvent stamp = std::exchange(t.beforePost, nullptr);
        try {
            t.post();
        } catch (...) {
            t.beforePost = stamp;
            throw;
        }
        t.beforePost = stamp;
    } catch (...) {
        // A category without place and path must not stay behind. The after-post rule is still off
        // here; the guard restores it as the exception leaves.
        dropNew();
        throw;
    }
}

void TDatenModulWebShop::calcKategorie(Table& t) {
    t.fieldByName(QStringLiteral("AktivX"))
        .setValue(shopInt(t, "Aktiv") == 1 ? QStringLiteral("X") : QString());
    // The field is stored negated: 0 in NotTopMenu shows the X. A new category, with Aktiv 1 and
    // NotTopMenu 0, shows both marks.
    t.fieldByName(QStringLiteral("TopX"))
        .setValue(shopInt(t, "NotTopMenu") == 0 ? QStringLiteral("X") : QString());
}

QString TDatenModulWebShop::PfadAnzeige() const {
    // Works on a copy, since replace changes the text in place and the navigation needs its line
    // breaks for cutting off the last name.
    QString text = navigation.pfadText;
    return text.replace(QLatin1Char('\n'), QStringLiteral(" / "));
}

void TDatenModulWebShop::ApplyKategorienView(bool prioritaet) {
    Table& k = *TKategorien;
    const QString index =
        prioritaet ? QStringLiteral("PreferenceIdx") : QStringLiteral("PositionIdx");
    if (k.indexName() != index)
        k.setIndexName(index);
    // Set after the index, because the range applies to the index in use. Both indexes begin with
    // the parent, so one value selects its children.
    k.setRange({navigation.parent}, {navigation.parent});
}

KategorieOeffnen TDatenModulWebShop::OpenKategorie(bool select, int* gewaehlt) {
    Table& k = *TKategorien;
    // Posting a new category runs afterPostKategorie, which can delete it again and throw; nothing
    // is opened in that case.
    if (shopEditing(k))
        k.post();
    if (k.isEmpty() || k.fieldByName(QStringLiteral("ID")).isNull())
        return KategorieOeffnen::Nichts;
    const int id = shopInt(k, "ID");
    if (select) {
        Table& c = core::ownCursor(pfadCursor_, k);
        c.setIndexName(QStringLiteral("PositionIdx"));
        // On PositionIdx the range asks for records whose parent is this category, so a non-empty
        // range means it has children. The second cursor keeps the window's own range untouched.
        c.setRange({id}, {id});
        const bool kinder = !c.isEmpty();
        c.cancelRange();
        if (!kinder) {
            if (gewaehlt)
                *gewaehlt = id;
            return KategorieOeffnen::Gewaehlt;
        }
    }
    // The top level has depth 0, so the eighth opening leads to depth 8 and a ninth is refused. In
    // select mode a category without children has been chosen before this test, at the deepest
    // level too.
    if (navigation.tiefe >= kMaxTiefe) {
        ui::showError(QStringLiteral("Maximale Tiefe erreicht!"));
        return KategorieOeffnen::MaxTiefe;
    }
    // Read before ApplyKategorienView below, which moves the cursor to the children.
    const QString name = k.fieldByName(QStringLiteral("Bezeichnung")).asString();
    // From here parent, depth, names and IDs change together. Each path gains exactly one entry,
    // because KategorieZurueck takes one off each.
    navigation.parent = id;
    ++navigation.tiefe;
    if (!navigation.pfadText.isEmpty())
        navigation.pfadText += QLatin1Char('\n');
    navigation.pfadText += name;
    if (!navigation.pfadIDs.isEmpty())
        navigation.pfadIDs += QLatin1Char(',');
    navigation.pfadIDs += QString::number(id);
    // Keeps the order in use by reading it back from the current index.
    ApplyKategorienView(k.indexName() == u"PreferenceIdx");
    return KategorieOeffnen::Geoeffnet;
}

bool TDatenModulWebShop::KategorieZurueck(bool prioritaet) {
    if (navigation.parent <= 0)
        return false;
    // Kept apart, since the navigation is overwritten before the cursor is set on this category.
    const int left = navigation.parent;
    Table& c = core::ownCursor(pfadCursor_, *TKategorien);
    // OpenKategorie leaves this cursor on an index that begins with the parent. The range and that
    // index have to go first, because findKey is to look up a category's own ID.
    c.cancelRange();
    c.setIndexName(QString());
    if (!c.findKey({left})) {
        // The category whose children were shown no longer exists, so its parent is unknown and
        // the walk starts again at the top.
        ResetKategorienNavigation();
    } else {
        // The parent comes from the table, while the paths are shortened as text: "3,17" becomes
        // "3". On reaching parent 0 both are emptied outright.
        navigation.parent = shopInt(c, "ParentID");
        navigation.tiefe = std::max(0, navigation.tiefe - 1);
        if (navigation.parent == 0) {
            navigation.pfadText.clear();
            navigation.pfadIDs.clear();
        } else {
            navigation.pfadText = shopCutAtLast(navigation.pfadText, QLatin1Char('\n'));
            navigation.pfadIDs = shopCutAtLast(navigation.pfadIDs, QLatin1Char(','));
        }
    }
    ApplyKategorienView(prioritaet);
    // The view has to show the upper level first, or the category just left would lie outside the
    // range.
    TKategorien->locate(QStringLiteral("ID"), {left});
    return true;
}

bool TDatenModulWebShop::MoveKategorie(bool up, bool prioritaet) {
    // The field to swap has to belong to the order on screen: Preference for the view by priority,
    // Position for the other. ParentID keeps the swap among siblings.
    return core::MovePosition(
        *TKategorien, up, QStringLiteral("ParentID"),
        prioritaet ? QStringLiteral("Preference") : QStringLiteral("Position"));
}

bool TDatenModulWebShop::KategorieZuweisen(const QString& ida, int kategorieId) {
    Table& a = *TArtikelKategorien;
    // A null answer means there is no such pair yet, so a repeated assignment ends without a
    // second link.
    if (!a.lookup(QStringLiteral("ArtikelIDa;KategorieID"), {ida, kategorieId},
                  QStringLiteral("KategorieID"))
             .value(0)
             .isNull())
        return false;
    a.append();
    try {
        a.fieldByName(QStringLiteral("ArtikelIDa")).setValue(ida);
        a.fieldByName(QStringLiteral("KategorieID")).setValue(kategorieId);
        a.post();
    } catch (...) {
        // Takes the table out of insert state before the error goes on to the caller.
        a.cancel();
        throw;
    }
    return true;
}

QString TDatenModulWebShop::KategoriePfadText(int id) {
    Table& c = core::ownCursor(pfadCursor_, *TKategorien);
    c.cancelRange();
    if (!c.indexName().isEmpty())
        c.setIndexName(QString());
    // The walk climbs by ParentID and puts each name in front. It ends at parent 0, at an ID that
    // is not found, or after ten names, one more than the nine a tree of depth 8 can have. ID 0
    // gives an empty text.
    QStringList names;
    // A broken tree must not walk in a circle.
    for (int guard = 0; id != 0 && guard <= kMaxTiefe + 1 && c.findKey({id}); ++guard) {
        names.prepend(c.fieldByName(QStringLiteral("Bezeichnung")).asString());
        id = shopInt(c, "ParentID");
    }
    return names.join(QStringLiteral(" / "));
}

int TDatenModulWebShop::CheckLastShopExport() {
    Table& e = *TShopExport;
    const QString modul = QStringLiteral("WebShop");
    const QString routine = QStringLiteral("TShopExport");
    try {
        if (!e.isOpen())
            e.open();
    } catch (const db::DbError& err) {
        core::ReportError(
            modul, routine,
            err.message() + QStringLiteral("|Fehler beim Öffnen des Export-Protokoll"));
    }
    // A failed opening was reported above and not thrown on, so the closed table is the sign to
    // give up.
    if (!e.isOpen())
        return 0;
    e.last();
    // Just the last record decides, and the 6 written below satisfies this test on the next call.
    if (e.isEmpty() || shopInt(e, "Status") >= 5)
        return 1;
    core::ReportError(modul, routine,
                      QStringLiteral("Der letzte Export konnte nicht vollständig gebucht werden!\r"
                                     "Nicht gebuchte Artikel werden erneut exportiert."));
    try {
        e.edit();
        e.fieldByName(QStringLiteral("Status")).setValue(6);
        e.post();
    } catch (const db::DbError& err) {
        // If the mark cannot be saved, the edit is undone and the error reported, but the result
        // stays 2; the record then still counts as unfinished next time.
        if (shopEditing(e))
            e.cancel();
        core::ReportError(
            modul, routine,
            err.message() + QStringLiteral("|Fehler beim Abbruch der unvollständigen Buchung"));
    }
    return 2;
}

int TDatenModulWebShop::AddShopExportRecord(int kind) {
    if (kind != 1 && kind != 2)
        return 0;
    Table& e = *TShopExport;
    // An opening error goes to the caller here, unlike in CheckLastShopExport.
    if (!e.isOpen())
        e.open();
    e.append();
    if (kind == 1) {
        for (const char* f : {"ArtikelNew", "ArtikelEdit", "ArtikelDel", "ArtikelPNew",
                              "ArtikelPEdit", "ArtikelPDel", "Bilder"})
            e.fieldByName(QLatin1String(f)).setValue(0);
    } else {
        e.fieldByName(QStringLiteral("ArtikelNew")).setValue(-1);
    }
    try {
        e.post();
    } catch (...) {
        // Leaves no half-made log record pending on the table.
        e.cancel();
        throw;
    }
    // Read after the post, while the new record is still the current one.
    return shopInt(e, "ID");
}

}  // namespace vx::shipping::webshop
