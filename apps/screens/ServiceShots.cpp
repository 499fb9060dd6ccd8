/*
 * Puts three sample services on the first address and shows the address form on its services page.
 * The window's factory takes the installed address parts, lets the rules object narrow its table
 * and save the rows, then attaches the page to a new form. The rows have to be in place before the
 * form is built, and the rules object is shared between the sample filling and the page.
 */
#include "apps/screens/ServiceShots.h"

#include "addresses/forms/TFormAdressen.h"
#include "addresses/services/LeistungRegeln.h"
#include "addresses/services/forms/LeistungenRegistration.h"
#include "apps/velmarix/Subsystems.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QTabWidget>

namespace vx::screens {

namespace {

// Only sets a value in the current record, so the table must already be in an append or edit.
void serviceShotsSet(db::Table& t, const char* field, const QVariant& value) {
    t.fieldByName(QString::fromLatin1(field)).setValue(value);
}

}  // namespace

void sampleServices(addresses::LeistungRegeln& regeln, int adresse) {
    // The range comes before the emptiness test, so that the test asks about this address and not
    // about the whole table.
    regeln.SetServiceRange(adresse);
    db::Table& t = regeln.TAdresseBelPos();
    // With services already present nothing is added, so creating the window repeatedly does not
    // pile up rows.
    if (!t.isEmpty())
        return;
    struct Service {
        int daysAgo;
        double menge;
        const char *artikel, *text;
        double preis;
        bool marked;
        int auto_;
    } services[] = {
        {9, 1.5, "WARTUNG", "Wartung der Heizungsanlage\r\nFilter gewechselt", 68.0, false, 1},
        {6, 42, "KM", "Anfahrt", 0.45, true, 1},
        {2, 2.3, "SERVICE", "Fehlersuche Steuerung", 72.5, false, 0},
    };
    for (const Service& s : services) {
        t.append();
        // Dates are relative to the program clock: with today the 20th, the rows fall on the 11th,
        // 14th and 18th.
        serviceShotsSet(t, "FixDatum", core::Clock::today().addDays(-s.daysAgo));
        serviceShotsSet(t, "Menge", s.menge);
        serviceShotsSet(t, "ArtikelIDa", QString::fromLatin1(s.artikel));
        serviceShotsSet(t, "Bezeichnung", QString::fromUtf8(s.text));
        serviceShotsSet(t, "EinzelPreis", s.preis);
        serviceShotsSet(t, "Checked", s.marked);
        serviceShotsSet(t, "Bestellen", s.auto_);
        // Saves the appended row through the rules object; there is no post on the table here, so
        // this call has to stay inside the loop.
        regeln.LeistungSpeichern();
    }
    t.first();
}

void addServiceShots(ui::Catalogue& c) {
    c.addWindow({QStringLiteral("TFormAdressen_Leistungen"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), [](ui::WindowContext&) -> std::unique_ptr<QObject> {
                     const app::InstalledAddressParts parts = app::installedAddressParts();
                     // Without the services part there is no page to show, and the factory answers
                     // with no window.
                     if (!parts.services)
                         return nullptr;
                     TDatenModul& dm = *DatenModul();
                     dm.TAdressen->first();
                     sampleServices(*parts.services,
                                    dm.TAdressen->fieldByName(QStringLiteral("ID")).asInteger());
                     auto form = std::make_unique<TFormAdressen>();
                     addresses::attachLeistungenPage(*form, parts.services, parts.infoCheck);
                     form->PageControl->setCurrentIndex(TFormAdressen::TabSheetLeistungen);
                     return form;
                 }});
}

}  // namespace vx::screens
