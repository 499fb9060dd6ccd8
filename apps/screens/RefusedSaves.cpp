#include "apps/screens/RefusedSaves.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"

#if defined(VX_HAVE_SHELL_LISTS_FORMS) && __has_include("shell/lists/forms/TFormMandanten.h")
#include "platform/ui/DbNavigator.h"
#include <QToolButton>
#include "shell/lists/forms/TFormLaender.h"
#include "shell/lists/forms/TFormMandanten.h"
#define VX_HAVE_LISTS 1
#endif

namespace vx::screens {

#ifdef VX_HAVE_LISTS
namespace {

using Values = std::vector<std::pair<QString, QVariant>>;

// `W` on `table`: a new record with `values`, saved through the navigator's post button.
template <class W>
WindowFactory refused(db::Table* TDatenModul::*table, Values values) {
    return [table, values](ScreenContext& c) -> std::unique_ptr<QWidget> {
        db::Table& t = *(c.dm.*table);
        auto form = std::make_unique<W>();
        form->show();
        form->DBNavigator->button(ui::DbNavigator::Insert)->click();
        for (const auto& [field, value] : values)
            t.fieldByName(field).setValue(value);
        form->DBNavigator->button(ui::DbNavigator::Post)->click();
        c.cleanups.push_back([&t] {
            if (t.state() != db::State::Browse)
                t.cancel();
        });
        return form;
    };
}

}  // namespace
#endif

void addRefusedSaves(std::vector<ScreenWindow>& windows) {
#ifdef VX_HAVE_LISTS
    // "Geben Sie eine Nummer ein!"
    windows.push_back({QStringLiteral("TFormMandanten-ohne-Nummer"),
                       refused<TFormMandanten>(&TDatenModul::TMandanten,
                                               {{QStringLiteral("Bezeichnung"), "Muster GmbH"}})});
    // "Das Datenverzeichnis wird bereits von Mandant 1 verwendet! ..."
    windows.push_back({QStringLiteral("TFormMandanten-Datenverzeichnis"),
                       refused<TFormMandanten>(&TDatenModul::TMandanten,
                                               {{QStringLiteral("ID"), 2},
                                                {QStringLiteral("Bezeichnung"), "Muster GmbH"},
                                                {QStringLiteral("EigeneDatenbank"), true}})});
    // "Es existiert bereits ein Eintrag mit dieser Kennung!"
    windows.push_back({QStringLiteral("TFormLaender-Kennung-doppelt"),
                       refused<TFormLaender>(&TDatenModul::TLaender,
                                             {{QStringLiteral("IDa"), "D"},
                                              {QStringLiteral("Bezeichnung"), "Doppelt"}})});
#else
    Q_UNUSED(windows);
#endif
}

}  // namespace vx::screens
