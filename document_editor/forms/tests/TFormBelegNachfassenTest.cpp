#include "core/employees/EmployeeRights.h"
#include "document_editor/forms/TFormBeleg.h"
#include "document_editor/tests/KalenderAttrappe.h"
#include "documents/tests/BelegFixture.h"

#include <gtest/gtest.h>
#include <QTest>
#include <QToolButton>

namespace {

// Offer 1/1 with its open follow-up task, opened in the editor from the task list.
class TFormBelegNachfassenTest : public vx::test::BelegFixture {
protected:
    TFormBelegNachfassenTest() {
        add(*dm->TWaehrungen, {{"IDa", "EUR"}, {"Umrechnung", 1.0}, {"NachkommaStellen", 2}});
        add(belege(), {{"GruppeID", 1},
                       {"ID", 1},
                       {"ArtID", 1},
                       {"AdresseID", 1000},
                       {"Belegdatum", QDate(2026, 4, 1)},
                       {"WaehrungIDa", "EUR"}});
        // LinkGruppeID 1 and LinkID 1 point at the offer added above.
        vx::test::addPlain(*dm->TAufgaben, {{"MandantID", dm->Mandant.ID},
                                            {"LinkTable", 30},
                                            {"LinkID", 1},
                                            {"LinkIDa", "X"},
                                            {"LinkGruppeID", 1},
                                            {"Art", 4},
                                            {"StatusGruppe", 2}});
        // The refresh and last() land on the task just added, so its generated ID can be read.
        dm->TAufgaben->refresh();
        dm->TAufgaben->last();
        aufgabe = dm->TAufgaben->fieldByName(QStringLiteral("ID")).asInteger();
        EXPECT_TRUE(mandanten().locate(QStringLiteral("ID"), {dm->Mandant.ID}));
        mandanten().edit();
        // This value comes back in the expected call "erzeugen - ANG".
        mandanten().fieldByName(QStringLiteral("AngebotTerminIDa")).setValue(QStringLiteral("ANG"));
        mandanten().post();
        auto& r = vx::core::BenutzerRechte();
        r.BelegLesen.fill(true);
        r.BelegSchreiben.fill(true);
        r.BelegLesenKennungen = vx::core::kBelegGruppenKennungen;
        EXPECT_TRUE(belege().locate("GruppeID;ID", {1, 1}));
        form = std::make_unique<TFormBeleg>(module);
    }
    QToolButton* knopf(const char* name) {
        return qobject_cast<QToolButton*>(form->control(QString::fromLatin1(name)));
    }
    // Returns the recorded calls and leaves the list empty, so each check sees only what happened
    // since the previous one.
    QStringList nimm() { return std::exchange(kalender.rufe, {}); }

    int aufgabe = 0;
    // Declared before form and so destroyed after it, because the editor is given a pointer to it.
    vx::test::KalenderAttrappe kalender;
    std::unique_ptr<TFormBeleg> form;
};

TEST_F(TFormBelegNachfassenTest, WithoutTheCalendarBothButtonsRestAndEnterDoesNothing) {
    form->show();
    form->setNachfassAufgabe(aufgabe);
    ASSERT_TRUE(knopf("ButtonNachfassen") && knopf("ButtonTermine"));
    EXPECT_FALSE(knopf("ButtonNachfassen")->isEnabled());
    EXPECT_FALSE(knopf("ButtonTermine")->isEnabled());
    // Enter must neither close the window nor record a call.
    QTest::keyClick(form.get(), Qt::Key_Return);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(nimm().isEmpty());
}

TEST_F(TFormBelegNachfassenTest, TheButtonsAndEnterReachTheCalendarAndAnOpenFollowUpClosesFirst) {
    form->setKalender(&kalender);
    form->show();
    // Only an editor opened for a task shows the follow-up.
    EXPECT_FALSE(form->isShown(knopf("ButtonNachfassen")));
    form->setNachfassAufgabe(aufgabe);
    ASSERT_TRUE(form->isShown(knopf("ButtonNachfassen")));
    ASSERT_TRUE(knopf("ButtonNachfassen")->isEnabled());
    QTest::mouseClick(knopf("ButtonTermine"), Qt::LeftButton);
    EXPECT_EQ(nimm(), QStringList{"termine"});
    EXPECT_EQ(kalender.bereich.gruppeId, 1);
    EXPECT_EQ(kalender.bereich.belegId, 1);
    // One click makes two calls in this order: create with the company's "ANG", then show the task
    // for editing.
    QTest::mouseClick(knopf("ButtonNachfassen"), Qt::LeftButton);
    EXPECT_EQ(nimm(), (QStringList{QStringLiteral("erzeugen - ANG"),
                                   QStringLiteral("zeigen %1 edit").arg(aufgabe)}));
    // With the follow-up already open, Enter brings it to the front instead of creating another.
    QTest::keyClick(form.get(), Qt::Key_Return);
    EXPECT_EQ(nimm(), QStringList{"vorn"});

    // Closing the editor closes the follow-up first; the next close closes the editor.
    form->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(nimm(), QStringList{"schliessen"});
    form->close();
    EXPECT_FALSE(form->isVisible());
    // Closing also forgets the task, so the number is back at 0.
    EXPECT_EQ(form->nachfassen().NachfassAufgabeID, 0);
}

}  // namespace
