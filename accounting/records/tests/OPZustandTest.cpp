/*
 * Checks when the dunning-stop lookup reads an address again, which defaults an open item starts
 * with, and which texts the item codes turn into. The lookup gets its reader as a lambda that
 * records its calls, so the tests see the cache from outside. The missing-address test also points
 * the process-wide report folder at a temporary one and reads the error log back from it.
 */
#include "accounting/records/Mahnstopp.h"
#include "accounting/records/OPZustand.h"

#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/ui/DialogService.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

namespace {

namespace r = vx::accounting::records;

TEST(Mahnstopp, MerktSichEineAdresseBisZumVergessen) {
    std::vector<int> gelesen;
    r::Mahnstopp m([&](int id) -> std::optional<bool> {
        gelesen.push_back(id);
        return id == 7;
    });
    EXPECT_TRUE(m.CheckMahnstopp(7));
    EXPECT_TRUE(m.CheckMahnstopp(7));
    EXPECT_FALSE(m.CheckMahnstopp(8));
    // Three calls but two reads: the second question about 7 is answered from memory.
    EXPECT_EQ(gelesen, (std::vector<int>{7, 8}));
    // -1 before a run: the same address is read again.
    EXPECT_FALSE(m.CheckMahnstopp(-1));
    // The -1 never reaches the reader, it only clears the memory, so 8 is read a second time.
    EXPECT_FALSE(m.CheckMahnstopp(8));
    EXPECT_EQ(gelesen, (std::vector<int>{7, 8, 8}));
}

TEST(Mahnstopp, FehlendeAdresseWirdGemeldetUndVergessen) {
    QTemporaryDir ordner;
    vx::core::ToolsGlobals& g = vx::core::toolsGlobals();
    const QString vorher = g.ReportDir;
    g.ReportDir = ordner.path();
    const QString text =
        QStringLiteral("Fehler beim Laden der Adresse Nr. 42 zur Prüfung auf Mahnstopp!");
    vx::test::ScriptedDialogs dialoge;
    // Expected twice because a failed read is not remembered: each call reads again and reports
    // again.
    dialoge.expect(vx::ui::MessageKind::Error, text).expect(vx::ui::MessageKind::Error, text);
    int gelesen = 0;
    r::Mahnstopp m([&](int) -> std::optional<bool> {
        ++gelesen;
        return std::nullopt;
    });
    EXPECT_FALSE(m.CheckMahnstopp(42));
    EXPECT_FALSE(m.CheckMahnstopp(42));
    EXPECT_EQ(gelesen, 2);
    // Put back before the ASSERT below, which leaves the test at once when it fails.
    g.ReportDir = vorher;
    QFile log(QDir(ordner.path()).filePath(vx::core::errorLogFileName(vx::core::Clock::today())));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString zeilen = QString::fromUtf8(log.readAll());
    EXPECT_EQ(zeilen.count(text), 2);
    EXPECT_TRUE(zeilen.contains(u"MahnStopp"));
}

TEST(OPZustand, KontoNrCaptionSchaltetArtUndZahlungsart) {
    r::OPZustand z;
    EXPECT_EQ(z.AktuelleOPArt, r::OPArt::Forderung);
    EXPECT_EQ(r::ZahlungsArtText(z), u"Lastschrift");
    // Passing false switches both values together, from receivable by direct debit to payable by
    // transfer.
    r::KontoNrCaption(z, nullptr, false);
    EXPECT_EQ(z.AktuelleOPArt, r::OPArt::Verbindlichkeit);
    EXPECT_EQ(r::ZahlungsArtText(z), u"Überweisung");
    EXPECT_EQ(z.Vorgabe.MwStSatzID1, -1);
}

TEST(OPCodes, ZieleDerZuordnung) {
    EXPECT_EQ(r::buchungszielText(12, false), u"OP-Nr. 12");
    EXPECT_EQ(r::buchungszielText(-1, false), u"Mahngebühren");
    EXPECT_EQ(r::buchungszielText(-2, true), u"Überzahlung");
    // With no target id, the flag alone picks the wording.
    EXPECT_EQ(r::buchungszielText({}, false), u"ausbezahlt");
    EXPECT_EQ(r::buchungszielText({}, true), u"überwiesen");
    EXPECT_EQ(r::code(r::MahnStatus::Mahnstopp), u"L");
    EXPECT_EQ(r::freigabeText({}), u"freigegeben");
    EXPECT_EQ(r::text(r::OPStatus::Erledigt, r::OPArt::Verbindlichkeit), u"bezahlt");
}

}  // namespace
