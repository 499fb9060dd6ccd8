#include "addresses/ExtraAddressRules.h"
#include "addresses/tests/AddressFixture.h"
#include "document_editor/zusatzadressen/forms/TFormZusatzadressen.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbNavigator.h"
#include "shell/lists/InputLists.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QToolButton>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;
using State = vx::db::State;

// One address ("Firma", phone "0911-4711") with two additional addresses, a second address
// with none, the additional-address rules and the window.
class TFormZusatzadressenTest : public vx::test::AddressFixture {
protected:
    TFormZusatzadressenTest() {
        adresse = saveAddress(
            {{"Name1", QStringLiteral("Firma")}, {"Telefon1", QStringLiteral("0911-4711")}});
        andere = saveAddress({{"Name1", QStringLiteral("Andere")}});
        adressen().locate(QStringLiteral("ID"), {adresse});
        if (!zusatz().isOpen())
            zusatz().open();
        rules = std::make_unique<vx::addresses::ExtraAddressRules>(*dm);
        rules->install();
        lager = add(adresse, "Lager");
        filiale = add(adresse, "Filiale");
    }
    ~TFormZusatzadressenTest() override {
        delete vx::beleg::formZusatzadressen();
        vx::ui::catalogue().clear();
        rules.reset();
    }
    vx::db::Table& zusatz() { return *dm->TZusatzadressen; }
    vx::db::Field& z(const char* name) { return zusatz().fieldByName(QLatin1String(name)); }
    int add(int owner, const char* name) {
        rules->setPresetAdresse(owner);
        zusatz().append();
        z("Name1").setValue(QString::fromUtf8(name));
        zusatz().post();
        rules->setPresetAdresse(0);
        return z("ID").asInteger();
    }
    TFormZusatzadressen& show() {
        TFormZusatzadressen* f = vx::beleg::formZusatzadressen();
        f->show();
        return *f;
    }
    bool key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, k, mods);
        return vx::beleg::formZusatzadressen()->previewKeyDown(e);
    }
    std::optional<QString> pick(bool take, int preset) {
        return vx::ui::catalogue().pick(QStringLiteral("ZusatzadresseWaehlen"),
                                        {nullptr,
                                         take,
                                         {{QStringLiteral("adresseId"), adresse},
                                          {QStringLiteral("zusatzadresseId"), preset}}});
    }
    void kurzwahl(bool on) {
        vx::db::Table& m = *dm->TMandanten;
        ASSERT_TRUE(m.locate(QStringLiteral("ID"), {dm->Mandant.ID}));
        m.edit();
        m.fieldByName(QStringLiteral("TelefonKurzwahl")).setValue(on);
        m.post();
    }

    std::unique_ptr<vx::addresses::ExtraAddressRules> rules;
    vx::test::ScriptedWindows windows;
    int adresse = 0, andere = 0, lager = 0, filiale = 0;
};

// The selection stands on the record asked for and hands back the one taken, with its caption
// and take button; maintenance shows neither and Enter takes nothing.
TEST_F(TFormZusatzadressenTest, PickerTakesOnlyInTakeMode) {
    vx::beleg::registerZusatzadressen(vx::ui::catalogue());
    struct Seen {
        int standsOn = 0;
        bool takeVisible = false;
        QString caption;
    } seen;
    const auto script = [&](bool enter) {
        windows.onModal(QStringLiteral("TFormZusatzadressen"), [&seen, enter](vx::ui::Form& f) {
            auto& w = static_cast<TFormZusatzadressen&>(f);
            seen.standsOn = w.table()->fieldByName(QStringLiteral("ID")).asInteger();
            seen.takeVisible = w.takeAction()->isVisible();
            seen.caption = w.windowTitle();
            if (enter) {
                QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                w.previewKeyDown(e);
                if (!w.isVisible())
                    return DialogResult::Ok;
            }
            return DialogResult::Cancel;
        });
    };
    script(true);
    EXPECT_EQ(pick(true, filiale), QString::number(filiale));
    EXPECT_EQ(seen.standsOn, filiale);
    EXPECT_TRUE(seen.takeVisible);
    EXPECT_EQ(seen.caption, QStringLiteral("Zusatzadresse auswählen"));

    script(true);
    EXPECT_FALSE(pick(false, lager).has_value());
    EXPECT_EQ(seen.standsOn, lager);
    EXPECT_FALSE(seen.takeVisible);
    EXPECT_EQ(seen.caption, QStringLiteral("Zusatzadressen"));

    // Closed without taking: nothing comes back.
    script(false);
    EXPECT_FALSE(pick(true, lager).has_value());
    EXPECT_EQ(TFormZusatzadressen::TakeResult, 0);
}

// A record made while the window shows the records of another address belongs to that one.
TEST_F(TFormZusatzadressenTest, NewRecordBelongsToThePresetAddress) {
    TFormZusatzadressen& f = *vx::beleg::formZusatzadressen();
    f.setPreset(andere, 0);
    show();
    key(Qt::Key_F2);
    ASSERT_EQ(zusatz().state(), State::Insert);
    EXPECT_EQ(z("AdresseID").asInteger(), andere);
    EXPECT_EQ(f.focusWidget(), static_cast<QWidget*>(f.ComboBoxTyp));
    zusatz().cancel();
}

struct PrefixCase {
    const char* name;
    const char* edit;
    const char* field;
    const char* ownPhone;  // the additional address's own phone before the fax is entered
    const char* put;
    const char* typed;  // appended after the suggestion; empty: left untouched
    const char* kept;
};

class PhonePrefixTest : public TFormZusatzadressenTest,
                        public ::testing::WithParamInterface<PrefixCase> {};

// Entering an empty phone or fax field puts in the prefix of a number; left untouched it goes
// again, and digits typed after it stay.
TEST_P(PhonePrefixTest, PrefixLeftUntouchedIsRemoved) {
    const PrefixCase& c = GetParam();
    show();
    key(Qt::Key_F2);
    z("Name1").setValue(QStringLiteral("Neu"));
    z("Telefon").setValue(QString::fromUtf8(c.ownPhone));
    auto* edit = vx::beleg::formZusatzadressen()->findChild<vx::ui::DbEdit*>(QLatin1String(c.edit));
    ASSERT_NE(edit, nullptr);
    vx::beleg::formZusatzadressen()->fieldEntered(edit);
    EXPECT_EQ(z(c.field).asString(), QString::fromUtf8(c.put));
    if (*c.typed)
        z(c.field).setValue(QString(z(c.field).asString() + QString::fromUtf8(c.typed)));
    vx::beleg::formZusatzadressen()->fieldLeft(edit);
    EXPECT_EQ(z(c.field).asString(), QString::fromUtf8(c.kept));
    zusatz().cancel();
}

INSTANTIATE_TEST_SUITE_P(
    Field, PhonePrefixTest,
    ::testing::Values(PrefixCase{"TelefonUntouched", "EditTelefon", "Telefon", "", "0911-", "", ""},
                      PrefixCase{"TelefonTyped", "EditTelefon", "Telefon", "", "0911-", "55",
                                 "0911-55"},
                      PrefixCase{"FaxFromAddress", "EditFax", "Fax", "", "0911-", "", ""},
                      PrefixCase{"FaxFromOwnPhone", "EditFax", "Fax", "040-123", "040-", "", ""},
                      PrefixCase{"FaxTyped", "EditFax", "Fax", "040-123", "040-", "9", "040-9"}),
    [](const auto& info) { return std::string(info.param.name); });

// The save rule takes an untouched suggestion away too, when the record is saved from within
// the field.
TEST_F(TFormZusatzadressenTest, SaveDropsAnUntouchedPrefix) {
    TFormZusatzadressen& f = show();
    key(Qt::Key_F2);
    z("Name1").setValue(QStringLiteral("Neu"));
    f.fieldEntered(f.EditTelefon);
    ASSERT_EQ(z("Telefon").asString(), QStringLiteral("0911-"));
    key(Qt::Key_F2);
    ASSERT_EQ(zusatz().state(), State::Browse);
    EXPECT_TRUE(z("Telefon").asString().isEmpty());
}

// The speed-dial fields follow the client's switch; without them the numbers are wider.
TEST_F(TFormZusatzadressenTest, SpeedDialLayoutFollowsTheClient) {
    kurzwahl(true);
    TFormZusatzadressen& f = show();
    EXPECT_TRUE(f.EditTelefonKW->isVisible());
    EXPECT_TRUE(f.EditFaxKW->isVisible());
    const int mit = f.EditTelefon->width();
    f.close();
    kurzwahl(false);
    show();
    EXPECT_FALSE(f.EditTelefonKW->isVisible());
    EXPECT_FALSE(f.EditFaxKW->isVisible());
    EXPECT_GT(f.EditTelefon->width(), mit);
    EXPECT_EQ(f.EditFax->width(), f.EditTelefon->width());
}

// A read-only employee sees no changing navigator buttons, and the keys that would are inert.
TEST_F(TFormZusatzadressenTest, ReadOnlyEmployee) {
    login(1, false, true);
    TFormZusatzadressen& f = show();
    for (auto b :
         {vx::ui::DbNavigator::Insert, vx::ui::DbNavigator::Delete, vx::ui::DbNavigator::Edit})
        EXPECT_FALSE(f.DBNavigator->button(b)->isVisible()) << int(b);
    for (int k : {Qt::Key_F2, Qt::Key_F4, Qt::Key_F7, Qt::Key_F8}) {
        key(k);
        EXPECT_EQ(zusatz().state(), State::Browse) << k;
    }
    EXPECT_EQ(rowsOf(zusatz(), "AdresseID", adresse), 2);
}

// Esc while editing asks; Cancel keeps the window and the edit.
TEST_F(TFormZusatzadressenTest, EscapeAsksToSaveTheChange) {
    TFormZusatzadressen& f = show();
    ASSERT_TRUE(zusatz().locate(QStringLiteral("ID"), {lager}));
    key(Qt::Key_F8);
    ASSERT_EQ(zusatz().state(), State::Edit);
    z("Name2").setValue(QStringLiteral("Halle 3"));
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Änderung speichern?"),
                   DialogResult::Cancel);
    key(Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(zusatz().state(), State::Edit);
    // No drops the change and the window stays; Esc while browsing closes it.
    dialogs.expect(MessageKind::Confirmation, QStringLiteral("Änderung speichern?"),
                   DialogResult::No);
    key(Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(zusatz().state(), State::Browse);
    EXPECT_EQ(rowsOf(zusatz(), "Name2", QStringLiteral("Halle 3")), 0);
    key(Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

// Entering the type and state combos switches the input-list kind; closing gives the caller's
// kind back.
TEST_F(TFormZusatzadressenTest, InputListKindComesBackOnClose) {
    vx::shell::SetEingabeListeArt(*dm, 9);
    TFormZusatzadressen& f = show();
    f.ComboBoxTyp->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(vx::shell::eingabeListen().EingabeListeSelectArt, 5);
    f.ComboBoxLandBundesland->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(vx::shell::eingabeListen().EingabeListeSelectArt, 2);
    f.close();
    EXPECT_EQ(vx::shell::eingabeListen().EingabeListeSelectArt, 9);
}

}  // namespace
