#include "document_editor/Bearbeitungsende.h"
#include "document_editor/EditorView.h"
#include "document_editor/Kontext.h"
#include "documents/tests/BelegFixture.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using vx::db::State;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

class Fenster : public vx::beleg::NullEditorView {
public:
    void closeEditor() override { ++geschlossen; }
    int geschlossen = 0;
};

// Invoices of 10 x 5.00 with a stale stored total of 1.00, so that a recomputation shows.
class BearbeitungsendeTest : public vx::test::BelegFixture {
protected:
    BearbeitungsendeTest() : kontext(*dm, module), ende(kontext, fenster) {
        add(*dm->TMwStSaetze, {{"ID", 1}, {"MwStSatzAlt", 19.0}});
        add(*dm->TWaehrungen, {{"IDa", "EUR"}, {"Umrechnung", 1.0}, {"NachkommaStellen", 2}});
    }
    int gespeicherteRechnung() {
        beleg();
        position(1, {{"Menge", 10}, {"EinzelPreis", 5.0}});
        f("BetragNetto").setValue(1.0);
        belege().post();
        return nr;
    }
    double betragNetto(int id) {
        belege().refresh();
        EXPECT_TRUE(belege().locate("GruppeID;ID", {4, id}));
        return f("BetragNetto").asFloat();
    }

    vx::beleg::Kontext kontext;
    Fenster fenster;
    vx::beleg::Bearbeitungsende ende;
    vx::test::ScriptedDialogs dialogs;
};

struct EndeFall {
    const char* name;
    bool aendern;
    DialogResult antwort;  // None: no question expected
    bool ergebnis;
    State danach;
    const char* betreff;  // stored afterwards
    double netto;
};

TEST_F(BearbeitungsendeTest, EndingTheEditOfAStoredDocument) {
    const std::vector<EndeFall> faelle = {
        {"unchanged", false, DialogResult::None, true, State::Browse, "alt", 1.0},
        {"save", true, DialogResult::Yes, true, State::Browse, "neu", 1.0},
        {"discard", true, DialogResult::No, true, State::Browse, "alt", 50.0},
        {"stay", true, DialogResult::Cancel, false, State::Edit, "alt", 1.0},
    };
    for (const EndeFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const int id = gespeicherteRechnung();
        belege().edit();
        f("Betreff").setValue(QStringLiteral("alt"));
        f("BetragNetto").setValue(1.0);
        belege().post();
        belege().edit();
        if (fall.aendern)
            f("Betreff").setValue(QStringLiteral("neu"));
        if (fall.antwort != DialogResult::None)
            dialogs.expect(MessageKind::Confirmation, QStringLiteral("Änderung speichern?"),
                           fall.antwort);
        EXPECT_EQ(ende.BearbeitungBeenden(), fall.ergebnis);
        dialogs.verifyAllUsed();
        EXPECT_EQ(belege().state(), fall.danach);
        if (belege().state() != State::Browse)
            belege().cancel();
        EXPECT_EQ(betragNetto(id), fall.netto);
        EXPECT_EQ(f("Betreff").asString(), QString::fromLatin1(fall.betreff));
    }
}

// A booked document is not recomputed when its changes are discarded.
TEST_F(BearbeitungsendeTest, DiscardingFromStatusEightRecomputesNothing) {
    const int id = gespeicherteRechnung();
    belege().edit();
    f("Status").setValue(8);
    f("BetragNetto").setValue(1.0);
    belege().post();
    belege().edit();
    f("Betreff").setValue(QStringLiteral("neu"));
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Änderung speichern?"),
                   DialogResult::No);
    EXPECT_TRUE(ende.BearbeitungBeenden());
    EXPECT_EQ(betragNetto(id), 1.0);
}

// Discarding a new document leaves alone the document the cursor lands on afterwards.
TEST_F(BearbeitungsendeTest, DiscardingANewDocumentRecomputesNoOtherDocument) {
    const int andere = gespeicherteRechnung();
    belege().append();
    f("GruppeID").setValue(4);
    f("Betreff").setValue(QStringLiteral("neu"));
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Neuen Beleg speichern?"),
                   DialogResult::No);
    EXPECT_TRUE(ende.BearbeitungBeenden());
    EXPECT_EQ(belege().state(), State::Browse);
    ASSERT_FALSE(belege().eof());
    EXPECT_EQ(f("ID").asInteger(), andere) << "the cursor is on the other document";
    EXPECT_EQ(betragNetto(andere), 1.0);
    EXPECT_EQ(fenster.geschlossen, 0);
}

TEST_F(BearbeitungsendeTest, DiscardingTheOnlyNewDocumentClosesTheEditor) {
    belege().append();
    f("GruppeID").setValue(-4);
    f("Betreff").setValue(QStringLiteral("neu"));
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Neuen Vertrag speichern?"),
                   DialogResult::No);
    EXPECT_TRUE(ende.BearbeitungBeenden());
    EXPECT_EQ(fenster.geschlossen, 1);
}

TEST_F(BearbeitungsendeTest, ATakenOverInvoiceIsQuestionedTwice) {
    gespeicherteRechnung();
    belege().edit();
    f("Betreff").setValue(QStringLiteral("neu"));
    module.zustand().UebernommeneRechnung = true;
    const QString zweite =
        QStringLiteral("Dies ist eine übernommene Rechnung!\rWollen Sie diese wirklich verwerfen?");
    dialogs
        .expect(MessageKind::Confirmation, QStringLiteral("Änderung speichern?"), DialogResult::No)
        .expect(MessageKind::Confirmation, zweite, DialogResult::No);
    EXPECT_FALSE(ende.BearbeitungBeenden());
    EXPECT_EQ(belege().state(), State::Edit);
    dialogs
        .expect(MessageKind::Confirmation, QStringLiteral("Änderung speichern?"), DialogResult::No)
        .expect(MessageKind::Confirmation, zweite, DialogResult::Yes);
    EXPECT_TRUE(ende.BearbeitungBeenden());
    EXPECT_EQ(belege().state(), State::Browse);
}

// A new position that is dropped with the document keeps its typed article for the next entry.
TEST_F(BearbeitungsendeTest, ANewPositionIsDroppedWithTheDocument) {
    gespeicherteRechnung();
    belege().edit();
    kontext.TBelegPositionen.append();
    kontext.TBelegPositionen.fieldByName(QStringLiteral("ArtikelIDa"))
        .setValue(QStringLiteral("X9"));
    // The new position's number changed the head.
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Änderung speichern?"),
                   DialogResult::No);
    EXPECT_TRUE(ende.BearbeitungBeenden());
    EXPECT_EQ(belege().state(), State::Browse);
    EXPECT_EQ(kontext.TBelegPositionen.state(), State::Browse);
    EXPECT_EQ(kontext.auswahl.LetzteArtikelIDa, QStringLiteral("X9"));
    EXPECT_EQ(module.positionRegeln().LetzteArtikelIDa, QStringLiteral("X9"));
}

}  // namespace
