/*
 * Registers windows that show the address list's detail pages for each of two sample addresses.
 * The sample rows are added when the first of these windows is built, not on registration, because
 * the database is used only then. Each window starts on the first address, opens its page and then
 * moves the list, so the picture shows that the page has followed.
 */
#include "apps/screens/AddressDetailShots.h"

#include "addresses/forms/TFormAdressen.h"
#include "apps/screens/SampleDatabase.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QCoreApplication>
#include <QTabWidget>

namespace vx::screens {

namespace {

// The first two sample addresses.
constexpr int kAddressDetailShotsAddresses[] = {1001, 1002};

// Two contact persons, two additional addresses and two bank accounts for each address, once.
void sampleDetails(TDatenModul& dm) {
    // The sample client keeps several accounts per address, so the list shows its page "Bank".
    dm.Mandant.MultiBank = true;
    if (!dm.TBankverbindungen->isOpen())
        dm.TBankverbindungen->open();
    // The detail tables show the current address's rows only; what was added is kept here.
    static bool added = false;
    // The flag lasts for the whole run of the program and is shared by all the windows built in
    // it. The setting for several accounts and the opening of the bank table come before this
    // check and are repeated on each call.
    if (added)
        return;
    added = true;
    const char* persons[2][2] = {{"Petra Hansen", "Jens Möller"}, {"Ute Brandt", "Kai Roth"}};
    const char* places[2][2] = {{"Lager Nord", "Filiale Altona"}, {"Werk Süd", "Büro Innenstadt"}};
    const char* banks[2][2] = {{"Hansa Bank", "Elbe Sparkasse"},
                               {"Isar Volksbank", "Süd Kreditbank"}};
    // Raised before use, so the rows get the numbers 9101 to 9104. The same number serves for a
    // person, a place and an account, which lie in separate tables.
    int id = 9100;
    for (int a = 0; a < 2; ++a)
        for (int n = 0; n < 2; ++n) {
            ++id;
            // The running number also makes the phone numbers differ: the first person gets "040
            // 9101".
            addSampleRow(*dm.TAnsprechpartner, {{"ID", id},
                                                {"AdresseID", kAddressDetailShotsAddresses[a]},
                                                {"Name", QString::fromUtf8(persons[a][n])},
                                                {"Aktiv", true},
                                                {"Telefon", QStringLiteral("040 %1").arg(id)}});
            addSampleRow(*dm.TZusatzadressen,
                         {{"ID", id},
                          {"AdresseID", kAddressDetailShotsAddresses[a]},
                          {"Name1", QString::fromUtf8(places[a][n])},
                          {"Ort", a == 0 ? QStringLiteral("Hamburg") : QStringLiteral("München")}});
            // Only the first account of each address is marked active for transfers and direct
            // debits. The account number is built from the row number, for example 1234500 + 9101
            // = 1243601.
            addSampleRow(*dm.TBankverbindungen,
                         {{"ID", id},
                          {"AdresseID", kAddressDetailShotsAddresses[a]},
                          {"Empfaenger", QString::fromUtf8(banks[a][n])},
                          {"KontoNr", QStringLiteral("%1").arg(1234500 + id)},
                          {"Blz", QStringLiteral("20010020")},
                          {"AktivUeberweisung", n == 0 ? 1 : 0},
                          {"AktivLastschrift", n == 0 ? 1 : 0}});
        }
    // The tables are reread to show the added rows. TAnsLink is in the list as a second table to
    // refresh; an entry that is null is skipped.
    for (db::Table* t :
         {dm.TAnsprechpartner, dm.TAnsLink, dm.TZusatzadressen, dm.TBankverbindungen})
        if (t)
            t->refresh();
}

}  // namespace

void addAddressDetailShots(ui::Catalogue& c) {
    // The visible name goes into the window's name, the page number selects the tab.
    const struct {
        const char* name;
        int page;
    } pages[] = {{"Ansprechpartner", TFormAdressen::TabSheetAnsprechpartner},
                 {"Zusatzadressen", TFormAdressen::TabSheetZusatzadressen},
                 {"Bank", TFormAdressen::TabSheetBank}};
    // Three pages for two addresses make six windows, from TFormAdressen_Ansprechpartner_1 to
    // TFormAdressen_Bank_2.
    for (const auto& p : pages)
        for (int n = 0; n < 2; ++n) {
            // Copied into locals because the window function captures them by value: it may run
            // long after the loop and the `pages` array are gone.
            const int page = p.page;
            const int address = kAddressDetailShotsAddresses[n];
            c.addWindow(
                {QStringLiteral("TFormAdressen_%1_%2").arg(QLatin1String(p.name)).arg(n + 1), 0,
                 QStringLiteral("-"), QStringLiteral("-"),
                 [page, address](ui::WindowContext&) -> std::unique_ptr<QObject> {
                     TDatenModul& dm = *DatenModul();
                     sampleDetails(dm);
                     // Back to the first address, since a window built earlier may have left the
                     // table on the second.
                     dm.TAdressen->first();
                     auto form = std::make_unique<TFormAdressen>();
                     form->PageControl->setCurrentIndex(page);
                     // Moved on the open list, as scrolling it does.
                     QCoreApplication::processEvents();
                     // Comes after the form is built and pending events are handled, so the page
                     // has to react to a move and does not simply open on the right address.
                     dm.TAdressen->locate(QStringLiteral("ID"), {address});
                     return form;
                 }});
        }
}

}  // namespace vx::screens
