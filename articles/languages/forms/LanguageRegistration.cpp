/*
 * Registers two modal windows in the catalogue under string keys, so that callers open them by
 * name with a PickRequest. Each handler fetches the rules at the moment of the call, opens its
 * window on the rules' data module and returns nullopt on every path, because the edits go
 * straight into the datasets and there is no picked value to hand back.
 */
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
                    // An appended translation takes its Table and IDa from these rules fields, so
                    // they are set before the form exists. They keep their values after the form
                    // has closed.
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
                    // The handler neither appends nor edits; the dialog works on TArtikelSprachen
                    // in whatever state the caller left it.
                    TDlgArtikelSprache dlg(*dm.dataSource(dm.TArtikelSprachen),
                                           r.control ? r.control->window() : nullptr);
                    dlg.PrepareCaption();
                    ui::runModal(dlg);
                    return std::nullopt;
                });
}

}  // namespace vx::articles
