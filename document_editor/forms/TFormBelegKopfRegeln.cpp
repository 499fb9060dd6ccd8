// The header fields with rules of their own: currency and language, the gross-price and
// VAT-free switches, the text-module buttons, Del in the lookups, the project, the valid-until
// date and the delivery notes collected into an invoice.
#include "document_editor/forms/TFormBeleg.h"

#include "core/settings/TDatenModulIni.h"
#include "document_editor/PositionFeldRegeln.h"
#include "document_editor/forms/EreignisBeobachter.h"
#include "documents/FeldZugriff.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FieldLink.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using vx::documents::bearbeitet;

namespace {

// Passes the key presses of the watched controls to `handler`, which tells whether it used the
// key up.
class TastenFilter : public QObject {
public:
    TastenFilter(QObject* parent, std::function<bool(QObject*, int key)> handler)
        : QObject(parent), handler_(std::move(handler)) {}

protected:
    // The handler is asked for key presses alone, and the cast is valid only behind that test. Its
    // true ends the event before the control sees the key.
    bool eventFilter(QObject* watched, QEvent* event) override {
        return event->type() == QEvent::KeyPress &&
               handler_(watched, static_cast<QKeyEvent*>(event)->key());
    }

private:
    std::function<bool(QObject*, int)> handler_;
};

// The valid-until date leaves its field: the typed text goes to the rule instead of the edit's
// own parsing, so that a short date is completed.
class DatumVerlassen : public QObject {
public:
    // The edit is also the parent, so the filter goes with it and edit_ stays valid as long as the
    // filter exists. The caller need not keep the pointer.
    DatumVerlassen(vx::ui::DbEdit* edit, std::function<void(const QString&)> handler)
        : QObject(edit), edit_(edit), handler_(std::move(handler)) {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // An event filter runs before the edit's own handling of the event. With the modified mark
        // taken away first, the link no longer holds the text as typed input, and the handler is
        // the one to take it. A date that was only visited, not changed, does not reach the rule.
        if (watched == edit_ && event->type() == QEvent::FocusOut && edit_->link()->modified()) {
            edit_->link()->setModified(false);
            handler_(edit_->text());
        }
        // The FocusOut still has to arrive at the edit, or it would go on looking focused.
        return false;
    }

private:
    vx::ui::DbEdit* edit_;
    std::function<void(const QString&)> handler_;
};

}  // namespace

void TFormBeleg::connectKopfRegeln() {
    vx::beleg::KopfRegeln& r = kopfRegeln_;
    vx::ui::Catalogue& c = vx::ui::catalogue();
    r.listenOrt = this;
    r.preisEingabenUebernehmen = [this] {
        // The controls are looked up by name at each call, so one that does not exist is passed
        // over. The total price is written before the unit price.
        for (const char* name : {"EditGesamtPreis", "EditEinzelPreis"})
            if (auto* e = qobject_cast<vx::ui::DbEdit*>(control(QString::fromLatin1(name))))
                e->link()->updateRecord();
    };
    // The projects belong to the calendar module; until it offers its list the buttons rest.
    if (c.hasPicker(QStringLiteral("ProjektWaehlen")))
        r.projektListe = [this, &c](int adresse, const QString& titel, bool trenner) {
            const std::optional<QString> id =
                c.pick(QStringLiteral("ProjektWaehlen"), {this,
                                                          true,
                                                          {{QStringLiteral("adresse"), adresse},
                                                           {QStringLiteral("titel"), titel},
                                                           {QStringLiteral("trenner"), trenner}}});
            // A closed list gives no value, which is different from a picked id of 0.
            return id ? std::optional<int>(id->toInt()) : std::nullopt;
        };

    auto* grid = qobject_cast<QGridLayout*>(GroupBoxBelegKopf->layout());
    // Without a grid there is no place for the rows, and everything below is left out, the filters
    // and keys included; the callbacks set above stay in force.
    if (!grid)
        return;
    auto* zeile = new QHBoxLayout;
    // zeile is captured by reference, so the same helper, like feld below, fills the second row
    // once zeile points to it. The button is returned for those callers that set a tool tip,
    // enable it or click it from elsewhere.
    const auto knopf = [&](const char* name, const char* text, auto handler) {
        auto* b = add(new QPushButton(QString::fromUtf8(text), GroupBoxBelegKopf), name);
        zeile->addWidget(b);
        vx::ui::connectGuarded(b, &QPushButton::clicked, this, handler);
        return b;
    };
    const auto feld = [&](auto* w, const char* name, const char* field) {
        add(w, name);
        w->setDataSource(belege_);
        w->setDataField(QString::fromLatin1(field));
        zeile->addWidget(w, 1);
        return w;
    };
    auto* waehrungen =
        feld(new vx::ui::DbComboBox(GroupBoxBelegKopf), "ComboBoxWaehrung", "WaehrungIDa");
    waehrungen->setEditable(true);
    // Del empties the currency while the prices may change, as in the other lookups.
    auto* waehrungLeeren = new EreignisBeobachter(this, [this](QObject*, QEvent* e) {
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_Delete)
            return false;
        // This runs from an event filter and not through connectGuarded, so the guard is put
        // around the call by hand.
        vx::ui::guarded([this] {
            kopfAdresse_.ComboBoxKZahlBedKeyDown(Qt::Key_Delete, QStringLiteral("WaehrungIDa"));
        });
        // Del is used up even if the rule leaves the currency as it is; it never deletes a single
        // character of the text.
        return true;
    });
    // The line edit of an editable combo box has the focus while someone types, so watching the
    // box alone would miss those keys.
    waehrungen->installEventFilter(waehrungLeeren);
    if (waehrungen->lineEdit())
        waehrungen->lineEdit()->installEventFilter(waehrungLeeren);
    QPushButton* waehrung =
        knopf("ButtonWaehrungen", "&Währung", [this] { kopfRegeln_.ButtonWaehrungenClick(); });
    QPushButton* sprache =
        knopf("ButtonSprache", "Sp&rache", [this] { kopfRegeln_.ButtonSpracheClick(); });
    auto* brutto = add(new QCheckBox(QStringLiteral("Bruttopreise"), GroupBoxBelegKopf),
                       "CheckBoxBruttopreise");
    auto* mwstFrei =
        add(new QCheckBox(QStringLiteral("MwSt-frei"), GroupBoxBelegKopf), "CheckBoxMwStfrei");
    zeile->addWidget(brutto);
    zeile->addWidget(mwstFrei);
    knopf("ButtonLieferscheine", "Lieferscheine", [this] {
        // Asked at each click, since the document may change between editable and not while the
        // button stays.
        if (kontext_.schalter.BelegEditierbar)
            lieferscheine_.ButtonLieferscheineClick();
    })->setToolTip(QStringLiteral("Positionen aus Lieferscheinen übernehmen"));
    zeile->addStretch(1);
    grid->addLayout(zeile, grid->rowCount(), 1, 1, 4);

    zeile = new QHBoxLayout;
    // The text-module buttons keep this reference beyond the method, so the object behind it has
    // to live as long as they do.
    vx::beleg::PositionFeldRegeln& felder = positionFelder();
    feld(new vx::ui::DbComboBox(GroupBoxBelegKopf), "ComboBoxTBSKopf1", "TBSKopf1IDa")
        ->setEditable(true);
    knopf("ButtonTextbausteinKopf", "Kopf-Text",
          [&felder] { felder.TextbausteinInFeld(QStringLiteral("TBSKopf1IDa")); });
    feld(new vx::ui::DbComboBox(GroupBoxBelegKopf), "ComboBoxTBSFuss1", "TBSFuss1IDa")
        ->setEditable(true);
    knopf("ButtonTextbausteinFuss", "Fuß-Text",
          [&felder] { felder.TextbausteinInFeld(QStringLiteral("TBSFuss1IDa")); });
    auto* projekt = feld(new vx::ui::DbEdit(GroupBoxBelegKopf), "EditProjekt", "ProjektID");
    auto* projektWahl = knopf("SpeedButtonProjekt", "...", [this] {
        // ButtonProjekt is created after this button, so it is looked up by name when the click
        // comes.
        kopfRegeln_.SpeedButtonProjektClick(isShown(control(QStringLiteral("ButtonProjekt"))));
    });
    // Only passes the click on, so both buttons, and Enter in the field, run one handler.
    auto* projektKnopf =
        knopf("ButtonProjekt", "&Projekt", [projektWahl] { projektWahl->click(); });
    // Asked only now, after projektListe had its chance to be set above.
    for (QPushButton* b : {projektWahl, projektKnopf})
        b->setEnabled(r.projekteDa());
    zeile->addStretch(1);
    grid->addLayout(zeile, grid->rowCount(), 1, 1, 4);

    // The switches act on the click; what they show afterwards is the rule's answer.
    connect(brutto, &QCheckBox::clicked, this, [this, brutto](bool an) {
        // Qt has already switched the box when clicked arrives, so an is the new state. If the
        // rule answers with the old one, setChecked takes the click back.
        brutto->setChecked(kopfRegeln_.CheckBoxBruttopreiseClick(an, isVisible()));
    });
    // Kept in the context so that the switch can also be run from outside this method. It captures
    // the editor and the box and may be called only while both exist.
    kontext_.CheckBoxMwStfreiClick = [this, mwstFrei] {
        mwstFrei->setChecked(kopfRegeln_.CheckBoxMwStfreiClick(mwstFrei->isChecked(), isVisible()));
    };
    connect(mwstFrei, &QCheckBox::clicked, this, [this, mwstFrei] {
        // Without a rule in the context the click must have no effect, so the box goes back:
        // switched on by the click, it is off again.
        if (kontext_.CheckBoxMwStfreiClick)
            kontext_.CheckBoxMwStfreiClick();
        else
            mwstFrei->setChecked(!mwstFrei->isChecked());
    });
    connect(belege_, &vx::db::DataSource::dataChanged, this, [this](vx::db::Field* f) {
        // A null field names no single field and counts as a change of either switch.
        if (!f || f->fieldName() == u"Bruttopreise" || f->fieldName() == u"MwStfrei")
            UpdateBruttoNettoCaptions();
    });
    // A change of state may leave both values alone and still alter whether the boxes can be used,
    // and the update asks for that anew each time.
    connect(belege_, &vx::db::DataSource::stateChanged, this,
            [this] { UpdateBruttoNettoCaptions(); });

    // Del empties a lookup box's field, Enter in the project opens its list.
    auto* tasten = new TastenFilter(this, [this, projekt, projektWahl](QObject* o, int key) {
        if (o == projekt) {
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Enter is used up in any case; on a disabled button click() does nothing, so no
                // list opens then.
                projektWahl->click();
                return true;
            }
            kopfRegeln_.EditProjektKeyDown(key);
            // The rule comes first and the state is tested afterwards. While the document is being
            // edited Del ends here; otherwise it goes on to the edit, as the other keys do.
            return key == Qt::Key_Delete && bearbeitet(kontext_.TBelege);
        }
        // The control's object name decides the field: KopfLookupFeld turns it into the name that
        // the rule gets.
        kopfRegeln_.LookupKeyDown(key, vx::beleg::KopfLookupFeld(o->objectName()));
        return key == Qt::Key_Delete && bearbeitet(kontext_.TBelege);
    });
    projekt->installEventFilter(tasten);
    // Only controls already entered in controls_ get the filter, so the lookup boxes have to be
    // created before this point.
    for (auto it = controls_.cbegin(); it != controls_.cend(); ++it)
        if (!vx::beleg::KopfLookupFeld(it.key()).isEmpty())
            it.value()->installEventFilter(tasten);

    new DatumVerlassen(EditGueltigBis,
                       [this](const QString& text) { kopfRegeln_.EditGueltigBisExit(text); });

    keys_.setAction(QStringLiteral("ButtonWaehrungen"), [waehrung] { waehrung->click(); });
    keys_.setAction(QStringLiteral("ButtonSprache"), [sprache] { sprache->click(); });
    keys_.setAction(QStringLiteral("SpeedButtonProjekt"), [projektWahl] {
        if (projektWahl->isEnabled())
            projektWahl->click();
    });
    keys_.setAction(QStringLiteral("PositionPreisUmkehren"), [this] {
        // Nothing is converted unless the question is answered with yes.
        if (vx::ui::askYesNo(QStringLiteral("Preis Brutto/Netto umrechnen?")))
            kopfRegeln_.PositionPreisUmkehren();
    });
}

// Brings the captions and the two switches in line with the current document. Without a record it
// returns early and everything keeps its last state.
void TFormBeleg::UpdateBruttoNettoCaptions() {
    vx::db::Table& b = kontext_.TBelege;
    if (!b.isOpen() || b.eof())
        return;
    // An empty result means that the captions already fit. They and the position are then left
    // alone, while the check boxes below are updated on each call.
    if (const std::optional<bool> brutto = kopfRegeln_.BruttoAnzeigeWechsel()) {
        const TDatenModulIni* ini = DatenModulIni();
        // Without settings the flag for the total counts as false.
        const vx::beleg::BruttoNettoTexte t =
            vx::beleg::BruttoNettoBeschriftung(*brutto, ini && ini->Belege.AnzeigeSummeBrutto);
        const auto setzen = [this](const char* name, const QString& text) {
            QWidget* w = control(QString::fromLatin1(name));
            // An empty text leaves the old caption standing, and a control that is not there is
            // skipped.
            if (text.isEmpty() || !w)
                return;
            // Labels and buttons share no base class with setText, so each kind is tried in turn;
            // ButtonKalkulation takes the second way.
            if (auto* l = qobject_cast<QLabel*>(w))
                l->setText(text);
            else if (auto* k = qobject_cast<QAbstractButton*>(w))
                k->setText(text);
        };
        setzen("LabelSumme", t.summe);
        setzen("ButtonKalkulation", t.kalkulation);
        setzen("LabelEK", t.ek);
        setzen("LabelSTSummeVK", t.summeVK);
        UpdateSummeEKStatus();
        positionGeaendert();
    }
    const auto zeigen = [this, &b](const char* name, const char* field, bool nurLesen) {
        if (auto* box = qobject_cast<QCheckBox*>(control(QString::fromLatin1(name)))) {
            // setChecked sends no clicked, so showing the record's value does not run the rules
            // that a real click runs.
            box->setChecked(b.fieldByName(QString::fromLatin1(field)).asBoolean());
            box->setEnabled(!nurLesen);
        }
    };
    // Whether a switch is read-only is asked at each update, separately for both.
    zeigen("CheckBoxBruttopreise", "Bruttopreise", kopfRegeln_.bruttopreiseNurLesen());
    zeigen("CheckBoxMwStfrei", "MwStfrei", kopfRegeln_.mwstFreiNurLesen());
}
