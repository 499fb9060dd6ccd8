/*
 * Registers three windows whose factories run when the catalogue creates them. The notes and
 * discounts factories take the same path: they ask for the installed address parts, give up with
 * nullptr when the one they need is absent, move the shared data module to its first address and
 * add sample rows, then build the form, attach the page and bring it to the front. Rows go only
 * into an empty table, so a repeated run adds none. The representatives dialog needs no sample
 * rows, just two numbers put into its edits.
 */
#include "apps/screens/AddressInfoShots.h"

#include "addresses/discounts/forms/DiscountRegistration.h"
#include "addresses/forms/TFormAdresse.h"
#include "addresses/forms/TFormAdressen.h"
#include "addresses/infos/forms/InfoRegistration.h"
#include "apps/velmarix/Subsystems.h"
#include "batch/forms/TDlgJahrMonat.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/PageControl.h"

#include <QLineEdit>
#include <QTabWidget>

namespace vx::screens {

namespace {

void set(db::Table& t, const char* field, const QVariant& value) {
    t.fieldByName(QString::fromLatin1(field)).setValue(value);
}

// Two notes of the first address, once.
void sampleNotes(TDatenModul& dm) {
    db::Table& n = *dm.TAdresseInfos;
    // Drops a range left on the table, which could otherwise make it look empty and let the notes
    // be added a second time.
    n.cancelRange();
    if (!n.isEmpty())
        return;
    struct Note {
        const char* title;
        const char* text;
        int daysAgo, done, option1, belege2;
    } notes[] = {
        {"Nur gegen Vorkasse", "Zwei Rechnungen offen, Lieferung erst nach Zahlungseingang.", 2, 0,
         0b11, 8},
        {"Neue Anschrift ab März", "Rechnungen an die Niederlassung schicken.", 40, 1, 0b10, 0},
    };
    // Dates count back from today, so the notes keep their age whenever the window is built:
    // daysAgo 40 gives a date 40 days before the run.
    for (const Note& x : notes) {
        n.append();
        set(n, "Datum", core::Clock::today().addDays(-x.daysAgo));
        set(n, "Bezeichnung", QString::fromUtf8(x.title));
        set(n, "Notizen", QString::fromUtf8(x.text));
        set(n, "Erledigt", x.done);
        set(n, "Option1", x.option1);
        // A zero leaves the field unset instead of writing 0, as with the second note.
        if (x.belege2)
            set(n, "Belege2", x.belege2);
        n.post();
    }
}

// A group discount and a discount on the first article of the first address, once.
void sampleDiscounts(TDatenModul& dm) {
    db::Table& r = *dm.TRabatte;
    if (!r.isOpen() || !r.isEmpty())
        return;
    // The article number is read before any discount is appended; it stays empty when there are no
    // articles, and then only the group discount is written.
    dm.TArtikel->first();
    const QString artikel = dm.TArtikel->fieldByName(QStringLiteral("IDa")).asString();
    r.append();
    set(r, "RabattArt", 0);
    set(r, "WarengruppeIDa", QStringLiteral("GETR"));
    set(r, "Rabatt", 5.0);
    r.post();
    if (artikel.isEmpty())
        return;
    r.append();
    set(r, "RabattArt", 1);
    set(r, "ArtikelIDa", artikel);
    set(r, "Rabatt", 12.5);
    r.post();
}

}  // namespace

void addAddressInfoShots(ui::Catalogue& c) {
    c.addWindow({QStringLiteral("TFormAdressen_Infos"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) -> std::unique_ptr<QObject> {
                     const app::InstalledAddressParts parts = app::installedAddressParts();
                     if (!parts.infos)
                         return nullptr;
                     TDatenModul& dm = *DatenModul();
                     // sampleNotes sets no address number itself, so the address list must already
                     // stand on the record the notes are meant for.
                     dm.TAdressen->first();
                     sampleNotes(dm);
                     auto form = std::make_unique<TFormAdressen>();
                     addresses::attachInfoPage(*form, parts.infos, parts.infoCheck);
                     form->PageControl->setCurrentIndex(TFormAdressen::TabSheetInfos);
                     return form;
                 }});
    c.addWindow({QStringLiteral("TFormAdresse_Rabatte"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), [](ui::WindowContext&) -> std::unique_ptr<QObject> {
                     const app::InstalledAddressParts parts = app::installedAddressParts();
                     if (!parts.discounts)
                         return nullptr;
                     TDatenModul& dm = *DatenModul();
                     dm.TAdressen->first();
                     sampleDiscounts(dm);
                     auto form = std::make_unique<TFormAdresse>();
                     addresses::attachDiscountPage(*form, parts.discounts, parts.infoCheck);
                     form->PageControl->setActivePage(TFormAdresse::TabSheetRabatte);
                     return form;
                 }});
    // The address list's change of representatives, asking for the old and the new number.
    c.addWindow({QStringLiteral("TDlgJahrMonat_Vertreter"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), [](ui::WindowContext& context) -> std::unique_ptr<QObject> {
                     // The dialog is built on a reference to these fields. The context keeps them,
                     // because a local of this lambda would be gone once the dialog is returned.
                     auto* fields = context.keep(std::make_unique<batch::PeriodFields>());
                     auto dlg = std::make_unique<batch::TDlgJahrMonat>(*fields);
                     dlg->SetMode(2);
                     dlg->findChild<QLineEdit*>(QStringLiteral("EditMitarbeiter"))
                         ->setText(QStringLiteral("5"));
                     dlg->findChild<QLineEdit*>(QStringLiteral("EditMitarbeiterVorjahr"))
                         ->setText(QStringLiteral("9"));
                     return dlg;
                 }});
}

}  // namespace vx::screens
