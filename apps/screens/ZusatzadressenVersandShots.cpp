/*
 * Registers three windows around additional addresses and dispatch, each with a factory that
 * prepares its own data. The address list works on the shared data module and adds two rows when
 * the first address has none. The two dispatch dialogs bring their own document editor, because
 * the dispatch object they show works on that editor's context; a private base class holds both
 * for as long as the dialog exists.
 */
#include "apps/screens/ZusatzadressenVersandShots.h"

#include "apps/screens/BelegEditor.h"
#include "core/datamodule/TDatenModul.h"
#include "document_editor/Kontext.h"
#include "document_editor/Nummerierung.h"
#include "document_editor/PositionCopier.h"
#include "document_editor/dispatch/Versand.h"
#include "document_editor/dispatch/forms/TDlgBelegAusMan.h"
#include "document_editor/dispatch/forms/TDlgBelegAusfuehrung.h"
#include "document_editor/forms/TFormBeleg.h"
#include "document_editor/zusatzadressen/forms/TFormZusatzadressen.h"
#include "documents/DocumentModule.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QLineEdit>

namespace vx::screens {

namespace {

// What the dispatch dialogs work with, kept as long as the dialog.
struct VersandHalter {
    // The order of the members matters: the editor comes first because the other three take its
    // context, and versand comes last because it is also handed the numbering and the copier.
    // Destruction runs the other way round, so versand goes before what it was given.
    VersandHalter()
        : nummerierung(editor.get()->kontext()),
          copier(editor.get()->kontext()),
          versand(editor.get()->kontext(), nummerierung, copier, editor.get()->buchungsDienste) {}
    BelegEditor editor;
    beleg::Nummerierung nummerierung;
    beleg::PositionCopier copier;
    beleg::Versand versand;
};

// VersandHalter stands before the dialog among the bases, so versand and the editor exist when the
// dialog's constructor receives them and are still there when its destructor runs.
class ScanFenster : private VersandHalter, public TDlgBelegAusfuehrung {
public:
    ScanFenster() : TDlgBelegAusfuehrung(versand, editor.get()->kontext().module().scanner()) {}
    // Waiting for the shipment number of sample invoice 1.
    void belegGescannt() { versand.ScanVerarbeiten(true, QStringLiteral("341")); }
};

class ManuellFenster : private VersandHalter, public TDlgBelegAusMan {
public:
    ManuellFenster() : TDlgBelegAusMan(versand) {}
};

void zusatzadresse(db::Table& t, int adresse, const char* typ, const char* name1, const char* name2,
                   const char* strasse, const char* plz, const char* ort, const char* telefon) {
    t.append();
    const std::pair<const char*, const char*> werte[] = {
        {"TypIDa", typ},  {"Name1", name1}, {"Name2", name2}, {"Strasse", strasse},
        {"LandIDa", "D"}, {"Plz", plz},     {"Ort", ort},     {"Telefon", telefon}};
    // Set apart from the table of pairs because it is a number, while the pairs hold only text.
    t.fieldByName(QStringLiteral("AdresseID")).setValue(adresse);
    for (const auto& [feld, wert] : werte)
        t.fieldByName(QString::fromLatin1(feld)).setValue(QString::fromUtf8(wert));
    t.post();
}

std::unique_ptr<QObject> zusatzadressenAuswahl(ui::WindowContext&) {
    TDatenModul& dm = *DatenModul();
    dm.TAdressen->first();
    const int adresse = dm.TAdressen->fieldByName(QStringLiteral("ID")).asInteger();
    db::Table& t = *dm.TZusatzadressen;
    // One row for this address is enough to skip both inserts, so a repeated call adds no
    // duplicates.
    if (!t.locate(QStringLiteral("AdresseID"), {adresse})) {
        zusatzadresse(t, adresse, "L", "Müller Haustechnik GmbH", "Lager Nord",
                      "Industriestraße 12", "50829", "Köln", "0221 4711-20");
        zusatzadresse(t, adresse, "M", "Müller Haustechnik GmbH", "Buchhaltung",
                      "Postfach 10 20 30", "50667", "Köln", "0221 4711-0");
    }
    auto form = std::make_unique<TFormZusatzadressen>();
    form->setPreset(adresse, 0);
    form->setTakeMode(true);
    form->setWindowTitle(QStringLiteral("Zusatzadresse auswählen"));
    return form;
}

}  // namespace

void addZusatzadressenVersand(ui::Catalogue& c) {
    c.addWindow({QStringLiteral("TFormZusatzadressen_Auswahl"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), zusatzadressenAuswahl});
    c.addWindow({QStringLiteral("TDlgBelegAusfuehrung_Versandnummer"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), [](ui::WindowContext&) -> std::unique_ptr<QObject> {
                     bearbeitungVerwerfen();
                     auto dlg = std::make_unique<ScanFenster>();
                     dlg->show();
                     dlg->belegGescannt();
                     return dlg;
                 }});
    c.addWindow({QStringLiteral("TDlgBelegAusMan"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) -> std::unique_ptr<QObject> {
                     auto dlg = std::make_unique<ManuellFenster>();
                     dlg->EditRechnung->setText(QStringLiteral("1"));
                     return dlg;
                 }});
}

}  // namespace vx::screens
