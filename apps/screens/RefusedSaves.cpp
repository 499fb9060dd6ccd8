/*
 * Registers catalogue windows that drive a real list form: the form is built, its insert button
 * pressed, a few field values written and its post button pressed. The table is passed as a member
 * pointer of the data module and looked up only when the window is opened, so registering needs no
 * data module. The entries differ only in form class, table and values, chosen so that a rule
 * stops the save.
 */
#include "apps/screens/RefusedSaves.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"

#include "platform/ui/DbNavigator.h"
#include "shell/lists/forms/TFormLaender.h"
#include "shell/lists/forms/TFormMandanten.h"

#include <QToolButton>

namespace vx::screens {

namespace {

using RefusedSavesValues = std::vector<std::pair<QString, QVariant>>;

// `W` on `table`: a new record with `values`, saved through the navigator's post button.
template <class W>
ui::WindowEntry refused(const char* name, db::Table* TDatenModul::*table,
                        RefusedSavesValues values) {
    return {QString::fromLatin1(name), 0, QStringLiteral("-"), QStringLiteral("-"),
            [table, values](ui::WindowContext& c) -> std::unique_ptr<QObject> {
                db::Table& t = *(DatenModul()->*table);
                auto form = std::make_unique<W>();
                form->show();
                form->DBNavigator->button(ui::DbNavigator::Insert)->click();
                // The values go straight into the table's current record, past the form's edit
                // controls, so the insert click has to come first.
                for (const auto& [field, value] : values)
                    t.fieldByName(field).setValue(value);
                form->DBNavigator->button(ui::DbNavigator::Post)->click();
                // A refused record is still being edited and would be left over for the next user
                // of this shared table. If the save went through, the table is back in Browse and
                // nothing is cancelled.
                c.atEnd([&t] {
                    if (t.state() != db::State::Browse)
                        t.cancel();
                });
                return form;
            }};
}

}  // namespace

void addRefusedSaves(ui::Catalogue& windows) {
    // "Geben Sie eine Nummer ein!"
    windows.addWindow(refused<TFormMandanten>("TFormMandanten-ohne-Nummer",
                                              &TDatenModul::TMandanten,
                                              {{QStringLiteral("Bezeichnung"), "Muster GmbH"}}));
    // "Das Datenverzeichnis wird bereits von Mandant 1 verwendet! ..."
    windows.addWindow(refused<TFormMandanten>("TFormMandanten-Datenverzeichnis",
                                              &TDatenModul::TMandanten,
                                              {{QStringLiteral("ID"), 2},
                                               {QStringLiteral("Bezeichnung"), "Muster GmbH"},
                                               {QStringLiteral("EigeneDatenbank"), true}}));
    // "Es existiert bereits ein Eintrag mit dieser Kennung!"
    windows.addWindow(refused<TFormLaender>(
        "TFormLaender-Kennung-doppelt", &TDatenModul::TLaender,
        {{QStringLiteral("IDa"), "D"}, {QStringLiteral("Bezeichnung"), "Doppelt"}}));
}

}  // namespace vx::screens
