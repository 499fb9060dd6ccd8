#include "core/employees/EmployeeRights.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/commands/FibuExportBefehle.h"
#include "documents/tests/BelegFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace vx::documents;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

TEST(FibuExportTexteTest, OpenDocumentsQuestionForms) {
    const QDate bis(2026, 3, 31);
    const QString frage = QStringLiteral(
        " bis 31.03.2026 vor!\rRechnungs-Ausgangsbuch dennoch "
        "drucken und buchen?");
    EXPECT_EQ(offeneBelegeFrage(1, 0, bis),
              QStringLiteral("Es liegt noch 1 offene Rechnung") + frage);
    EXPECT_EQ(offeneBelegeFrage(0, 2, bis),
              QStringLiteral("Es liegen noch 2 offene Gutschriften") + frage);
    EXPECT_EQ(offeneBelegeFrage(1, 1, bis),
              QStringLiteral("Es liegen noch 1 offene Rechnung und 1 offene Gutschrift") + frage);
}

TEST(FibuExportTexteTest, BusinessYearPreset) {
    EXPECT_EQ(fibuExportJahrVorgabe(QDate(2026, 3, 15), 7), 2025);
    EXPECT_EQ(fibuExportJahrVorgabe(QDate(2026, 7, 1), 7), 2026);
    EXPECT_EQ(fibuExportJahrVorgabe(QDate(2026, 3, 15), 1), 2026);
    EXPECT_EQ(fibuExportJahrVorgabe(QDate(2026, 1, 5), 0), 2026);
}

// Invoices 1-4: 17, 15, 17, 17.
class FibuExportStornoTest : public vx::test::BelegFixture {
protected:
    FibuExportStornoTest() {
        vx::core::BenutzerRechte().BelegSchreiben.fill(true);
        vx::core::toolsGlobals().CurrentUserID = 1;
        for (int status : {17, 15, 17, 17}) {
            beleg({{"Status", status}});
            belege().post();
        }
        belege().refresh();
        setBelegListe(belege(), IndexNummer, 4, BelegAnzeige::Alle);
        EXPECT_TRUE(belege().locate(QStringLiteral("GruppeID;ID"), {4, 2}));
    }
    QList<int> stati() {
        QList<int> out;
        for (int id = 1; id <= 4; ++id)
            out << dm->TBelegeLink
                       ->lookup(QStringLiteral("GruppeID;ID"), {4, id}, QStringLiteral("Status"))
                       .value(0)
                       .toInt();
        return out;
    }
};

TEST_F(FibuExportStornoTest, TheCurrentAndAllFollowingAreSetBack) {
    dialogs
        .expect(MessageKind::Confirmation,
                QStringLiteral("Fibu-Export des aktuellen Beleges und aller folgenden stornieren?"),
                DialogResult::Yes)
        .expect(MessageKind::Warning, QStringLiteral("Nicht nochmal anders überlegt?"),
                DialogResult::No)
        .expect(MessageKind::Information, QStringLiteral("Fibu-Export von 2 Beleg(en) storniert."));
    FibuExportStornieren(*dm, true, BelegAnzeige::Alle, IndexNummer);
    EXPECT_EQ(stati(), (QList<int>{17, 15, 15, 15}));
}

TEST_F(FibuExportStornoTest, MatchCodeOrderOrAnotherViewIsRefused) {
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Die Belege müssen nach Nummer oder Datum sortiert sein!"));
    FibuExportStornieren(*dm, true, BelegAnzeige::Alle, IndexMatchCode);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Die Auswahl der Belege muß auf \"Alle Belege\" stehen!"));
    FibuExportStornieren(*dm, true, BelegAnzeige::Offene, IndexNummer);
    vx::core::toolsGlobals().CurrentUserID = 2;
    FibuExportStornieren(*dm, false, BelegAnzeige::Alle, IndexNummer);
    EXPECT_EQ(stati(), (QList<int>{17, 15, 17, 17}));
}

TEST_F(FibuExportStornoTest, OnlyTheCurrentDocument) {
    ASSERT_TRUE(belege().locate(QStringLiteral("GruppeID;ID"), {4, 3}));
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Fibu-Export des aktuellen Beleges stornieren?"),
                   DialogResult::Yes);
    FibuExportStornieren(*dm, false, BelegAnzeige::Alle, IndexNummer);
    EXPECT_EQ(stati(), (QList<int>{17, 15, 15, 17}));
}

}  // namespace
