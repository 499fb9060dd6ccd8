/*
 * Checks the order page's memo switching, its material button, the colours of appointments and
 * their range, on the tables of BelegFixture. The page reaches its surroundings through callbacks,
 * which the fixture fills with lambdas that write to one shared log. A case acts on the page and
 * then compares and empties that log with nimm(), so each comparison covers only what happened
 * since the last one. The colour and range cases call free functions instead and leave the log
 * alone.
 */
#include "core/settings/Switches.h"
#include "document_editor/AuftragSeite.h"
#include "document_editor/Kontext.h"
#include "document_editor/PositionBearbeiten.h"
#include "documents/tests/BelegFixture.h"

#include <gtest/gtest.h>

namespace {

using vx::beleg::TerminFarben;

class AuftragSeiteTest : public vx::test::BelegFixture {
protected:
    AuftragSeiteTest() : kontext(*dm, module), bearbeiten(kontext), seite(kontext, bearbeiten) {
        vx::beleg::AuftragPorts& a = seite.ports;
        a.auftragText = [this](int teil) { return texte.value(teil); };
        a.memoSpeichern = [this](int teil, const QString& text) {
            log << QStringLiteral("speichern %1").arg(teil);
            texte[teil] = text;
        };
        a.material = [this] { log << QStringLiteral("material"); };
        seite.memoZeigen = [this](const QString& text) {
            log << QStringLiteral("zeigen ") + text;
            memo = text;
        };
        seite.memoText = [this] { return memo; };
    }
    // Hands out the log and leaves it empty, so the next call reports newer entries only.
    QStringList nimm() { return std::exchange(log, {}); }

    // Members are built in this order whatever the initialiser list says: kontext has to exist
    // before bearbeiten, and both before seite. The callbacks may use texte, memo and log because
    // they are set in the constructor body, when all members exist.
    vx::beleg::Kontext kontext;
    vx::beleg::PositionBearbeiten bearbeiten;
    vx::beleg::AuftragSeite seite;
    QHash<int, QString> texte{{1, "Hinweis"}, {2, "Preis alt"}, {3, "Änderung"}};
    QString memo;
    QStringList log;
};

TEST_F(AuftragSeiteTest, ChangingThePartSavesTheEditedTextFirst) {
    seite.LoadAuftragMemo();
    EXPECT_EQ(nimm(), (QStringList{"zeigen Hinweis"}));
    EXPECT_TRUE(seite.AuftragTextZeigen(2, true));
    // The save belongs to the part being left and comes before the new text is shown. The other
    // way round, memo would already hold "Preis alt" and part 1 would be overwritten with it.
    EXPECT_EQ(nimm(), (QStringList{"speichern 1", "zeigen Preis alt"}));
    // Stands for typing into the memo: memoText returns this value, so leaving part 2 stores it
    // under key 2.
    memo = QStringLiteral("Preis neu");
    EXPECT_TRUE(seite.AuftragTextZeigen(3, true));
    EXPECT_EQ(nimm(), (QStringList{"speichern 2", "zeigen Änderung"}));
    EXPECT_EQ(texte.value(2), "Preis neu");
    EXPECT_EQ(seite.teil(), 3);
    EXPECT_EQ(vx::beleg::AuftragSeite::GruppenTitel(3), " Änderungen ");
    // The same part again, or outside the order edition: nothing.
    EXPECT_FALSE(seite.AuftragTextZeigen(3, true));
    // Part 1 differs from the current part 3, so here it is the false flag alone that refuses.
    EXPECT_FALSE(seite.AuftragTextZeigen(1, false));
    EXPECT_TRUE(nimm().isEmpty());
}

TEST_F(AuftragSeiteTest, OpenAppointmentsAreColouredByTheirDate) {
    // A fixed day passed in as today keeps the results independent of the day of the run.
    const QDate heute(2026, 6, 10);
    const QColor lime(0, 255, 0), gruen(0, 128, 0);
    const struct {
        const char* status;
        QDate datum;
        bool ausgewaehlt;
        std::optional<QColor> text, hintergrund;  // nothing: drawn normally
    } faelle[] = {
        {"O", heute.addDays(-1), false, QColor(Qt::red), QColor()},
        {"O", heute, false, QColor(Qt::blue), QColor()},
        {"O", heute.addDays(3), false, gruen, QColor()},
        {"O", heute.addDays(-1), true, QColor(Qt::black), QColor(Qt::red)},
        {"O", heute, true, QColor(Qt::black), QColor(Qt::yellow)},
        {"O", heute.addDays(3), true, QColor(Qt::black), lime},
        {"E", heute.addDays(-1), false, std::nullopt, std::nullopt},
        {"", heute, true, std::nullopt, std::nullopt},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(testing::Message() << c.status << " " << c.datum.toString().toStdString()
                                        << " " << c.ausgewaehlt);
        const auto farbe =
            TerminFarben(QString::fromLatin1(c.status), c.datum, heute, c.ausgewaehlt);
        // ASSERT rather than EXPECT, because the lines below dereference c.text, which must not
        // happen when it is empty. An invalid QColor() still counts as a value.
        ASSERT_EQ(farbe.has_value(), c.text.has_value());
        if (!farbe)
            continue;
        EXPECT_EQ(farbe->text, *c.text);
        EXPECT_EQ(farbe->hintergrund, *c.hintergrund);
    }
}

TEST_F(AuftragSeiteTest, MaterialOpensOnlyForASavedPosition) {
    beleg();
    position(1);
    dm->TBelegPositionen->refresh();
    // The table now stands on a record that is not saved yet; cancel() below drops it again.
    dm->TBelegPositionen->insert();
    seite.ButtonMaterialClick();
    EXPECT_TRUE(nimm().isEmpty());
    dm->TBelegPositionen->cancel();
    dm->TBelegPositionen->first();
    seite.ButtonMaterialClick();
    EXPECT_EQ(nimm(), (QStringList{"material"}));
    seite.ports.materialDarfOeffnen = [] { return false; };
    seite.ButtonMaterialClick();
    EXPECT_TRUE(nimm().isEmpty());
}

TEST_F(AuftragSeiteTest, TheAppointmentsAreRangedToThePosition) {
    beleg();
    position(1, {{"Barcode", 7}});
    dm->TBelegPositionen->refresh();
    dm->TBelegPositionen->first();
    // Shared by all clients, the appointments live beside the clients.
    const bool global = vx::core::switches().TermineGlobal;
    const int mandant = dm->Mandant.ID;
    vx::db::Table termine(*dm->database());
    termine.setFolder(global ? dm->TMandanten->folder() : dm->TBelegPositionen->folder());
    termine.setTableName(QStringLiteral("Termine"));
    termine.open();
    // The first and the last row match in all four values. The others miss by barcode, by document
    // and by client.
    for (const QVariantList& t :
         {QVariantList{mandant, 4, nr, 7}, QVariantList{mandant, 4, nr, 8},
          QVariantList{mandant, 4, nr + 1, 7}, QVariantList{mandant + 1, 4, nr, 7},
          QVariantList{mandant, 4, nr, 7}}) {
        termine.append();
        termine.fieldByName(QStringLiteral("MandantID")).setValue(t[0]);
        termine.fieldByName(QStringLiteral("BelegGruppeID")).setValue(t[1]);
        termine.fieldByName(QStringLiteral("BelegID")).setValue(t[2]);
        termine.fieldByName(QStringLiteral("Barcode")).setValue(t[3]);
        termine.post();
    }
    termine.setIndexName(QStringLiteral("BelegPosIdx"));
    vx::beleg::RangeTermineShowToPosition(termine, *dm->TBelegPositionen, global, mandant);
    // With shared appointments the client is part of the match and two rows remain. Otherwise the
    // row of mandant + 1 stays in as well, which makes three.
    EXPECT_EQ(termine.recordCount(), global ? 2 : 3);
    for (termine.first(); !termine.eof(); termine.next()) {
        EXPECT_EQ(termine.fieldByName(QStringLiteral("Barcode")).asInteger(), 7);
        EXPECT_EQ(termine.fieldByName(QStringLiteral("BelegID")).asInteger(), nr);
    }
}

}  // namespace
