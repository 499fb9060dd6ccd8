/*
 * Connects the header's address block with kopfAdresse_, which holds the rules. The address-number
 * and match-code edits report entry, exit and the wish for a list, each time with the field text
 * from belegKopfFeldText; the buttons in the row below lead to the same list handlers. In the
 * other direction kopfAdresse_ calls back into the editor to set the focus and to open the form
 * for the deviating address. connectKopf only installs callbacks and needs the edits, memos and
 * group box to exist already.
 */
#include "document_editor/forms/TFormBeleg.h"

#include "document_editor/forms/KeyFieldEvents.h"
#include "document_editor/forms/TFormBelegAdresse.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Field.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowService.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <functional>

using vx::beleg::EintrittsText;

namespace {

using KopfFeldEreignisse = KeyFieldEvents<TFormBeleg>;

// The field's text as the edit shows it while focused: entry and exit compare the same form,
// whatever the edit displayed before it got the focus.
QString belegKopfFeldText(vx::ui::DbEdit* edit) {
    // An edit without a bound field has no field text to give, so what it shows stands in.
    const vx::db::Field* f = edit->link()->field();
    return f ? f->text() : edit->text();
}

}  // namespace

void TFormBeleg::connectKopf() {
    adresse_.listenOrt = this;
    kopfAdresse_.listenOrt = this;
    // AdresseID alone leads to the number edit; any other value puts the focus in the match code.
    kopfAdresse_.fokus = [this](EintrittsText::Feld f) {
        (f == EintrittsText::AdresseID ? EditAdresseID : EditMatchCode)->setFocus();
    };
    // The entry lambdas keep this reference and run long after connectKopf has returned. They
    // reach the object behind it, so that object has to live as long as the two edits send events.
    EintrittsText& eintritt = kopfAdresse_.eintritt();
    new KopfFeldEreignisse(
        EditAdresseID,
        [this, &eintritt] {
            eintritt.betreten(EintrittsText::AdresseID, belegKopfFeldText(EditAdresseID));
        },
        [this] {
            // The group is asked for at each exit and not once here, so the rule gets the one the
            // layout is set up for at that moment.
            kopfAdresse_.EditAdresseIDExit(belegKopfFeldText(EditAdresseID),
                                           layout_.eingerichteteGruppe());
        },
        [this] { kopfAdresse_.SpeedButtonAdresseIDClick(belegKopfFeldText(EditAdresseID)); });
    new KopfFeldEreignisse(
        EditMatchCode,
        [this, &eintritt] {
            eintritt.betreten(EintrittsText::MatchCode, belegKopfFeldText(EditMatchCode));
        },
        [this] { kopfAdresse_.EditMatchCodeExit(belegKopfFeldText(EditMatchCode)); },
        [this] { kopfAdresse_.SpeedButtonMatchCodeClick(belegKopfFeldText(EditMatchCode)); });
    EditMatchCode->setUpperCase(true);

    // The header's choice buttons, in a row below the address block.
    auto* knoepfe = new QHBoxLayout;
    // knopf takes the locals by reference and may only be called inside connectKopf. The handlers
    // given to it live on with the buttons, so they capture nothing but this.
    const auto knopf = [&](const char* name, const char* text, auto handler) {
        auto* b = add(new QPushButton(QString::fromUtf8(text), GroupBoxBelegKopf), name);
        knoepfe->addWidget(b);
        connect(b, &QPushButton::clicked, this, handler);
    };
    knopf("ButtonAdresseID", "Adress-&Nummer",
          [this] { kopfAdresse_.SpeedButtonAdresseIDClick(belegKopfFeldText(EditAdresseID)); });
    knopf("ButtonMatchCode", "&Matchcode",
          [this] { kopfAdresse_.SpeedButtonMatchCodeClick(belegKopfFeldText(EditMatchCode)); });
    knopf("ButtonKunZahlBed", "&Zahlungsbedingung",
          [this] { kopfAdresse_.ButtonKunZahlBedClick(); });
    knopf("ButtonKunLiefBed", "&Lieferbedingung", [this] { kopfAdresse_.ButtonKunLiefBedClick(); });
    knopf("ButtonVertreter", "&Vertreter", [this] { kopfAdresse_.ButtonVertreterClick(); });
    knoepfe->addStretch(1);
    if (auto* grid = qobject_cast<QGridLayout*>(GroupBoxBelegKopf->layout()))
        grid->addLayout(knoepfe, grid->rowCount(), 1, 1, 4);

    connect(ButtonBelegAdresse, &QPushButton::clicked, this,
            [this] { kopfAdresse_.ButtonBelegAdresseClick(); });
    // The deviating address's form is made once and kept with the editor.
    kopfAdresse_.belegAdresseDarfOeffnen = [this] {
        // Before the first showing there is no such child yet, so the check then gets a null
        // pointer.
        return vx::ui::mayOpenForm(findChild<TFormBelegAdresse*>(), true);
    };
    kopfAdresse_.belegAdresseZeigen = [this] {
        auto* form = findChild<TFormBelegAdresse*>();
        if (!form) {
            form = new TFormBelegAdresse(kontext_, adresse_, this);
            // A plain widget with a parent would appear inside the editor. The window flag gives
            // it a window of its own, while the editor still owns it and findChild finds it the
            // next time.
            form->setWindowFlag(Qt::Window);
        }
        vx::ui::runModal(*form);
    };
    connect(ButtonAnrede, &QPushButton::clicked, this, [this] {
        // Without an insertion the focus stays where it is; after one the cursor goes behind the
        // text, ready for typing on.
        if (!kopfAdresse_.InsertBriefanrede())
            return;
        MemoKopftext->setFocus();
        MemoKopftext->moveCursor(QTextCursor::End);
    });
}
