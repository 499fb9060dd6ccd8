// A second program for the take-over crash tests: runs one step of the road offer -> order ->
// delivery note -> invoice on client 1 in a process of its own, with every question answered
// yes (all positions), and dies by SIGKILL at the n-th write to the documents' tables (n > 0)
// or inside the -n-th commit that wrote (n < 0). Prints "done" when it got through. A new
// document takes the number after the last of its group (from 100 * group + 1).
//   angebot <folder> <n> <id>       offer 1/id taken over into an order and saved
//   auftrag <folder> <n> <id>       order 2/id converted into a delivery note
//   kopie <folder> <n> <id>         order 2/id taken over into a delivery note and saved
//   liefern <folder> <n> <id>       order 2/id delivered by hand, all of it
//   lieferschein <folder> <n> <id>  delivery note 3/id invoiced
//   offen <folder> 0 0              holds the client's tables open: prints "bereit", and
//                                   "ende" once a line came
#include "core/datamodule/TDatenModul.h"
#include "document_editor/EditorView.h"
#include "document_editor/Kontext.h"
#include "document_editor/Nummerierung.h"
#include "document_editor/PositionCopier.h"
#include "document_editor/TakeOver.h"
#include "document_editor/UebernahmeDialoge.h"
#include "document_editor/UebernahmeStufe2.h"
#include "document_editor/conversion/Auftrag.h"
#include "document_editor/conversion/Weiterfuehrung.h"
#include "documents/DocumentModule.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ProbeMain.h"

#include <cstdio>

int main(int argc, char** argv) {
    vx::test::ProbeDialogs yes;
    // The position question's third button takes them all.
    yes.answer = [](const vx::ui::MessageRequest& r) -> std::optional<vx::ui::DialogResult> {
        if (r.text.startsWith(QStringLiteral("Positionen übernehmen?")))
            return vx::ui::DialogResult::Ok;
        return std::nullopt;
    };
    return vx::test::runProbe(argc, argv, 4, 1, yes, [](TDatenModul& dm, const QStringList& args) {
        vx::documents::DocumentModule module(dm);
        module.install();
        // As in the program: a document's positions follow the status set on it.
        module.felderPruefungAnbinden();
        vx::beleg::Kontext kontext(dm, module);
        vx::beleg::NullEditorView view;
        vx::beleg::Nummerierung nummerierung(kontext);
        vx::beleg::PositionCopier copier(kontext);
        vx::beleg::UebernahmeStufe2 stufe2(kontext, nummerierung, copier);
        vx::beleg::TakeOver takeOver(kontext, view, nummerierung);
        vx::beleg::Auftrag auftrag(kontext, takeOver, nummerierung, copier);
        vx::beleg::Weiterfuehrung weiter(kontext, takeOver, nummerierung, copier);
        nummerierung.naechsteNummer = [&dm](vx::db::Table& b) {
            const int g = std::abs(b.fieldByName(QStringLiteral("GruppeID")).asInteger());
            vx::db::Table t(*dm.database());
            t.setFolder(b.folder());
            t.setTableName(QStringLiteral("Belege"));
            t.open();
            t.setRange({g}, {g});
            t.last();
            return t.isEmpty() ? 100 * g + 1 : t.fieldByName(QStringLiteral("ID")).asInteger() + 1;
        };
        kontext.dialoge.positionBestaetigen = [](int, double) {
            vx::beleg::PositionAntwort a;
            a.Ergebnis = vx::ui::DialogResult::All;
            return a;
        };
        const QString schritt = args[0];
        const bool kopie = schritt == QLatin1String("kopie");
        takeOver.hooks.belegArtWahl = [kopie] { return std::optional<int>(kopie ? 3 : 2); };
        takeOver.hooks.auswahl = [](const QString&, const QStringList&, const QStringList&) {
            return std::optional<int>(0);
        };

        if (schritt == QLatin1String("offen")) {
            std::printf("bereit\n");
            std::fflush(stdout);
            char zeile[64];
            if (!std::fgets(zeile, sizeof zeile, stdin))
                return 11;
            std::printf("ende\n");
            std::fflush(stdout);
            return 0;
        }
        const int quelle = schritt == QLatin1String("angebot")        ? 1
                           : schritt == QLatin1String("lieferschein") ? 3
                                                                      : 2;
        vx::db::Table& b = *dm.TBelege;
        b.setIndexName(QString());
        if (!b.locate(QStringLiteral("GruppeID;ID"), {quelle, args[3].toInt()}))
            return 7;
        std::vector<std::pair<QString, QString>> watched;
        for (const char* t :
             {"Belege", "BelegPositionen", "BelegAdressen", "Artikel", "UebernahmeOffen"}) {
            vx::db::Table* like = dm.table(QStringLiteral("T") + QLatin1String(t));
            watched.emplace_back(dm.database()->storeOf((like ? like : dm.TBelege)->folder()),
                                 QLatin1String(t));
        }
        if (!vx::test::killAtWrite(*dm.database(), watched, args[2].toInt()))
            return 4;
        if (quelle == 1 || kopie) {
            takeOver.TakeOverBeleg(true, false);
            if (b.state() != vx::db::State::Insert)
                return 9;
            stufe2.EditBelegeBelegDatumExit(b.fieldByName(QStringLiteral("Belegdatum"))
                                                .asDate()
                                                .toString(QStringLiteral("dd.MM.yyyy")));
            b.post();
        } else if (schritt == QLatin1String("liefern")) {
            weiter.GeliefertVermerken();
        } else if (quelle == 2) {
            if (const int code = auftrag.Umwandeln(3, false); code != 0) {
                std::printf("code %d\n", code);
                return 10;
            }
        } else {
            weiter.RechnungAusLieferschein();
        }
        return 0;
    });
}
