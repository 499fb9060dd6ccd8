/*
 * Shows and edits a document's remark and its link to the document it was taken over from, next to
 * a read-only view of its contract data. The link is two fields, a kind and a number; the number
 * is bound to an edit, while the kind is chosen as a group in a list and turned into the stored
 * kind only on closing. Opening takes a snapshot of both, which the reset button compares with and
 * restores. Closing checks the pair against the second cursor before it lets the window go.
 */
#include "document_editor/forms/TFormBelegBemerkung.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "documents/BelegRegeln.h"
#include "documents/BelegTexte.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/FieldLink.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int kFormBelegBemerkungHelpCode = 30200;

vx::db::Field& bemerkungFeld(vx::db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

}  // namespace

// Only builds and binds the controls; state that depends on the record waits for formShow(). The
// order of the two tabs is relied on later, where 0 is the remark and 1 the contract.
TFormBelegBemerkung::TFormBelegBemerkung(vx::db::Table& belege, vx::db::Table& link,
                                         QWidget* parent)
    : vx::ui::Form(QStringLiteral("TFormBelegBemerkung"), parent), b_(belege), link_(link) {
    setWindowTitle(QStringLiteral("Beleg-Info"));
    setHelpCode(kFormBelegBemerkungHelpCode);
    vx::db::DataSource* quelle = DatenModul()->dataSource(&belege);
    auto* spalte = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    spalte->addWidget(PageControl);

    auto* seite = new QWidget(PageControl);
    seite->setObjectName(QStringLiteral("TabSheetBemerkung"));
    auto* seiteSpalte = new QVBoxLayout(seite);
    seiteSpalte->addWidget(new QLabel(QStringLiteral("Bemerkung"), seite));
    MemoBelegBemerkung = new vx::ui::DbMemo(seite);
    MemoBelegBemerkung->setObjectName(QStringLiteral("MemoBelegBemerkung"));
    MemoBelegBemerkung->setDataSource(quelle);
    MemoBelegBemerkung->setDataField(QStringLiteral("Bemerkung"));
    seiteSpalte->addWidget(MemoBelegBemerkung);
    GroupBoxUebernahme = new QGroupBox(seite);
    GroupBoxUebernahme->setObjectName(QStringLiteral("GroupBoxUebernahme"));
    auto* zeile = new QGridLayout(GroupBoxUebernahme);
    ComboBoxBelegGruppe = new QComboBox(GroupBoxUebernahme);
    ComboBoxBelegGruppe->setObjectName(QStringLiteral("ComboBoxBelegGruppe"));
    EditBelegID = new vx::ui::DbEdit(GroupBoxUebernahme);
    EditBelegID->setObjectName(QStringLiteral("EditBelegID"));
    EditBelegID->setDataSource(quelle);
    EditBelegID->setDataField(QStringLiteral("UebernommenAusID"));
    ButtonReset = new QPushButton(QStringLiteral("X"), GroupBoxUebernahme);
    ButtonReset->setObjectName(QStringLiteral("ButtonReset"));
    ButtonReset->setToolTip(QStringLiteral("Übernahme zurücksetzen"));
    zeile->addWidget(new QLabel(QStringLiteral("Übernommen aus"), GroupBoxUebernahme), 0, 0);
    zeile->addWidget(ComboBoxBelegGruppe, 0, 1);
    zeile->addWidget(new QLabel(QStringLiteral("Nummer"), GroupBoxUebernahme), 0, 2);
    zeile->addWidget(EditBelegID, 0, 3);
    zeile->addWidget(ButtonReset, 0, 4);
    seiteSpalte->addWidget(GroupBoxUebernahme);
    PageControl->addTab(seite, QStringLiteral("Übernahme && Bemerkung"));

    auto* vertrag = new QWidget(PageControl);
    vertrag->setObjectName(QStringLiteral("TabSheetVertrag"));
    auto* vertragSpalte = new QVBoxLayout(vertrag);
    LabelKeinVertrag = new QLabel(
        QStringLiteral("Dieser Beleg resultiert nicht aus einer Vertragsausführung."), vertrag);
    LabelKeinVertrag->setObjectName(QStringLiteral("LabelKeinVertrag"));
    vertragSpalte->addWidget(LabelKeinVertrag);
    GroupBoxVertrag =
        new QGroupBox(QStringLiteral(" Daten zum Zeitpunkt der Vertragsausführung "), vertrag);
    GroupBoxVertrag->setObjectName(QStringLiteral("GroupBoxVertrag"));
    auto* daten = new QFormLayout(GroupBoxVertrag);
    // One row may hold several fields. Each name serves as object name and data field, so it must
    // match a column of the document table.
    const auto anzeige = [&](const char* text, std::initializer_list<const char*> felder) {
        auto* reihe = new QHBoxLayout;
        for (const char* name : felder) {
            auto* e = new vx::ui::DbEdit(GroupBoxVertrag);
            e->setObjectName(QString::fromLatin1(name));
            e->setDataSource(quelle);
            e->setDataField(QString::fromLatin1(name));
            e->setReadOnly(true);
            reihe->addWidget(e);
        }
        daten->addRow(QString::fromUtf8(text), reihe);
    };
    anzeige("Vertragsausführung für", {"VertragMonat", "VertragJahr"});
    anzeige("Turnus [Monate]", {"VertragTurnus"});
    anzeige("Erstellung [Tage vor/nach]", {"VertragErstellung"});
    anzeige("Erster Beleg", {"VertragErsterMonat", "VertragErsterJahr"});
    anzeige("Nächste Ausführung", {"VertragNextCalc"});
    anzeige("Vertrag gekündigt am", {"VertragKuendigung"});
    anzeige("Letztmalige Ausführung", {"VertragLetzterMonat", "VertragLetzterJahr"});
    Sammelrechnung = new vx::ui::DbCheckBox(GroupBoxVertrag);
    Sammelrechnung->setObjectName(QStringLiteral("Sammelrechnung"));
    Sammelrechnung->setText(
        QStringLiteral("Auf die Rechnung dürfen offene Leitungen übernommen werden"));
    Sammelrechnung->setDataSource(quelle);
    Sammelrechnung->setDataField(QStringLiteral("Sammelrechnung"));
    Sammelrechnung->setReadOnly(true);
    daten->addRow(Sammelrechnung);
    vertragSpalte->addWidget(GroupBoxVertrag);
    vertragSpalte->addStretch(1);
    PageControl->addTab(vertrag, QStringLiteral("Vertrag"));

    // `activated` comes from the user's choice alone. Refilling the list or setting the index in
    // code does not raise it, which keeps gruppenFuellen() from re-entering the handler and is why
    // gruppeWaehlen() calls it itself.
    connect(ComboBoxBelegGruppe, &QComboBox::activated, this,
            &TFormBelegBemerkung::ComboBoxBelegGruppeChange);
    connect(ButtonReset, &QPushButton::clicked, this, &TFormBelegBemerkung::ButtonResetClick);
}

// Entry 0 means no link and entries 1 to 10 stand at their group number, which lets canClose()
// read the index as the group. With `Vertraege` on, entry 11 follows and switches to the other
// list. Filling leaves entry 0 selected.
void TFormBelegBemerkung::gruppenFuellen(int modus) {
    modus_ = modus;
    const QString vor = modus == 2 ? QStringLiteral("V-") : QString();
    ComboBoxBelegGruppe->clear();
    ComboBoxBelegGruppe->addItem(QStringLiteral("- nicht -"));
    for (int g = 1; g <= 10; ++g)
        ComboBoxBelegGruppe->addItem(vor + vx::documents::BelegGruppeName(g));
    if (vx::core::switches().System.Vertraege)
        ComboBoxBelegGruppe->addItem(modus == 2 ? QStringLiteral("> nomale Belege")
                                                : QStringLiteral("> Verträge"));
}

// Needs the list already filled for the sign of `art`, since the index alone does not tell
// contracts from documents. A kind of 0 selects entry 0, and the handler then clears the number if
// the record is editable.
void TFormBelegBemerkung::gruppeWaehlen(int art) {
    // A stored kind shows as its group; a contract's kind is negative.
    ComboBoxBelegGruppe->setCurrentIndex(art == 0 ? 0
                                                  : vx::documents::BelegArtGruppe(std::abs(art)));
    ComboBoxBelegGruppeChange();
}

void TFormBelegBemerkung::formShow() {
    artAlt_ = bemerkungFeld(b_, "UebernommenAusArtID").value();
    idAlt_ = bemerkungFeld(b_, "UebernommenAusID").value();
    const int art = artAlt_.toInt();
    gruppenFuellen(art < 0 ? 2 : 1);
    PageControl->setCurrentIndex(0);
    MemoBelegBemerkung->setFocus();
    // This flag and the next must be set before gruppeWaehlen(), whose handler reads them.
    editierbar_ = vx::documents::bearbeitet(b_);
    // Any stored `AbschlagNetto` binds the link, even 0, because the test is for null.
    gebunden_ =
        bemerkungFeld(b_, "Abschlag").asBoolean() || !bemerkungFeld(b_, "AbschlagNetto").isNull();
    GroupBoxUebernahme->setEnabled(editierbar_ && !gebunden_);
    gruppeWaehlen(art);
    vertragAnzeigen();
}

void TFormBelegBemerkung::vertragAnzeigen() {
    const int gruppe = bemerkungFeld(b_, "GruppeID").asInteger();
    const bool keiner = bemerkungFeld(b_, "VertragJahr").isNull() || gruppe < 0;
    LabelKeinVertrag->setVisible(keiner);
    GroupBoxVertrag->setVisible(!keiner);
    // The box lies inside GroupBoxVertrag, so for group 4 it still appears only when there is
    // contract data.
    Sammelrechnung->setVisible(vx::core::switches().System.Leistungen && gruppe == 4);
    PageControl->setTabVisible(1, gruppe >= 1);
}

void TFormBelegBemerkung::ComboBoxBelegGruppeChange() {
    const int i = ComboBoxBelegGruppe->currentIndex();
    EditBelegID->setReadOnly(i <= 0 || gebunden_);
    // Choosing no link empties the number; the kind follows in canClose(), which clears it when
    // the number is null.
    if (i == 0 && editierbar_)
        bemerkungFeld(b_, "UebernommenAusID").clear();
    // The last entry is a switch, not a group. With 12 entries it is index 11: 11 equals 12 - 1
    // and is above 10, so the other list is loaded and entry 0 selected.
    if (vx::core::switches().System.Vertraege && i == ComboBoxBelegGruppe->count() - 1 && i > 10) {
        gruppenFuellen(modus_ == 2 ? 1 : 2);
        ComboBoxBelegGruppe->setCurrentIndex(0);
    }
}

// Works as a toggle. Opened with number 70 and changed to 80, the first press restores 70, the
// next finds nothing changed and clears the link, and a third brings 70 back. If the document came
// without a number, a press clears the link.
void TFormBelegBemerkung::ButtonResetClick() {
    if (!editierbar_)
        return;
    if (gebunden_) {
        vx::ui::showError(
            QStringLiteral("Bei Abschlags- und Schlussrechnungen darf die Verknüpfung zum "
                           "Auftrag nicht entfernt werden!"));
        return;
    }
    vx::db::Field& art = bemerkungFeld(b_, "UebernommenAusArtID");
    vx::db::Field& id = bemerkungFeld(b_, "UebernommenAusID");
    const bool geaendert = art.value() != artAlt_ || id.value() != idAlt_;
    if (!idAlt_.isNull() && geaendert) {
        // The first press brings back the link the window opened with.
        gruppenFuellen(artAlt_.toInt() < 0 ? 2 : 1);
        art.setValue(artAlt_);
        id.setValue(idAlt_);
    } else {
        art.clear();
        id.clear();
    }
    gruppeWaehlen(art.asInteger());
}

// Returning true lets the window close. An editable record first has its link completed or
// checked; otherwise there is nothing to write.
bool TFormBelegBemerkung::canClose() {
    if (!editierbar_)
        return true;
    PageControl->setCurrentIndex(0);
    // The memo's and the number's typing reach their fields.
    MemoBelegBemerkung->link()->updateRecord();
    EditBelegID->link()->updateRecord();
    // The list in use gives the sign: entry 3 is group 3 among documents and -3 among contracts.
    int gruppe = ComboBoxBelegGruppe->currentIndex();
    if (modus_ == 2)
        gruppe = -gruppe;
    vx::db::Field& id = bemerkungFeld(b_, "UebernommenAusID");
    // A link needs its number; without one the kind goes too, so no half of it remains.
    if (id.isNull()) {
        bemerkungFeld(b_, "UebernommenAusArtID").clear();
        return true;
    }
    bool gefunden = false;
    QVariant gefundeneArt;
    {
        // The cursor must see the whole table, so master, filter and range are removed before the
        // search. The kind is copied out inside the block, while the cursor stands on the found
        // record.
        const vx::db::ViewGuard sicht(link_);
        link_.setMasterSource(nullptr);
        link_.setFilterRecord({});
        link_.setFiltered(false);
        link_.cancelRange();
        link_.setIndexName(QString());
        gefunden = link_.findKey({gruppe, id.asInteger()});
        if (gefunden)
            gefundeneArt = bemerkungFeld(link_, "ArtID").value();
    }
    if (gefunden) {
        if (bemerkungFeld(b_, "UebernommenAusArtID").value() != gefundeneArt)
            bemerkungFeld(b_, "UebernommenAusArtID").setValue(gefundeneArt);
        return true;
    }
    // Yes closes with the typed number kept and the stored kind as it was; No keeps the window
    // open for correction.
    vx::ui::MessageRequest r;
    r.kind = vx::ui::MessageKind::Error;
    r.buttons = {vx::ui::DialogResult::Yes, vx::ui::DialogResult::No};
    r.text = vx::documents::BelegGruppeName(std::abs(gruppe)) + " Nummer " + id.asString() +
             " nicht gefunden!\nWerte dennoch übernehmen?";
    return vx::ui::dialogs().message(r) == vx::ui::DialogResult::Yes;
}

bool TFormBelegBemerkung::formKeyDown(QKeyEvent& event) {
    if (event.modifiers() != Qt::NoModifier)
        return false;
    // Escape gives Ok just as F2 does, so it is no way to discard input. F2 counts only for an
    // editable record.
    if (event.key() == Qt::Key_Escape || (event.key() == Qt::Key_F2 && editierbar_)) {
        setModalResult(vx::ui::DialogResult::Ok);
        return true;
    }
    return false;
}
