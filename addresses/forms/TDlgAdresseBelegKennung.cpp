/*
 * Edits a string of 13 markers, one character per document kind, with a combo box, a clear button
 * and a description label for each. The caller hands in the string and the edit flag through
 * setValue before showing the dialog; formShow then loads the choices, fills the combo boxes and
 * displays the slots. A change goes into slots_ first and showSlot redraws the row from it, so the
 * string, not the widgets, holds the state. While the dialog is open the input list is switched to
 * its own kind, which formClose reverts.
 */
#include "addresses/forms/TDlgAdresseBelegKennung.h"

#include "addresses/DocumentMarkers.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/OkCancelButtons.h"
#include "shell/lists/InputLists.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using vx::addresses::kNoMarker;

constexpr int kMarkerList = 19;

}  // namespace

TDlgAdresseBelegKennung::TDlgAdresseBelegKennung(QWidget* parent)
    : Form(QStringLiteral("TDlgAdresseBelegKennung"), parent) {
    setWindowTitle(QStringLiteral("Vorgabe Belegkennung zur Adresse"));
    setHelpCode(80100);
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    column->addLayout(grid);
    const QList<QString>& captions = vx::addresses::markerSlotCaptions();
    for (int n = 0; n < Slots; ++n) {
        const QString number = QString::number(n + 1);
        auto* caption = new QLabel(captions[n], this);
        caption->setTextFormat(Qt::PlainText);
        // A doubled ampersand is the escaped form for mnemonics; the label shows plain text, so
        // the pair is reduced to one.
        caption->setText(QString(captions[n]).replace(QStringLiteral("&&"), QStringLiteral("&")));
        ComboBox[n] = new QComboBox(this);
        ComboBox[n]->setObjectName(QStringLiteral("ComboBox") + number);
        ComboBox[n]->setProperty("tag", n + 1);
        ComboBox[n]->setMaxVisibleItems(15);
        ComboBox[n]->installEventFilter(this);
        ButtonDelKennung[n] = new QToolButton(this);
        ButtonDelKennung[n]->setObjectName(QStringLiteral("ButtonDelKennung") + number);
        ButtonDelKennung[n]->setText(QStringLiteral("×"));
        ButtonDelKennung[n]->setToolTip(QStringLiteral("Dem Beleg zugewiesene Kennung entfernen"));
        LabelK[n] = new QLabel(this);
        LabelK[n]->setObjectName(QStringLiteral("LabelK") + number);
        grid->addWidget(caption, n, 0);
        grid->addWidget(ComboBox[n], n, 1);
        grid->addWidget(ButtonDelKennung[n], n, 2);
        grid->addWidget(LabelK[n], n, 3);
        // activated is emitted for choices of the user, not for setCurrentIndex, so showSlot does
        // not lead back into chooseMarker.
        vx::ui::connectGuarded(ComboBox[n], &QComboBox::activated, this,
                               [this, n](int index) { chooseMarker(n, index); });
        vx::ui::connectGuarded(ButtonDelKennung[n], &QToolButton::clicked, this,
                               [this, n] { clearSlot(n); });
    }
    const vx::ui::OkCancelButtons buttons =
        vx::ui::okCancelButtons(this, QStringLiteral("Speichern"), QStringLiteral("ButtonSpeichern"));
    ButtonSpeichern = buttons.ok;
    ButtonAbbrechen = buttons.cancel;
    column->addLayout(vx::ui::buttonRow(buttons));
    vx::ui::connectGuarded(ButtonSpeichern, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::Ok); });
    // Gives value() its full length of 13 even if setValue is not called.
    slots_ = QString(Slots, kNoMarker);
}

// Stores the input without touching a widget; the rows follow in formShow or with a call of
// FillSlots.
void TDlgAdresseBelegKennung::setValue(const QString& value, bool edit) {
    slots_ = value;
    edit_ = edit;
}

void TDlgAdresseBelegKennung::loadChoices() {
    choices_.clear();
    TDatenModul* dm = DatenModul();
    if (!dm || !dm->TELSelect || !dm->TELSelect->isOpen())
        return;
    vx::db::Table& list = *dm->TELSelect;
    const vx::db::ViewGuard view(list);
    for (list.first(); !list.eof(); list.next()) {
        const QString code = list.fieldByName(QStringLiteral("IDa")).asString();
        // A slot is a single character, so an empty code or one such as "AB" cannot be stored and
        // is not offered.
        if (code.size() == 1)
            choices_.append({code[0], list.fieldByName(QStringLiteral("Bezeichnung")).asString()});
    }
}

void TDlgAdresseBelegKennung::formShow() {
    if (TDatenModul* dm = DatenModul()) {
        // The kind in force has to be read before the switch, or formClose would have nothing to
        // go back to. The switch in turn comes before loadChoices, which reads the selected list.
        previousKind_ = vx::shell::eingabeListen().EingabeListeSelectArt;
        vx::shell::SetEingabeListeArt(*dm, kMarkerList);
    }
    loadChoices();
    for (QComboBox* c : ComboBox) {
        const QSignalBlocker block(c);
        c->clear();
        // The blank first item shifts the rest by one: choices_[i] is item i + 1.
        c->addItem(QString());
        for (const auto& [code, text] : choices_)
            c->addItem(QString(code) + QStringLiteral(" - ") + text);
    }
    FillSlots();
    ButtonSpeichern->setVisible(edit_);
}

void TDlgAdresseBelegKennung::formClose() {
    // Zero means that no earlier kind was recorded, so the list is left as it is.
    if (TDatenModul* dm = DatenModul(); dm && previousKind_ > 0)
        vx::shell::SetEingabeListeArt(*dm, previousKind_);
}

void TDlgAdresseBelegKennung::FillSlots() {
    QList<QChar> dropped;
    // The result replaces slots_, so value() reflects the check against the choices even if the
    // user changes nothing.
    slots_ = vx::addresses::fillMarkerSlots(
        slots_,
        [this](QChar c) {
            for (const auto& choice : choices_) {
                if (choice.first == c)
                    return true;
            }
            return false;
        },
        &dropped);
    for (int n = 0; n < Slots; ++n) {
        ComboBox[n]->setEnabled(edit_);
        showSlot(n);
    }
    for (QChar c : dropped) {
        if (reported_.contains(c))
            continue;
        reported_.append(c);
        vx::ui::showError(QStringLiteral("Die Kennung \"") + c +
                          QStringLiteral("\" wurde in der Auswahl nicht gefunden und entfernt!"));
    }
}

// Redraws one row from slots_. The code at choices_[2] selects item 3 and shows its description; a
// character without a match gives the blank item, an empty label and a disabled clear button.
void TDlgAdresseBelegKennung::showSlot(int n) {
    const QChar c = slots_[n];
    int index = 0;
    QString text;
    for (int i = 0; i < choices_.size(); ++i) {
        if (choices_[i].first == c) {
            index = i + 1;
            text = choices_[i].second;
        }
    }
    const QSignalBlocker block(ComboBox[n]);
    ComboBox[n]->setCurrentIndex(index);
    LabelK[n]->setText(text);
    ButtonDelKennung[n]->setEnabled(index > 0 && edit_);
}

void TDlgAdresseBelegKennung::chooseMarker(int slot, int index) {
    if (!edit_ || index < 1 || index > choices_.size())
        return;
    // Takes the blank item into account: item 3 stands for choices_[2].
    slots_ = vx::addresses::setMarkerSlot(slots_, slot, choices_[index - 1].first);
    showSlot(slot);
}

void TDlgAdresseBelegKennung::clearSlot(int slot) {
    if (!edit_)
        return;
    slots_ = vx::addresses::setMarkerSlot(slots_, slot, QChar());
    showSlot(slot);
}

void TDlgAdresseBelegKennung::deleteSlot(int slot) {
    if (!edit_)
        return;
    clearSlot(slot);
    // Has to follow clearSlot, whose redraw empties the label and would wipe this text.
    LabelK[slot]->setText(QString(kNoMarker));
}

bool TDlgAdresseBelegKennung::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::NoModifier) {
            for (int n = 0; n < Slots; ++n) {
                if (watched == ComboBox[n]) {
                    // Guarded like the button clicks; the key is consumed even when deleteSlot
                    // refuses because the value is not being edited.
                    vx::ui::guarded([&] { deleteSlot(n); });
                    return true;
                }
            }
        }
    }
    return Form::eventFilter(watched, event);
}

bool TDlgAdresseBelegKennung::formKeyDown(QKeyEvent& event) {
    if (event.key() == Qt::Key_F2 && event.modifiers() == Qt::NoModifier) {
        // Clicking the button sends the key through the same handler as the mouse. When not
        // editing, F2 is swallowed without effect.
        if (edit_)
            ButtonSpeichern->click();
        return true;
    }
    return false;
}
