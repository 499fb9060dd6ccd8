#include "articles/sets/forms/SetRegistration.h"

#include "articles/sets/SetRules.h"
#include "articles/sets/forms/TDlgBaugruppe.h"
#include "articles/sets/forms/TFormBaugruppen.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/WindowService.h"

#include <QLineEdit>

namespace vx::articles {

namespace {

// The set the windows show when opened on their own: the current article, or else the first set.
QString setOfWindow(TDatenModul& dm) {
    db::Table& a = *dm.TArtikel;
    if (a.fieldByName(QStringLiteral("ArtikelTyp")).asInteger() == 5)
        return a.fieldByName(QStringLiteral("IDa")).asString();
    const QVariantList v =
        dm.TArtikelLink->lookup(QStringLiteral("ArtikelTyp"), {5}, QStringLiteral("IDa"));
    return v.value(0).toString();
}

void rangeOnSet(db::Table& b, const QString& set) {
    b.cancelRange();
    if (b.indexName() != u"ArtikelIdx")
        b.setIndexName(QStringLiteral("ArtikelIdx"));
    b.setRange({set}, {set});
    b.first();
}

}  // namespace

void BaugruppenBearbeiten(SetRules& rules, const QString& caption, QWidget* parent) {
    TFormBaugruppen form(rules, parent);
    form.setWindowTitle(caption);
    rangeOnSet(*rules.dataModule().TBaugruppen, rules.ElementeZuArtikelIDa);
    ui::runModal(form);
}

void registerSetWindows(ui::Catalogue& c, std::function<SetRules*()> rules) {
    c.addWindow({QStringLiteral("TFormBaugruppen"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [rules](ui::WindowContext& ctx) -> std::unique_ptr<QObject> {
                     SetRules* r = rules ? rules() : nullptr;
                     if (!r)
                         return nullptr;
                     TDatenModul& dm = r->dataModule();
                     r->ElementeZuArtikelIDa = setOfWindow(dm);
                     ctx.atEnd([r] { r->ElementeZuArtikelIDa.clear(); });
                     rangeOnSet(*dm.TBaugruppen, r->ElementeZuArtikelIDa);
                     auto form = std::make_unique<TFormBaugruppen>(*r);
                     form->setWindowTitle(QStringLiteral("Elemente zu ") +
                                          r->ElementeZuArtikelIDa);
                     return form;
                 }});
    c.addWindow({QStringLiteral("TDlgBaugruppe"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [rules](ui::WindowContext& ctx) -> std::unique_ptr<QObject> {
                     SetRules* r = rules ? rules() : nullptr;
                     if (!r)
                         return nullptr;
                     TDatenModul& dm = r->dataModule();
                     db::Table& a = *dm.TArtikel;
                     r->ElementeZuArtikelIDa = setOfWindow(dm);
                     db::Table& b = *dm.TBaugruppen;
                     b.append();
                     b.fieldByName(QStringLiteral("UnterArtikelIDa"))
                         .setValue(a.fieldByName(QStringLiteral("IDa")).value());
                     b.fieldByName(QStringLiteral("Beschriftung"))
                         .setValue(a.fieldByName(QStringLiteral("Bezeichnung")).asString().left(25));
                     ctx.atEnd([r, &b] {
                         if (b.state() == db::State::Insert)
                             b.cancel();
                         r->ElementeZuArtikelIDa.clear();
                     });
                     auto dlg = std::make_unique<TDlgBaugruppe>(*dm.dataSource(&b));
                     dlg->EditArtikel->setText(a.fieldByName(QStringLiteral("IDa")).asString() +
                                               QStringLiteral(" - ") +
                                               a.fieldByName(QStringLiteral("Bezeichnung"))
                                                   .asString()
                                                   .section(u'\n', 0, 0)
                                                   .trimmed());
                     return dlg;
                 }});
}

}  // namespace vx::articles
