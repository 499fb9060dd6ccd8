// New documents in the program: positions an earlier version stored without a document number
// go when the client's tables open, and saving and booking an invoice reaches the program's
// own booking and print definitions.
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/DocumentClient.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "apps/velmarix/Subsystems.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/ToolsGlobals.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/booking/BuchungsDienste.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "shell/ModuleRegistry.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QToolButton>

namespace {

using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

class NeuerBelegImProgrammTest : public vx::test::ClientFixture {
protected:
    NeuerBelegImProgrammTest() : client(*dm) {}
    ~NeuerBelegImProgrammTest() override {
        vx::test::endProgramWindows();
    }

    // "group/document/number" of the stored positions, "-" for a document without number.
    QStringList positionen() {
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TBelegPositionen->folder());
        t.setTableName(QStringLiteral("BelegPositionen"));
        t.open();
        QStringList out;
        for (t.first(); !t.eof(); t.next()) {
            const vx::db::Field& beleg = t.fieldByName(QStringLiteral("BelegID"));
            out << QStringLiteral("%1/%2/%3")
                       .arg(t.fieldByName(QStringLiteral("BelegGruppeID")).asString(),
                            beleg.isNull() ? QStringLiteral("-") : beleg.asString(),
                            t.fieldByName(QStringLiteral("ID")).asString());
        }
        return out;
    }
    QString log() {
        QFile f(QDir(vx::core::toolsGlobals().ReportDir)
                    .filePath(vx::core::errorLogFileName(QDate::currentDate())));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
    }

    int status() {
        dm->TBelege->refresh();
        EXPECT_TRUE(dm->TBelege->locate("GruppeID;ID", {4, 1}));
        return dm->TBelege->fieldByName(QStringLiteral("Status")).asInteger();
    }
    // The status letter of the invoice's open item; empty when there is none.
    QString posten() {
        vx::db::Table t(*dm->database());
        t.setFolder(dm->TOffenePosten->folder());
        t.setTableName(QStringLiteral("OffenePosten"));
        t.open();
        if (!t.locate("OPArt;BelegID", {QStringLiteral("O"), 1}))
            return {};
        return t.fieldByName(QStringLiteral("Status")).asString();
    }

    vx::app::ClientAssembly client;
};

TEST_F(NeuerBelegImProgrammTest, TheStartRemovesPositionsWithoutTheirDocumentAndLogsThem) {
    // Left by a failed save of a new offer, and a numbered invoice's position whose head is
    // still being entered at another workstation.
    addPlain(*dm->TBelegPositionen,
             {{"BelegGruppeID", 1}, {"ID", 1}, {"ID2", QVariant()}, {"ArtikelIDa", "SCHRAUBE"}});
    addPlain(*dm->TBelegPositionen,
             {{"BelegGruppeID", 4}, {"BelegID", 7}, {"ID", 1}, {"ArtikelIDa", "MUTTER"}});
    ASSERT_EQ(positionen(), (QStringList{"1/-/1", "4/7/1"}));

    // The client's tables open again, as after a login or a client switch.
    openClient(1);

    EXPECT_EQ(positionen(), QStringList{"4/7/1"});
    EXPECT_TRUE(log().contains(
        QStringLiteral("Position ohne Beleg entfernt: Gruppe 1, Position 1, Artikel SCHRAUBE")))
        << log().toStdString();
}

// "Speichern und Buchen" on an invoice whose kind has a form but no print definition, with the
// program's own accounting: the print it needs first names what is missing and the print
// definitions open; with the print passed over, the invoice is booked into an open item.
TEST_F(NeuerBelegImProgrammTest, SaveAndBookBooksTheInvoiceOrNamesAMissingPrintDefinition) {
    vx::test::grantAllDocumentRights();
    vx::test::addEuroAsClientCurrency(*dm);
    addPlain(*dm->TAdressen, {{"ID", 1001}, {"DebitorenKonto", 10001}});
    addPlain(*dm->TFormulare, {{"IDa", "RE"}});
    dm->TFormulare->refresh();
    vx::db::Table& mandanten = *dm->TMandanten;
    ASSERT_TRUE(mandanten.locate(QStringLiteral("ID"), {dm->Mandant.ID}));
    mandanten.edit();
    mandanten.fieldByName(QStringLiteral("Formular4")).setValue(QStringLiteral("RE"));
    mandanten.fieldByName(QStringLiteral("Druck4")).clear();
    mandanten.post();
    addPlain(*dm->TBelege, {{"GruppeID", 4},
                            {"ID", 1},
                            {"ArtID", 4},
                            {"Status", 1},
                            {"AdresseID", 1001},
                            {"DebKredKonto", 10001},
                            {"Belegdatum", QDate(2026, 4, 1)},
                            {"WaehrungIDa", "EUR"},
                            {"Summendruck", true},
                            {"BetragBrutto", 119.0},
                            {"Summe", 100.0}});
    if (vx::ui::catalogue().windows().empty())
        vx::app::registerSubsystems(vx::ui::catalogue());
    vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
    ASSERT_TRUE(registry.create(QStringLiteral("TFormBeleg")));
    TFormBeleg* ed = vx::beleg::formBeleg();
    ASSERT_TRUE(ed);
    ASSERT_TRUE(ed->buchungsDienste.fibu);
    ed->show();

    vx::test::ScriptedWindows windows;
    windows.onModal(QStringLiteral("TDlgSpeichern"), [](vx::ui::Form& dlg) {
        auto* b = dlg.findChild<QPushButton*>(QStringLiteral("ButtonSave3"));
        EXPECT_TRUE(b);
        if (b)
            b->click();
        return dlg.modalResult();
    });
    windows.onModal(QStringLiteral("TFormDruck"),
                    [](vx::ui::Form&) { return DialogResult::Cancel; });
    const QString drucken =
        QStringLiteral("Der Beleg muß vor dem Buchen erst gedruckt werden!\rJetzt drucken?");
    struct Fall {
        const char* name;
        DialogResult antwort;  // to the print question
        QStringList fenster;
        int status;
        QString posten;
    };
    for (const Fall& fall :
         {Fall{"printed", DialogResult::Yes, {"TDlgSpeichern", "TFormDruck"}, 1, {}},
          Fall{"print passed over",
               DialogResult::Ignore,
               {"TDlgSpeichern"},
               8,
               QStringLiteral("O")}}) {
        SCOPED_TRACE(fall.name);
        const qsizetype vorher = windows.shown().size();
        dialogs.expect(MessageKind::Confirmation, drucken, fall.antwort);
        if (fall.antwort == DialogResult::Yes)
            dialogs.expect(MessageKind::Error,
                           QStringLiteral("Kein Druck für \"Rechnung\" definiert!"));
        else
            dialogs.expect(MessageKind::Confirmation, QStringLiteral("Rechnung buchen?"),
                           DialogResult::Yes);
        ASSERT_TRUE(dm->TBelege->locate("GruppeID;ID", {4, 1}));
        dm->TBelege->edit();
        dm->TBelege->fieldByName(QStringLiteral("Betreff"))
            .setValue(QString::fromLatin1(fall.name));
        ed->ButtonSpeichern->click();
        dialogs.verifyAllUsed();
        EXPECT_EQ(windows.shown().mid(vorher), fall.fenster);
        EXPECT_EQ(status(), fall.status);
        EXPECT_EQ(posten(), fall.posten);
    }
    ed->close();
}

}  // namespace
