// A new installation writes an invoice: after the quick set-up, with nothing else set up by
// hand, a customer, three articles at 19 % and 7 % and an invoice are saved through the
// program's rules, and the editor books the invoice, printing it to PDF first.
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/Subsystems.h"
#include "apps/velmarix/tests/DocumentClient.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "core/datamodule/ClientDefaults.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/Clock.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/BelegSchalter.h"
#include "documents/BelegSummen.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "printforms/forms/TDlgDrucken.h"
#include "shell/ModuleRegistry.h"
#include "shell/QuickSetup.h"
#include "testsupport/PdfText.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using vx::db::Table;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// The program's rules on a new installation: the quick set-up saved (firm, currency "€", number
// ranges), then the client's tables opened as after the login.
class NeueInstallationTest : public vx::test::ClientFixture {
protected:
    NeueInstallationTest() : clock(QDate(2026, 4, 10)), client(*dm) {
        vx::test::grantAllDocumentRights();
        Table& m = mandanten();
        EXPECT_TRUE(m.locate("ID", {1}));
        dm->NeuerMandant = true;
        m.edit();
        m.fieldByName(QStringLiteral("Name1")).setValue(QStringLiteral("Muster GmbH"));
        m.fieldByName(QStringLiteral("Ort")).setValue(QStringLiteral("Stuttgart"));
        m.fieldByName(QStringLiteral("WaehrungIDa")).setValue(QStringLiteral("€"));
        dm->TMandantBanken->append();
        dm->TMandantBanken->fieldByName(QStringLiteral("ID")).setValue(1200);
        dm->TMandantBanken->fieldByName(QStringLiteral("MandantID")).setValue(1);
        vx::shell::QuickSetupChoices c;
        c.firstYear = 2026;
        vx::shell::saveQuickSetup(*dm, c);
        dm->NeuerMandant = false;
        // The client switch after the login: its tables, then its settings.
        openClient(1);
        dm->SetEinstellungen();
        vx::test::registerProgramWindows();
    }
    ~NeueInstallationTest() override { vx::test::endProgramWindows(); }

    static vx::db::Field& f(Table& t, const char* name) {
        return t.fieldByName(QString::fromLatin1(name));
    }
    void artikel(const char* nummer, int mwst) {
        Table& a = *dm->TArtikel;
        a.append();
        EXPECT_EQ(f(a, "MwStSatzID").asInteger(), 1) << nummer;
        f(a, "IDa").setValue(QString::fromLatin1(nummer));
        f(a, "Bezeichnung")
            .setValue(QString(QStringLiteral("Artikel ") + QString::fromLatin1(nummer)));
        f(a, "MwStSatzID").setValue(mwst);
        a.post();
    }
    void position(int belegId, int id, const char* artikelNr, double menge, double preis) {
        const QVariantList mwst = dm->TArtikel->lookup(
            QStringLiteral("IDa"), {QString::fromLatin1(artikelNr)}, QStringLiteral("MwStSatzID"));
        ASSERT_FALSE(mwst.isEmpty()) << artikelNr;
        Table& p = *dm->TBelegPositionen;
        p.append();
        f(p, "BelegGruppeID").setValue(4);
        f(p, "BelegID").setValue(belegId);
        f(p, "ID").setValue(id);
        f(p, "ArtikelIDa").setValue(QString::fromLatin1(artikelNr));
        f(p, "Bezeichnung")
            .setValue(QString(QStringLiteral("Artikel ") + QString::fromLatin1(artikelNr)));
        f(p, "MwStSatzID").setValue(mwst.first());
        f(p, "PreisEinheit").setValue(1);
        f(p, "Menge").setValue(menge);
        f(p, "EinzelPreis").setValue(preis);
        p.post();
    }
    int status(int id) {
        dm->TBelege->refresh();
        EXPECT_TRUE(dm->TBelege->locate("GruppeID;ID", {4, id}));
        return f(*dm->TBelege, "Status").asInteger();
    }

    vx::core::FixedClock clock;
    vx::app::ClientAssembly client;
};

TEST_F(NeueInstallationTest, AnInvoiceIsSavedBookedAndPrintedToPdf) {
    // A customer with nothing but a name and a place.
    Table& adressen = *dm->TAdressen;
    adressen.append();
    f(adressen, "Name1").setValue(QStringLiteral("Kunde AG"));
    f(adressen, "Ort").setValue(QStringLiteral("Ulm"));
    ASSERT_NO_THROW(adressen.post());
    const int kunde = f(adressen, "ID").asInteger();
    EXPECT_EQ(f(adressen, "SpracheIDa").asString(), QStringLiteral("D"));
    EXPECT_EQ(f(adressen, "LandIDa").asString(), QStringLiteral("D"));
    EXPECT_EQ(f(adressen, "WaehrungIDa").asString(), QStringLiteral("€"));

    ASSERT_NO_THROW(artikel("1001", 1));
    ASSERT_NO_THROW(artikel("1002", 1));
    ASSERT_NO_THROW(artikel("1003", 2));

    // The invoice: 2 x 10.00 and 1 x 5.00 at 19 %, 4 x 2.50 at 7 %.
    Table& belege = *dm->TBelege;
    belege.append();
    f(belege, "GruppeID").setValue(4);
    f(belege, "ID").setValue(1);
    f(belege, "ArtID").setValue(4);
    f(belege, "AdresseID").setValue(kunde);
    f(belege, "Belegdatum").setValue(QDate(2026, 4, 10));
    f(belege, "WaehrungIDa").setValue(QStringLiteral("€"));
    // The new installation's payment term, as chosen in the editor.
    f(belege, "ZahlungsbedingungIDa").setValue(vx::core::kStandardZahlungsbedingung);
    ASSERT_NO_THROW(belege.post());
    // The positions are entered while the head is edited, as in the editor.
    ASSERT_TRUE(belege.locate("GruppeID;ID", {4, 1}));
    belege.edit();
    ASSERT_NO_THROW(position(1, 1, "1001", 2, 10.0));
    ASSERT_NO_THROW(position(1, 2, "1002", 1, 5.0));
    ASSERT_NO_THROW(position(1, 3, "1003", 4, 2.5));
    vx::documents::BelegSchalter schalter;
    vx::documents::BelegSummen summen(*dm, schalter);
    EXPECT_TRUE(summen.KalkBelegSumme(false, false, true));
    ASSERT_NO_THROW(belege.post());
    // Net 35.00; VAT 4.75 at 19 % and 0.70 at 7 %.
    EXPECT_NEAR(f(belege, "BetragBrutto").asFloat(), 40.45, 0.005);
    EXPECT_EQ(status(1), 1);

    vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
    ASSERT_TRUE(registry.create(QStringLiteral("TFormBeleg")));
    TFormBeleg* ed = vx::beleg::formBeleg();
    ASSERT_TRUE(ed);
    ed->show();
    ASSERT_TRUE(belege.locate("GruppeID;ID", {4, 1}));

    // The print dialog offers the client's definition for invoices, its one output on the PDF
    // printer.
    vx::test::ScriptedWindows windows;
    QStringList ausgaben;
    windows.onModal(QStringLiteral("TDlgDrucken"), [&](vx::ui::Form& f) {
        auto& dlg = static_cast<TDlgDrucken&>(f);
        for (int i = 0; i < dlg.ListBoxPositionen->count(); ++i)
            ausgaben << dlg.ListBoxPositionen->item(i)->text();
        dlg.ButtonDrucken->click();
        return f.modalResult();
    });
    const QString pdf = program.path() + QStringLiteral("/Rechnung-1.pdf");
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Der Beleg muß vor dem Buchen erst gedruckt werden!\rJetzt "
                                  "drucken?"),
                   DialogResult::Yes);
    dialogs.expectFiles({pdf});
    // The customer's debtor account is drawn from the counter the quick set-up started.
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Die Adresse hat kein Debitoren-Konto!\rSoll das nächste freie "
                                  "zugewiesen werden?"),
                   DialogResult::Yes);
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Rechnung buchen?"),
                   DialogResult::Yes);
    QTest::mouseClick(ed->ToolButtonBelegBuchen, Qt::LeftButton);
    dialogs.verifyAllUsed();
    ASSERT_EQ(ausgaben.size(), 1);
    EXPECT_TRUE(ausgaben.first().contains(QStringLiteral("PDF-Drucker")));
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5) == "%PDF-");
#ifdef VX_PDFTOTEXT
    // The new client's payment term stands under the totals.
    const QString text = vx::test::pdfPageText(QStringLiteral(VX_PDFTOTEXT), pdf);
    EXPECT_GT(text.indexOf(QStringLiteral("14 Tage netto")), text.indexOf(QStringLiteral("Gesamt")))
        << text.toStdString();
#endif
    EXPECT_EQ(status(1), 8);
    ed->close();
}

// The engine's own refusal of an empty required field names it as the windows show it, not by
// its column: the country list's currency, marked required as the rules mark theirs.
TEST_F(NeueInstallationTest, AnEmptyRequiredFieldIsNamedAsTheWindowsShowIt) {
    Table& laender = *dm->TLaender;
    f(laender, "WaehrungIDa").setRequired(true);
    laender.append();
    f(laender, "IDa").setValue(QStringLiteral("CH"));
    f(laender, "Bezeichnung").setValue(QStringLiteral("Schweiz"));
    QString refusal;
    try {
        laender.post();
    } catch (const vx::db::DbError& e) {
        refusal = e.message();
    }
    EXPECT_EQ(refusal, QStringLiteral("Feld 'Währung' muss einen Wert haben."));
    laender.cancel();
    f(laender, "WaehrungIDa").setRequired(false);
}

}  // namespace
