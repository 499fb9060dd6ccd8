#include "articles/languages/forms/LanguageRegistration.h"

#include "articles/languages/LanguageRules.h"
#include "articles/languages/forms/TDlgArtikelSprache.h"
#include "articles/languages/forms/TFormSprachen.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/WindowService.h"
#include "shell/lists/LanguageTexts.h"

namespace vx::articles {

void registerLanguageWindows(ui::Catalogue& c, std::function<LanguageRules*()> rules) {
    c.addPicker(QStringLiteral("SprachenZuTextBearbeiten"),
                [rules](const ui::PickRequest& r) -> std::optional<QString> {
                    LanguageRules* l = rules ? rules() : nullptr;
                    if (!l)
                        return std::nullopt;
                    l->SprachTextTable = qint16(r.args.value(QStringLiteral("art")).toInt());
                    l->SprachTextIDa = r.args.value(QStringLiteral("ida")).toString();
                    l->SprachTextVorlage = r.args.value(QStringLiteral("text")).toString();
                    TFormSprachen form(*l, r.control ? r.control->window() : nullptr);
                    form.setWindowTitle(r.args.value(QStringLiteral("caption")).toString());
                    ui::runModal(form);
                    return std::nullopt;
                });
    c.addPicker(QStringLiteral("ArtikelSpracheBearbeiten"),
                [rules](const ui::PickRequest& r) -> std::optional<QString> {
                    LanguageRules* l = rules ? rules() : nullptr;
                    if (!l)
                        return std::nullopt;
                    TDatenModul& dm = l->dataModule();
                    TDlgArtikelSprache dlg(*dm.dataSource(dm.TArtikelSprachen),
                                           r.control ? r.control->window() : nullptr);
                    dlg.PrepareCaption();
                    ui::runModal(dlg);
                    return std::nullopt;
                });
    c.addWindow({QStringLiteral("TFormSprachen"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [rules](ui::WindowContext& ctx) -> std::unique_ptr<QObject> {
                     LanguageRules* l = rules ? rules() : nullptr;
                     if (!l || !l->dataModule().TSprachen)
                         return nullptr;
                     db::Table& s = *l->dataModule().TSprachen;
                     l->SprachTextTable = shell::kSpracheTextbaustein;
                     const db::Table::View view = s.saveView();
                     ctx.atEnd([&s, view] { s.restoreView(view); });
                     s.setIndexName(QString());
                     s.setRange({0, l->SprachTextTable}, {0, l->SprachTextTable});
                     s.first();
                     auto form = std::make_unique<TFormSprachen>(*l);
                     form->setWindowTitle(
                         shell::sprachenCaption(l->SprachTextTable, l->SprachTextIDa));
                     return form;
                 }});
    c.addWindow({QStringLiteral("TDlgArtikelSprache"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [rules](ui::WindowContext& ctx) -> std::unique_ptr<QObject> {
                     LanguageRules* l = rules ? rules() : nullptr;
                     if (!l || !l->dataModule().TArtikelSprachen)
                         return nullptr;
                     TDatenModul& dm = l->dataModule();
                     db::Table& t = *dm.TArtikelSprachen;
                     t.append();
                     ctx.atEnd([&t] {
                         if (t.state() != db::State::Browse)
                             t.cancel();
                     });
                     auto dlg = std::make_unique<TDlgArtikelSprache>(*dm.dataSource(&t));
                     dlg->PrepareCaption();
                     return dlg;
                 }});
}

}  // namespace vx::articles
