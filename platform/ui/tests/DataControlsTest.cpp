#include "DataFixture.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/DbText.h"
#include "platform/ui/EditColours.h"
#include "platform/ui/FieldLink.h"
#include "testsupport/Typing.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

using namespace vx::ui;
using vx::db::State;

namespace {

// A small edit panel: a bound edit, a plain edit to move the focus to, and the other controls.
struct Panel {
    QWidget window;
    DbEdit* name = new DbEdit;
    DbText* town = new DbText;
    DbCheckBox* active = new DbCheckBox;
    DbMemo* notes = new DbMemo;
    QLineEdit* other = new QLineEdit;
    explicit Panel(vx::db::DataSource* s) {
        auto* layout = new QVBoxLayout(&window);
        name->setObjectName("DBEditName1");
        for (QWidget* w : std::initializer_list<QWidget*>{name, town, active, notes, other})
            layout->addWidget(w);
        name->setDataSource(s);
        name->setDataField("Name1");
        town->setDataSource(s);
        town->setDataField("Ort");
        active->setDataSource(s);
        active->setDataField("Aktiv");
        notes->setDataSource(s);
        notes->setDataField("Notizen");
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

}  // namespace

class DataControls : public vx::ui::test::DataFixture {};

TEST_F(DataControls, BoundControlsShowTheRecordAndFollowScrolling) {
    fillAddresses(3);
    addresses->open();
    Panel p(source.get());
    EXPECT_EQ(p.name->text(), "Name 000001");
    EXPECT_EQ(p.town->text(), "Ort 1");
    EXPECT_TRUE(p.active->isChecked());
    EXPECT_EQ(p.name->maxLength(), 20);
    addresses->next();
    EXPECT_EQ(p.name->text(), "Name 000002");
    EXPECT_EQ(p.town->text(), "Ort 2");
    EXPECT_FALSE(p.active->isChecked());
    addresses->last();
    EXPECT_EQ(p.name->text(), "Name 000003");
    addresses->close();
    EXPECT_EQ(p.name->text(), "");
}

TEST_F(DataControls, TypingPutsTheTableIntoEditAndLeavingWritesTheField) {
    fillAddresses(2);
    addresses->open();
    Panel p(source.get());
    p.name->setFocus();
    p.name->selectAll();
    vx::test::type(p.name, "Müßig");
    EXPECT_EQ(addresses->state(), State::Edit);
    EXPECT_EQ(p.name->text(), "Müßig");
    EXPECT_EQ(addresses->fieldByName("Name1").asString(), "Name 000001");  // not yet
    p.other->setFocus();
    EXPECT_EQ(addresses->fieldByName("Name1").asString(), "Müßig");
    addresses->post();
    addresses->next();
    addresses->prior();
    EXPECT_EQ(p.name->text(), "Müßig");
}

TEST_F(DataControls, AnEditTakesOnlyTheFieldsValidCharacters) {
    fillAddresses(1);
    addresses->open();
    addresses->fieldByName("Name1").setValidChars("0123456789,.:");
    Panel p(source.get());
    p.name->setFocus();
    p.name->selectAll();
    vx::test::type(p.name, "1a:3x0");
    EXPECT_EQ(p.name->text(), "1:30");
    p.other->setFocus();
    EXPECT_EQ(addresses->fieldByName("Name1").asString(), "1:30");
    addresses->cancel();
}

TEST_F(DataControls, SavingFromCodeTakesTheFocusedEditsTextAlong) {
    fillAddresses(1);
    addresses->open();
    Panel p(source.get());
    p.name->setFocus();
    p.name->selectAll();
    vx::test::type(p.name, "Neu");
    ASSERT_TRUE(updateBoundControls(*addresses));
    addresses->post();
    addresses->refresh();
    EXPECT_EQ(addresses->fieldByName("Name1").asString(), "Neu");
}

TEST_F(DataControls, ASaveTakesTheTextStillBeingTypedAlong) {
    enum class Save { Post, Move };
    fillAddresses(2);
    addresses->open();
    Panel p(source.get());
    for (Save save : {Save::Post, Save::Move}) {
        SCOPED_TRACE(int(save));
        const QString typed = save == Save::Post ? "Gesichert" : "Weiter";
        addresses->first();
        p.name->setFocus();
        p.name->selectAll();
        vx::test::type(p.name, typed);
        if (save == Save::Post)
            addresses->post();
        else
            addresses->next();
        EXPECT_EQ(addresses->state(), State::Browse);
        addresses->first();
        EXPECT_EQ(addresses->fieldByName("Name1").asString(), typed);
    }
}

TEST_F(DataControls, WithoutAutoEditTypingIsRefusedInBrowseState) {
    fillAddresses(1);
    addresses->open();
    source->setAutoEdit(false);
    Panel p(source.get());
    p.name->setFocus();
    vx::test::type(p.name, "x");
    EXPECT_EQ(p.name->text(), "Name 000001");
    EXPECT_EQ(addresses->state(), State::Browse);
    addresses->edit();
    p.name->setCursorPosition(11);
    vx::test::type(p.name, "x");
    EXPECT_EQ(p.name->text(), "Name 000001x");
}

TEST_F(DataControls, CheckBoxAndMemoWriteTheirFields) {
    fillAddresses(1);
    addresses->open();
    Panel p(source.get());
    p.active->click();
    EXPECT_EQ(addresses->state(), State::Edit);
    EXPECT_FALSE(addresses->fieldByName("Aktiv").asBoolean());
    p.notes->setFocus();
    vx::test::type(p.notes, "Rückruf");
    p.other->setFocus();
    EXPECT_EQ(addresses->fieldByName("Notizen").asString(), "Rückruf");
    addresses->post();
    addresses->refresh();
    EXPECT_FALSE(addresses->fieldByName("Aktiv").asBoolean());
    EXPECT_EQ(p.notes->toPlainText(), "Rückruf");

    // text fields map through valueChecked / valueUnchecked
    DbCheckBox form;
    form.setValueChecked("B;b");
    form.setValueUnchecked("P");
    form.setDataSource(source.get());
    form.setDataField("KontaktForm");
    EXPECT_FALSE(form.isChecked());
    form.click();
    EXPECT_EQ(addresses->fieldByName("KontaktForm").asString(), "B");
    form.setReadOnly(true);
    form.click();
    EXPECT_TRUE(form.isChecked());
}

TEST_F(DataControls, LookupComboShowsAndWritesTheKeyOfTheChosenRecord) {
    addSalutation("F", "Frau");
    addSalutation("H", "Herr");
    fillAddresses(1);
    addresses->open();
    salutations->first();
    DbLookupComboBox box;
    box.setKeyField("IDa");
    box.setListFields("Anrede;IDa");
    box.setListSource(listSource.get());
    box.setDataSource(source.get());
    box.setDataField("Anrede");
    ASSERT_EQ(box.count(), 2);
    EXPECT_EQ(box.model()->columnCount(), 2);
    EXPECT_EQ(box.itemText(1), "Herr");
    EXPECT_EQ(box.model()->index(1, 1).data().toString(), "H");
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(salutations->fieldByName("IDa").asString(), "F");  // list cursor put back

    box.setCurrentIndex(1);
    Q_EMIT box.activated(1);
    EXPECT_EQ(addresses->fieldByName("Anrede").asString(), "H");
    addresses->post();
    addresses->refresh();
    EXPECT_EQ(box.currentText(), "Herr");
    box.clearValue();
    EXPECT_TRUE(addresses->fieldByName("Anrede").isNull());
}

TEST_F(DataControls, LookupComboNamesTheRecordEvenWhenTheKeyIsListedFirst) {
    addSalutation("F", "Frau");
    addSalutation("H", "Herr");
    fillAddresses(1);
    addresses->open();
    addresses->edit();
    addresses->fieldByName("Anrede").setValue("H");
    DbLookupComboBox box;
    box.setKeyField("IDa");
    box.setListFields("IDa;Anrede");
    box.setListSource(listSource.get());
    box.setDataSource(source.get());
    box.setDataField("Anrede");
    EXPECT_EQ(box.currentText(), "Herr");
    EXPECT_EQ(box.model()->index(1, 0).data().toString(), "H");  // the list shows both
    addresses->cancel();
}

// The forms set the list source before they say which fields the list is read by.
TEST_F(DataControls, LookupComboReadsItsListWhenTheListSourceComesFirst) {
    addSalutation("F", "Frau");
    addSalutation("H", "Herr");
    DbLookupComboBox box;
    box.setListSource(listSource.get());
    box.setKeyField("IDa");
    box.setListFields("IDa;Anrede");
    ASSERT_EQ(box.count(), 2);
    EXPECT_EQ(box.itemText(1), "Herr");
    EXPECT_EQ(box.itemData(1).toString(), "H");
}

// Entries another cursor writes after the list was read, as a new client's defaults are, show
// once the list's table is refreshed: for the field's key and when the list opens.
TEST_F(DataControls, LookupComboTakesEntriesWrittenAfterItsListWasRead) {
    salutations->open();
    fillAddresses(1);
    addresses->open();
    DbLookupComboBox box;
    box.setKeyField("IDa");
    box.setListFields("Anrede");
    box.setListSource(listSource.get());
    box.setDataSource(source.get());
    box.setDataField("Anrede");
    ASSERT_EQ(box.count(), 0);
    vx::db::Table other(*db, "TAnredenNeu");
    other.setTableName("Anreden");
    other.open();
    const auto write = [&other](const char* key, const char* text) {
        other.append();
        other.fieldByName("IDa").setValue(QString::fromLatin1(key));
        other.fieldByName("Anrede").setValue(QString::fromLatin1(text));
        other.post();
    };
    write("H", "Herr");
    salutations->refresh();
    addresses->edit();
    addresses->fieldByName("Anrede").setValue("H");
    EXPECT_EQ(box.currentText(), "Herr");
    addresses->cancel();

    write("F", "Frau");
    salutations->refresh();
    static_cast<QComboBox&>(box).showPopup();  // as a click on the box opens it
    EXPECT_EQ(box.count(), 2);
    box.hidePopup();
}

TEST_F(DataControls, ComboWritesAChosenItemAtOnceAndATypedTextWhenLeft) {
    fillAddresses(1);
    addresses->open();
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    auto* box = new DbComboBox;
    box->addItems({"Köln", "Bonn"});
    box->setDataSource(source.get());
    box->setDataField("Ort");
    auto* other = new QLineEdit;
    layout->addWidget(box);
    layout->addWidget(other);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(box->currentText(), "Ort 1");
    box->setCurrentIndex(1);
    Q_EMIT box->activated(1);
    EXPECT_EQ(addresses->fieldByName("Ort").asString(), "Bonn");
    addresses->post();
    box->setFocus();
    box->lineEdit()->selectAll();
    vx::test::type(box->lineEdit(), "Düren");
    other->setFocus();
    EXPECT_EQ(addresses->fieldByName("Ort").asString(), "Düren");
    addresses->cancel();
    EXPECT_EQ(box->currentText(), "Bonn");
}

TEST_F(DataControls, RadioGroupMapsItemsToValues) {
    fillAddresses(1);
    addresses->open();
    DbRadioGroup group;
    group.setObjectName("DBRadioGroupKontaktForm");
    group.setItems({"Brief", "Telefon", "E-Mail"});
    group.setValues({"B", "T", "M"});
    group.setDataSource(source.get());
    group.setDataField("KontaktForm");
    EXPECT_EQ(group.itemIndex(), -1);
    auto* phone = group.findChild<QRadioButton*>("DBRadioGroupKontaktFormItem1");
    ASSERT_NE(phone, nullptr);
    phone->click();
    EXPECT_EQ(addresses->fieldByName("KontaktForm").asString(), "T");
    addresses->fieldByName("KontaktForm").setValue("M");
    EXPECT_EQ(group.itemIndex(), 2);
}

TEST_F(DataControls, EditStateColoursBoundControlsButNotNecOnes) {
    fillAddresses(1);
    addresses->open();
    QGroupBox group;
    auto* bound = new DbEdit(&group);
    bound->setObjectName("DBEditName1");
    bound->setDataSource(source.get());
    bound->setDataField("Name1");
    auto* nec = new DbEdit(&group);
    nec->setObjectName("NECDBEditOrt");
    nec->setDataSource(source.get());
    nec->setDataField("Ort");
    const QColor standard = QApplication::palette().color(QPalette::Text);
    const QColor red(200, 0, 0);
    setEditModeColor(red);
    QObject::connect(source.get(), &vx::db::DataSource::stateChanged, &group,
                     [&] { colorEditControls(&group, addresses->state() != State::Browse); });
    addresses->edit();
    EXPECT_EQ(bound->palette().color(QPalette::Text), red);
    EXPECT_EQ(nec->palette().color(QPalette::Text), standard);
    addresses->cancel();
    EXPECT_EQ(bound->palette().color(QPalette::Text), standard);
    setEditModeColor({});
}

TEST_F(DataControls, ReadOnlyStaysWhenRecordsChange) {
    fillAddresses(2);
    addresses->open();
    DbEdit edit;
    edit.setDataSource(source.get());
    edit.setDataField("Name1");
    setFieldReadOnly(&edit, true);
    addresses->next();
    EXPECT_TRUE(edit.isReadOnly());
    setFieldReadOnly(&edit, false);
    EXPECT_FALSE(edit.isReadOnly());
}

// A control showing a calculated field follows the stored fields it is calculated from, also on
// a new record, while a control of another stored field keeps what is typed in it.
TEST_F(DataControls, ACalculatedFieldsControlFollowsTheFieldsItIsCalculatedFrom) {
    fillAddresses(1);
    addresses->addCalculatedField("Anschrift", vx::db::FieldType::String, 60);
    addresses->onCalcFields = [](vx::db::Table& t) {
        t.fieldByName("Anschrift")
            .setValue(QString(t.fieldByName("Name1").asString() + ", " +
                              t.fieldByName("Ort").asString()));
    };
    addresses->open();
    DbEdit anschrift;
    anschrift.setDataSource(source.get());
    anschrift.setDataField("Anschrift");
    DbText text;
    text.setDataSource(source.get());
    text.setDataField("Anschrift");
    DbEdit ort;
    ort.setDataSource(source.get());
    ort.setDataField("Ort");
    EXPECT_EQ(anschrift.text(), "Name 000001, Ort 1");
    addresses->append();
    EXPECT_EQ(anschrift.text(), ", ");
    vx::test::type(&ort, "Bonn");
    addresses->fieldByName("Name1").setValue("Kunde");
    EXPECT_EQ(anschrift.text(), "Kunde, ");
    EXPECT_EQ(text.text(), "Kunde, ");
    EXPECT_EQ(ort.text(), "Bonn");
    addresses->fieldByName("Ort").setValue("Köln");
    EXPECT_EQ(anschrift.text(), "Kunde, Köln");
    EXPECT_EQ(text.text(), "Kunde, Köln");
}
