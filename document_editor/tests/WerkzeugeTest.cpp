/*
 * Drives the handlers of Werkzeuge directly, without a visible window, and checks which module
 * each one reaches. The fixture fills the ports with lambdas that append a word to gerufen, so
 * opening a module shows up as text. Each test puts a document in place, sets the editing state,
 * calls a handler and then empties the log with nimm(). Handlers that save or change the document
 * are checked through the stored header as well.
 */
#include "document_editor/Speichern.h"
#include "document_editor/Werkzeuge.h"
#include "document_editor/tests/UebernahmeFixture.h"

#include <gtest/gtest.h>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

class WerkzeugeTest : public vx::test::UebernahmeFixture {
protected:
    // speichern is declared before werkzeuge because werkzeuge is constructed with it, and members
    // are built in declaration order. gerufen comes last, which is fine since the lambdas touch it
    // only when a port is called.
    WerkzeugeTest() : speichern(kontext, view), werkzeuge(kontext, speichern) {
        // hatDateien is left unset here; the file store test relies on that for its first check of
        // the menu.
        vx::beleg::WerkzeugPorts& p = werkzeuge.ports;
        p.kalender = [this] { gerufen << QStringLiteral("kalender"); };
        p.termine = [this](int g, int id) {
            gerufen << QStringLiteral("termine %1-%2").arg(g).arg(id);
        };
        p.nachfassen = [this] { gerufen << QStringLiteral("nachfassen"); };
        p.dateiAblage = [this] { gerufen << QStringLiteral("ablage"); };
        p.dateienExportieren = [this] { gerufen << QStringLiteral("export"); };
        p.mitarbeiterTextbausteine = [this] { gerufen << QStringLiteral("textbausteine"); };
    }
    // Hands out the log and leaves it empty, so an expectation sees just the calls made since the
    // previous nimm().
    QStringList nimm() { return std::exchange(gerufen, {}); }

    vx::beleg::Speichern speichern;
    vx::beleg::Werkzeuge werkzeuge;
    QStringList gerufen;
};

// The buttons that need the user's own action stay quiet when the program clicks them.
TEST_F(WerkzeugeTest, TheToolButtonsReachTheirModulesOnlyUnderTheirConditions) {
    const int angebot = dokument(1, 1, {{"A1", 1, 1.0}});
    const int rechnung = dokument(4, 1, {{"A1", 1, 1.0}});
    // Each case changes one condition against a neighbour: Nachfassen opens for the document of
    // group 1 on a user action, but not without that action, not while editing and not for group
    // 4. Termine and the file store open without a user action.
    const struct {
        int id;
        bool benutzer;
        bool bearbeiten;
        void (vx::beleg::Werkzeuge::*klick)();
        const char* erwartet;  // empty: nothing opens
    } faelle[] = {
        {angebot, false, false, &vx::beleg::Werkzeuge::ButtonKalenderClick, ""},
        {angebot, true, false, &vx::beleg::Werkzeuge::ButtonKalenderClick, "kalender"},
        {angebot, false, false, &vx::beleg::Werkzeuge::ButtonUserTextbausteineClick, ""},
        {angebot, true, false, &vx::beleg::Werkzeuge::ButtonUserTextbausteineClick,
         "textbausteine"},
        {angebot, true, false, &vx::beleg::Werkzeuge::ButtonNachfassenClick, "nachfassen"},
        {angebot, false, false, &vx::beleg::Werkzeuge::ButtonNachfassenClick, ""},
        {angebot, true, true, &vx::beleg::Werkzeuge::ButtonNachfassenClick, ""},
        {rechnung, true, false, &vx::beleg::Werkzeuge::ButtonNachfassenClick, ""},
        {rechnung, false, false, &vx::beleg::Werkzeuge::ButtonTermineClick, "termine 4-401"},
        {rechnung, true, true, &vx::beleg::Werkzeuge::ButtonTermineClick, "termine 4-401"},
        {rechnung, false, false, &vx::beleg::Werkzeuge::ButtonDateiAblageClick, "ablage"},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(testing::Message()
                     << c.id << " " << c.benutzer << c.bearbeiten << " " << c.erwartet);
        // The group is taken from the id: 401 / 100 gives 4, so the case table needs no column for
        // it.
        stehen(c.id / 100, c.id);
        kontext.auswahl.BenutzerAktion = c.benutzer;
        if (c.bearbeiten)
            belege().edit();
        (werkzeuge.*c.klick)();
        // An untouched log joins to an empty string and so matches "". A port called twice would
        // give "kalender,kalender" and fail the case.
        EXPECT_EQ(nimm().join(','), QString::fromLatin1(c.erwartet));
        if (c.bearbeiten)
            belege().cancel();
    }
}

// The edit has to stay open after the answer No, because the second click is expected to ask the
// same question again.
TEST_F(WerkzeugeTest, TheFileStoreAsksToSaveFirstAndItsMenuNeedsFiles) {
    dokument(4, 1, {{"A1", 1, 1.0}});
    belege().edit();
    f("Betreff").setValue(QStringLiteral("neu"));
    dialogs.expect(MessageKind::Confirmation,
                   "Der Beleg muß zuvor gespeichert werden!\rJetzt speichern?", DialogResult::No);
    werkzeuge.ButtonDateiAblageClick();
    EXPECT_TRUE(nimm().isEmpty());
    dialogs.expect(MessageKind::Confirmation,
                   "Der Beleg muß zuvor gespeichert werden!\rJetzt speichern?", DialogResult::Yes);
    werkzeuge.ButtonDateiAblageClick();
    dialogs.verifyAllUsed();
    EXPECT_EQ(nimm(), QStringList{"ablage"});
    // Read from the stored header rather than from the edited field, which shows that Yes really
    // saved before the store opened.
    EXPECT_EQ(kopf(4, 401, "Betreff").toString(), QStringLiteral("neu"));

    EXPECT_FALSE(werkzeuge.PopupMenuDateiAblagePopup()) << "no file store";
    // The port captures this flag by reference, so changing it below changes the answer without
    // setting the port again.
    bool dateien = false;
    werkzeuge.ports.hatDateien = [&] { return dateien; };
    EXPECT_FALSE(werkzeuge.PopupMenuDateiAblagePopup());
    dateien = true;
    EXPECT_TRUE(werkzeuge.PopupMenuDateiAblagePopup());
    werkzeuge.AlleabgelegtenDateienexportieren1Click();
    EXPECT_EQ(nimm(), QStringList{"export"});
}

TEST_F(WerkzeugeTest, TheContactPersonsLineChoosesTheContactPerson) {
    const struct {
        QVariant ansprechpartner;
        int zeile;  // AnsprechpartnerZeile
        bool drei, vier;
    } faelle[] = {
        {5, 3, true, false},
        {5, 4, false, true},
        {QVariant(), 3, false, false},
        {5, 0, false, false},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.zeile);
        dokument(4, 1, {{"A1", 1, 1.0}},
                 {{"AnprechpartnerID", c.ansprechpartner}, {"AnsprechpartnerZeile", c.zeile}});
        EXPECT_EQ(werkzeuge.EditZeileDblClick(3), c.drei);
        EXPECT_EQ(werkzeuge.EditZeileDblClick(4), c.vier);
    }
}

TEST_F(WerkzeugeTest, ClearLastForgetsTheContractRunOnlyWhileEditing) {
    const int id = dokument(4, 1, {{"A1", 1, 1.0}}, {{"VertragMonat", 5}, {"VertragJahr", 2026}});
    // Called while browsing, this must leave the month at 5; the same call after edit() empties
    // both fields.
    werkzeuge.VertragLeeren();
    EXPECT_EQ(f("VertragMonat").asInteger(), 5);
    belege().edit();
    werkzeuge.VertragLeeren();
    belege().post();
    EXPECT_TRUE(kopf(4, id, "VertragMonat").isNull());
    EXPECT_TRUE(kopf(4, id, "VertragJahr").isNull());
}

}  // namespace
