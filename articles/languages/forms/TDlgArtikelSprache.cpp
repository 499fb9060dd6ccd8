/*
 * Edits one article text directly in the caller's dataset: the controls are bound to its data
 * source, so the dialog keeps no copy of the record. The save button, F2 and the close question
 * all end in Speichern, which flushes the controls, checks the language and posts. Cancelling goes
 * through canClose, which asks about a pending record first. PrepareCaption is called before the
 * window shows. With the EditionSorvanta switch the unit comes from the price units instead of the
 * input lists.
 */
#include "articles/languages/forms/TDlgArtikelSprache.h"

#include "articles/forms/SatelliteSave.h"
#include "articles/forms/TFormArtikelMaske.h"
#include "articles/languages/forms/LanguageMemoKeys.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/EditColours.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/OkCancelButtons.h"
#include "platform/ui/RecordSave.h"
#include "shell/lists/InputLists.h"
#include "shell/lists/Picker.h"
#include "shell/lists/forms/EingabeListeFokus.h"
#include "shell/lists/forms/TFormEingabeListen.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* toolButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    return b;
}

}  // namespace

TDlgArtikelSprache::TDlgArtikelSprache(vx::db::DataSource& source, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgArtikelSprache"), parent), source_(source) {
    setWindowTitle(QStringLiteral("Artikel-Sprache"));
    setHelpCode(81400);
    setKeyPreview(true);
    TDatenModul* dm = DatenModul();
    // Both lookups read the one TELLink table, so each is tied to its own input list number when
    // it gets the focus: 3 for languages, 11 for units. The bound field stores the IDa, while the
    // drop-down also shows the Bezeichnung.
    const auto lookup = [this, dm](const char* field, const char* name, int art) {
        auto* c = new vx::ui::DbLookupComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setDataSource(&source_);
        c->setDataField(QString::fromLatin1(field));
        c->setListSource(dm->dataSource(dm->TELLink));
        c->setKeyField(QStringLiteral("IDa"));
        c->setListFields(QStringLiteral("IDa;Bezeichnung"));
        c->setDropDownRows(12);
        vx::shell::EingabeListeBeimFokus(c, art);
        return c;
    };
    ButtonSprache = toolButton(this, "ButtonSprache", QStringLiteral("Sprache"));
    ComboBoxSprache = lookup("SpracheIDa", "ComboBoxSprache", 3);
    ComboBoxSprache->setMinimumWidth(250);
    MemoSprachtext = new vx::ui::DbMemo(this);
    MemoSprachtext->setObjectName(QStringLiteral("MemoSprachtext"));
    MemoSprachtext->setDataSource(&source_);
    MemoSprachtext->setDataField(QStringLiteral("Sprachtext"));
    // Tab moves on to the next control instead of typing a tab character into the text.
    MemoSprachtext->setTabChangesFocus(true);
    // Routes the memo's focus events to eventFilter, which shows and hides the three format
    // buttons.
    MemoSprachtext->installEventFilter(this);
    ButtonMengenEinheit = toolButton(this, "ButtonMengenEinheit", QStringLiteral("Mengeneinheit"));
    ComboBoxMengenEinheit = lookup("MengenEinheitIDa", "ComboBoxMengenEinheit", 11);
    ButtonDelMengenEinheit = toolButton(this, "ButtonDelMengenEinheit", QStringLiteral("X"));
    ButtonDelMengenEinheit->setToolTip(QStringLiteral("Zuordnung der Einheit entfernen"));
    ButtonFett2 = toolButton(this, "ButtonFett2", QStringLiteral("F"));
    ButtonFett2->setToolTip(QStringLiteral("Steuerzeichen für Fettdruck einfügen"));
    ButtonKursiv2 = toolButton(this, "ButtonKursiv2", QStringLiteral("K"));
    ButtonKursiv2->setToolTip(QStringLiteral("Steuerzeichen für Kursiv einfügen"));
    ButtonUnterstrichen2 = toolButton(this, "ButtonUnterstrichen2", QStringLiteral("U"));
    ButtonUnterstrichen2->setToolTip(QStringLiteral("Steuerzeichen für Unterstreichung einfügen"));
    // The buttons start hidden and appear while the memo has the focus. They must not take the
    // focus themselves: a click would otherwise send the memo a FocusOut, and eventFilter would
    // hide the button in the middle of its own click.
    for (QToolButton* b : {ButtonFett2, ButtonKursiv2, ButtonUnterstrichen2}) {
        b->setVisible(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    ButtonSave = new QPushButton(QStringLiteral("&Speichern"), this);
    ButtonSave->setObjectName(QStringLiteral("ButtonSave"));
    ButtonSave->setDefault(true);
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));

    vx::ui::connectGuarded(ButtonSave, &QPushButton::clicked, this, [this] { Speichern(); });
    // Closing this way still passes canClose, so a record in insert or edit raises the save
    // question before the window goes.
    vx::ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this, [this] { reject(); });
    vx::ui::connectGuarded(ButtonSprache, &QToolButton::clicked, this, [this] {
        pick(3, 3, QStringLiteral("Sprachen"), QStringLiteral("SpracheIDa"));
    });
    vx::ui::connectGuarded(ButtonMengenEinheit, &QToolButton::clicked, this, [this] {
        if (!vx::core::switches().EditionSorvanta) {
            pick(11, 5, QStringLiteral("Mengeneinheiten"), QStringLiteral("MengenEinheitIDa"));
            return;
        }
        // In this edition the unit is a price unit.
        const std::optional<QString> taken = vx::ui::catalogue().pick(
            QStringLiteral("PreiseinheitWaehlen"), {ButtonMengenEinheit, editing(), {}});
        // The picker may return nothing or an empty key, and both leave the unit as it was. The
        // state is checked again here because the value is written straight into the record, which
        // must be in insert or edit.
        if (editing() && taken && !taken->isEmpty())
            source_.dataSet()->fieldByName(QStringLiteral("MengenEinheitIDa")).setValue(*taken);
    });
    vx::ui::connectGuarded(ButtonDelMengenEinheit, &QToolButton::clicked, this, [this] {
        // Outside insert and edit the click does nothing. The Delete key in the unit lookup comes
        // here too, through formKeyDown.
        if (editing())
            source_.dataSet()->fieldByName(QStringLiteral("MengenEinheitIDa")).clear();
    });
    // The letter is captured by value because the click comes long after this helper's parameter
    // is gone. WrapSelection works on the memo's selection, which survives the click since these
    // buttons take no focus.
    const auto wrap = [this](QToolButton* b, char letter) {
        vx::ui::connectGuarded(b, &QToolButton::clicked, this, [this, letter] {
            if (editing())
                TFormArtikelMaske::WrapSelection(*MemoSprachtext, QLatin1Char(letter));
        });
    };
    wrap(ButtonFett2, 'b');
    wrap(ButtonKursiv2, 'i');
    wrap(ButtonUnterstrichen2, 'u');

    auto* grid = new QGridLayout;
    grid->addWidget(ButtonSprache, 0, 0);
    grid->addWidget(ComboBoxSprache, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Bezeichnung"), this), 1, 0, Qt::AlignTop);
    grid->addWidget(MemoSprachtext, 1, 1, 1, 2);
    auto* format = new QVBoxLayout;
    for (QToolButton* b : {ButtonFett2, ButtonKursiv2, ButtonUnterstrichen2})
        format->addWidget(b);
    format->addStretch();
    grid->addLayout(format, 1, 3);
    grid->addWidget(ButtonMengenEinheit, 2, 0);
    grid->addWidget(ComboBoxMengenEinheit, 2, 1);
    grid->addWidget(ButtonDelMengenEinheit, 2, 2, Qt::AlignLeft);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(vx::ui::buttonRow({ButtonSave, ButtonAbbrechen}));
    setFixedSize(520, 300);
}

// Guards the writes to the record in this dialog. A source without a dataset counts as not
// editing, so callers that get true may use dataSet() without a null check.
bool TDlgArtikelSprache::editing() const {
    vx::db::Table* t = source_.dataSet();
    return t && (t->state() == vx::db::State::Edit || t->state() == vx::db::State::Insert);
}

// Needs TArtikel to stand on the article being translated, since its IDa goes into the title, for
// example "Sprachtext zu Artikel 4711". It also relabels the unit button for price units, while
// formShow changes the lookup's list source to go with it.
void TDlgArtikelSprache::PrepareCaption() {
    TDatenModul* dm = DatenModul();
    setWindowTitle(QStringLiteral("Sprachtext zu Artikel ") +
                   dm->TArtikel->fieldByName(QStringLiteral("IDa")).asString());
    if (vx::core::switches().EditionSorvanta) {
        ButtonMengenEinheit->setText(QStringLiteral("Preiseinheit"));
        // The unit lookup keeps its price units instead of following the input lists.
        ComboBoxMengenEinheit->removeEventFilter(this);
    }
}

// The input list opens whatever state the record is in. The state is asked again once the list
// returns, and the choice left in TFormEingabeListen::TakeResult goes into `field` only if the
// record can still take it.
void TDlgArtikelSprache::pick(int art, int laenge, const QString& caption, const QString& field) {
    EingabeListeWaehlen(art, laenge, caption, false, false, editing());
    if (editing())
        vx::shell::uebernehmeAuswahl(*source_.dataSet(), field, TFormEingabeListen::TakeResult);
}

void TDlgArtikelSprache::formShow() {
    if (vx::core::switches().EditionSorvanta) {
        TDatenModul* dm = DatenModul();
        // Replaces the TELLink source given in the constructor. The key and list fields stay as
        // they are, because the price units also have IDa and Bezeichnung.
        ComboBoxMengenEinheit->setListSource(dm->dataSource(dm->TPreiseinheiten));
    }
    vx::db::Table* t = source_.dataSet();
    vx::ui::colorEditControls(this, editing());
    // A new text still lacks its language, so typing starts there; with an existing record the
    // focus stays where the form put it.
    if (t && t->state() == vx::db::State::Insert)
        ComboBoxSprache->setFocus();
}

// Runs in a fixed order: flush the controls, compare the languages, post. Each step can stop the
// save and return false, which leaves the window open; true means the record has been posted.
bool TDlgArtikelSprache::Speichern() {
    vx::db::Table* t = source_.dataSet();
    if (!t || !editing())
        return false;
    // F2 works without leaving the current control, so its input may not have reached the record
    // yet. Without this flush the language check and the post would see the old values. A control
    // that cannot hand over its value ends the save.
    for (vx::ui::FieldLink* link :
         {ComboBoxSprache->link(), MemoSprachtext->link(), ComboBoxMengenEinheit->link()}) {
        if (!link->updateRecord())
            return false;
    }
    const QString sprache = t->fieldByName(QStringLiteral("SpracheIDa")).asString();
    const QString eigene =
        DatenModul()->TArtikel->fieldByName(QStringLiteral("SpracheIDa")).asString();
    // With article 4711 in DE, a text marked DE asks first, while one marked EN is posted without
    // a question. Any answer other than Yes returns before the post, so the record stays in insert
    // or edit and can be corrected.
    if (sprache == eigene) {
        vx::ui::MessageRequest r;
        r.kind = vx::ui::MessageKind::Warning;
        r.text = QStringLiteral("Die Sprache \"") + sprache +
                 QStringLiteral("\" entspricht der beim Artikel hinterlegten!\nDennoch speichern?");
        r.buttons = {vx::ui::DialogResult::Yes, vx::ui::DialogResult::No};
        if (vx::ui::dialogs().message(r) != vx::ui::DialogResult::Yes)
            return false;
    }
    if (!vx::ui::postBoundRecord(*t))
        return false;
    // The Ok result ends the modal run after F2 or the button. When canClose is the caller the
    // window is already closing, so the result is left alone.
    if (!inClose_)
        setModalResult(vx::ui::DialogResult::Ok);
    return true;
}

// An Ok result means Speichern has already posted, so there is nothing left to ask. Otherwise
// satelliteCloseQuery gets one question for a new record and one for a changed one, with Speichern
// as the way to save. Its answer decides whether the window may close.
bool TDlgArtikelSprache::canClose() {
    vx::db::Table* t = source_.dataSet();
    if (!t || result() == int(vx::ui::DialogResult::Ok))
        return true;
    inClose_ = true;
    const bool mayClose = vx::articles::satelliteCloseQuery(
        *t, QStringLiteral("Neuen Datensatz speichern?"), QStringLiteral("Änderung speichern?"),
        [this] { return Speichern(); });
    // Cleared even when the close was refused, so that a later F2 or click on save sets the Ok
    // result again.
    inClose_ = false;
    return mayClose;
}

bool TDlgArtikelSprache::formKeyDown(QKeyEvent& event) {
    if (focusWidget() == MemoSprachtext &&
        vx::articles::languageMemoKey(*MemoSprachtext, event, editing(), true))
        return true;
    // From here on plain keys count; a combination such as Ctrl+Delete is left to the focused
    // control.
    if (event.modifiers() != Qt::NoModifier)
        return false;
    switch (event.key()) {
        case Qt::Key_F2:
            // The key counts as handled even when the save was refused, since Speichern has by
            // then dealt with the user itself.
            Speichern();
            return true;
        case Qt::Key_F5:
            // F5 clicks the button beside the focused lookup, so key and mouse share one guarded
            // handler and its edition check. With the focus elsewhere the key is passed on.
            if (focusWidget() == ComboBoxMengenEinheit)
                ButtonMengenEinheit->click();
            else if (focusWidget() == ComboBoxSprache)
                ButtonSprache->click();
            else
                return false;
            return true;
        case Qt::Key_Delete:
            // In the memo and the language lookup, Delete must keep its normal effect, so it is
            // claimed for the unit lookup alone.
            if (focusWidget() != ComboBoxMengenEinheit)
                return false;
            ButtonDelMengenEinheit->click();
            return true;
        default:
            return false;
    }
}

// Ties the format buttons' visibility to the memo's focus. The event still goes on to the base
// class, so the memo gets its own focus handling as well.
bool TDlgArtikelSprache::eventFilter(QObject* watched, QEvent* event) {
    const bool in = event->type() == QEvent::FocusIn;
    const bool out = event->type() == QEvent::FocusOut;
    if (watched == MemoSprachtext && (in || out)) {
        for (QToolButton* b : {ButtonFett2, ButtonKursiv2, ButtonUnterstrichen2})
            b->setVisible(in);
    }
    return Form::eventFilter(watched, event);
}
