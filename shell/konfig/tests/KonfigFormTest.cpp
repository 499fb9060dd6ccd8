/*
 * Drives the configuration dialog through its named controls and checks what it shows and what it
 * writes to Velmarix.ini. A test calls open before it touches the form: open places the settings
 * file, builds the form, sets its mode and shows it. Answers to message boxes are queued on
 * dialogs before the click that raises them. Results are read back from disk through written, so a
 * check covers the way from control to file. Folder and form belong to the fixture, and a test may
 * call open repeatedly on them.
 */
#include "shell/konfig/forms/TFormKonfig.h"

#include "core/settings/IniFile.h"
#include "platform/ui/PageControl.h"
#include "testsupport/Controls.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

using vx::core::IniFile;
using vx::test::ctl;
using vx::test::ScriptedDialogs;
using Kind = vx::ui::MessageKind;
using Result = vx::ui::DialogResult;

namespace {

class KonfigForm : public ::testing::Test {
protected:
    // The file is in place before the form is constructed, whichever step then reads it. A default
    // QByteArray is null, so open(1) writes no file, while an empty but non-null array would write
    // an empty one. Calling it again replaces the form and, with an ini argument, the file.
    void open(int mode, const QByteArray& ini = {}) {
        if (!ini.isNull())
            folder.writeFile("Velmarix.ini", ini);
        form = std::make_unique<TFormKonfig>();
        form->PrepareMode(mode);
        form->show();
    }
    // Needs a form, so it can only be used after open. QWidget is enough as T where only
    // visibility, enabling or focus is of interest.
    template <class T>
    T* c(const char* name) {
        return ctl<T>(form.get(), QString::fromLatin1(name));
    }
    // Goes through the button, so the dialog's own checks and questions run. The click is handled
    // before the call returns, which is why modalResult can be tested on the next line.
    void save() { c<QPushButton>("ButtonSave")->click(); }
    // Reads the file anew on each call. The result of load is ignored: a missing file shows up as
    // missing values or as the fallback the test passes.
    IniFile written() const {
        IniFile f;
        f.load(folder.filePath("Velmarix.ini"));
        return f;
    }
    // Tells whether the page is offered at all, not whether it is the current one; in the expert
    // view it holds for several pages at once.
    bool pageVisible(TFormKonfig::Seite page) {
        return c<vx::ui::PageControl>("PageControl")->isPageVisible(page);
    }

    // Members are destroyed in reverse order: the form goes first, while the scripted answers and
    // the folder still exist.
    vx::test::TempProgramFolder folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<TFormKonfig> form;
};

TEST_F(KonfigForm, FirstStartShowsTheDialogDefaultsAndSavesExactlyThem) {
    open(1);
    EXPECT_TRUE(c<QRadioButton>("RadioButtonVelmarix")->isChecked());
    for (const char* on : {"CheckBoxTermine", "CheckBoxInventar", "CheckBoxKnowledgeBase",
                           "CheckBoxLeistungen", "CheckBoxGeburtstagMelden", "CheckBoxTelefonIndex",
                           "CheckBoxLager", "CheckBoxBelegVerteiler", "CheckBoxInventarX"})
        EXPECT_TRUE(c<QCheckBox>(on)->isChecked()) << on;
    EXPECT_FALSE(c<QCheckBox>("CheckBoxSachbearbeiter")->isChecked());
    EXPECT_EQ(c<QLineEdit>("EditNameDrucker1")->text(), "Briefbogen");
    EXPECT_EQ(c<QLineEdit>("EditNameDrucker4")->text(), "Etiketten");
    EXPECT_EQ(c<QLineEdit>("EditNameDrucker5")->text(), "");
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(c<QComboBox>(qPrintable(QStringLiteral("ComboBox%1").arg(n)))->currentText(),
                  "Drucken");
    // The file's default for the day count is -1, which the field shows as empty text; saving the
    // empty field writes -1 again.
    EXPECT_EQ(c<QLineEdit>("EditZMTage")->text(), "");
    EXPECT_TRUE(pageVisible(TFormKonfig::Start));
    EXPECT_FALSE(pageVisible(TFormKonfig::Adressen));
    // The signals need the program's files: none in the first configuration.
    EXPECT_FALSE(c<QWidget>("ButtonMelodie1")->isVisibleTo(form.get()));

    save();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->modalResult(), Result::Ok);
    const IniFile f = written();
    // Starts at 1 for System.Modus, which the key table does not contain and which is therefore
    // checked on its own.
    int keys = 1;
    EXPECT_EQ(f.value("System", "Modus").value_or("-"), "1");
    for (const auto& k : vx::shell::konfigSchluessel()) {
        EXPECT_EQ(f.value(k.section, k.key).value_or("<missing>"), k.vorgabe)
            << k.id().toStdString();
        ++keys;
    }
    // Counts the key lines in the raw text, so a key written beyond the table fails here although
    // the loop above passes. The pattern skips section headers and blank lines, and the greedy
    // part up to the last equals sign yields one match per line. A key with an empty value, such
    // as Name5=, still counts.
    QFile file(folder.filePath("Velmarix.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll())
                  .count(QRegularExpression("^[^\\[\\n].*=", QRegularExpression::MultilineOption)),
              keys);
}

// Gives the keys values that differ from their defaults, so a key ignored on loading or saving
// would come back with the wrong value. Lager is the exception and stays at 1.
TEST_F(KonfigForm, EveryValueOfTheFileSurvivesAnUnchangedSave) {
    QByteArray ini = "[System]\nModus=4\n";
    QString section = "System";
    for (const auto& k : vx::shell::konfigSchluessel()) {
        QString v;
        switch (k.art) {
            case vx::shell::KonfigSchluessel::Art::Flag:
                v = k.vorgabe == "1" ? "0" : "1";
                break;
            case vx::shell::KonfigSchluessel::Art::Zahl:
                // The numbers must be valid for their fields and differ from the defaults, for
                // example 5 against 3 for InventarNummer and 14 against -1 for ZahlMoralTage. The
                // 2 for Ausgabe3 is what ComboBox3 shows below as Faxen.
                v = k.key == "ZahlMoralTage" ? "14" : k.key == "InventarNummer" ? "5" : "2";
                break;
            case vx::shell::KonfigSchluessel::Art::Text:
                // The key is part of the text, so two text fields that were exchanged would be
                // noticed.
                v = "Wert " + k.key;
                break;
        }
        // Inventory without storage places would ask on saving.
        if (k.key == "Lager")
            v = "1";
        // Repeats the section header before each key, so the reader has to join sections that
        // occur more than once. Lager must be 1 for loading too: with MultiLager=1 beside it, a 0
        // would be turned into 1 and not survive.
        ini += "[" + k.section.toUtf8() + "]\n" + k.key.toUtf8() + "=" + v.toUtf8() + "\n";
    }
    open(1, ini);
    EXPECT_TRUE(c<QRadioButton>("RadioButtonSorvanta")->isChecked());
    EXPECT_TRUE(c<QRadioButton>("RadioButtonDPD")->isChecked());
    EXPECT_TRUE(c<QRadioButton>("RadioButtonUPS")->isChecked());
    EXPECT_EQ(c<QComboBox>("ComboBox3")->currentText(), "Faxen");
    save();
    ASSERT_EQ(form->modalResult(), Result::Ok);
    const IniFile before = IniFile::fromBytes(ini);
    const IniFile after = written();
    EXPECT_EQ(after.value("System", "Modus").value_or("-"), "4");
    // Compares optional values, so a key lost on saving differs from one that is present with an
    // empty value.
    for (const auto& k : vx::shell::konfigSchluessel())
        EXPECT_EQ(after.value(k.section, k.key), before.value(k.section, k.key))
            << k.id().toStdString();
}

TEST_F(KonfigForm, TheEditionReadIsKeptWhenNoButtonIsChecked) {
    // Editions 0 and 2 leave both buttons unchecked and must still be written back as read; 4 is
    // the one that checks a button. Each round overwrites the file and builds a new form.
    for (int modus : {0, 2, 4}) {
        SCOPED_TRACE(modus);
        open(1, "[System]\nModus=" + QByteArray::number(modus) + "\n");
        EXPECT_EQ(c<QRadioButton>("RadioButtonVelmarix")->isChecked(), false);
        EXPECT_EQ(c<QRadioButton>("RadioButtonSorvanta")->isChecked(), modus == 4);
        save();
        EXPECT_EQ(form->modalResult(), Result::Ok);
        // The fallback -1 keeps a missing key apart from edition 0.
        EXPECT_EQ(written().readInt("System", "Modus", -1), modus);
    }
}

TEST_F(KonfigForm, ExpertViewTogglesAllPagesButTheFirst) {
    open(1);
    auto* expert = c<QPushButton>("ButtonExpert");
    expert->click();
    EXPECT_EQ(expert->text(), "Einfach <<<");
    for (auto p :
         {TFormKonfig::Drucker, TFormKonfig::Adressen, TFormKonfig::Artikel, TFormKonfig::Belege,
          TFormKonfig::Belege2, TFormKonfig::Inventar, TFormKonfig::Termin})
        EXPECT_TRUE(pageVisible(p)) << p;
    // Makes a page current that the next click hides. The dialog then has to move to the first
    // page, which stays visible in both views.
    c<vx::ui::PageControl>("PageControl")->setActivePage(TFormKonfig::Termin);
    expert->click();
    EXPECT_EQ(expert->text(), "Experte >>>");
    EXPECT_EQ(expert->toolTip(), "Schaltet alle Konfigurationsoptionen frei");
    EXPECT_FALSE(pageVisible(TFormKonfig::Termin));
    EXPECT_EQ(c<vx::ui::PageControl>("PageControl")->activePageIndex(), TFormKonfig::Start);
}

TEST_F(KonfigForm, LaterConfigurationStartsInTheExpertViewAndEndsTheProgram) {
    open(2);
    EXPECT_EQ(form->windowTitle(), " Konfiguration");
    EXPECT_TRUE(pageVisible(TFormKonfig::Belege2));
    // isVisibleTo asks about the button in relation to the form, so a hidden button is told apart
    // from one that merely lies in a window not shown.
    EXPECT_FALSE(c<QWidget>("ButtonExpert")->isVisibleTo(form.get()));
    EXPECT_FALSE(c<QWidget>("ButtonWiki")->isVisibleTo(form.get()));
    EXPECT_TRUE(
        c<QLabel>("LabelHelp")
            ->text()
            .startsWith(
                "Wählen und konfigurieren Sie die gewünschten Module. \nNicht alle Optionen"));

    // An invalid day count on the visible page keeps the dialog open on that page.
    c<QLineEdit>("EditZMTage")->setText("abc");
    dialogs.expect(Kind::Error, "Die Angabe an Tagen zur Prüfung der Zahlungsmoral ist ungültig!");
    save();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(c<vx::ui::PageControl>("PageControl")->activePageIndex(), TFormKonfig::Belege2);
    // No file was passed to open, so its mere existence would prove that the refused attempt had
    // written something.
    EXPECT_FALSE(QFile::exists(folder.filePath("Velmarix.ini")));

    // The blanks around the number are accepted and dropped: " 14 " is stored as 14.
    c<QLineEdit>("EditZMTage")->setText(" 14 ");
    // The pattern has no anchor, so it finds the announcement anywhere in the message. This
    // question belongs to mode 2, and saving goes on only after Ok.
    dialogs.expectMatch(Kind::Confirmation, QRegularExpression("und das Programm beendet!\n"),
                        Result::Ok);
    save();
    EXPECT_EQ(form->modalResult(), Result::Ok);
    EXPECT_EQ(written().readInt("Belege", "ZahlMoralTage", 0), 14);
}

TEST_F(KonfigForm, ClickRulesKeepTheBoxesConsistent) {
    open(1);
    c<QPushButton>("ButtonExpert")->click();
    // The two inventory boxes show one value.
    c<QCheckBox>("CheckBoxInventarX")->click();
    EXPECT_FALSE(c<QCheckBox>("CheckBoxInventar")->isChecked());
    // The first click went from CheckBoxInventarX to CheckBoxInventar, this one goes the other
    // way: the coupling has to work from either box.
    c<QCheckBox>("CheckBoxInventar")->click();
    EXPECT_TRUE(c<QCheckBox>("CheckBoxInventarX")->isChecked());
    // Multi-store needs storage places.
    c<QCheckBox>("CheckBoxLager")->click();
    // Storage places are on by default, so the click before switched them off. Switching
    // multi-store on brings them back, and switching them off again takes multi-store with them.
    c<QCheckBox>("CheckBoxMultiLager")->click();
    EXPECT_TRUE(c<QCheckBox>("CheckBoxLager")->isChecked());
    c<QCheckBox>("CheckBoxLager")->click();
    EXPECT_FALSE(c<QCheckBox>("CheckBoxMultiLager")->isChecked());
    // Inventory without storage places: Yes switches them on before saving.
    dialogs.expectMatch(Kind::Confirmation, QRegularExpression("^Sie haben die Inventarverwaltung"),
                        Result::Cancel);
    // At this point inventory is on and storage places are off, which is the state that raises the
    // question. Cancel leaves the boxes as they are, so the second save asks again and needs an
    // answer of its own.
    save();
    EXPECT_TRUE(form->isVisible());
    dialogs.expectMatch(Kind::Confirmation, QRegularExpression("^Sie haben die Inventarverwaltung"),
                        Result::Yes);
    save();
    EXPECT_EQ(written().readInt("System", "Lager", 0), 1);
}

TEST_F(KonfigForm, SorvantaChecksAndLocksItsOptions) {
    open(1);
    c<QPushButton>("ButtonExpert")->click();
    // Options that the edition forces on. The same list serves for the locked state and for the
    // state after going back.
    const char* locked[] = {"CheckBoxBlockText",        "CheckBoxMultiLager",
                            "CheckBoxArbeitsVorgaenge", "CheckBoxProduktionsstufen",
                            "CheckBoxBelegVerteiler",   "CheckBoxObjektVerwaltung",
                            "CheckBoxZeiterfassung",    "CheckBoxZeitScan",
                            "CheckBoxZeitGlobal",       "CheckBoxAnAbMelden"};
    dialogs.expectMatch(Kind::Confirmation, QRegularExpression("^Für Sorvanta"), Result::No);
    c<QRadioButton>("RadioButtonSorvanta")->click();
    // No has to undo the click itself: the standard edition's button is checked again and the
    // options keep their state.
    EXPECT_TRUE(c<QRadioButton>("RadioButtonVelmarix")->isChecked());
    EXPECT_FALSE(c<QCheckBox>("CheckBoxZeitScan")->isChecked());

    dialogs.expectMatch(Kind::Confirmation, QRegularExpression("^Für Sorvanta"), Result::Yes);
    c<QRadioButton>("RadioButtonSorvanta")->click();
    for (const char* name : locked) {
        EXPECT_TRUE(c<QCheckBox>(name)->isChecked()) << name;
        EXPECT_FALSE(c<QCheckBox>(name)->isEnabled()) << name;
    }
    // Multi-store is locked, but the storage places it depends on stay operable.
    EXPECT_TRUE(c<QCheckBox>("CheckBoxLager")->isEnabled());
    // Going back asks nothing and lifts only the locks; the options remain checked, and from here
    // on they can be switched off again.
    c<QRadioButton>("RadioButtonVelmarix")->click();
    for (const char* name : locked) {
        EXPECT_TRUE(c<QCheckBox>(name)->isChecked()) << name;
        EXPECT_TRUE(c<QCheckBox>(name)->isEnabled()) << name;
    }
}

TEST_F(KonfigForm, HelpFollowsTheControlOfTheFocus) {
    open(1);
    c<QPushButton>("ButtonExpert")->click();
    auto* help = c<QLabel>("LabelFunktion");
    struct Case {
        const char* control;
        QRegularExpression text;
        QColor colour;
    };
    const QColor navy(0, 0, 0x80), maroon(0x80, 0, 0);
    // The order matters for the last entry: CheckBoxKasse has no help text, and the label still
    // holds the text of the control before it, so an empty result proves that it was cleared.
    // ComboBox1 and ComboBox10 are both listed, so mixing up the two numbers would show.
    const Case cases[] = {
        {"ButtonAbbrechen",
         QRegularExpression(
             "^Konfigurationsprogramm beenden, ohne die Änderungen zu speichern\\.$"),
         navy},
        {"ComboBox1", QRegularExpression("Drucken bei Angeboten erfolgen soll\\.$"), maroon},
        {"ComboBox10", QRegularExpression("bei Schnell-Briefen erfolgen soll\\.$"), maroon},
        {"ComboBox3", QRegularExpression("bei Lieferscheinen erfolgen soll\\.$"), maroon},
        {"CheckBoxBlockText", QRegularExpression("^Sorvanta\n\n"), maroon},
        {"EditNameDrucker3", QRegularExpression("^Außer für PDF-Export und Fax"), maroon},
        {"CheckBoxKasse", QRegularExpression("^$"), maroon},
    };
    for (const Case& k : cases) {
        // Sends the focus event straight to the control, so the test does not depend on the window
        // being active or on the control's page being current.
        QFocusEvent in(QEvent::FocusIn);
        QCoreApplication::sendEvent(c<QWidget>(k.control), &in);
        EXPECT_TRUE(k.text.match(help->text()).hasMatch())
            << k.control << ": " << help->text().toStdString();
        // WindowText is the palette role in which a label draws its text: navy for the button,
        // maroon for the options.
        EXPECT_EQ(help->palette().color(QPalette::WindowText), k.colour) << k.control;
    }
}

}  // namespace
