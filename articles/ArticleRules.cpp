/*
 * Hooks the article table's events so that saving or deleting an article keeps its search index,
 * set elements and dependent rows in step. snapshot() notes the old values when an edit starts,
 * beforePost() checks the record and plans the index work in state_, writeSave() opens the
 * transaction and does the removals, and afterPost() updates the index, commits and starts the
 * renumbering job. For a deletion beforeDelete() refuses or opens the transaction and clears the
 * attached rows, and the afterDelete handler commits. install() must run before a save, since it
 * creates the transaction object that beginSave() uses.
 */
#include "articles/ArticleRules.h"

#include "articles/ArticleSaveSteps.h"
#include "articles/ArticleTurnover.h"
#include "articles/PriceColumns.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/jobs/BatchRunner.h"
#include "core/protocol/RecordKind.h"
#include "core/records/AuditStamp.h"
#include "core/records/OwnCursor.h"
#include "core/records/SaveTransaction.h"
#include "core/records/TableRules.h"
#include "core/schema/FieldCaptions.h"
#include "core/settings/Switches.h"
#include "core/tools/DateTools.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <optional>

namespace vx::articles {

namespace {

using db::Field;
using db::Table;

constexpr int kArtikelKind = core::recordKindCode(core::RecordKind::Artikel);
const QString kArticleRulesRule = QStringLiteral("articles");
// The save's transaction, in the protocol phase.
const QString kSaveRule = QStringLiteral("articles.save");

// Whether the set value `v` of `f` has a text: a text is read in place, and a number's or a
// switch's text is never empty.
bool hasText(const Field& f, const QVariant& v) {
    const int kind = v.typeId();
    switch (f.dataType()) {
        case db::FieldType::Smallint:
        case db::FieldType::Boolean:
            return true;
        case db::FieldType::String:
        case db::FieldType::Memo:
            return kind == QMetaType::QString
                       ? !static_cast<const QString*>(v.constData())->isEmpty()
                       : !v.toString().isEmpty();
        case db::FieldType::Integer:
        case db::FieldType::Word:
        case db::FieldType::AutoInc:
        case db::FieldType::Float:
        case db::FieldType::Currency:
        case db::FieldType::BCD:
            if (kind == QMetaType::LongLong || kind == QMetaType::Int || kind == QMetaType::Double)
                return true;
            break;
        default:
            break;
    }
    return !f.asString().isEmpty();
}

QString articleRulesText(Table& t, const char* name) {
    return t.fieldByName(name).asString();
}

// The fields a save needs, in the order they are asked for.
const QString kRequired[] = {QStringLiteral("IDa"), QStringLiteral("Bezeichnung"),
                             QStringLiteral("WaehrungIDa"), QStringLiteral("SpracheIDa"),
                             QStringLiteral("MwStSatzID")};

const core::SystemSwitches& sys() {
    return core::switches().System;
}

// Removes the rows of `t` whose leading fields of index `index` are `key`; the cursor's view
// comes back afterwards.
void articleRulesDeleteRows(Table& t, const QString& index, const QVariantList& key) {
    // The view is saved first because the cursor may be in use elsewhere, such as the bookings'
    // cursor that deleteAttached() passes in.
    const Table::View view = t.saveView();
    t.cancelRange();
    t.setIndexName(index);
    t.setRange(key, key);
    // A delete takes the row out of the range, so the loop goes back to the first row until the
    // range is empty; stepping on instead could skip rows.
    while (!t.isEmpty()) {
        t.first();
        t.deleteRecord();
    }
    t.cancelRange();
    t.restoreView(view);
}

}  // namespace

// The cursors of the rules' own reads.
struct ArticleRules::Cursors {
    // Kept apart from the data module's tables, so that a search during a save or delete does not
    // move the record being worked on.
    std::unique_ptr<Table> benutzer, artikel, preisfindung, artikelText, lieferanten, rabatte, lose,
        sprachen, gehoertZu;
};

// The word index is built on the dereferenced TArtikelIndex, so that table must exist before this
// object does. A null protocol or runner is replaced by the data module's protocol and the
// program's runner; if there is still no protocol, install() sets up no change protocol.
ArticleRules::ArticleRules(TDatenModul& dm, ArticleHooks hooks, const core::FieldProtocol* protocol,
                           batch::BatchRunner* runner)
    : dm_(dm),
      hooks_(std::move(hooks)),
      index_(std::make_unique<ArticleIndex>(*dm.TArtikelIndex)),
      elements_(std::make_unique<SetElements>(dm)),
      cursors_(std::make_unique<Cursors>()),
      protocol_(protocol ? protocol : dm.fieldProtocol()),
      runner_(runner ? runner : &batch::runner()) {}

// The handlers on the tables capture this object, so they are taken off before it goes; the null
// checks allow for a data module without some of these tables.
ArticleRules::~ArticleRules() {
    save_.reset();
    detachIndexTexts();
    for (Table* u : {dm_.TArtikelUmsatz, dm_.TArtikelUmsatzBook}) {
        if (u) {
            u->onCalcFields.remove(kArticleRulesRule);
            u->onNewRecord.remove(kArticleRulesRule);
        }
    }
    if (Table* p = dm_.TArtikelBelegPositionen)
        p->setFilterRecord({});
    if (Table* t = dm_.TArtikel) {
        t->setFilterRecord({});
        for (auto* e : {&t->onNewRecord, &t->beforePost, &t->beforeDelete})
            e->remove(kArticleRulesRule);
        t->beforePost.remove(kSaveRule);
        for (auto* e : {&t->onNewRecord, &t->beforePost})
            e->remove(QString::fromLatin1(core::rule::Audit));
        t->onPostError.remove(QString::fromLatin1(core::rule::PostError));
        for (auto* e : {&t->afterInsert, &t->afterEdit, &t->afterPost, &t->afterCancel,
                        &t->afterDelete, &t->afterOpen})
            e->remove(kArticleRulesRule);
        if (Field* ida = t->findField(QStringLiteral("IDa")))
            ida->onSetText = nullptr;
        if (protocolInstalled_)
            core::TableRules(*t).removeChangeProtocol();
    }
}

void ArticleRules::install() {
    Table& t = *dm_.TArtikel;
    core::TableRules(t).auditStamps().duplicateKeyMessage();
    t.onNewRecord.add(kArticleRulesRule, db::RulePhase::Check, [this](Table& r) { newRecord(r); });
    t.afterInsert.add(kArticleRulesRule, db::RulePhase::After,
                      [this](Table& r) { snapshot(r, true); });
    t.afterEdit.add(kArticleRulesRule, db::RulePhase::After,
                    [this](Table& r) { snapshot(r, false); });
    t.beforePost.add(kArticleRulesRule, db::RulePhase::Check, [this](Table& r) { beforePost(r); });
    // The save's transaction opens after every question and refusal, before the protocol's.
    t.beforePost.add(kSaveRule, db::RulePhase::Protocol, [this](Table&) { writeSave(); });
    t.afterPost.add(kArticleRulesRule, db::RulePhase::After, [this](Table& r) { afterPost(r); });
    t.afterCancel.add(kArticleRulesRule, db::RulePhase::After,
                      [this](Table& r) { afterCancel(r); });
    t.beforeDelete.add(kArticleRulesRule, db::RulePhase::Check,
                       [this](Table& r) { beforeDelete(r); });
    t.afterDelete.add(kArticleRulesRule, db::RulePhase::After, [this](Table&) { commitSave(); });
    // The field settings are applied after each opening, and once right away when the table is
    // already open, since no afterOpen event would come for that case.
    const auto fields = [this](Table& r) {
        for (const QString& name : kRequired)
            r.fieldByName(name).setRequired(true);
        r.fieldByName(QStringLiteral("IDa")).onSetText = [this, &r](Field&, const QString& typed) {
            setNumberText(r, typed);
        };
    };
    t.afterOpen.add(kArticleRulesRule, db::RulePhase::After, fields);
    if (t.isOpen())
        fields(t);
    if (protocol_) {
        core::TableRules(t).changeProtocol(
            core::RecordKind::Artikel, *protocol_,
            {true, true, [](Table&) { return core::auditSwitch().EditStamped; }});
        protocolInstalled_ = true;
    }
    // After the protocol's: its savepoint goes first, then the save it lies in.
    save_ = std::make_unique<core::SaveTransaction>(t, kArticleRulesRule,
                                                    [this](Table&) { writeSave(); });

    // Applied while the list filters the cursors.
    t.setFilterRecord([this](Table& r) { return filterRecord(r); });
    dm_.TArtikelBelegPositionen->setFilterRecord(
        [this](Table& r) { return positionFilterRecord(r); });
    // The totals are registered under the same text as kArticleRulesRule. The destructor removes
    // them by that constant, so the two must stay equal.
    for (Table* u : {dm_.TArtikelUmsatz, dm_.TArtikelUmsatzBook})
        addTurnoverTotals(*u, "articles");
    dm_.TArtikelUmsatzBook->onNewRecord.add(
        kArticleRulesRule, db::RulePhase::Check,
        [this](Table& r) { r.fieldByName(QStringLiteral("MandantID")).setValue(dm_.Mandant.ID); });
}

TDatenModulSorvanta* ArticleRules::sorvanta() {
    if (!core::switches().EditionSorvanta)
        return nullptr;
    if (!sorvanta_)
        sorvanta_ = std::make_unique<TDatenModulSorvanta>(dm_);
    return sorvanta_.get();
}

ArticleEditor* ArticleRules::editor() const {
    return hooks_.editor ? hooks_.editor() : nullptr;
}

bool ArticleRules::editorVisible() const {
    const ArticleEditor* e = editor();
    return e && e->isVisible();
}

// Fills a new article from the current client's row and then with fixed starting values. The
// looked-up columns are read by position, so the field list and the indexes given to client() must
// change together.
void ArticleRules::newRecord(Table& t) {
    const QVariantList m = dm_.TMandanten->lookup(
        QStringLiteral("ID"), {dm_.Mandant.ID},
        QStringLiteral("ArtikelTyp;PreisFindungIDa;WaehrungIDa;SpracheIDa;MwStSatzID"));
    const auto client = [&m](int i) { return m.isEmpty() ? QVariant() : m[i]; };
    t.fieldByName("ArtikelTyp").setValue(VorgabeArtikelTyp(client(0).toInt(), sys().ArtikelLose));
    // PreisFindungIDa and MwStSatzID are written only when the client has a value. WaehrungIDa and
    // SpracheIDa are written even when empty, and checkRequired() then refuses the save until they
    // are filled.
    if (!client(1).toString().isEmpty())
        t.fieldByName("PreisFindungIDa").setValue(client(1));
    t.fieldByName("WaehrungIDa").setValue(client(2));
    t.fieldByName("SpracheIDa").setValue(client(3));
    if (!client(4).isNull())
        t.fieldByName("MwStSatzID").setValue(client(4));
    for (const char* name :
         {"Produktion", "Shop", "ShopStatus", "ShopStatusA", "Topseller", "Versandkostenfrei",
          "Abverkauf", "GrundpreisEinheit", "TeilLieferung"})
        t.fieldByName(name).setValue(0);
    for (const char* name :
         {"GarantieHersteller", "AktionsPreisBrutto", "InventurGebucht", "EKwieVK", "Gesperrt"})
        t.fieldByName(name).setValue(false);
    for (const char* name : {"RabattFaehig", "SkontoFaehig", "NeuePreiseAbMandant"})
        t.fieldByName(name).setValue(true);
    for (int n = 1; n <= 5; ++n)
        t.fieldByName(QStringLiteral("StaffelCode%1").arg(n)).setValue(3);
    for (const char* name :
         {"PreisEinheit", "VerpackungsEinheit", "EtikettDruckCode", "TextInBeleg"})
        t.fieldByName(name).setValue(1);
}

void ArticleRules::setNumberText(Table& t, const QString& typed) {
    const QString number = ArtikelNummerText(typed);
    if (number.isEmpty())
        t.fieldByName("IDa").clear();
    else
        t.fieldByName("IDa").setValue(number);
}

void ArticleRules::snapshot(Table& t, bool inserting) {
    const QString ida = articleRulesText(t, "IDa");
    // For a new record the reset state is what counts: an empty ArtikelIDaAlt means no renumbering
    // and no index removal, and an empty SuchBegriffAlt makes the search text count as added.
    state_ = {};
    if (inserting) {
        if (sys().BlockText && editor())
            editor()->reloadBlockText();
        return;
    }
    state_.ArtikelIDaAlt = ida;
    const Field& ab = t.fieldByName("NeuePreiseAb");
    state_.NeuePreiseAbGesetzt = !ab.isNull();
    state_.NeuePreiseAbAlt = ab.asDate();
    state_.ArtikelTypAlt = t.fieldByName("ArtikelTyp").asInteger();
    state_.ProduktionAlt = t.fieldByName("Produktion").asInteger() == 1;
    state_.ShopAlt = t.fieldByName("Shop").asInteger() == 1;
    state_.SuchBegriffAlt = articleRulesText(t, "SuchBegriff");
}

bool ArticleRules::ArtikelNrJobMoeglich() const {
    return runner_->isRegistered(kAktionArtikelNrAendern) && !runner_->isBusy() &&
           (!hooks_.runnerMayOpen || hooks_.runnerMayOpen());
}

// Settles a changed number before the save. A refusal at any of the three points puts the old
// number back and returns normally, so the save goes on with the other changes. An accepted number
// is kept in ArtikelIDaNeu, so that a further call for the same number, such as the one from
// beforePost(), does not ask again.
void ArticleRules::ArtikelNrAenderungPruefen() {
    Table& t = *dm_.TArtikel;
    if (t.state() != db::State::Edit)
        return;
    const QString alt = state_.ArtikelIDaAlt;
    const QString neu = articleRulesText(t, "IDa");
    if (neu == alt || neu == state_.ArtikelIDaNeu)
        return;
    // The references follow the number only through the job: without it the number stays.
    if (!ArtikelNrJobMoeglich()) {
        ui::showError(QStringLiteral("Es konnten nicht alle Verweise umgetragen werden"));
        t.fieldByName("IDa").setValue(alt);
        return;
    }
    if (!ui::askYesNo(QStringLiteral("Sie haben die Artikelnummer geändert.\nAlt: ") + alt +
                          QStringLiteral("   Neu: ") + neu +
                          QStringLiteral("\nSind Sie sicher, daß Sie das wollen?"),
                      ui::DialogResult::No)) {
        t.fieldByName("IDa").setValue(alt);
        return;
    }
    Table& other = core::ownCursor(cursors_->artikel, *dm_.TArtikelLink);
    if (other.findKey({neu})) {
        ui::showError(QStringLiteral("Es existiert bereits ein Artikel mit der Nummer \"") + neu +
                      QStringLiteral("\"!"));
        t.fieldByName("IDa").setValue(alt);
        return;
    }
    state_.ArtikelIDaNeu = neu;
}

void ArticleRules::checkRequired(Table& t) {
    for (const QString& name : kRequired) {
        const Field& f = t.fieldByName(name);
        // Typed once: a blank text is null, and a text field's text is its value.
        const QVariant v = f.value();
        if (v.isNull() || !hasText(f, v))
            throw db::DbError(db::ErrorCode::RequiredMissing,
                              core::schema::requiredFieldMessage(t.tableName(), f), t.tableName());
    }
}

// Acts only when the article was a set, by type 5 or by production, and no longer is one. Going
// from type 5 to 1 without production and with three elements asks first: on yes the flag is set
// and writeSave() removes them inside the transaction, on no the type goes back to 5 and the save
// continues.
void ArticleRules::checkElements(Table& t) {
    elementeEntfernen_ = false;
    const bool warSet = state_.ArtikelTypAlt == 5 || state_.ProduktionAlt;
    const bool istSet = t.fieldByName("ArtikelTyp").asInteger() == 5 ||
                        t.fieldByName("Produktion").asInteger() >= 1;
    if (!elements_->ElementPruefung() || !warSet || istSet)
        return;
    const int n = elements_->ElementeZaehlen(false);
    if (SetElements::ElementeLoeschenFragen(n, false)) {
        elementeEntfernen_ = n > 0;
        return;
    }
    if (state_.ArtikelTypAlt == 5)
        t.fieldByName("ArtikelTyp").setValue(5);
    else
        t.fieldByName("Produktion").setValue(1);
}

void ArticleRules::rememberRecord(Table& t) {
    const ArticleEditor* e = editor();
    if (!e || !e->isActiveEditingWindow() || !hooks_.listExists || !hooks_.listExists() ||
        !hooks_.datensatzMerken)
        return;
    hooks_.datensatzMerken(dm_.Mandant.ID, kArtikelKind, articleRulesText(t, "IDa"),
                           hooks_.listIndexChoice ? hooks_.listIndexChoice() : 0,
                           hooks_.listPageIndex ? hooks_.listPageIndex() : 0);
}

// Runs in the check phase, ahead of writeSave(), so an exception here leaves no transaction open.
// The number is settled early because the index decisions near the end read it.
void ArticleRules::beforePost(Table& t) {
    // The required fields refuse the save before any rule runs.
    checkRequired(t);
    if (sys().BlockText && editorVisible())
        editor()->writeBlockText();
    ArtikelNrAenderungPruefen();
    if (ArticleEditor* e = editor(); e && e->isVisible() && e->inhaltMengeVisible()) {
        const Field& inhalt = t.fieldByName("InhaltMenge");
        // GrundPreisText() divides by this quantity. A missing one or one below 0.001, such as
        // 0.0005, stops the save, but only while the editor shows the field and a base price unit
        // is chosen.
        if (t.fieldByName("GrundpreisEinheit").asInteger() > 0 &&
            (inhalt.isNull() || inhalt.asFloat() < 0.001)) {
            ui::showError(
                QStringLiteral("Die \"Menge des Inhalts\" zur Berechnung des "
                               "Grundpreises fehlt oder ist ungültig!"));
            e->showInhaltMenge();
            throw db::Aborted();
        }
    }
    ArtikelFelderNormalisieren(
        t, {dm_.Mandant.NachKommaPreis, dm_.Mandant.NachKommaMenge, dm_.Mandant.NachKommaRabatt},
        core::switches().EditionSorvanta);
    // This corrects the record and does not refuse it: after the message the save goes on with
    // RabattFaehig off.
    if (!t.fieldByName("SkontoFaehig").asBoolean() && t.fieldByName("RabattFaehig").asBoolean()) {
        ui::showError(QStringLiteral("Nicht skontofähige Artikel dürfen nicht rabattfähig sein!"));
        t.fieldByName("RabattFaehig").setValue(false);
    }
    const EigeneSpalten eigene =
        eigeneSpalten_(t, core::ownCursor(cursors_->preisfindung, *dm_.TPreisfindung));
    StaffelnSortieren(t, 3, eigene);
    StaffelnSortieren(t, 4, eigene);
    if (ArticleEditor* e = editor(); e && e->isVisible()) {
        std::optional<QDate> ab;
        if (!t.fieldByName("NeuePreiseAb").isNull())
            ab = t.fieldByName("NeuePreiseAb").asDate();
        core::ValidateDateText(e->neuePreiseAbText(), ab);
        if (ab)
            t.fieldByName("NeuePreiseAb").setValue(*ab);
        else
            t.fieldByName("NeuePreiseAb").clear();
    }
    checkElements(t);
    // Works out the index change from the old and new values. Renaming A1 to B2 with the text Bolt
    // marks A1 for removal and clears the old text, so Bolt counts as new and is added under B2.
    // Changing only Bolt to Nut replaces the words of the same number; with neither changed
    // nothing is marked.
    const QString ida = articleRulesText(t, "IDa");
    state_.ArtikelIDaNeu = ida;
    state_.IndexLoeschenIDa.clear();
    if (!state_.ArtikelIDaAlt.isEmpty() && state_.ArtikelIDaAlt != ida) {
        state_.IndexLoeschenIDa = state_.ArtikelIDaAlt;
        state_.SuchBegriffAlt.clear();
    }
    if (articleRulesText(t, "SuchBegriff") != state_.SuchBegriffAlt) {
        state_.IndexAenderungIDa = ida;
        state_.IndexAenderungSuchBegriff = articleRulesText(t, "SuchBegriff");
    } else {
        // The empty number tells afterPost() to leave the index alone; otherwise a value left from
        // a failed attempt could be applied.
        state_.IndexAenderungIDa.clear();
    }
    // A state that stays is not assigned: a blank one stays blank.
    if (const std::optional<int> shop =
            ShopStatusNachSpeichern(state_.ShopAlt, t.fieldByName("Shop").asInteger(),
                                    t.fieldByName("ShopStatusA").asInteger()))
        t.fieldByName("ShopStatus").setValue(*shop);
    rememberRecord(t);
}

// The transaction opens before the first change, so that the removed index words and elements can
// be brought back by a rollback. The flag stays set afterwards, because afterPost() needs it to
// reload the sub-articles.
void ArticleRules::writeSave() {
    beginSave();
    if (!state_.IndexLoeschenIDa.isEmpty())
        index_->UpdateArtikelIndex(IndexLoeschen, state_.IndexLoeschenIDa, {});
    if (elementeEntfernen_)
        elements_->ElementeEntfernen(false);
}

void ArticleRules::afterPost(Table& t) {
    try {
        // The words are written while the transaction is still open, so they are committed
        // together with the article. An empty old text means there is nothing to replace: the
        // article is new, was renumbered or had no search text.
        if (!state_.IndexAenderungIDa.isEmpty())
            index_->UpdateArtikelIndex(state_.SuchBegriffAlt.isEmpty() ? IndexHinzu : IndexErsetzen,
                                       state_.IndexAenderungIDa, state_.IndexAenderungSuchBegriff);
    } catch (...) {
        // The article is written; what follows from it ends here.
        commitSave();
        throw;
    }
    commitSave();
    if (elementeEntfernen_)
        elements_->LoadUnterArtikel();
    elementeEntfernen_ = false;
    state_.IndexAenderungIDa.clear();
    state_.IndexLoeschenIDa.clear();
    // Outside the save: the job opens the runner.
    if (!state_.ArtikelIDaAlt.isEmpty() && state_.ArtikelIDaNeu != state_.ArtikelIDaAlt)
        runNumberJob();
    // A date that was set or changed in this save is kept in NeuePreiseAbVorgabe; clearing the
    // date or leaving it alone does not touch that value.
    const Field& ab = t.fieldByName("NeuePreiseAb");
    if ((state_.NeuePreiseAbGesetzt && !ab.isNull() && ab.asDate() != state_.NeuePreiseAbAlt) ||
        (!state_.NeuePreiseAbGesetzt && !ab.isNull()))
        NeuePreiseAbVorgabe = ab.asDate();
}

// The article already has its new number at this point, so a failed job is only reported and
// nothing is rolled back; the file indicator is refreshed in either case.
void ArticleRules::runNumberJob() {
    const QString alt = state_.ArtikelIDaAlt;
    const QString neu = state_.ArtikelIDaNeu;
    bool ok = runner_->SetAktion(kAktionArtikelNrAendern);
    if (ok) {
        runner_->Execute();
        ok = runner_->state().JobOk;
    }
    if (!ok)
        core::ReportError(QStringLiteral("ArtikelNrÄndern"), neu + u'/' + alt,
                          QStringLiteral("Es konnten nicht alle Verweise umgetragen werden"));
    if (core::switches().DateiAblageAktiv && hooks_.listExists && hooks_.listExists() &&
        hooks_.refreshFileIndicator)
        hooks_.refreshFileIndicator();
}

// Takes back what writeSave() did and drops the removal flag, so that it cannot carry over into a
// later step.
void ArticleRules::afterCancel(Table&) {
    rollbackSave();
    elementeEntfernen_ = false;
    if (sys().BlockText && editor())
        editor()->reloadBlockText();
}

void ArticleRules::beginSave() {
    save_->begin();
}

void ArticleRules::commitSave() {
    // Tolerates a missing transaction object, as before install(), which beginSave() does not.
    if (save_)
        save_->commit();
}

void ArticleRules::rollbackSave() {
    if (save_)
        save_->rollback();
}

// The refusals and the question about elements come before the transaction opens, so they need no
// rollback. On success the transaction is still open when this returns: the table then deletes the
// article itself, and the afterDelete handler commits both.
void ArticleRules::beforeDelete(Table& t) {
    if (core::NurLesen()) {
        ui::showError(QStringLiteral("Sie haben Nur-Lese-Status!"));
        throw db::Aborted();
    }
    if (!core::CheckBenutzerRecht(core::ownCursor(cursors_->benutzer, *dm_.TBenutzer)))
        throw db::Aborted();
    // ShopStatusA alone blocks the deletion and Shop only selects the message, so an article
    // already taken out of the shop stays blocked until that status is 0.
    if (t.fieldByName("ShopStatusA").asInteger() > 0) {
        ui::showError(t.fieldByName("Shop").asInteger() > 0
                          ? QStringLiteral("Dieser Artikel befindet sich im WebShop und kann "
                                           "nicht gelöscht werden!")
                          : QStringLiteral("Dieser Artikel befindet sich derzeit noch im WebShop "
                                           "und kann deshalb erst nach einem WebShop-Export "
                                           "gelöscht werden!"));
        throw db::Aborted();
    }
    const QString ida = articleRulesText(t, "IDa");
    state_.ArtikelIDaAlt = ida;
    if (hooks_.checkLinks && hooks_.checkLinks(ida))
        throw db::Aborted();
    if (elements_->ElementPruefung()) {
        // Use as an element of another article refuses outright, while the article's own elements
        // only need the user's consent, since they are deleted with it.
        if (const int n = elements_->ElementVerwendungZaehlen(ida); n > 0) {
            ui::showError(QStringLiteral("Dieser Artikel wird %1 Mal als Element verwendet!\n"
                                         "Löschen nicht möglich.")
                              .arg(n));
            throw db::Aborted();
        }
        if (!SetElements::ElementeLoeschenFragen(elements_->ElementeZaehlen(true), true))
            throw db::Aborted();
    }
    // Everything attached goes with the article in one transaction: a failure of any step
    // leaves every row.
    beginSave();
    const auto refuse = [&](const QString& message) {
        rollbackSave();
        core::ReportError(QStringLiteral("Artikel löschen"), ida, message);
        throw db::Aborted();
    };
    try {
        deleteAttached(ida);
    } catch (const db::Aborted&) {
        rollbackSave();
        throw;
    } catch (const db::DbError& e) {
        refuse(e.message());
    }
    // The pending delete acts on the row the article cursor stands on. If the steps above have
    // moved it off the number noted at the start, another article would be deleted, so the
    // operation is refused.
    if (articleRulesText(t, "IDa") != state_.ArtikelIDaAlt)
        refuse(QStringLiteral("Datensatzzeiger verschoben (") + articleRulesText(t, "IDa") + u')');
}

// Runs inside the transaction that beforeDelete() opened and leaves the rollback to it. Row groups
// tied to a switch are cleared only while that switch is on.
void ArticleRules::deleteAttached(const QString& ida) {
    const auto own = [this](std::unique_ptr<Table>& c, Table* like) -> Table& {
        return core::ownCursor(c, *like);
    };
    elements_->ElementeEntfernen(true);
    if (sys().MultiLieferant)
        articleRulesDeleteRows(own(cursors_->lieferanten, dm_.TArtikelLieferanten),
                               QStringLiteral("ArtikelIdx"), {ida});
    if (sys().Rabatte)
        articleRulesDeleteRows(own(cursors_->rabatte, dm_.TRabatte), QStringLiteral("ArtikelIdx"),
                               {ida});
    if (sys().ArtikelLose) {
        // The index starts with the flag, so one range covers only one of its values; J and N are
        // cleared in turn.
        for (const char* erledigt : {"J", "N"})
            articleRulesDeleteRows(own(cursors_->lose, dm_.TArtikelLose),
                                   QStringLiteral("ArtikelIdx"),
                                   {QString::fromLatin1(erledigt), ida});
    }
    // The key includes the record kind, so that texts of other kinds under the same number stay.
    if (sys().Sprachen)
        articleRulesDeleteRows(own(cursors_->sprachen, dm_.TSprachen), QString(),
                               {dm_.Mandant.ArtikelMandantID, kArtikelKind, ida});
    Table& gehoertZu = own(cursors_->gehoertZu, dm_.TArtikelGehoertZu);
    articleRulesDeleteRows(gehoertZu, QString(), {ida});
    // The second pass goes by the other index and catches the rows in which this article is the
    // related one.
    articleRulesDeleteRows(gehoertZu, QStringLiteral("GehoertZuIdx"), {ida});
    // The bookings' cursor: all clients' months of the number in this table.
    articleRulesDeleteRows(*dm_.TArtikelUmsatzBook, QStringLiteral("ArtikelIdx"), {ida});
    // A failed index update ends the deletion, and beforeDelete() then rolls back the rows removed
    // above.
    if (!index_->UpdateArtikelIndex(IndexLoeschen, ida, {}))
        throw db::Aborted();
}

// Limits the lot table to one article and one value of LoseErledigt by using the same key as lower
// and upper bound. The range does not follow later changes of the article or the flag, so this has
// to be called again after them; LoseArtikelIDa keeps the number the range was set for.
void ArticleRules::SetArtikelIndex() {
    if (filter_.ArtikelDebugging || !sys().ArtikelLose || !dm_.TArtikelLose->isOpen())
        return;
    Table& lose = *dm_.TArtikelLose;
    if (lose.indexName() != u"ArtikelIdx")
        lose.setIndexName(QStringLiteral("ArtikelIdx"));
    LoseArtikelIDa = articleRulesText(*dm_.TArtikel, "IDa");
    lose.setRange({LoseErledigt, LoseArtikelIDa}, {LoseErledigt, LoseArtikelIDa});
}

// The field is added once and stays on the table when detachIndexTexts() removes the handler, so a
// later call finds it there.
void ArticleRules::attachIndexTexts() {
    Table& words = *dm_.TArtikelIndex;
    if (!words.findField(QStringLiteral("Bezeichnung"))) {
        Field& f =
            words.addCalculatedField(QStringLiteral("Bezeichnung"), db::FieldType::String, 200);
        f.setDisplayLabel(QStringLiteral("Artikel"));
    }
    words.fieldByName(QStringLiteral("IDa")).setDisplayLabel(QStringLiteral("Artikel-Nr."));
    words.onCalcFields.add(kArticleRulesRule, db::RulePhase::Check, [this](Table& r) {
        Table& a = core::ownCursor(cursors_->artikelText, *dm_.TArtikelLink);
        // Despite its name the calculated field shows the article's SuchBegriff; a word whose
        // article is not found gets an empty value.
        const QVariantList v = a.lookup(QStringLiteral("IDa"), {articleRulesText(r, "IDa")},
                                        QStringLiteral("SuchBegriff"));
        r.fieldByName(QStringLiteral("Bezeichnung")).setValue(v.isEmpty() ? QVariant() : v[0]);
    });
}

void ArticleRules::detachIndexTexts() {
    if (dm_.TArtikelIndex)
        dm_.TArtikelIndex->onCalcFields.remove(kArticleRulesRule);
}

// Evaluated per row with filter_ as it stands at that moment, so a changed filter takes effect
// only for rows read afterwards.
bool ArticleRules::filterRecord(Table& t) {
    return TArtikelFilterRecord(t, filter_, dm_.Mandant.NachKommaMenge);
}

bool ArticleRules::positionFilterRecord(Table& t) {
    return TArtikelBelegPositionenFilterRecord(t, positionen_);
}

}  // namespace vx::articles
