/*
 * Shows one measurement record in a modal window, with its 55 measures, the size's values beside
 * the first 45, and a remark. ShowAdresseMasse picks the owner of the size, puts the shared table
 * TAdresseMasse into edit or insert state, runs the window and then posts or cancels by its
 * result; the window itself never saves. The bound edits write straight into that table. For an
 * order position a second cursor, TAdrMasse, stands on the customer's record and feeds the import
 * button and F5. The module's flags and its size callback are in force just while the window is in
 * use.
 */
#include "production/measures/forms/TFormAdresseMasse.h"

#include "core/datamodule/TDatenModul.h"
#include "documents/booking/BelegBuchung.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"
#include "production/measures/MasseUebernahme.h"
#include "production/measures/forms/TFormMasse.h"
#include "production/orders/TDatenModulAuftrag.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx::production {

namespace {

constexpr int kAdresseMasseZeilen = 15;  // measure rows per column
constexpr int kAdresseMasseZeilenHoehe = 14;

QString massFeld(int i) {
    return QStringLiteral("Mass") + QString::number(i);
}

// Setting a field needs the table in one of these two states, so the actions that change the
// record ask this first.
bool bearbeitet(const db::Table& t) {
    return t.state() == db::State::Edit || t.state() == db::State::Insert;
}

}  // namespace

TFormAdresseMasse::TFormAdresseMasse(TDatenModulAuftrag& auftrag, QWidget* parent)
    : ui::Form(QStringLiteral("TFormAdresseMasse"), parent), auftrag_(auftrag) {
    setWindowTitle(QStringLiteral("Maße"));
    setKeyPreview(true);
    // Every measure field and the remark share this source, so they follow the one record on which
    // the module's table stands.
    db::DataSource* quelle = auftrag.DSAdresseMasse.get();
    auto* oben = new QHBoxLayout;
    oben->addWidget(new QLabel(QStringLiteral("Konfektionsgröße"), this));
    ComboBoxKonfektionsgroesse = new ui::DbLookupComboBox(this);
    ComboBoxKonfektionsgroesse->setObjectName(QStringLiteral("ComboBoxKonfektionsgroesse"));
    ComboBoxKonfektionsgroesse->setListSource(auftrag.DSMasse.get());
    ComboBoxKonfektionsgroesse->setKeyField(QStringLiteral("IDa"));
    ComboBoxKonfektionsgroesse->setListFields(QStringLiteral("IDa;Bezeichnung"));
    // Another size means other standard measures, so a choice in the box triggers the
    // recalculation at once.
    ui::connectGuarded(ComboBoxKonfektionsgroesse, &QComboBox::activated, this,
                       [this] { Neuberechnen(); });
    oben->addWidget(ComboBoxKonfektionsgroesse);
    oben->addStretch();

    GroupBoxMasse = new QGroupBox(QStringLiteral(" Maße [mm] "), this);
    GroupBoxMasse->setObjectName(QStringLiteral("GroupBoxMasse"));
    auto* g = new QGridLayout(GroupBoxMasse);
    int versteckt = 0;
    for (int i = 1; i <= 45; ++i) {
        // Measures run down a column of 15 and then into the next, and each takes four grid
        // columns: code, name, value, size value. Measure 17 lands in row 1 (16 % 15) and starts
        // at grid column 4 (4 * (16 / 15)).
        const int zeile = (i - 1) % kAdresseMasseZeilen, spalte = 4 * ((i - 1) / kAdresseMasseZeilen);
        // The long name has the form "code - name"; the part before the first separator becomes
        // the code label.
        const QString code =
            auftrag.GetMassName(TDatenModulAuftrag::MassNummerText(i), true).section(" - ", 0, 0);
        auto* codeLabel = new QLabel(code, GroupBoxMasse);
        // The name is looked up here by a single character, 32 + i, so measure 1 is asked for as
        // "!". It is cut to ten characters to keep the columns narrow.
        auto* name =
            new QLabel(auftrag.GetMassName(QString(QChar(32 + i)), false).left(10), GroupBoxMasse);
        auto* edit = new ui::DbEdit(GroupBoxMasse);
        edit->setObjectName(QStringLiteral("EditMass") + QString::number(i));
        edit->setDataSource(quelle);
        edit->setDataField(massFeld(i));
        auto* gr = new ui::DbEdit(GroupBoxMasse);
        gr->setObjectName(QStringLiteral("EditMassGr") + QString::number(i));
        gr->setDataSource(quelle);
        gr->setDataField(QStringLiteral("MassGr") + QString::number(i));
        // The size's value is there for comparison; it can't be typed over, and without focus the
        // Tab key goes from one measure to the next.
        gr->setReadOnly(true);
        gr->setFocusPolicy(Qt::NoFocus);
        EditMass[i - 1] = edit;
        EditMassGr[i - 1] = gr;
        g->addWidget(codeLabel, zeile, spalte);
        g->addWidget(name, zeile, spalte + 1);
        g->addWidget(edit, zeile, spalte + 2);
        g->addWidget(gr, zeile, spalte + 3);
        // Measures beyond the named ones are hidden but still created and bound, so EditMass and
        // EditMassGr have no gaps.
        if (i > auftrag.MassAnzahl1()) {
            for (QWidget* w : {static_cast<QWidget*>(codeLabel), static_cast<QWidget*>(name),
                               static_cast<QWidget*>(edit), static_cast<QWidget*>(gr)})
                w->setVisible(false);
            ++versteckt;
        }
    }
    // The reduction is capped at the rows of one column: 12 hidden measures give 12 * 14 = 168,
    // and 20 give 15 * 14 = 210.
    KuerzerUm = std::min(versteckt, kAdresseMasseZeilen) * kAdresseMasseZeilenHoehe;

    GroupBoxHaltung = new QGroupBox(QStringLiteral(" Haltungsabweichungen "), this);
    GroupBoxHaltung->setObjectName(QStringLiteral("GroupBoxHaltung"));
    auto* h = new QGridLayout(GroupBoxHaltung);
    // The deviations are measures 46 to 55, in two columns of five. For n = 7 the field is Mass52,
    // in row 1 (6 % 5), with its label in grid column 2 and its edit in column 3.
    for (int n = 1; n <= 10; ++n) {
        const int i = 45 + n;
        auto* name = new QLabel(auftrag.GetMassName(QString::number(i), true), GroupBoxHaltung);
        auto* edit = new ui::DbEdit(GroupBoxHaltung);
        edit->setObjectName(QStringLiteral("EditMass") + QString::number(i));
        edit->setDataSource(quelle);
        edit->setDataField(massFeld(i));
        EditMass[i - 1] = edit;
        h->addWidget(name, (n - 1) % 5, 2 * ((n - 1) / 5));
        h->addWidget(edit, (n - 1) % 5, 2 * ((n - 1) / 5) + 1);
        // MassAnzahl2 counts the deviations by themselves, so it is compared with n and not with
        // the measure number i.
        if (n > auftrag.MassAnzahl2()) {
            name->setVisible(false);
            edit->setVisible(false);
        }
    }
    GroupBoxHaltung->setVisible(auftrag.MassAnzahl2() > 0);

    auto* bemerkungen = new QGroupBox(QStringLiteral(" Bemerkungen "), this);
    auto* b = new QVBoxLayout(bemerkungen);
    MemoBemerkung = new ui::DbMemo(bemerkungen);
    MemoBemerkung->setObjectName(QStringLiteral("MemoBemerkung"));
    MemoBemerkung->setDataSource(quelle);
    MemoBemerkung->setDataField(QStringLiteral("Bemerkung"));
    b->addWidget(MemoBemerkung);

    const auto knopf = [this](const char* text, const char* name, const QString& hinweis) {
        auto* k = new QPushButton(QString::fromUtf8(text), this);
        k->setObjectName(QString::fromLatin1(name));
        k->setToolTip(hinweis);
        return k;
    };
    ButtonSpeichern = knopf("Speichern", "ButtonSpeichern", QStringLiteral("Speichern [F2]"));
    ButtonAbbrechen = knopf("Abbrechen", "ButtonAbbrechen", QString());
    ButtonImport = knopf("Import", "ButtonImport",
                         QStringLiteral("Alle Maße der Adresse übernehmen\r(Einzelmaße mit F5 im "
                                        "Feld)"));
    ButtonKonfektionsgroesse = knopf("Konfektionsgröße", "ButtonKonfektionsgroesse",
                                     QStringLiteral("Artikelstamm aufrufen [F5/F6]"));
    ButtonVergleich = knopf("Vergleich", "ButtonVergleich",
                            QStringLiteral("Kunden und Standardmaße vergleichen"));
    ButtonVergleich->setCheckable(true);
    // Import stays off until kundeSuchen has found a record to import from.
    ButtonImport->setEnabled(false);
    // Yes is the result that makes ShowAdresseMasse post the record. The cancel button ends with
    // No and Esc with Cancel, and both pass through the question in done.
    ui::connectGuarded(ButtonSpeichern, &QPushButton::clicked, this,
                       [this] { setModalResult(ui::DialogResult::Yes); });
    ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this,
                       [this] { setModalResult(ui::DialogResult::No); });
    ui::connectGuarded(ButtonImport, &QPushButton::clicked, this, [this] { Importieren(); });
    ui::connectGuarded(ButtonKonfektionsgroesse, &QPushButton::clicked, this,
                       [this] { groesseWaehlen(); });
    ui::connectGuarded(ButtonVergleich, &QPushButton::clicked, this,
                       [this] { vergleichUmschalten(); });
    auto* knoepfe = new QHBoxLayout;
    for (QPushButton* k : {ButtonSpeichern, ButtonAbbrechen, ButtonImport, ButtonKonfektionsgroesse,
                           ButtonVergleich})
        knoepfe->addWidget(k);

    auto* v = new QVBoxLayout(this);
    v->addLayout(oben);
    v->addWidget(GroupBoxMasse);
    v->addWidget(GroupBoxHaltung);
    v->addWidget(bemerkungen);
    v->addLayout(knoepfe);
    // The height limit is lowered by the rows saved, but not below the minimum height, which would
    // contradict it.
    if (KuerzerUm > 0)
        setMaximumHeight(std::max(minimumHeight(), maximumHeight() - KuerzerUm));

    // A cursor of its own on the same database reads the customer's record without moving
    // TAdresseMasse off the record being edited. The source is declared after the table and so is
    // destroyed before it.
    TAdrMasse =
        std::make_unique<db::Table>(auftrag.TAdresseMasse->database(), QStringLiteral("TAdrMasse"));
    DSAdrMasse = std::make_unique<db::DataSource>(TAdrMasse.get());
}

TFormAdresseMasse::~TFormAdresseMasse() = default;

// Has to run before the window is shown, since formShow goes by AuftragsPosition and the size box
// has no field until then.
void TFormAdresseMasse::setInhaber(const MassInhaber& inhaber, bool auftragsPosition) {
    inhaber_ = inhaber;
    AuftragsPosition = auftragsPosition;
    ComboBoxKonfektionsgroesse->setDataSource(inhaber.quelle);
    ComboBoxKonfektionsgroesse->setDataField(inhaber.feld);
    // The module gets the current size through this callback. It captures the form, so it must be
    // cleared before the form is destroyed; ShowAdresseMasse does that at its end.
    auftrag_.MasseGroesse = [this]() -> QString {
        db::Table* t = inhaber_.quelle ? inhaber_.quelle->dataSet() : nullptr;
        // An owner with no source, a closed or empty table, or no such field yields an empty size
        // instead of an error.
        if (!t || !t->isOpen() || t->isEmpty() || !t->findField(inhaber_.feld))
            return {};
        return t->fieldByName(inhaber_.feld).asString();
    };
}

bool TFormAdresseMasse::inhaberInBearbeitung() const {
    db::Table* t = inhaber_.quelle ? inhaber_.quelle->dataSet() : nullptr;
    return t && bearbeitet(*t);
}

void TFormAdresseMasse::formShow() {
    setHelpCode(10300);
    // The state of an earlier showing is dropped first; kundeSuchen sets it again, and it runs for
    // order positions alone.
    KundenMasse = false;
    ButtonImport->setEnabled(false);
    ButtonImport->setVisible(AuftragsPosition);
    // The comparison mode belongs to the module and so outlasts this window. Setting the button
    // from code emits no clicked signal, so vergleichUmschalten does not run here.
    ButtonVergleich->setChecked(auftrag_.MasseVergleichen);
    if (AuftragsPosition)
        kundeSuchen();
}

// Looks up the recipient of the current order position and places TAdrMasse on that customer's
// record. KundenMasse keeps the outcome, and both Importieren and F5 depend on it and on the
// cursor staying there.
void TFormAdresseMasse::kundeSuchen() {
    TDatenModul* dm = DatenModul();
    db::Table& am = *auftrag_.TAdresseMasse;
    // The folder is taken from the module's table, so the customer's and the position's records
    // come from the same place.
    TAdrMasse->setFolder(am.folder());
    TAdrMasse->setTableName(QStringLiteral("AdresseMasse"));
    if (!TAdrMasse->isOpen())
        TAdrMasse->open();
    // These starting values go into the search as they are when the data module or its document
    // tables are not there.
    int code = -1, id = 0;
    if (dm && dm->TBelegPositionen && dm->TBelege) {
        documents::BelegDaten b;
        b.AdresseID = dm->TBelege->fieldByName("AdresseID").asInteger();
        b.EmpfangsCode = dm->TBelege->fieldByName("EmpfangsCode").value();
        documents::BelegBuchung::GetPositionEmpfaenger(*dm->TBelegPositionen, b, code, id);
    }
    // PosID 0 is the customer's own record, not that of a position.
    KundenMasse = TAdrMasse->findKey({code, id, 0});
    ButtonImport->setEnabled(KundenMasse);
    if (!KundenMasse)
        ui::showInformation(QStringLiteral("Keine Maße bei Adresse hinterlegt!"));
}

void TFormAdresseMasse::Importieren() {
    // Needs a customer record to read and a position record open for changes; otherwise it ends
    // without a question.
    if (!KundenMasse || !bearbeitet(*auftrag_.TAdresseMasse))
        return;
    if (!ui::askYesNo(
            QStringLiteral("Alle gespeicherten Maße aus Kundenstamm übernehmen?\r(Einzelmaße "
                           "können Sie mit [F5] im Feld übernehmen)")))
        return;
    KundenMasseImportieren(*auftrag_.TAdresseMasse, *TAdrMasse);
}

void TFormAdresseMasse::Neuberechnen() {
    db::Table& t = *auftrag_.TAdresseMasse;
    // The field receives the value it already has, so the record's data stay the same; the
    // assignment itself is what sets off the recalculation. Outside edit and insert state nothing
    // happens, as a field can't be set then.
    if (bearbeitet(t))
        t.fieldByName("Code").setValue(t.fieldByName("Code").value());
}

void TFormAdresseMasse::vergleichUmschalten() {
    // The mode is switched before the recalculation, which is to run under the new one. The
    // tooltip names what the next click will bring.
    auftrag_.MasseVergleichen = ButtonVergleich->isChecked();
    ButtonVergleich->setToolTip(auftrag_.MasseVergleichen
                                    ? QStringLiteral("Standardmaße anzeigen")
                                    : QStringLiteral("Kunden und Standardmaße vergleichen"));
    Neuberechnen();
}

void TFormAdresseMasse::groesseWaehlen() {
    // The size list offers a choice only if the owner's record can be changed; otherwise it opens
    // just for viewing.
    const bool auswahl = inhaberInBearbeitung();
    ShowMasse(auftrag_, ButtonKonfektionsgroesse, auswahl);
    const QString gewaehlt = GewaehlteKonfektionsgroesse();
    // The state is asked a second time because the owner's record may have left editing while the
    // list was open. An empty result means nothing was chosen, and the size stays.
    if (auswahl && !gewaehlt.isEmpty() && inhaberInBearbeitung())
        inhaber_.quelle->dataSet()->fieldByName(inhaber_.feld).setValue(gewaehlt);
    // Runs even without a new choice, so standard measures changed in the list show up here.
    Neuberechnen();
}

bool TFormAdresseMasse::formKeyDown(QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_F2:
            ButtonSpeichern->click();
            return true;
        case Qt::Key_Escape:
            setModalResult(ui::DialogResult::Cancel);
            return true;
        case Qt::Key_F5: {
            // Without a customer record F5 is reported as not handled.
            if (!KundenMasse || !bearbeitet(*auftrag_.TAdresseMasse))
                return false;
            QWidget* fokus = QApplication::focusWidget();
            if (fokus == MemoBemerkung) {
                KundenMassUebernehmen(*auftrag_.TAdresseMasse, *TAdrMasse,
                                      QStringLiteral("Bemerkung"));
                return true;
            }
            // Finds the measure field with the focus; index i belongs to field Mass i + 1, so
            // EditMass[0] takes over Mass1. With the focus elsewhere, on a button for instance,
            // nothing is copied.
            for (int i = 0; i < 55; ++i)
                if (EditMass[i] && fokus == EditMass[i]) {
                    KundenMassUebernehmen(*auftrag_.TAdresseMasse, *TAdrMasse, massFeld(i + 1));
                    return true;
                }
            return false;
        }
        default:
            return false;
    }
}

// Every way of closing ends here. Unless the result is already Yes, changed data bring up a
// question: Yes turns the result into saving, No keeps it and the changes are cancelled later, and
// anything else returns without the base call, so the window stays open.
void TFormAdresseMasse::done(int r) {
    ui::DialogResult ergebnis = ui::DialogResult(r);
    db::Table& t = *auftrag_.TAdresseMasse;
    if (ergebnis != ui::DialogResult::Yes && bearbeitet(t) && t.modified()) {
        switch (ui::askYesNoCancel(t.state() == db::State::Insert
                                       ? QStringLiteral("Neue Maße speichern?")
                                       : QStringLiteral("Änderung speichern?"))) {
            case ui::DialogResult::Yes:
                ergebnis = ui::DialogResult::Yes;
                break;
            case ui::DialogResult::No:
                break;
            default:
                return;
        }
    }
    ui::Form::done(int(ergebnis));
}

void TFormAdresseMasse::formClose() {
    // A later kundeSuchen opens the table anew. For records that are not order positions it was
    // never opened, hence the check.
    if (TAdrMasse->isOpen())
        TAdrMasse->close();
}

void ShowAdresseMasse(TDatenModulAuftrag& auftrag, int code, int id, int posId, QWidget* anchor) {
    TDatenModul* dm = DatenModul();
    db::Table& t = *auftrag.TAdresseMasse;
    // Without the data module or an open measures table there is no record to edit, so no window
    // appears.
    if (!dm || !t.isOpen())
        return;
    MassInhaber inhaber;
    // The code decides where the size is kept: -3 at the contact person, -2 in the second size
    // field of the address, -1 in its first, and any other code at the document position.
    if (code == -3) {
        inhaber = {dm->dataSource(dm->TAnsprechpartner), QStringLiteral("Konfektionsgroesse")};
    } else if (code == -2) {
        inhaber = {dm->dataSource(dm->TAdressen), QStringLiteral("Konfektionsgroesse2")};
    } else if (code == -1) {
        inhaber = {dm->dataSource(dm->TAdressen), QStringLiteral("Konfektionsgroesse")};
    } else {
        inhaber = {dm->dataSource(dm->TBelegPositionen), QStringLiteral("Groesse")};
    }
    TFormAdresseMasse form(auftrag, anchor);
    // Code 2 alone counts as an order position with import; other codes may use the position's
    // size but don't get the button.
    form.setInhaber(inhaber, code == 2);
    // Switched on before the record is edited or appended, so that the values set below already
    // fall under it.
    auftrag.MasseBerechnen = true;
    try {
        // An existing record is edited. A new one gets its three key fields before the window
        // opens, so it can be found under the same key next time.
        if (t.findKey({code, id, posId})) {
            t.edit();
        } else {
            t.append();
            t.fieldByName("Code").setValue(code);
            t.fieldByName("ID").setValue(id);
            t.fieldByName("PosID").setValue(posId);
        }
        ui::placeFormNear(&form, anchor);
        // The question about unsaved changes has been settled in done by now, so the result alone
        // decides between posting and cancelling.
        if (ui::runModal(form) == ui::DialogResult::Yes)
            t.post();
        else
            t.cancel();
    } catch (const std::exception& e) {
        // If posting fails, the table may still be in edit or insert state. The change is dropped
        // before the message, so the shared table isn't left half edited for other users of the
        // module.
        if (bearbeitet(t))
            t.cancel();
        ui::showError(QString::fromUtf8(e.what()));
    }
    // Reached after success and after a caught error alike, and while the form still exists, so
    // the callback never points to a destroyed window.
    auftrag.MasseBerechnen = false;
    auftrag.MasseGroesse = nullptr;
}

}  // namespace vx::production
