/*
 * Keeps the rules of two tables, set elements in TBaugruppen and accessory links in
 * TArtikelGehoertZu, and sums up set weights. install() adds handlers to the tables' events under
 * one name, and the destructor takes them off by that name. ElementeZuArtikelIDa ties the parts
 * together: new elements get it as their set, ElementErlaubt refuses it as an element, and
 * BaugruppeNeuBerechnen sums its rows. Saving or deleting an element sets ElementeGeaendert.
 */
#include "articles/sets/SetRules.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/AuditStamp.h"
#include "core/records/DatasetHelpers.h"
#include "core/records/OwnCursor.h"
#include "core/tools/MarkedText.h"
#include "core/tools/NumberText.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <cmath>

namespace vx::articles {

namespace {

using db::Table;

const QString kRule = QStringLiteral("sets");

db::Field& field(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

void addCalculated(Table& t, const char* name, int size) {
    if (!t.findField(QString::fromLatin1(name)))
        t.addCalculatedField(QString::fromLatin1(name), db::FieldType::String, size);
}

}  // namespace

QStringList elementDruckKlassen() {
    return {QStringLiteral("Angebot"),      QStringLiteral("Auftragsbestätigung"),
            QStringLiteral("Auftrags-Tasche"), QStringLiteral("Lieferschein"),
            QStringLiteral("Rechnung / Gutschrift"), QStringLiteral("Preisanfrage"),
            QStringLiteral("Bestellung / Stornierung"), QStringLiteral("Produktion")};
}

SetRules::SetRules(TDatenModul& dm) : dm_(dm) {}

// Handlers hold the this pointer, so they must be gone before the object is; the data module has
// to be alive at that point. A missing table is skipped, as in install().
SetRules::~SetRules() {
    if (Table* b = dm_.TBaugruppen) {
        for (auto* e : {&b->onNewRecord, &b->beforePost, &b->onCalcFields})
            e->remove(kRule);
        for (auto* e : {&b->afterPost, &b->afterDelete})
            e->remove(kRule);
    }
    if (Table* g = dm_.TArtikelGehoertZu) {
        for (auto* e : {&g->onNewRecord, &g->beforePost, &g->onCalcFields})
            e->remove(kRule);
    }
}

// Moving this cursor leaves the shared TArtikelLink where it is. Callers get the same cursor back,
// so a later findKey moves the record an earlier caller still uses.
Table& SetRules::articles() {
    return core::ownCursor(articles_, *dm_.TArtikelLink);
}

Table& SetRules::elements() {
    return core::ownCursor(elements_, *dm_.TBaugruppen);
}

void SetRules::install() {
    if (Table* b = dm_.TBaugruppen) {
        addCalculated(*b, "BezeichnungGrid", 80);
        b->onNewRecord.add(kRule, db::RulePhase::Check, [this](Table& t) { elementNewRecord(t); });
        b->beforePost.add(kRule, db::RulePhase::Stamp, [this](Table& t) { elementBeforePost(t); });
        b->afterPost.add(kRule, db::RulePhase::After, [this](Table& t) { elementAfterPost(t); });
        b->afterDelete.add(kRule, db::RulePhase::After,
                           [this](Table&) { ElementeGeaendert = true; });
        // The limit of 80 matches the field size given to addCalculated above.
        b->onCalcFields.add(kRule, db::RulePhase::Check, [](Table& t) {
            field(t, "BezeichnungGrid").setValue(core::TextToOneLine(
                field(t, "Bezeichnung").asString(), 80));
        });
    }
    if (Table* g = dm_.TArtikelGehoertZu) {
        addCalculated(*g, "BezeichnungGrid", 80);
        field(*g, "BezeichnungGrid").setDisplayLabel(QStringLiteral("Bezeichnung"));
        // A table not yet open has no stored fields to label.
        for (const auto& [name, text] : {std::pair{"ArtikelIDa", "Artikel-Nr."},
                                         {"GehoertZuIDa", "Gehört zu-Nr."},
                                         {"AutoAngebot", "Auto"}})
            if (db::Field* f = g->findField(QString::fromLatin1(name)))
                f->setDisplayLabel(QString::fromUtf8(text));
        g->onNewRecord.add(kRule, db::RulePhase::Check,
                           [this](Table& t) { accessoryNewRecord(t); });
        g->beforePost.add(kRule, db::RulePhase::Check,
                          [this](Table& t) { accessoryBeforePost(t); });
        g->onCalcFields.add(kRule, db::RulePhase::Check,
                            [this](Table& t) { accessoryCalcFields(t); });
    }
}

void SetRules::elementNewRecord(Table& t) {
    field(t, "ArtikelIDa").setValue(ElementeZuArtikelIDa);
    // SuchCode is true while the list says it is shown, and false when no callback is set.
    field(t, "SuchCode").setValue(list_.shown && list_.shown());
    field(t, "Mehrfach").setValue(false);
    field(t, "Optional").setValue(false);
    field(t, "Drucken").setValue(true);
    field(t, "Druck").setValue(255);
    core::SetNewUser(t);
}

void SetRules::elementBeforePost(Table& t) {
    // An empty quantity stays empty; a filled one is rounded to the client's quantity decimals, so
    // with 2 decimals 1.234 is stored as 1.23.
    db::Field& menge = field(t, "Menge");
    if (!menge.isNull())
        menge.setValue(core::RundeWert(dm_.Mandant.NachKommaMenge, menge.asFloat()));
    core::SetEditUser(t);
    // While the list is shown, its druck() value replaces the one in the record. The mask keeps
    // the low eight bits, so the result lies between 0 and 255.
    if (list_.shown && list_.shown() && list_.druck)
        field(t, "Druck").setValue(list_.druck() & 0xFF);
}

void SetRules::elementAfterPost(Table& t) {
    ElementeGeaendert = true;
    core::InitPositionFromId(t, true);
}

void SetRules::accessoryNewRecord(Table& t) {
    field(t, "AutoAngebot").setValue(false);
    core::SetNewUser(t);
}

void SetRules::accessoryBeforePost(Table& t) {
    // Two empty numbers count as equal too and are refused. The throw comes before the stamp and
    // stops the post.
    if (field(t, "ArtikelIDa").asString() == field(t, "GehoertZuIDa").asString()) {
        ui::showError(QStringLiteral("Ein Artikel kann nicht sich selber zugewiesen werden!"));
        throw db::Aborted();
    }
    core::SetEditUser(t);
}

void SetRules::accessoryCalcFields(Table& t) {
    QString text;
    // accessoryArticles_ is a cursor apart from articles_, so filling the grid text cannot move
    // the article a weight sum is reading.
    try {
        const QVariantList v = core::ownCursor(accessoryArticles_, *dm_.TArtikelLink)
                                   .lookup(QStringLiteral("IDa"), {field(t, "ArtikelIDa").value()},
                                           QStringLiteral("Bezeichnung"));
        if (!v.isEmpty())
            text = core::TextToOneLine(v[0].toString(), 80);
    } catch (const db::DbError&) {
        // A failing look-up shows no text.
    }
    field(t, "BezeichnungGrid").setValue(text);
}

bool SetRules::ElementErlaubt(const QString& ida, int typ) const {
    if (ida == ElementeZuArtikelIDa) {
        ui::showError(
            QStringLiteral("Dies ist der Artikel, dessen Elemente Sie gerade bearbeiten!"));
        return false;
    }
    // Type 5 is a set article; refusing it keeps sets from being nested. The message is shown
    // here, so the caller just acts on the result.
    if (typ == 5) {
        ui::showError(QStringLiteral("Set-Artikel können nicht als Elemente verwendet werden!"));
        return false;
    }
    return true;
}

// Without a chosen set the current article is taken; with neither, nothing happens.
void SetRules::BaugruppeNeuBerechnen() {
    Table& current = *dm_.TArtikel;
    const QString currentIDa = field(current, "IDa").asString();
    const QString set = ElementeZuArtikelIDa.isEmpty() ? currentIDa : ElementeZuArtikelIDa;
    if (set.isEmpty())
        return;
    const int decimals = dm_.Mandant.NachKommaMenge;
    double sum = 0;
    Table& rows = elements();
    rows.cancelRange();
    if (rows.indexName() != u"ArtikelIdx")
        rows.setIndexName(QStringLiteral("ArtikelIdx"));
    rows.setRange({set}, {set});
    Table& a = articles();
    for (rows.first(); !rows.eof(); rows.next()) {
        if (field(rows, "SuchCode").asBoolean())
            continue;
        // Rounded as in elementBeforePost; zero, negative and tiny quantities then add nothing.
        const double q = core::RundeWert(decimals, field(rows, "Menge").asFloat());
        if (q <= 0.0009)
            continue;
        const QString element = field(rows, "UnterArtikelIDa").asString();
        // An element without an article gives a warning and adds nothing, but the rest is still
        // summed and stored.
        if (!a.findKey({element})) {
            ui::showWarning(QStringLiteral("Artikel ") + element +
                            QStringLiteral(" zum Summieren der Gewichte nicht gefunden!"));
            continue;
        }
        const int pe = field(a, "PreisEinheit").asInteger();
        const double w = field(a, "Gewicht").asFloat();
        // Gewicht applies to PreisEinheit units: 12 for 100 units and a quantity of 50 give 12 *
        // 50 / 100 = 6. Below 2 there is no division, so a PreisEinheit of 0 does no harm.
        sum += pe < 2 ? w * q : w * q / pe;
    }
    rows.cancelRange();

    const bool isCurrent = set == currentIDa;
    Table& target = isCurrent ? current : a;
    // The loop has moved this cursor through the elements, so it must go back to the set itself
    // before the write.
    if (!isCurrent && !a.findKey({set}))
        return;
    // Differences up to 0.0009 are ignored: no edit, no post and no new stamp.
    if (std::fabs(field(target, "Gewicht").asFloat() - sum) <= 0.0009)
        return;
    target.edit();
    try {
        // A sum below 0.001 is stored as an empty field, not as 0.
        if (sum >= 0.001)
            field(target, "Gewicht").setValue(sum);
        else
            field(target, "Gewicht").clear();
        if (isCurrent) {
            // Must be in place before post(), so that storing a computed weight does not count as
            // an edit.
            core::SkipNextEditStamp quiet;
            target.post();
        } else {
            // The own cursor carries no rules: the stamp is set here.
            core::SetAuditFields(target, true);
            target.post();
        }
    } catch (...) {
        // The record is not left open after a failure; the exception still reaches the caller.
        if (target.state() != db::State::Browse)
            target.cancel();
        throw;
    }
}

}  // namespace vx::articles
