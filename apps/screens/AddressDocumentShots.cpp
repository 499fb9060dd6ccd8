/*
 * Registers two windows with the address list's documents page, one showing documents and one
 * showing their lines. Building either one first prepares the sample data of the first address:
 * documents without a type get one, and an invoice gets two lines. The form is created after that,
 * the contracts and documents pages are attached to it, and for the second window the view is
 * switched with a click.
 */
#include "apps/screens/AddressDocumentShots.h"

#include "addresses/belege/forms/BelegePage.h"
#include "addresses/contracts/forms/VertraegePage.h"
#include "addresses/forms/TFormAdressen.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QRadioButton>
#include <QTabWidget>

namespace vx::screens {

namespace {

// The sample documents of address `adresse` as documents (not contracts), and two lines of its
// invoice, past the rules.
void markAsDocuments(TDatenModul& dm, int adresse) {
    // A separate table object on the same data, so the rules on dm.TBelege do not run and its
    // current record stays where it is.
    db::Table own(*dm.database());
    own.setFolder(dm.TBelege->folder());
    own.setTableName(QStringLiteral("Belege"));
    own.open();
    for (own.first(); !own.eof(); own.next()) {
        // Documents of other addresses and those that already have a type are passed over, so a
        // second call changes nothing here.
        if (own.fieldByName(QStringLiteral("AdresseID")).asInteger() != adresse ||
            !own.fieldByName(QStringLiteral("Typ")).isNull())
            continue;
        own.edit();
        own.fieldByName(QStringLiteral("Typ")).setValue(1);
        own.post();
    }
    // The rows were changed through another table object, so the list of the address's documents
    // has to be reread.
    dm.TAdresseBelege->refresh();
    // Two lines of invoice 201, once.
    db::Table pos(*dm.database());
    pos.setFolder(dm.TBelegPositionen->folder());
    pos.setTableName(QStringLiteral("BelegPositionen"));
    pos.open();
    // One line found for group 4, document 201 is enough to stop. Both windows call this function,
    // and the lines would otherwise be entered twice.
    if (pos.locate(QStringLiteral("BelegGruppeID;BelegID"), {4, 201}))
        return;
    const struct {
        const char *artikel, *text;
        double menge, preis;
    } zeilen[] = {{"2000", "Akku-Bohrschrauber 18 V", 2, 129.00},
                  {"3000", "Arbeitshandschuhe Größe 10", 12, 3.49}};
    int id = 0;
    // The lines are numbered 1 and 2 within the invoice, as `id` is raised before it is stored.
    for (const auto& z : zeilen) {
        pos.append();
        pos.fieldByName(QStringLiteral("BelegGruppeID")).setValue(4);
        pos.fieldByName(QStringLiteral("BelegID")).setValue(201);
        pos.fieldByName(QStringLiteral("ID")).setValue(++id);
        pos.fieldByName(QStringLiteral("AdresseID")).setValue(adresse);
        pos.fieldByName(QStringLiteral("Belegdatum")).setValue(QDate(2026, 3, 5));
        pos.fieldByName(QStringLiteral("ArtikelIDa")).setValue(QString::fromLatin1(z.artikel));
        // Read as UTF-8 because of the umlaut in "Größe"; the article numbers above are plain
        // digits.
        pos.fieldByName(QStringLiteral("Bezeichnung")).setValue(QString::fromUtf8(z.text));
        pos.fieldByName(QStringLiteral("Menge")).setValue(z.menge);
        pos.fieldByName(QStringLiteral("EinzelPreis")).setValue(z.preis);
        pos.fieldByName(QStringLiteral("WaehrungIDa")).setValue(QStringLiteral("€"));
        pos.post();
    }
}

}  // namespace

void addAddressDocumentShots(ui::Catalogue& c) {
    // The flag is captured by value, so each window function keeps its own view after the loop has
    // ended.
    for (const bool positionen : {false, true}) {
        c.addWindow({positionen ? QStringLiteral("TFormAdressen_BelegPositionen")
                                : QStringLiteral("TFormAdressen_Belege"),
                     0, QStringLiteral("-"), QStringLiteral("-"),
                     [positionen](ui::WindowContext&) -> std::unique_ptr<QObject> {
                         TDatenModul& dm = *DatenModul();
                         // Without the table of an address's documents there is no page to show,
                         // and no window is built.
                         if (!dm.TAdresseBelege)
                             return nullptr;
                         dm.TAdressen->first();
                         // Done before the form exists, so that its page opens on the prepared
                         // rows. The address is the one just made current by first().
                         markAsDocuments(
                             dm, dm.TAdressen->fieldByName(QStringLiteral("ID")).asInteger());
                         auto form = std::make_unique<TFormAdressen>();
                         form->PageControl->setCurrentIndex(TFormAdressen::TabSheetBelege);
                         addresses::attachVertraegePage(*form);
                         addresses::BelegePage* page = addresses::attachBelegePage(*form);
                         // click() acts like a user's choice and emits the button's clicked
                         // signal, which setChecked would not do.
                         if (positionen)
                             page->RadioPositionen->click();
                         return form;
                     }});
    }
}

}  // namespace vx::screens
