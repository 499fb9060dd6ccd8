/*
 * Edits the current record of the module's TTermine table as an info to an employee, with
 * recipient, kind, linked records, notes and priority. The controls are bound to DSTermine, so
 * input goes into that record, and the caller must have put it into Edit or Insert state for
 * anything to be changeable. formShow() prepares filter, buttons and focus, SaveInfo() checks and
 * posts, and formClose() takes the filter off again. canClose() may save as well; it notes this in
 * gespeichert_, from which done() corrects the dialog's result.
 */
#include "calendar/people/forms/TDlgInfo.h"

#include "calendar/appointments/TDatenModulTermin.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/DbText.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EditColours.h"
#include "platform/ui/RecordSave.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx::calendar {

namespace {

db::Field& infoFeld(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

}  // namespace

TDlgInfo::TDlgInfo(TDatenModulTermin& modul, QWidget* parent)
    : Form(QStringLiteral("TDlgInfo"), parent), modul_(modul) {
    setWindowTitle(QStringLiteral(" Mitarbeiter-Info"));
    setHelpCode(86100);
    db::DataSource* source = modul_.DSTermine.get();
    auto text = [&](const char* name, const char* field) {
        auto* t = new ui::DbText(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setDataSource(source);
        t->setDataField(QString::fromLatin1(field));
        return t;
    };
    auto knopf = [this](const char* name, const char* caption, const char* hint = nullptr) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        if (hint)
            b->setToolTip(QString::fromUtf8(hint));
        return b;
    };
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // The last cell of each line moves the counter on: the recipient is in row 0, the kind in row
    // 1 and the three links in rows 2 to 4.
    int row = 0;
    ComboBoxBenutzer = new ui::DbLookupComboBox(this);
    ComboBoxBenutzer->setObjectName(QStringLiteral("ComboBoxBenutzer"));
    ComboBoxBenutzer->setDataSource(source);
    ComboBoxBenutzer->setDataField(QStringLiteral("BenutzerID"));
    TDatenModul& dm = modul_.dataModule();
    if (dm.TBenutzer)
        ComboBoxBenutzer->setListSource(dm.dataSource(dm.TBenutzer));
    ComboBoxBenutzer->setKeyField(QStringLiteral("ID"));
    ComboBoxBenutzer->setListFields(QStringLiteral("ID;Name"));
    TextBenutzer = text("TextBenutzer", "BenutzerName");
    grid->addWidget(new QLabel(QStringLiteral("Empfänger"), this), row, 0);
    grid->addWidget(ComboBoxBenutzer, row, 1);
    grid->addWidget(TextBenutzer, row++, 2);
    ComboBoxArt = new ui::DbLookupComboBox(this);
    ComboBoxArt->setObjectName(QStringLiteral("ComboBoxArt"));
    ComboBoxArt->setDataSource(source);
    ComboBoxArt->setDataField(QStringLiteral("ArtIDa"));
    ComboBoxArt->setListSource(modul_.DSTerminArten.get());
    ComboBoxArt->setKeyField(QStringLiteral("IDa"));
    ComboBoxArt->setListFields(QStringLiteral("IDa;Bezeichnung"));
    TextArt = text("TextArt", "Art");
    grid->addWidget(new QLabel(QStringLiteral("Art"), this), row, 0);
    grid->addWidget(ComboBoxArt, row, 1);
    grid->addWidget(TextArt, row++, 2);
    EditKunde = text("EditKunde", "Kunde");
    EditAnsprechpartner = text("EditAnsprechpartner", "Ansprechpartner");
    EditAuftrag = text("EditAuftrag", "Link");
    ButtonDelAdr = knopf("ButtonDelAdr", "X", "Adress-Zuordnung entfernen");
    ButtonDelAns = knopf("ButtonDelAns", "X", "Adress-Zuordnung entfernen");
    ButtonDelBeleg = knopf("ButtonDelBeleg", "X", "Adress-Zuordnung entfernen");
    // Holds copies of the pointers, so the texts and buttons must have been created before this
    // table.
    const struct {
        const char* label;
        ui::DbText* text;
        QPushButton* remove;
    } links[] = {{"Adresse", EditKunde, ButtonDelAdr},
                 {"Ansprechpartner", EditAnsprechpartner, ButtonDelAns},
                 {"Beleg", EditAuftrag, ButtonDelBeleg}};
    for (const auto& l : links) {
        grid->addWidget(new QLabel(QString::fromLatin1(l.label), this), row, 0);
        grid->addWidget(l.text, row, 1);
        grid->addWidget(l.remove, row++, 2);
    }
    column->addLayout(grid);
    MemoNotizen = new ui::DbMemo(this);
    MemoNotizen->setObjectName(QStringLiteral("MemoNotizen"));
    MemoNotizen->setDataSource(source);
    MemoNotizen->setDataField(QStringLiteral("Notizen"));
    column->addWidget(MemoNotizen);
    RadioGroupPriority = new ui::DbRadioGroup(this);
    RadioGroupPriority->setObjectName(QStringLiteral("RadioGroupPriority"));
    RadioGroupPriority->setTitle(QStringLiteral(" Priorität "));
    RadioGroupPriority->setItems(
        {QStringLiteral("hoch"), QStringLiteral("mittel"), QStringLiteral("niedrig")});
    // Labels and stored values pair up by position: "hoch" stands for 1, "mittel" for 2 and
    // "niedrig" for 3 in Prioritaet.
    RadioGroupPriority->setValues({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    RadioGroupPriority->setDataSource(source);
    RadioGroupPriority->setDataField(QStringLiteral("Prioritaet"));
    column->addWidget(RadioGroupPriority);
    auto* buttons = new QHBoxLayout;
    ButtonSpeichern = knopf("ButtonSpeichern", "Speichern");
    ButtonAbbrechen = knopf("ButtonAbbrechen", "Abbrechen");
    buttons->addStretch();
    buttons->addWidget(ButtonSpeichern);
    buttons->addWidget(ButtonAbbrechen);
    column->addLayout(buttons);

    // A refused or failed save leaves the dialog open, with the focus where SaveInfo() put it.
    ui::connectGuarded(ButtonSpeichern, &QPushButton::clicked, this, [this] {
        if (SaveInfo())
            setModalResult(ui::DialogResult::Ok);
    });
    ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this,
                       [this] { setModalResult(ui::DialogResult::Cancel); });
    const struct {
        QPushButton* button;
        std::initializer_list<const char*> fields;
    } removes[] = {{ButtonDelAdr, {"AdresseID", "AnsprechpartnerID"}},
                   {ButtonDelAns, {"AnsprechpartnerID"}},
                   {ButtonDelBeleg, {"MandantID", "BelegGruppeID", "BelegID", "Barcode"}}};
    for (const auto& r : removes) {
        // The arrays behind the initializer lists end with the constructor, while the lambda lives
        // as long as the button. It therefore takes a vector of its own; the names in it are
        // literals and stay valid.
        const std::vector<const char*> fields(r.fields);
        QPushButton* button = r.button;
        ui::connectGuarded(button, &QPushButton::clicked, this, [this, fields, button] {
            if (!editing())
                return;
            for (const char* name : fields)
                infoFeld(termine(), name).clear();
            button->setEnabled(false);
            // Sets all three buttons, because removing the address takes away the contact person's
            // button as well.
            knoepfeZeigen();
        });
    }
}

// Dereferenced without a test, so the module must have its TTermine table whenever the dialog is
// used.
db::Table& TDlgInfo::termine() const {
    return *modul_.TTermine;
}

bool TDlgInfo::editing() const {
    const db::State s = termine().state();
    return s == db::State::Edit || s == db::State::Insert;
}

// Outside Edit and Insert all three are off. Address and contact person count as linked when their
// ID is not null, whereas BelegID must be above 0, so a stored 0 means no document.
void TDlgInfo::knoepfeZeigen() {
    db::Table& t = termine();
    ButtonDelAdr->setEnabled(editing() && !infoFeld(t, "AdresseID").isNull());
    ButtonDelAns->setEnabled(editing() && !infoFeld(t, "AnsprechpartnerID").isNull());
    ButtonDelBeleg->setEnabled(editing() && infoFeld(t, "BelegID").asInteger() > 0);
}

void TDlgInfo::formShow() {
    db::Table& t = termine();
    // Remembers whether the filter was set for this dialog, so that formClose() lifts only its
    // own. A repeated showing with the filter still on does not set it twice.
    if (!filterAn_)
        filterAn_ = modul_.FilterTerminBenutzer();
    const bool neu = t.state() == db::State::Insert;
    ui::colorEditControls(this, editing());
    // The recipient can be chosen only for a new info. This follows colorEditControls(), so that
    // the rule for this one control has the last word.
    ComboBoxBenutzer->setEnabled(neu);
    knoepfeZeigen();
    // The focus goes to the first choice still missing: a new info with its recipient already
    // filled in starts at the kind, and a complete or existing one at the notes.
    if (neu && infoFeld(t, "BenutzerID").isNull())
        ComboBoxBenutzer->setFocus();
    else if (neu && infoFeld(t, "ArtIDa").isNull())
        ComboBoxArt->setFocus();
    else
        MemoNotizen->setFocus();
}

// True means that nothing is left to save, which includes a record that is not being edited.
// Recipient and kind are required, and the first one missing gets a message and the focus.
bool TDlgInfo::SaveInfo() {
    db::Table& t = termine();
    if (!editing())
        return true;
    if (infoFeld(t, "BenutzerID").isNull()) {
        ui::showError(QStringLiteral("Wählen Sie einen Empfänger aus!"));
        ComboBoxBenutzer->setFocus();
        return false;
    }
    if (infoFeld(t, "ArtIDa").isNull()) {
        ui::showError(QStringLiteral("Wählen Sie die Art der Info aus!"));
        ComboBoxArt->setFocus();
        return false;
    }
    // Held as done while its writer changed it: new again now.
    if (infoFeld(t, "Status").asString() == u"E")
        infoFeld(t, "Status").setValue(QStringLiteral("X"));
    // The status change goes out in the same post as the input, and the outcome decides whether
    // the callers may close.
    return ui::postBoundRecord(t);
}

bool TDlgInfo::canClose() {
    db::Table& t = termine();
    if (!editing())
        return true;
    // Cancelling an untouched record ends the edit, and an untouched new info leaves no empty
    // record behind.
    if (!t.modified()) {
        t.cancel();
        return true;
    }
    ui::MessageRequest r;
    r.kind = ui::MessageKind::Confirmation;
    r.text = t.state() == db::State::Insert
                 ? QStringLiteral("Neue ") + windowTitle() + QStringLiteral(" speichern?")
                 : QStringLiteral("Änderung speichern?");
    r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No, ui::DialogResult::Cancel};
    switch (ui::dialogs().message(r)) {
        case ui::DialogResult::Yes:
            if (!SaveInfo())
                return false;
            // The dialog is closing for another reason than the save button, so done() has to be
            // told that the record was stored.
            gespeichert_ = true;
            return true;
        case ui::DialogResult::No:
            t.cancel();
            return true;
        default:
            return false;
    }
}

// Safe to repeat: the flag is cleared, so a second call does not lift a filter that someone else
// has set since.
void TDlgInfo::formClose() {
    if (filterAn_)
        modul_.UnfilterTerminBenutzer();
    filterAn_ = false;
}

// Closing with Cancel and answering Yes to the question stores the record, so the result becomes
// Ok, which callers such as showDlgInfo test for. The flag is cleared first to keep an earlier run
// out of it, and a dialog still visible was not closed and keeps its result.
void TDlgInfo::done(int r) {
    gespeichert_ = false;
    Form::done(r);
    if (gespeichert_ && !isVisible())
        setResult(int(ui::DialogResult::Ok));
}

bool TDlgInfo::formKeyDown(QKeyEvent& event) {
    if (event.key() == Qt::Key_F2 && event.modifiers() == Qt::NoModifier) {
        // Goes through the button, so a save by key also closes the dialog with Ok.
        ButtonSpeichern->click();
        return true;
    }
    return false;
}

}  // namespace vx::calendar
