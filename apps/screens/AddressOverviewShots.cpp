/*
 * Builds three overview windows over the shared data module. The two dialogs are one class in
 * different modes: sample rows are added first, then a holder is tied to the dialog, then the view
 * is set on the shared table, and SetMode comes last. The contracts page instead needs its
 * settings replaced before the form exists and its callbacks set before the document range. Both
 * contract windows use the same sample contracts, which are written once.
 */
#include "apps/screens/AddressOverviewShots.h"

#include "addresses/contracts/forms/VertraegePage.h"
#include "addresses/forms/AdressUebersicht.h"
#include "addresses/forms/TFormAdressen.h"
#include "apps/screens/ServiceShots.h"
#include "apps/screens/Siebdruck.h"
#include "apps/velmarix/Subsystems.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "document_editor/forms/TDlgAdresseLeistungen.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QTabWidget>

namespace vx::screens {

namespace {

// Keeps a table's view for as long as the window it shows in lives.
class SichtHalter : public QObject {
public:
    // Guards the table from construction on; as a child of the window it is destroyed with it, and
    // the guard goes at the same time.
    SichtHalter(db::Table& t, QObject* parent) : QObject(parent), sicht_(t) {}

private:
    db::ViewGuard sicht_;
};

int adresseNr(db::Table& a) {
    return a.fieldByName(QStringLiteral("ID")).asInteger();
}

// Due, running and ended contracts of the first two addresses, past the rules, once.
void sampleContracts(TDatenModul& dm) {
    // A second table object on the same folder, so that searching and appending leave the cursor
    // and view of TBelege alone. The shared tables learn of the new rows by the refresh at the
    // end.
    db::Table own(*dm.database());
    own.setFolder(dm.TBelege->folder());
    own.setTableName(QStringLiteral("Belege"));
    own.open();
    // Contract 901 stands for the whole set: if it exists, none of the four is added again.
    if (own.locate(QStringLiteral("GruppeID;ID"), {-4, 901}))
        return;
    db::Table& a = *dm.TAdressen;
    a.first();
    const int erste = adresseNr(a);
    const QString erster = a.fieldByName(QStringLiteral("MatchCode")).asString();
    a.next();
    const int zweite = adresseNr(a);
    const QString zweiter = a.fieldByName(QStringLiteral("MatchCode")).asString();
    a.first();
    const QDate heute = core::Clock::today();
    const QDate monat(heute.year(), heute.month(), 1);
    const struct {
        int gruppe, id, adresse;
        const QString& matchCode;
        double brutto;
        int turnus;
        QDate erster, next;
        int laeufe;    // periods run so far
        bool beendet;  // the last period has run
    } vertraege[] = {
        {-4, 901, erste, erster, 178.50, 1, monat.addMonths(-5), monat, 5, false},
        {-4, 902, erste, erster, 1190.00, 12, monat.addMonths(-11), monat.addMonths(1), 1, false},
        {-1, 903, erste, erster, 59.50, 3, monat.addMonths(-24), monat.addMonths(3), 8, true},
        {-4, 904, zweite, zweiter, 89.25, 1, monat.addMonths(-2), monat.addMonths(1), 2, false},
    };
    for (const auto& v : vertraege) {
        // Start of the last period run: the first period plus one turn for each further run.
        // Contract 903 started 24 months ago with a turn of 3 and 8 runs, so 7 turns later gives 3
        // months ago; a single run, as in 902, gives the first period itself.
        const QDate zuletzt = v.erster.addMonths(v.turnus * (v.laeufe - 1));
        own.append();
        const auto set = [&own](const char* field, const QVariant& value) {
            own.fieldByName(QLatin1String(field)).setValue(value);
        };
        set("GruppeID", v.gruppe);
        set("ID", v.id);
        set("ArtID", v.gruppe);
        set("Typ", 2);
        set("Status", 1);
        set("AdresseID", v.adresse);
        set("MatchCode", v.matchCode);
        set("Belegdatum", v.erster.addDays(-10));
        set("BetragBrutto", v.brutto);
        set("WaehrungIDa", QStringLiteral("EUR"));
        set("VertragTurnus", v.turnus);
        set("VertragErstellung", 0);
        set("VertragErsterJahr", v.erster.year());
        set("VertragErsterMonat", v.erster.month());
        set("VertragJahr", zuletzt.year());
        set("VertragMonat", zuletzt.month());
        // An ended contract gets its last period and a notice date 20 days before it, but no next
        // period; a running one gets just the next period. For 901 that is the current month,
        // which makes it due.
        if (v.beendet) {
            set("VertragLetzterJahr", zuletzt.year());
            set("VertragLetzterMonat", zuletzt.month());
            set("VertragKuendigung", zuletzt.addDays(-20));
        } else {
            set("VertragNext", v.next);
        }
        own.post();
    }
    dm.TBelege->refresh();
    dm.TAdresseBelege->refresh();
}

std::unique_ptr<QObject> offeneLeistungen(ui::WindowContext&) {
    const app::InstalledAddressParts parts = app::installedAddressParts();
    TDatenModul& dm = *DatenModul();
    if (!parts.services || !dm.TBelegPosSumme)
        return nullptr;
    db::Table& a = *dm.TAdressen;
    a.first();
    // The second address gets its services first, so that the cursor ends on the first one.
    a.next();
    sampleServices(*parts.services, adresseNr(a));
    a.first();
    sampleServices(*parts.services, adresseNr(a));
    auto dlg = std::make_unique<TDlgAdresseLeistungen>();
    db::Table& s = *dm.TBelegPosSumme;
    new SichtHalter(s, dlg.get());
    addresses::offeneLeistungenSicht(s);
    dlg->SetMode(1);
    return dlg;
}

std::unique_ptr<QObject> vertragsUebersicht(ui::WindowContext&) {
    TDatenModul& dm = *DatenModul();
    if (!dm.TBelege || !dm.TAdresseBelege)
        return nullptr;
    sampleContracts(dm);
    auto dlg = std::make_unique<TDlgAdresseLeistungen>();
    db::Table& b = *dm.TBelege;
    new SichtHalter(b, dlg.get());
    addresses::vertraegeSicht(b);
    dlg->SetMode(10);
    return dlg;
}

std::unique_ptr<QObject> vertragsSeite(ui::WindowContext&) {
    TDatenModul& dm = *DatenModul();
    if (!dm.TBelege || !dm.TAdresseBelege)
        return nullptr;
    sampleContracts(dm);
    dm.TAdressen->first();
    // The contracts page shows while contracts are switched on.
    auto* vertraege = new IniErsatz(nullptr, "Modus=1", "Modus=1\nVertraege=1");
    auto form = std::make_unique<TFormAdressen>();
    // The replaced settings must be in place while the form is built and stay for as long as it
    // lives, so the form takes over the object.
    vertraege->setParent(form.get());
    form->PageControl->setCurrentIndex(TFormAdressen::TabSheetVertrag);
    addresses::VertraegePage* page = addresses::attachVertraegePage(*form);
    // The program hands in its editor and contract run; the picture shows them as offered.
    page->vertragsEditor = [](int) {};
    page->vertraegeAusfuehren = [] {};
    page->SetDocumentRange();
    return form;
}

}  // namespace

void addAddressOverviewShots(ui::Catalogue& c) {
    c.addWindow({QStringLiteral("TDlgAdresseLeistungen_OffeneLeistungen"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), offeneLeistungen});
    c.addWindow({QStringLiteral("TDlgAdresseLeistungen_Vertraege"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), vertragsUebersicht});
    c.addWindow({QStringLiteral("TFormAdressen_Vertraege"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), vertragsSeite});
}

}  // namespace vx::screens
