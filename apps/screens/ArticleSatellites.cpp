/*
 * Registers the article dialogs and grids that normally open from a command, each with a lambda
 * that sets up what that command would have prepared. A lambda takes its rules object from the
 * installed article rules, where it needs one, and gives nullptr if it is not there. It then
 * positions the shared cursors or begins a new record, and builds the form on them. As those
 * cursors belong to the whole program, several cases leave steps with the window context that undo
 * the view, the edit mode or the new record when the window goes.
 */
#include "apps/screens/ArticleSatellites.h"

#include "apps/screens/ModalPictures.h"
#include "apps/screens/SampleDatabase.h"
#include "apps/velmarix/Subsystems.h"
#include "articles/batches/BatchRules.h"
#include "articles/languages/LanguageRules.h"
#include "articles/languages/forms/TDlgArtikelSprache.h"
#include "articles/languages/forms/TFormSprachen.h"
#include "articles/sets/SetRules.h"
#include "articles/sets/forms/TDlgBaugruppe.h"
#include "articles/sets/forms/TFormBaugruppen.h"
#include "articles/stocktaking/forms/TFormArtikelInventur.h"
#include "articles/stocktaking/forms/TFormArtikelLosInventur.h"
#include "articles/suppliers/SupplierRules.h"
#include "articles/suppliers/forms/TFormArtikelLieferant.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "shell/lists/LanguageTexts.h"
#include "shell/lists/forms/TFormTextbausteine.h"

#include <QDate>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

namespace vx::screens {

namespace {

// Hands back the field itself, not its value, so callers can both read it and set it.
db::Field& fld(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

// A new record given up when the window is gone.
void appendUntilEnd(ui::WindowContext& context, db::Table& t) {
    t.append();
    // The step runs after this function has returned and holds the table by reference, so the
    // table must outlive the context.
    context.atEnd([&t] {
        // The dialog may have posted or cancelled the record itself. The table is then back in
        // Browse and there is nothing left to cancel.
        if (t.state() != db::State::Browse)
            t.cancel();
    });
}

// The cursor's view and its editing by itself come back when the window is gone.
void keepView(ui::WindowContext& context, db::Table& t, bool autoEdit) {
    // Callers must come here before they set a filter, an index or a range, since the guard can
    // bring back only what was in force when it was made.
    context.keep(std::make_unique<db::ViewGuard>(t));
    db::DataSource* source = DatenModul()->dataSource(&t);
    // The old setting is read before it is overwritten and is copied into the closing step, so a
    // source that did not edit by itself goes back to that.
    const bool before = source->autoEdit();
    source->setAutoEdit(autoEdit);
    context.atEnd([source, before] { source->setAutoEdit(before); });
}

// Three batches of the first two articles, when the sample has none.
void sampleBatches(TDatenModul& dm) {
    db::Table& lose = *dm.TArtikelLose;
    // A range left on the cursor could hide existing batches and make the table look empty, and
    // the samples would then be added a second time.
    lose.cancelRange();
    if (!lose.isEmpty())
        return;
    // The last two numbers are Menge and MengeFrei: L-2026-114 has 12 of 50 free, and L-2026-131
    // has none of its 40.
    const struct {
        const char* artikel;
        const char* los;
        double menge, frei;
    } kBatches[] = {
        {"1000", "L-2026-114", 50, 12}, {"1000", "L-2026-131", 40, 0}, {"1001", "H7731", 10, 4}};
    for (const auto& b : kBatches) {
        lose.append();
        fld(lose, "ArtikelIDa").setValue(QLatin1String(b.artikel));
        fld(lose, "LosIDa").setValue(QLatin1String(b.los));
        fld(lose, "Datum").setValue(QDate(2026, 11, 3));
        // The text is looked up in the article table, so it agrees with the article's own. Should
        // the lookup find nothing, value(0) gives an empty value instead of reading past the end
        // of the list.
        fld(lose, "Bezeichnung")
            .setValue(dm.TArtikel
                          ->lookup(QStringLiteral("IDa"), {QLatin1String(b.artikel)},
                                   QStringLiteral("Bezeichnung"))
                          .value(0));
        fld(lose, "Menge").setValue(b.menge);
        fld(lose, "MengeFrei").setValue(b.frei);
        lose.post();
    }
}

// The text block "AGB" with its English and French texts, and the two languages.
void sampleTextBlock(TDatenModul& dm) {
    // The block alone stands for the whole sample: if it is there, neither the languages nor the
    // translations are checked or added.
    if (dm.TTextbausteine->locate(QStringLiteral("IDa"), {QStringLiteral("AGB")}))
        return;
    addSampleRow(
        *dm.TTextbausteine,
        {{"IDa", QStringLiteral("AGB")},
         {"Bezeichnung", QStringLiteral("Allgemeine Geschäftsbedingungen")},
         {"DruckText", QStringLiteral("Es gelten unsere Allgemeinen Geschäftsbedingungen.")}});
    const struct {
        const char* sprache;
        const char* name;
        const char* text;
    } kTexts[] = {{"E", "Englisch", "Our general terms and conditions apply."},
                  {"F", "Französisch", "Nos conditions générales de vente s'appliquent."}};
    // Each pass writes the language first and then the translation that refers to it by the same
    // letter, "E" or "F". Names and texts are read as UTF-8 because of letters such as "ö" and
    // "é", which Latin-1 would turn into two characters each.
    for (const auto& t : kTexts) {
        addSampleRow(*dm.TELLink, {{"Kennung", 3},
                                   {"IDa", QString::fromLatin1(t.sprache)},
                                   {"Bezeichnung", QString::fromUtf8(t.name)}});
        addSampleRow(*dm.TSprachen, {{"MandantID", 0},
                                     {"Table", vx::shell::kSpracheTextbaustein},
                                     {"IDa", QStringLiteral("AGB")},
                                     {"SpracheIDa", QString::fromLatin1(t.sprache)},
                                     {"Sprachtext", QString::fromUtf8(t.text)}});
    }
    // The three cursors are read again so that the lists opened next show the new rows.
    dm.TTextbausteine->refresh();
    dm.TELLink->refresh();
    dm.TSprachen->refresh();
}

// Builds the stock-taking grid for the three entries that differ in mode. Only mode 2 is given
// price columns here; the other two pass the empty default.
std::unique_ptr<TFormArtikelInventur> entryGrid(ui::WindowContext& context, int mode,
                                                const QStringList& priceColumns = {}) {
    TDatenModul& dm = *DatenModul();
    // This comes before the filter below, so the article list gets its earlier view back when the
    // grid closes.
    keepView(context, *dm.TArtikel, true);
    // For whole numbers the filter keeps the article types 2, 3 and 4. Mode 2 sets no filter of
    // its own.
    if (mode != 2) {
        dm.TArtikel->setFilter(QStringLiteral("ArtikelTyp>1 and ArtikelTyp<5"));
        dm.TArtikel->setFiltered(true);
    }
    // The cursor goes to the first record after the filter is set, so the grid starts on an
    // article that passes it.
    dm.TArtikel->first();
    auto form =
        std::make_unique<TFormArtikelInventur>(*dm.dataSource(dm.TArtikel), batch::runner());
    form->SetMode(mode, priceColumns);
    return form;
}

}  // namespace

void addArticleSatellites(ui::Catalogue& c, ModalPictures& pictures) {
    // Shortens the entries below to a name and a function. The function is only stored here, and
    // no cursor moves until the catalogue calls it.
    const auto add = [&c](const char* name,
                          std::function<std::unique_ptr<QObject>(ui::WindowContext&)> create) {
        c.addWindow(
            {QLatin1String(name), 0, QStringLiteral("-"), QStringLiteral("-"), std::move(create)});
    };
    add("TFormArtikelInventur", [](ui::WindowContext& context) { return entryGrid(context, 1); });
    add("TFormArtikelInventur_Preise", [](ui::WindowContext& context) {
        return entryGrid(context, 2,
                         {QStringLiteral("Letzter EK"), QStringLiteral("Netto VK"),
                          QStringLiteral("VK inkl. MwSt"), QStringLiteral("neuer Netto EK"),
                          QStringLiteral("errechneter Netto EK")});
    });
    add("TFormArtikelInventur_Bestellwesen",
        [](ui::WindowContext& context) { return entryGrid(context, 3); });
    add("TFormArtikelLosInventur", [](ui::WindowContext& context) -> std::unique_ptr<QObject> {
        TDatenModul& dm = *DatenModul();
        articles::BatchRules* rules = app::installedArticleRules().batches;
        if (!rules || !dm.TArtikelLose->isOpen())
            return nullptr;
        // The samples are written before the range below is set, because sampleBatches itself
        // cancels any range on this cursor.
        sampleBatches(dm);
        keepView(context, *dm.TArtikelLose, true);
        // The flag sits on the shared rules object and would outlast the window, so the context
        // clears it at the end. It is set before the cursor moves and the form is built.
        rules->StateChangeAusgesetzt = true;
        context.atEnd([rules] { rules->StateChangeAusgesetzt = false; });
        db::Table& lose = *dm.TArtikelLose;
        // A range works on the fields of the index in use, so the index is chosen first. Both
        // bounds are 1, which leaves the batches whose first index field is 1.
        lose.setIndexName(QStringLiteral("InventurIdx"));
        lose.setRange({1}, {1});
        lose.first();
        return std::make_unique<TFormArtikelLosInventur>(*dm.dataSource(&lose), batch::runner());
    });
    add("TFormBaugruppen", [](ui::WindowContext&) -> std::unique_ptr<QObject> {
        articles::SetRules* rules = app::installedArticleRules().sets;
        if (!rules)
            return nullptr;
        // The set's number is put on the shared rules, which the form is given, and serves as both
        // bounds of the range below. The grid therefore holds the elements of set 5000 and no
        // others.
        rules->ElementeZuArtikelIDa = QStringLiteral("5000");
        db::Table& b = *DatenModul()->TBaugruppen;
        b.cancelRange();
        b.setIndexName(QStringLiteral("ArtikelIdx"));
        b.setRange({rules->ElementeZuArtikelIDa}, {rules->ElementeZuArtikelIDa});
        b.first();
        auto form = std::make_unique<TFormBaugruppen>(*rules);
        form->setWindowTitle(QStringLiteral("Elemente im Set 5000"));
        return form;
    });
    add("TDlgBaugruppe", [](ui::WindowContext& context) -> std::unique_ptr<QObject> {
        TDatenModul& dm = *DatenModul();
        articles::SetRules* rules = app::installedArticleRules().sets;
        if (!rules)
            return nullptr;
        // The article list appends the element for the article picked there.
        rules->ElementeZuArtikelIDa = QStringLiteral("5000");
        db::Table& a = *dm.TArtikel;
        // Article 1002 plays the article picked in the list. The cursor must stand on it before
        // the fields are copied, as they are read from the current record.
        a.findKey({QStringLiteral("1002")});
        db::Table& b = *dm.TBaugruppen;
        // The record has to be in insert state before its fields can be set. It is never posted
        // here, so the sample set keeps its elements.
        appendUntilEnd(context, b);
        fld(b, "UnterArtikelIDa").setValue(fld(a, "IDa").value());
        fld(b, "ArtikelTyp").setValue(fld(a, "ArtikelTyp").value());
        fld(b, "Beschriftung").setValue(fld(a, "Beschriftung").value());
        fld(b, "Bezeichnung").setValue(fld(a, "Bezeichnung").value());
        auto dlg = std::make_unique<TDlgBaugruppe>(*dm.dataSource(&b));
        // The edit gets its text by hand, from the article and not from the new element.
        dlg->EditArtikel->setText(fld(a, "Bezeichnung").asString());
        return dlg;
    });
    add("TDlgArtikelSprache", [](ui::WindowContext& context) -> std::unique_ptr<QObject> {
        TDatenModul& dm = *DatenModul();
        if (!app::installedArticleRules().languages)
            return nullptr;
        dm.TArtikel->first();
        auto dlg = std::make_unique<TDlgArtikelSprache>(*dm.dataSource(dm.TArtikelSprachen));
        dlg->PrepareCaption();
        // A new text, the article's Bezeichnung taken over for translating.
        appendUntilEnd(context, *dm.TArtikelSprachen);
        // The record begun above is still open, so this sets the proposed text in it without
        // storing anything.
        fld(*dm.TArtikelSprachen, "Sprachtext").setValue(fld(*dm.TArtikel, "Bezeichnung").value());
        return dlg;
    });
    // The text-block list on "AGB"; its language button opens the translation list, whose
    // picture is TFormSprachen_Textbaustein.
    add("TFormTextbausteine_Sprachen", [&pictures](ui::WindowContext&) -> std::unique_ptr<QObject> {
        TDatenModul& dm = *DatenModul();
        if (!app::installedArticleRules().languages)
            return nullptr;
        sampleTextBlock(dm);
        auto form = std::make_unique<TFormTextbausteine>();
        dm.TTextbausteine->locate(QStringLiteral("IDa"), {QStringLiteral("AGB")});
        // The name must be on order before the click, because the translation list opens modally
        // and is photographed while the click is still being handled.
        pictures.photographNext(QStringLiteral("TFormSprachen"),
                                QStringLiteral("TFormSprachen_Textbaustein"));
        // The zero timer delays the click until the event loop runs again, after this function has
        // handed over the form. A direct click would open the modal list in here and hold up the
        // return. With the button as the receiver, the click is dropped if the form goes first.
        QTimer::singleShot(0, form->ButtonSprachen, &QToolButton::click);
        return form;
    });
    add("TFormSprachen", [](ui::WindowContext&) -> std::unique_ptr<QObject> {
        articles::LanguageRules* rules = app::installedArticleRules().languages;
        if (!rules)
            return nullptr;
        // The form is given nothing but the rules, so the table and the key of the text block are
        // set there before it is built.
        rules->SprachTextTable = 250;
        rules->SprachTextIDa = QStringLiteral("AGB");
        auto form = std::make_unique<TFormSprachen>(*rules);
        form->setWindowTitle(QStringLiteral("Sprachen zu Textbaustein AGB"));
        return form;
    });
    add("TFormArtikelLieferant", [](ui::WindowContext& context) -> std::unique_ptr<QObject> {
        TDatenModul& dm = *DatenModul();
        articles::SupplierRules* rules = app::installedArticleRules().suppliers;
        if (!rules)
            return nullptr;
        // The article is chosen before the new record is begun, so that it is the current one when
        // the append runs.
        dm.TArtikel->first();
        appendUntilEnd(context, *dm.TArtikelLieferanten);
        return std::make_unique<TFormArtikelLieferant>(*rules,
                                                       *dm.dataSource(dm.TArtikelLieferanten));
    });
}

}  // namespace vx::screens
