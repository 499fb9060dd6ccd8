#include "document_editor/forms/TDlgBelegKalkulation.h"

#include "core/datamodule/TDatenModul.h"
#include "document_editor/forms/DialogKnoepfe.h"
#include "documents/FeldZugriff.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbText.h"
#include "platform/ui/EditColours.h"
#include "platform/ui/FieldLink.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using vx::beleg::Kalkulation;
using vx::documents::bearbeitet;
using vx::documents::feld;
using vx::ui::DialogResult;

namespace {

constexpr int kBelegKalkulationHelpCode = 83000;

int nachKommaPreis() {
    const TDatenModul* dm = DatenModul();
    return dm ? dm->Mandant.NachKommaPreis : 2;
}

// Focus that only follows the window's activation (a message box, the window hiding) is no
// entering or leaving of a field.
bool vomBenutzer(const QEvent* event) {
    const Qt::FocusReason r = static_cast<const QFocusEvent*>(event)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

}  // namespace

TDlgBelegKalkulation::TDlgBelegKalkulation(QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgBelegKalkulation"), parent) {
    setWindowTitle(QStringLiteral(" Kalkulation"));
    setHelpCode(kBelegKalkulationHelpCode);
    TDatenModul* dm = DatenModul();
    vx::db::DataSource* belege = dm ? dm->dataSource(dm->TBelege) : nullptr;

    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    column->addLayout(grid);
    const auto zeile = [&](int z, const char* text, QWidget* eingabe, QWidget* einheit) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setBuddy(eingabe);
        grid->addWidget(l, z, 0);
        grid->addWidget(eingabe, z, 1);
        grid->addWidget(einheit, z, 2);
    };
    const auto waehrung = [&](const char* name) {
        auto* t = new vx::ui::DbText(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setDataSource(belege);
        t->setDataField(QStringLiteral("WaehrungIDa"));
        return t;
    };
    const auto preis = [this](const char* name) {
        auto* e = new vx::ui::DbEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setAlignment(Qt::AlignRight);
        e->installEventFilter(this);
        return e;
    };
    // The markups show as labels over their edits; the edit appears while a value is typed.
    const auto aufschlag = [&](int z, const char* name, const char* labelName) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setAlignment(Qt::AlignRight);
        e->installEventFilter(this);
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(labelName));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setAutoFillBackground(true);
        l->setBackgroundRole(QPalette::Window);
        grid->addWidget(l, z, 1);
        return std::pair{e, l};
    };

    EditEinkaufspreis = preis("EditEinkaufspreis");
    TextWaehrung1 = waehrung("TextWaehrung1");
    zeile(0, "Einkaufspreis", EditEinkaufspreis, TextWaehrung1);
    std::tie(EditAufschlag, TextAufschlag) = aufschlag(1, "EditAufschlag", "TextAufschlag");
    TextWaehrung2 = waehrung("TextWaehrung2");
    zeile(1, "Aufschlag", EditAufschlag, TextWaehrung2);
    std::tie(EditAufschlagProzent, TextAufschlagProzent) =
        aufschlag(2, "EditAufschlagProzent", "TextAufschlagProzent");
    zeile(2, "Aufschlag", EditAufschlagProzent, new QLabel(QStringLiteral("%"), this));
    EditEinzelpreis = preis("EditEinzelpreis");
    TextWaehrung3 = waehrung("TextWaehrung3");
    zeile(3, "Einzelpreis", EditEinzelpreis, TextWaehrung3);
    // The labels cover their edits, drawn after them.
    TextAufschlag->raise();
    TextAufschlagProzent->raise();

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    ButtonSpeichern = vx::beleg::knopfInZeile(this, knoepfe, "ButtonSpeichern", "Übernehmen");
    ButtonSpeichern->setDefault(true);
    ButtonAbbrechen = vx::beleg::knopfInZeile(this, knoepfe, "ButtonAbbrechen", "Abbrechen");
    column->addLayout(knoepfe);

    vx::ui::connectGuarded(ButtonSpeichern, &QPushButton::clicked, this, [this] {
        // Enter and F2 leave the focus where it is: what was typed counts.
        if (auto* e = qobject_cast<QLineEdit*>(focusWidget()); e && !uebernehmen(e))
            return;
        geschlossen_ = true;
        setModalResult(DialogResult::Ok);
    });
    vx::ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this, [this] {
        eingabenVerwerfen();
        oeffnungswerteZurueck();
        geschlossen_ = true;
        setModalResult(DialogResult::Cancel);
    });
}

void TDlgBelegKalkulation::SetDataSource(int modus, vx::db::DataSource* quelle) {
    modus_ = modus;
    quelle_ = quelle;
    for (vx::ui::DbEdit* e : {EditEinkaufspreis, EditEinzelpreis})
        e->setDataSource(quelle);
    EditEinkaufspreis->setDataField(QStringLiteral("Einkaufspreis"));
    EditEinzelpreis->setDataField(QStringLiteral("EinzelPreis"));
}

vx::db::Table* TDlgBelegKalkulation::daten() const {
    vx::db::Table* t = quelle_ ? quelle_->dataSet() : nullptr;
    return t && t->isOpen() && !t->eof() ? t : nullptr;
}

void TDlgBelegKalkulation::Berechnen(int aenderung) {
    vx::db::Table* t = daten();
    if (!t)
        return;
    if (modus_ == BelegPositionen && quelle_->autoEdit() && t->state() == vx::db::State::Browse)
        t->edit();
    werte_.nachKomma = nachKommaPreis();
    werte_.einkaufspreis = feld(*t, "Einkaufspreis").asFloat();
    werte_.einzelpreis = feld(*t, "EinzelPreis").asFloat();
    const double vorher = werte_.einzelpreis;
    werte_.Berechnen(aenderung);
    if (werte_.einzelpreis != vorher && bearbeitet(*t))
        feld(*t, "EinzelPreis").setValue(werte_.einzelpreis);
    anzeigen();
}

void TDlgBelegKalkulation::anzeigen() {
    TextAufschlag->setText(vx::beleg::KalkulationsAnzeige(werte_.aufschlag, werte_.nachKomma));
    TextAufschlagProzent->setText(vx::beleg::KalkulationsAnzeige(werte_.prozent, werte_.nachKomma));
}

void TDlgBelegKalkulation::formShow() {
    vx::db::Table* t = daten();
    einkaufspreisAlt_ = t ? feld(*t, "Einkaufspreis").asFloat() : 0;
    einzelpreisAlt_ = t ? feld(*t, "EinzelPreis").asFloat() : 0;
    werte_.aufschlag = werte_.prozent = 0;
    geschlossen_ = schliesst_ = false;
    Berechnen(Kalkulation::Einzelpreis);
    anzeigen();
    // A locked document: the editor's positions do not edit themselves.
    const bool nurLesen = modus_ == BelegPositionen && quelle_ && !quelle_->autoEdit();
    EditEinkaufspreis->setReadOnly(nurLesen);
    EditEinzelpreis->setReadOnly(nurLesen);
    EditAufschlag->setReadOnly(nurLesen);
    EditAufschlagProzent->setReadOnly(nurLesen);
    ButtonSpeichern->setVisible(!nurLesen);
    vx::ui::colorEditControls(this, t && bearbeitet(*t));
    EditEinkaufspreis->setFocus();
}

void TDlgBelegKalkulation::formClose() {
    schliesst_ = true;
}

bool TDlgBelegKalkulation::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit || schliesst_ ||
        (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) ||
        !vomBenutzer(event))
        return vx::ui::Form::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        vx::ui::guarded([&] { betreten(edit); });
        return vx::ui::Form::eventFilter(watched, event);
    }
    if (auto* preis = qobject_cast<vx::ui::DbEdit*>(edit)) {
        // The price edit writes what was typed when it is left; it is computed with after.
        const bool getippt = preis->link()->modified();
        static_cast<QObject*>(preis)->event(event);
        if (getippt && !preis->link()->modified())
            vx::ui::guarded([&] { Berechnen(aenderungVon(preis)); });
        return true;
    }
    vx::ui::guarded([&] { uebernehmen(edit); });
    return vx::ui::Form::eventFilter(watched, event);
}

int TDlgBelegKalkulation::aenderungVon(const QLineEdit* edit) const {
    return edit == EditEinkaufspreis      ? Kalkulation::Einkaufspreis
           : edit == EditAufschlag        ? Kalkulation::Aufschlag
           : edit == EditAufschlagProzent ? Kalkulation::Prozent
                                          : Kalkulation::Einzelpreis;
}

void TDlgBelegKalkulation::betreten(QLineEdit* edit) {
    if (edit == EditAufschlag || edit == EditAufschlagProzent) {
        const double wert = edit == EditAufschlag ? werte_.aufschlag : werte_.prozent;
        edit->setText(vx::beleg::KalkulationsEingabeText(wert, werte_.nachKomma));
        (edit == EditAufschlag ? TextAufschlag : TextAufschlagProzent)->hide();
    }
    edit->setModified(false);
}

bool TDlgBelegKalkulation::uebernehmen(QLineEdit* edit) {
    if (auto* preis = qobject_cast<vx::ui::DbEdit*>(edit)) {
        vx::ui::FieldLink* link = preis->link();
        if (!link->modified())
            return true;
        if (!link->updateRecord())
            return false;
        Berechnen(aenderungVon(preis));
        return true;
    }
    const bool prozent = edit == EditAufschlagProzent;
    if (!prozent && edit != EditAufschlag)
        return true;
    if (edit->isModified()) {
        const double wert = vx::beleg::KalkulationsEingabe(edit->text(), nachKommaPreis());
        (prozent ? werte_.prozent : werte_.aufschlag) = wert;
        edit->setText(vx::beleg::KalkulationsEingabeText(wert, nachKommaPreis()));
        edit->setModified(false);
        Berechnen(aenderungVon(edit));
    }
    (prozent ? TextAufschlagProzent : TextAufschlag)->show();
    return true;
}

void TDlgBelegKalkulation::eingabenVerwerfen() {
    for (vx::ui::DbEdit* e : {EditEinkaufspreis, EditEinzelpreis}) {
        if (!e->link()->modified())
            continue;
        e->link()->setModified(false);
        if (const vx::db::Field* f = e->link()->field())
            e->setText(e->hasFocus() ? f->text() : f->displayText());
    }
    EditAufschlag->setModified(false);
    EditAufschlagProzent->setModified(false);
}

void TDlgBelegKalkulation::oeffnungswerteZurueck() {
    vx::db::Table* t = daten();
    if (!t || !bearbeitet(*t))
        return;
    feld(*t, "Einkaufspreis").setValue(einkaufspreisAlt_);
    feld(*t, "EinzelPreis").setValue(einzelpreisAlt_);
}

bool TDlgBelegKalkulation::geaendert() const {
    vx::db::Table* t = daten();
    return t && (feld(*t, "Einkaufspreis").asFloat() != einkaufspreisAlt_ ||
                 feld(*t, "EinzelPreis").asFloat() != einzelpreisAlt_);
}

bool TDlgBelegKalkulation::canClose() {
    if (geschlossen_)
        return true;
    // Esc drops what is typed and not yet taken, then asks about what was taken.
    eingabenVerwerfen();
    if (geaendert()) {
        switch (vx::ui::askYesNoCancel(QStringLiteral("Werte übernehmen?"))) {
            case DialogResult::Yes:
                break;
            case DialogResult::No:
                oeffnungswerteZurueck();
                break;
            default:
                return false;
        }
    }
    return true;
}

bool TDlgBelegKalkulation::formKeyDown(QKeyEvent& event) {
    if (event.key() != Qt::Key_F2 || event.modifiers() != Qt::NoModifier)
        return false;
    ButtonSpeichern->click();
    return true;
}
