/*
 * Registers the DPD and UPS shipping windows, each with the sample data it needs. Holder structs
 * open the optional module, write samples if there are none and release the module again. The
 * window classes inherit privately from a holder first and from the real form second, so that the
 * holder is built before the form and destroyed after it. The catalogue entries store only
 * constructor arguments; tables are opened when a window is created. DatenModul() must exist by
 * then.
 */
#include "apps/screens/VersandShots.h"

#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "shipping/dpd/RoutingImport.h"
#include "shipping/dpd/RoutingReader.h"
#include "shipping/dpd/TDatenModulDPD.h"
#include "shipping/dpd/forms/TDlgDPDImport.h"
#include "shipping/dpd/forms/TDlgDPDVersand.h"
#include "shipping/dpd/forms/TDlgVersand.h"
#include "shipping/dpd/forms/TDlgVersandAdressen.h"
#include "shipping/dpd/forms/TFormDPDLaender.h"
#include "shipping/dpd/forms/TFormDPDMandanten.h"
#include "shipping/dpd/forms/TFormDPDPakete.h"
#include "shipping/ups/TDatenModulUPS.h"
#include "shipping/ups/UpsExportFile.h"
#include "shipping/ups/forms/TDlgVersandUPS.h"
#include "shipping/ups/forms/TFormUPSPakete.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

namespace vx::screens {

namespace {

using shipping::dpd::RoutingKind;

// Builds a routing file in memory, with header lines in front of the data, and passes it through
// the real reader. `fields` names the columns and `lines` holds the records, both separated by
// `|`, so the values in a line have to follow the order of the names.
shipping::dpd::RoutingFile routingFile(RoutingKind kind, const QByteArray& fields,
                                       const QByteArray& lines) {
    return shipping::dpd::ReadRoutingFile(
               "#FILENAME: " + shipping::dpd::RoutingKindName(kind).toLatin1() +
                   "\n#VERSION: 20260301\n#EXPIRATION: 20270601\n#FIELDS: " + fields + "\n" + lines,
               kind, shipping::dpd::RoutingColumns(kind), QStringLiteral("f"))
        .file;
}

// Sets fields of the current record only. The caller puts the table into append or edit beforehand
// and decides whether to post.
void setze(db::Table& t, std::initializer_list<std::pair<const char*, QVariant>> werte) {
    for (const auto& [feld, wert] : werte)
        t.fieldByName(QLatin1String(feld)).setValue(wert);
}

// The DPD module with a small routing delivery, sender D1 and parcels of today for the sample
// database's first address; it lives as long as the window.
struct DpdHalter {
    // CheckDMDPD works on `modules`, which is declared before `dpd` and therefore already
    // constructed here.
    DpdHalter() : modules(*DatenModul()), dpd(shipping::dpd::CheckDMDPD(modules)) {
        // Thrown from the constructor, so the destructor below does not run and never touches the
        // null pointer.
        if (!dpd)
            throw std::runtime_error("the DPD tables could not be opened");
        TDatenModul& dm = *DatenModul();
        dm.TAdressen->first();
        // Read before the early return, because the windows need the address even when the samples
        // already exist.
        adresse = dm.TAdressen->fieldByName(QStringLiteral("ID")).asInteger();
        // Sender D1 marks the samples as written. A later window finds it and neither imports the
        // routing data nor adds the parcels again.
        if (dpd->TDPDMandanten.locate(QStringLiteral("IDa"), {QStringLiteral("D1")}))
            return;
        shipping::dpd::RoutingDelivery d;
        d.depots = routingFile(RoutingKind::Depots, "GeoPostDepotNumber|GroupID|Name1|",
                               "0168|0001|Depot Nord\n");
        d.country = routingFile(RoutingKind::Country,
                                "ISONumCountryCode|ISOAlpha2CountryCode|ISOAlpha3CountryCode|",
                                "276|DE|DEU\n040|AT|AUT\n756|CH|CHE\n");
        d.routes = routingFile(RoutingKind::Routes,
                               "DestinationCountry|BeginPostCode|EndPostCode|OSort|DDepot|DSort|",
                               "DE|01000|99999|11|0201|22\n");
        d.service = routingFile(RoutingKind::Service, "ServiceCode|ServiceText|",
                                "101|Classic\n136|Classic Klein\n155|Express\n350|Express 830\n");
        d.serviceInfo = routingFile(RoutingKind::ServiceInfo, "Code|Text|", "101|Paket\n");
        QString error;
        shipping::dpd::WriteRoutingDelivery(*dpd, d, error);
        // Gives the imported countries the program's own country code: DE becomes D and AT becomes
        // A. CH is passed over and keeps no code from here, so the country list also has an
        // unassigned entry.
        for (dpd->TCountry.first(); !dpd->TCountry.eof(); dpd->TCountry.next()) {
            const QString a2 = dpd->TCountry.fieldByName("ISOAlpha2CountryCode").asString();
            if (a2 == QLatin1String("CH"))
                continue;
            dpd->TCountry.edit();
            // Two outcomes are enough here, since the sample delivery holds only DE, AT and CH and
            // the last was skipped above.
            dpd->TCountry.fieldByName("LandIDa").setValue(
                a2 == QLatin1String("DE") ? QStringLiteral("D") : QStringLiteral("A"));
            dpd->TCountry.post();
        }
        db::Table& s = dpd->TDPDMandanten;
        s.append();
        setze(s, {{"IDa", "D1"},
                  {"Bezeichnung", "Versand Nord"},
                  {"GeoPostDepotNumber", "0168"},
                  {"Drucker", 8},
                  {"FormularDruck", "DPDEtikett"},
                  {"PaketNummerVon", "0001"},
                  {"PaketNummerBis", "0999"},
                  {"PaketNummerNext", "0004"}});
        s.post();
        // The first two entries are parcels 1 and 2 of the same shipment; the others are single
        // parcels. The status varies, so the list shows rows in different states.
        const struct {
            const char *nummer, *name, *plz, *ort, *service;
            int status, paket;
        } pakete[] = {{"0001", "Müller Haustechnik GmbH", "50829", "Köln", "101", 1, 1},
                      {"0002", "Müller Haustechnik GmbH", "50829", "Köln", "101", 1, 2},
                      {"0003", "Berger & Söhne KG", "80331", "München", "155", 0, 1},
                      {"0004", "Nordlicht Versand", "20095", "Hamburg", "101", -1, 1}};
        for (const auto& p : pakete) {
            db::Table& t = dpd->TDPDPakete;
            t.append();
            // PaketAnzahl comes to 2 for numbers 0001 and 0002 and to 1 for 0003 and 0004. All the
            // parcels belong to the sample's first address and the open client, which the address
            // view of the list filters by.
            setze(t, {{"DPDMandantIDa", "D1"},
                      {"PaketNummer", QString::fromLatin1(p.nummer)},
                      {"Name1", QString::fromUtf8(p.name)},
                      {"ISOAlpha2CountryCode", "DE"},
                      {"Plz", QString::fromLatin1(p.plz)},
                      {"Ort", QString::fromUtf8(p.ort)},
                      {"ServiceCode", QString::fromLatin1(p.service)},
                      {"Status", p.status},
                      {"Paket", p.paket},
                      {"PaketAnzahl", p.paket == 2 || std::string_view(p.nummer) == "0001" ? 2 : 1},
                      {"Gewicht", 2.5},
                      {"MandantID", dm.Mandant.ID},
                      {"AdresseID", adresse}});
            t.post();
        }
    }
    // The range is lifted while the table still exists; FreeDM comes last because `dpd` is not to
    // be used after it.
    ~DpdHalter() {
        dpd->TDPDPakete.cancelRange();
        modules.FreeDM(core::OptionalModule::DPD);
    }
    // Has to stay declared before `dpd`: members are initialised in declaration order, and the
    // pointer is obtained from this object.
    core::OptionalModules modules;
    // Not owned through this pointer; the module is given back with FreeDM.
    shipping::dpd::TDatenModulDPD* dpd;
    int adresse = 0;
};

// The holder is the first base because the form's constructor already receives `*dpd`. In the
// other order the pointer would be read before it was set.
class MandantenShot : private DpdHalter, public TFormDPDMandanten {
public:
    MandantenShot()
        : TFormDPDMandanten(*dpd, {QString(),
                                   QStringLiteral("Laser Büro"),
                                   QStringLiteral("Etiketten"),
                                   {},
                                   {},
                                   {},
                                   {},
                                   {}}) {}
};

class PaketeShot : private DpdHalter, public TFormDPDPakete {
public:
    // Mode 1 shows today's parcels of sender D1; any other value shows the parcels of the sample
    // address for the open client.
    explicit PaketeShot(int mode) : TFormDPDPakete(*dpd) {
        if (mode == 1) {
            setSenderMode(QStringLiteral("D1"), core::Clock::today());
            setWindowTitle(QStringLiteral("DPD-Pakete D1 - Versand Nord"));
        } else {
            setAddressMode(DatenModul()->Mandant.ID, adresse);
            setWindowTitle(QStringLiteral("DPD-Pakete"));
        }
    }
};

class CaptureShot : private DpdHalter, public TDlgDPDVersand {
public:
    CaptureShot() : TDlgDPDVersand(*dpd) {
        // The record is appended and filled but not posted, so the dialog opens on a shipment that
        // is still being entered.
        db::Table& t = dpd->TDPDPakete;
        t.append();
        setze(t, {{"DPDMandantIDa", "D1"},
                  {"AdresseID", adresse},
                  {"Name1", QStringLiteral("Müller Haustechnik GmbH")},
                  {"ZuHaenden", QStringLiteral("z.Hd. Herrn Müller")},
                  {"Strasse", QStringLiteral("Industriestraße 12")},
                  {"ISOAlpha2CountryCode", "DE"},
                  {"Plz", "50829"},
                  {"Ort", QStringLiteral("Köln")},
                  {"Telefon", "0221 4711-20"},
                  {"Referenz1", "L4711"},
                  {"PaketAnzahl", 2},
                  {"Paket", 1}});
    }
    // Drops the pending record. This body runs before the destructors of the form and the holder,
    // so the table is still there.
    ~CaptureShot() override { dpd->TDPDPakete.cancel(); }
};

class LaenderShot : private DpdHalter, public TFormDPDLaender {
public:
    // The same two codes that the holder assigned to DE and AT, so these countries match while CH
    // stays open.
    LaenderShot() : TFormDPDLaender(*dpd, {QStringLiteral("D"), QStringLiteral("A")}) {}
};

class SenderChoiceShot : private DpdHalter, public TDlgVersand {
public:
    SenderChoiceShot() : TDlgVersand(*dpd, DatenModul()->Mandant.ID) {}
};

// The exchange file of the UPS shots in a folder of their own.
struct UpsHalter {
    // QTemporaryDir gives its path without a closing slash, so one is added for the export file's
    // folder argument.
    UpsHalter() : file(folder.path() + QLatin1Char('/')) {}
    // Declared before `file`, which needs the path on construction; in reverse, the folder is
    // removed only after `file` is gone.
    QTemporaryDir folder;
    shipping::ups::UpsExportFile file;
};

// The values are matched to the members by position, so a new member in the middle of UpsSender
// would shift them; `{}` leaves a member empty.
shipping::ups::UpsSender upsSender() {
    return {1,
            QStringLiteral("Muster GmbH"),
            {},
            QStringLiteral("Hauptstr. 1"),
            QStringLiteral("80331"),
            QStringLiteral("München"),
            {},
            {},
            QStringLiteral("DE")};
}

// One class for two pictures: a shipment with a single parcel, or one with three parcels whose
// next parcel is being entered.
class UpsShot : private UpsHalter, public TDlgVersandUPS {
public:
    explicit UpsShot(bool folgepaket) : TDlgVersandUPS(file, upsSender(), {}, false) {
        shipping::ups::UpsShipment s;
        s.kundenNr = QStringLiteral("10001");
        s.name = QStringLiteral("Beispiel AG");
        s.zHd = QStringLiteral("Frau Maier");
        s.adresse1 = QStringLiteral("Ring 5");
        s.land = QStringLiteral("AT");
        s.plz = QStringLiteral("1010");
        s.stadt = QStringLiteral("Wien");
        s.telefon = QStringLiteral("+43 1 234");
        s.versender = QStringLiteral("A1B2C3");
        s.ware = QStringLiteral("Kosmetik / Vitamine");
        s.referenz1 = QStringLiteral("L4711");
        setShipment(s);
        EditGewicht->setText(QStringLiteral("12"));
        EditAnzahl->setText(folgepaket ? QStringLiteral("3") : QStringLiteral("1"));
        if (folgepaket) {
            // Goes through the form's own handler for a new parcel before the second weight is
            // filled in.
            ButtonNeuClick();
            // The weight is text as typed by a user, with a decimal comma.
            EditGewicht2->setText(QStringLiteral("2,5"));
        }
    }
};

struct UpsListeHalter {
    // As with DPD, `modules` is declared first so that it exists when the UPS module is requested
    // from it.
    UpsListeHalter() : modules(*DatenModul()), ups(shipping::ups::CheckDMUPS(modules)) {
        if (!ups)
            throw std::runtime_error("the UPS tables could not be opened");
        db::Table& p = ups->TUPSPakete;
        // The index is chosen before the range is set at the end of this constructor.
        p.setIndexName(QStringLiteral("DatumIdx"));
        // Rows are written only into an empty table, so creating the window again shows the same
        // three.
        if (p.isEmpty()) {
            const struct {
                const char* nummer;
                int gruppe, beleg, status;
            } pakete[] = {{"1Z999AA10123456784", 3, 4711, 1},
                          {"1Z999AA10123456795", 3, 4712, 0},
                          {"1Z999AA10123456806", 0, 0, 0}};
            for (const auto& r : pakete) {
                p.append();
                setze(p, {{"Hauptkontrollnummer", QString::fromLatin1(r.nummer)},
                          {"MandantID", DatenModul()->Mandant.ID},
                          {"Datum", core::Clock::today()},
                          {"Status", r.status}});
                // The third row has no document: with `beleg` 0 both fields stay unset instead of
                // holding a zero.
                if (r.beleg > 0)
                    setze(p, {{"BelegGruppeID", r.gruppe}, {"BelegID", r.beleg}});
                p.post();
            }
        }
        // Both ends are the ID of the open client, so the range covers one value only.
        p.setRange({DatenModul()->Mandant.ID}, {DatenModul()->Mandant.ID});
    }
    // Same order as for DPD: first the range, then the module that holds the table.
    ~UpsListeHalter() {
        ups->TUPSPakete.cancelRange();
        modules.FreeDM(core::OptionalModule::UPS);
    }
    core::OptionalModules modules;
    shipping::ups::TDatenModulUPS* ups;
};

// The form works on the table that the holder has already filled and ranged, so the holder again
// comes first.
class UpsListeShot : private UpsListeHalter, public TFormUPSPakete {
public:
    UpsListeShot() : TFormUPSPakete(ups->TUPSPakete, 0, QStringLiteral("https://t.example/@")) {
        setWindowTitle(QStringLiteral("UPS-Pakete: 1"));
    }
};

// Makes a catalogue entry that builds a W from stored arguments. They are captured by value, since
// the factory runs long after this call has returned: `shot<PaketeShot>(name, 2)` later creates
// `PaketeShot(2)`. A holder's exception therefore surfaces at creation, not at registration.
template <class W, class... A>
ui::WindowEntry shot(const char* name, A... args) {
    return {QString::fromLatin1(name), 0, QStringLiteral("-"), QStringLiteral("-"),
            [args...](ui::WindowContext&) -> std::unique_ptr<QObject> {
                return std::make_unique<W>(args...);
            }};
}

}  // namespace

void addVersandShots(ui::Catalogue& c) {
    c.addWindow(shot<MandantenShot>("TFormDPDMandanten"));
    c.addWindow(shot<PaketeShot>("TFormDPDPakete_Modus1", 1));
    c.addWindow(shot<PaketeShot>("TFormDPDPakete_Modus2", 2));
    c.addWindow(shot<CaptureShot>("TDlgDPDVersand"));
    // The import dialog is used directly, without a holder, so it brings no sample data with it.
    c.addWindow(shot<TDlgDPDImport>("TDlgDPDImport"));
    c.addWindow(shot<LaenderShot>("TFormDPDLaender"));
    c.addWindow(shot<SenderChoiceShot>("TDlgVersand"));
    // Written out instead of using `shot`, which would take the data module by value and ask for
    // it at registration. Here the reference is fetched when the window is created.
    c.addWindow({QStringLiteral("TDlgVersandAdressen"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) -> std::unique_ptr<QObject> {
                     return std::make_unique<TDlgVersandAdressen>(*DatenModul());
                 }});
    c.addWindow(shot<UpsShot>("TDlgVersandUPS_Sendung", false));
    c.addWindow(shot<UpsShot>("TDlgVersandUPS_Folgepaket", true));
    c.addWindow(shot<UpsListeShot>("TFormUPSPakete"));
}

}  // namespace vx::screens
