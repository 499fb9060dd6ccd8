#include "core/employees/EmployeeRights.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/tests/BelegFixture.h"

#include <gtest/gtest.h>
#include <QTest>
#include <QToolButton>

namespace {

// Records what the editor asks of the calendar; its follow-up dialog shows once asked to.
class KalenderAttrappe : public vx::beleg::BelegKalender {
public:
    bool nachfassenVorhanden() const override { return erzeugt; }
    bool nachfassenSichtbar() const override { return sichtbar; }
    void nachfassenNachVorn() override { rufe << QStringLiteral("vorn"); }
    void nachfassenSchliessen() override {
        sichtbar = false;
        rufe << QStringLiteral("schliessen");
    }
    void nachfassenErzeugen(std::optional<int>, const QString&) override { erzeugt = true; }
    void nachfassenZeigen(const vx::beleg::TerminBereich&, int aufgabe, bool) override {
        sichtbar = true;
        rufe << QStringLiteral("zeigen %1").arg(aufgabe);
    }
    void termineZeigen(const vx::beleg::TerminBereich& b,
                       const vx::beleg::BelegTerminKontext&) override {
        rufe << QStringLiteral("termine %1-%2").arg(b.gruppeId).arg(b.belegId);
    }

    bool erzeugt = false;
    bool sichtbar = false;
    QStringList rufe;
};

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
        vx::test::addPlain(*dm->TAufgaben, {{"MandantID", dm->Mandant.ID},
                                            {"LinkTable", 30},
                                            {"LinkID", 1},
                                            {"LinkIDa", "X"},
                                            {"LinkGruppeID", 1},
                                            {"Art", 4},
                                            {"StatusGruppe", 2}});
        dm->TAufgaben->refresh();
        dm->TAufgaben->last();
        aufgabe = dm->TAufgaben->fieldByName(QStringLiteral("ID")).asInteger();
        EXPECT_TRUE(mandanten().locate(QStringLiteral("ID"), {dm->Mandant.ID}));
        mandanten().edit();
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
    QStringList nimm() { return std::exchange(kalender.rufe, {}); }

    int aufgabe = 0;
    KalenderAttrappe kalender;
    std::unique_ptr<TFormBeleg> form;
};

TEST_F(TFormBelegNachfassenTest, WithoutTheCalendarBothButtonsRestAndEnterDoesNothing) {
    form->show();
    form->setNachfassAufgabe(aufgabe);
    ASSERT_TRUE(knopf("ButtonNachfassen") && knopf("ButtonTermine"));
    EXPECT_FALSE(knopf("ButtonNachfassen")->isEnabled());
    EXPECT_FALSE(knopf("ButtonTermine")->isEnabled());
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
    EXPECT_EQ(nimm(), QStringList{"termine 1-1"});
    QTest::mouseClick(knopf("ButtonNachfassen"), Qt::LeftButton);
    EXPECT_EQ(nimm(), QStringList{QStringLiteral("zeigen %1").arg(aufgabe)});
    QTest::keyClick(form.get(), Qt::Key_Return);
    EXPECT_EQ(nimm(), QStringList{"vorn"});

    // Closing the editor closes the follow-up first; the next close closes the editor.
    form->close();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(nimm(), QStringList{"schliessen"});
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->nachfassen().NachfassAufgabeID, 0);
}

}  // namespace
