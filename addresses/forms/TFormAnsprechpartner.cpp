#include "addresses/forms/TFormAnsprechpartner.h"

#include "addresses/forms/MassOeffner.h"

#include "addresses/PhoneKinds.h"
#include "addresses/forms/PickerBinding.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "core/settings/Switches.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/Dialling.h"
#include "platform/ui/FieldLink.h"

#include <QAction>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace {

using vx::addresses::clearButton;
using vx::db::State;
using vx::db::Table;

// The window's own rules on the contact persons while it shows: the preset address for new
// persons and the suggestion that was left untouched.
const QString kWindowRule = QStringLiteral("addresses.contactWindow");

vx::shell::ListFormSettings listSettings() {
    vx::shell::ListFormSettings s;
    s.helpCode = 11000;
    s.objectText = QStringLiteral("diesen Ansprechpartner");
    s.saveQuestionNew = QStringLiteral("Neuen Ansprechpartner speichern?");
    s.designSize = {900, 600};
    s.flexibleColumn = 1;
    return s;
}

vx::db::DataSource* personen() {
    TDatenModul* dm = DatenModul();
    return dm ? dm->dataSource(dm->TAnsprechpartner) : nullptr;
}

QString ansprechpartnerText(Table& t, const char* field) {
    return t.fieldByName(QLatin1String(field)).asString();
}

bool ansprechpartnerPlain(const QKeyEvent& e) {
    return (e.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

TFormAnsprechpartner::TFormAnsprechpartner(QWidget* parent)
    : IntKeyListForm(QStringLiteral("TFormAnsprechpartner"), personen(), listSettings(), parent) {
    setWindowTitle(QStringLiteral("Ansprechpartner"));
    ToolButtonTake->setToolTip(QStringLiteral("Ausgewählten Ansprechpartner übernehmen"));
    pickers_ = new vx::addresses::PickerBinding(dataSource(), this);

    const auto toolButton = [this](const char* name, const QString& caption) {
        auto* b = new QToolButton(ToolBar1);
        b->setObjectName(QLatin1String(name));
        b->setText(caption);
        ToolBar1->addWidget(b);
        return b;
    };
    ButtonKalender = new QToolButton(ToolBar1);
    ButtonKalender->setObjectName(QStringLiteral("ButtonKalender"));
    ButtonKalender->setText(QStringLiteral("Termine"));
    ButtonKalender->setToolTip(QStringLiteral("Termin-Übersicht [Strg-T]"));
    // The appointment calendar is not installed: the button stays hidden.
    ToolBar1->addWidget(ButtonKalender)->setVisible(false);
    ToolBar1->addSeparator();
    ButtonAktive = toolButton("ButtonAktive", QStringLiteral("nur aktive"));
    ButtonAlle = toolButton("ButtonAlle", QStringLiteral("alle"));
    for (QToolButton* b : {ButtonAktive, ButtonAlle}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
    }
    ButtonAktive->setChecked(true);
    vx::ui::connectGuarded(ButtonAktive, &QToolButton::clicked, this,
                           [this] { showActiveOnly(true); });
    vx::ui::connectGuarded(ButtonAlle, &QToolButton::clicked, this,
                           [this] { showActiveOnly(false); });
    EditSuchtext = new QLineEdit(PanelNavigator);
    EditSuchtext->setObjectName(QStringLiteral("EditSuchtext"));
    EditSuchtext->setPlaceholderText(QStringLiteral("Gehe zu Text ..."));
    EditSuchtext->setToolTip(QStringLiteral("Gehe zu Text ..."));
    PanelNavigator->layout()->addWidget(EditSuchtext);
    connect(EditSuchtext, &QLineEdit::textEdited, this,
            [this](const QString& s) { vx::ui::guarded([&] { search(s); }); });

    PopupMenuGrid = new QMenu(this);
    PopupMenuGrid->setObjectName(QStringLiteral("PopupMenuGrid"));
    AnsprechpartnerfuerVerknuepfungmerken =
        PopupMenuGrid->addAction(QStringLiteral("Ansprechpartner für Verknüpfung merken"));
    AnsprechpartnerfuerVerknuepfungmerken->setObjectName(
        QStringLiteral("AnsprechpartnerfuerVerknuepfungmerken"));
    // Links between records are not installed.
    AnsprechpartnerfuerVerknuepfungmerken->setEnabled(false);
    DBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenuGrid->popup(DBGrid->viewport()->mapToGlobal(p)); });

    buildPanel();
    setGridColumns({{"AnredeIDa", 50, "Anrede"},
                    {"Name", 160, "Name"},
                    {"Funktion", 100, "Funktion"},
                    {"Telefon", 90, "Telefon"},
                    {"TelefonMobil", 90, "Telefon mobil"},
                    {"TelefonPrivat", 90, "Telefon privat"}});
    if (Table* t = table()) {
        t->onNewRecord.add(kWindowRule, vx::db::RulePhase::After, [this](Table& r) {
            if (isVisible() && presetAdresse_ > 0)
                r.fieldByName(QStringLiteral("AdresseID")).setValue(presetAdresse_);
        });
        t->beforePost.add(kWindowRule, vx::db::RulePhase::Check, [this](Table& r) {
            if (isVisible())
                suggestion_.removeUnchanged(r);
        });
    }
    if (dataSource()) {
        connect(dataSource(), &vx::db::DataSource::dataChanged, this, [this](vx::db::Field* f) {
            if (!f || f->fieldName() == u"EigeneAdresseID")
                vx::ui::guarded([this] { updateButtons(); });
        });
        connect(dataSource(), &vx::db::DataSource::stateChanged, this,
                [this] { vx::ui::guarded([this] { updateButtons(); }); });
    }
    finishCreate();
}

TFormAnsprechpartner::~TFormAnsprechpartner() {
    if (Table* t = table()) {
        t->onNewRecord.remove(kWindowRule);
        t->beforePost.remove(kWindowRule);
    }
}

void TFormAnsprechpartner::buildPanel() {
    TDatenModul* dm = DatenModul();
    const vx::core::Switches& sw = vx::core::switches();

    QGridLayout* g = addPanelGroup(QStringLiteral(" Kennung "), QStringLiteral("GroupBoxKennung"));
    ComboBoxAnrede =
        addLookup(g, 0, 0, QStringLiteral("Anrede"), QStringLiteral("AnredeIDa"),
                  QStringLiteral("ComboBoxAnrede"), dm ? dm->dataSource(dm->TAnreden) : nullptr,
                  QStringLiteral("IDa"), QStringLiteral("IDa;Anrede"), [this] {
                      if (isEditing())
                          pickers_->pick(QStringLiteral("AnredeIDa"));
                  });
    ButtonAnredeFormen = new QPushButton(QStringLiteral("…"), g->parentWidget());
    ButtonAnredeFormen->setObjectName(QStringLiteral("ButtonAnredeFormen"));
    ButtonAnredeFormen->setToolTip(QStringLiteral("Anredeformen"));
    g->addWidget(ButtonAnredeFormen, 0, 2);
    ButtonDelAnrede = clearButton(g->parentWidget(), "ButtonDelAnrede");
    g->addWidget(ButtonDelAnrede, 0, 3);
    pickers_->add({QStringLiteral("AnredeIDa"),
                   QStringLiteral("AnredeWaehlen"),
                   {},
                   ButtonAnredeFormen,
                   ButtonDelAnrede,
                   nullptr,
                   {},
                   0,
                   {}});
    setKeyEdit(ComboBoxAnrede);
    EditName = addEdit(g, 1, 0, QStringLiteral("Name"), QStringLiteral("Name"),
                       QStringLiteral("EditName"));
    EditName->setToolTip(QStringLiteral("Nachname, Vorname, Titel, Zusatz"));
    addEdit(g, 2, 0, QStringLiteral("Funktion"), QStringLiteral("Funktion"),
            QStringLiteral("EditFunktion"));
    const struct {
        const char *caption, *field, *name, *kw;
        vx::ui::DbEdit** target;
    } phones[] = {
        {"Telefon", "Telefon", "EditTelefon", "TelefonKW", &EditTelefon},
        {"Fax", "Fax", "EditFax", "FaxKW", &EditFax},
        {"Telefon mobil", "TelefonMobil", "EditTelefonMobil", "TelefonMobilKW", nullptr},
        {"Telefon privat", "TelefonPrivat", "EditTelefonPrivat", "TelefonPrivatKW", nullptr}};
    int row = 3;
    for (const auto& p : phones) {
        vx::ui::DbEdit* e = addEdit(g, row, 0, QString::fromUtf8(p.caption), QLatin1String(p.field),
                                    QLatin1String(p.name));
        vx::ui::DbEdit* kw = addEdit(g, row, 2, QStringLiteral("KW"), QLatin1String(p.kw),
                                     QStringLiteral("Edit") + QLatin1String(p.kw));
        kw->setMaxLength(3);
        kw->setMaximumWidth(50);
        kw->setToolTip(QStringLiteral("Kurzwahl ") + QString::fromUtf8(p.caption));
        if (p.target)
            *p.target = e;
        ++row;
    }
    EditEMail = addEdit(g, row++, 0, QStringLiteral("E-Mail"), QStringLiteral("EMail"),
                        QStringLiteral("EditEMail"));
    EditHomepage = addEdit(g, row++, 0, QStringLiteral("Homepage"), QStringLiteral("Homepage"),
                           QStringLiteral("EditHomepage"));
    addCheck(g, row, 0, QStringLiteral("aktiv"), QStringLiteral("Aktiv"),
             QStringLiteral("CheckBoxAktiv"));
    addCheck(g, row, 2, QStringLiteral("Werbepost"), QStringLiteral("Mail"),
             QStringLiteral("CheckBoxMail"));
    for (vx::ui::DbEdit* e : {EditTelefon, EditFax, EditEMail, EditHomepage})
        e->installEventFilter(this);

    g = addPanelGroup(QStringLiteral(" Persönliche Angaben "),
                      QStringLiteral("GroupBoxPersoenlich"));
    addEdit(g, 0, 0, QStringLiteral("Geburtstag"), QStringLiteral("Geburtstag"),
            QStringLiteral("EditGeburtstag"));
    addCheck(g, 0, 2, QStringLiteral("geschätzt"), QStringLiteral("GeburtstagGeschaetzt"),
             QStringLiteral("CheckBoxGeburtstagGeschaetzt"));
    addCheck(g, 0, 3, QStringLiteral("melden"), QStringLiteral("GeburtstagMelden"),
             QStringLiteral("CheckBoxGeburtstagMelden"))
        ->setVisible(sw.System.Geburtstag);
    // Monogram and clothing size belong to the order-processing edition.
    addEdit(g, 1, 0, QStringLiteral("Monogramm"), QStringLiteral("Monogramm"),
            QStringLiteral("EditMonogramm"));
    addEdit(g, 1, 2, QStringLiteral("Größe"), QStringLiteral("Konfektionsgroesse"),
            QStringLiteral("EditKonfektionsgroesse"));
    ButtonMasse = new QPushButton(QStringLiteral("Maße"), g->parentWidget());
    ButtonMasse->setObjectName(QStringLiteral("ButtonMasse"));
    ButtonMasse->setToolTip(QStringLiteral("Maße anzeigen"));
    g->addWidget(ButtonMasse, 1, 4);
    vx::ui::connectGuarded(ButtonMasse, &QPushButton::clicked, this,
                           [this] { ButtonMasseClick(); });
    for (int column = 0; column < 5; ++column) {
        if (QLayoutItem* item = g->itemAtPosition(1, column))
            item->widget()->setVisible(sw.EditionAuftrag);
    }
    vx::ui::DbMemo* memo =
        addMemo(g->parentWidget(), QStringLiteral("Notizen"), QStringLiteral("MemoNotizen"));
    memo->setMaximumHeight(60);
    g->addWidget(memo, 2, 0, 1, 5);

    g = addPanelGroup(QStringLiteral(" Adresse "), QStringLiteral("GroupBoxAdresse"));
    addCheck(g, 0, -1, QStringLiteral("eigene Adresse"), QStringLiteral("EigeneAdresse"),
             QStringLiteral("CheckBoxEigeneAdresse"));
    ButtonAdresse = new QPushButton(QStringLiteral("Adresse"), g->parentWidget());
    ButtonAdresse->setObjectName(QStringLiteral("ButtonAdresse"));
    g->addWidget(ButtonAdresse, 0, 1);
    EditEigeneAdresse = addEdit(g, 0, 2, QStringLiteral("Nr."), QStringLiteral("EigeneAdresseID"),
                                QStringLiteral("EditEigeneAdresse"));
    EditEigeneAdresse->setReadOnly(true);
    ButtonDelAdr = clearButton(g->parentWidget(), "ButtonDelAdr");
    g->addWidget(ButtonDelAdr, 0, 4);
    addCheck(g, 1, -1, QStringLiteral("Post an eigene Adresse"), QStringLiteral("PostAnAdresse"),
             QStringLiteral("CheckBoxPostAnAdresse"));
    vx::ui::connectGuarded(ButtonAdresse, &QPushButton::clicked, this,
                           [this] { ButtonAdresseClick(); });
    vx::ui::connectGuarded(ButtonDelAdr, &QToolButton::clicked, this,
                           [this] { clearOwnAddress(); });
    EditEigeneAdresse->installEventFilter(this);

    auto* box = new QGroupBox(QStringLiteral(" bevorzugte Kontakt-Form "), Panel);
    box->setObjectName(QStringLiteral("GroupBoxKontaktForm"));
    auto* boxLayout = new QHBoxLayout(box);
    vx::ui::DbRadioGroup* form = addRadio(
        box, QString(), QStringLiteral("KontaktForm"), QStringLiteral("RadioGroupKontakt"),
        {QStringLiteral("keine"), QStringLiteral("Post"), QStringLiteral("Fax"),
         QStringLiteral("eMail")},
        {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    sideBySide(form);
    boxLayout->addWidget(form);
    panelLayout()->insertWidget(panelLayout()->count() - 1, box);

    groups_ = {findChild<QWidget*>(QStringLiteral("GroupBoxKennung")),
               findChild<QWidget*>(QStringLiteral("GroupBoxPersoenlich")),
               findChild<QWidget*>(QStringLiteral("GroupBoxAdresse")), box};
    // The identity beside the rest, so that the window fits a small screen.
    auto* columns = new QWidget(Panel);
    auto* sides = new QHBoxLayout(columns);
    sides->setContentsMargins(0, 0, 0, 0);
    auto* right = new QVBoxLayout;
    sides->addWidget(groups_[0], 1);
    sides->addLayout(right, 1);
    for (int i = 1; i < groups_.size(); ++i)
        right->addWidget(groups_[i]);
    right->addStretch();
    panelLayout()->insertWidget(0, columns);
}

void TFormAnsprechpartner::setPreset(int adresseId, int personId) {
    presetAdresse_ = adresseId;
    presetPerson_ = personId;
}

int TFormAnsprechpartner::adresse() const {
    if (presetAdresse_ > 0)
        return presetAdresse_;
    TDatenModul* dm = DatenModul();
    if (!dm || !dm->TAdressen || !dm->TAdressen->isOpen() || dm->TAdressen->isEmpty())
        return 0;
    return dm->TAdressen->fieldByName(QStringLiteral("ID")).asInteger();
}

void TFormAnsprechpartner::showList() {
    Table* t = table();
    if (!t || !t->isOpen())
        return;
    if (presetPerson_ > 0)
        t->locate(QStringLiteral("ID"), {presetPerson_});
    {
        const QSignalBlocker block(EditSuchtext);
        EditSuchtext->clear();
    }
    (t->filtered() ? ButtonAktive : ButtonAlle)->setChecked(true);
    suggestion_.clear();
    updateButtons();
}

void TFormAnsprechpartner::formClose() {
    suggestion_.clear();
    Table* t = table();
    if (!t || !t->isOpen())
        return;
    if (!t->filtered()) {
        t->setFiltered(true);
        ButtonAktive->setChecked(true);
    }
    if (TakeResult > 0)
        t->locate(QStringLiteral("ID"), {TakeResult});
    presetAdresse_ = 0;
    presetPerson_ = 0;
}

void TFormAnsprechpartner::showActiveOnly(bool on) {
    Table* t = table();
    if (!t || !t->isOpen() || t->filtered() == on)
        return;
    if (!postPending())
        return;
    t->setFiltered(on);
}

void TFormAnsprechpartner::search(const QString& s) {
    Table* t = table();
    if (!t || !t->isOpen() || isEditing())
        return;
    // The nearest person is found on a cursor of the window's own; the list then stands on it.
    Table& own = vx::core::ownCursor(search_, *t);
    if (own.indexName() != u"AdresseIdx")
        own.setIndexName(QStringLiteral("AdresseIdx"));
    const int id = adresse();
    own.findNearest({id, s});
    const auto inView = [&] {
        return !own.eof() && own.fieldByName(QStringLiteral("AdresseID")).asInteger() == id;
    };
    while (inView() && t->filtered() && !own.fieldByName(QStringLiteral("Aktiv")).asBoolean())
        own.next();
    if (inView())
        t->locate(QStringLiteral("ID"), {own.fieldByName(QStringLiteral("ID")).asInteger()});
    else
        t->last();
}

void TFormAnsprechpartner::ButtonAdresseClick() {
    const int remembered = remembered_ ? remembered_() : 0;
    if (isEditing() && remembered > 0) {
        if (vx::ui::askYesNo(QStringLiteral(
                "Soll die gemerkte Adresse diesem Ansprechpartner zugeordnet werden?")))
            table()->fieldByName(QStringLiteral("EigeneAdresseID")).setValue(remembered);
        return;
    }
    vx::ui::showInformation(
        QStringLiteral("Wählen Sie die Adresse des Ansprechpartners aus oder legen Sie diese neu "
                       "an.\nDann merken Sie diese über die rechte Maustaste, und wechseln Sie "
                       "zurück zu diesem\nAnsprechpartner. Wechseln Sie in den Bearbeiten-Modus "
                       "und klicken Sie hier erneut."));
}

void TFormAnsprechpartner::clearOwnAddress() {
    if (!isEditing())
        return;
    table()->fieldByName(QStringLiteral("EigeneAdresse")).setValue(false);
    table()->fieldByName(QStringLiteral("EigeneAdresseID")).clear();
}

void TFormAnsprechpartner::ButtonMasseClick() {
    Table* t = table();
    const auto& anzeigen = vx::addresses::massOeffner().anzeigen;
    // Only a saved person owns measurements.
    if (!anzeigen || !t || !t->isOpen() || t->isEmpty() || t->state() == vx::db::State::Insert)
        return;
    const int id = t->fieldByName(QStringLiteral("ID")).asInteger();
    if (id > 0)
        anzeigen(-3, id, this);
}

void TFormAnsprechpartner::updateButtons() {
    Table* t = table();
    const bool open = t && t->isOpen();
    ButtonDelAdr->setEnabled(open &&
                             t->fieldByName(QStringLiteral("EigeneAdresseID")).asInteger() > 0);
    pickers_->updateClearButtons();
}

void TFormAnsprechpartner::fieldEntered(QWidget* control) {
    Table* t = table();
    TDatenModul* dm = DatenModul();
    if (!t || !dm || !isEditing())
        return;
    // The address's own fields, read by key when the persons are those of another address.
    const auto address = [&](const char* field) {
        Table* a = dm->TAdressen;
        const int id = adresse();
        if (a && a->isOpen() && !a->isEmpty() &&
            a->fieldByName(QStringLiteral("ID")).asInteger() == id)
            return ansprechpartnerText(*a, field);
        const QVariantList v =
            dm->TAdressenLink
                ? dm->TAdressenLink->lookup(QStringLiteral("ID"), {id}, QLatin1String(field))
                : QVariantList();
        return v.isEmpty() ? QString() : v.first().toString();
    };
    using Kind = vx::addresses::SuggestionTracker::Kind;
    if (control == EditTelefon) {
        suggestion_.enter(*t, *EditTelefon, QStringLiteral("Telefon"), address("Telefon1"),
                          Kind::Phone);
    } else if (control == EditFax) {
        const QString own = ansprechpartnerText(*t, "Telefon");
        suggestion_.enter(*t, *EditFax, QStringLiteral("Fax"),
                          own.isEmpty() ? address("Telefon1") : own, Kind::Phone);
    } else if (control == EditEMail) {
        const QString mail = address("EMail");
        suggestion_.enter(*t, *EditEMail, QStringLiteral("EMail"),
                          mail.isEmpty() ? address("Homepage") : mail, Kind::EMail);
    } else if (control == EditHomepage) {
        suggestion_.enter(*t, *EditHomepage, QStringLiteral("Homepage"),
                          ansprechpartnerText(*t, "EMail"), Kind::Homepage);
    }
}

void TFormAnsprechpartner::fieldLeft(QWidget* control) {
    Table* t = table();
    if (!t || !t->isOpen())
        return;
    if (control == EditTelefon || control == EditFax || control == EditEMail ||
        control == EditHomepage)
        suggestion_.removeUnchanged(*t);
}

bool TFormAnsprechpartner::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && w != EditEigeneAdresse) {
        if (event->type() == QEvent::FocusIn)
            vx::ui::guarded([&] { fieldEntered(w); });
        else if (event->type() == QEvent::FocusOut)
            vx::ui::guarded([&] { fieldLeft(w); });
    }
    if (w == EditEigeneAdresse && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        vx::ui::guarded([this] { clearOwnAddress(); });
        return true;
    }
    return IntKeyListForm::eventFilter(watched, event);
}

void TFormAnsprechpartner::dial() {
    TDatenModul* dm = DatenModul();
    Table* t = table();
    if (!dm || !t || !t->isOpen() || !dm->TAdressen || !dm->TAdressen->isOpen())
        return;
    Table& a = *dm->TAdressen;
    const QString firma = ansprechpartnerText(a, "Name1");
    using vx::ui::PhoneEntry;
    QList<PhoneEntry> entries = {
        {firma, ansprechpartnerText(a, "Telefon1"), vx::addresses::kPhoneTelefon},
        {firma, ansprechpartnerText(a, "Telefon2"), vx::addresses::kPhoneZusatz},
        {firma, ansprechpartnerText(a, "TelefonMobil"), vx::addresses::kPhoneMobil}};
    if (!t->isEmpty()) {
        const QString person = ansprechpartnerText(*t, "Name");
        // The person's direct line is the likely choice.
        entries << PhoneEntry{person, ansprechpartnerText(*t, "Telefon"),
                              vx::addresses::kPhoneDurchwahl, true}
                << PhoneEntry{person, ansprechpartnerText(*t, "TelefonMobil"),
                              vx::addresses::kPhoneMobil}
                << PhoneEntry{person, ansprechpartnerText(*t, "TelefonPrivat"),
                              vx::addresses::kPhonePrivat};
    }
    vx::ui::telefonwahlDialog(firma, entries);
}

void TFormAnsprechpartner::moveGroup(bool forward) {
    QWidget* focus = focusWidget();
    int at = -1;
    for (int i = 0; i < groups_.size(); ++i)
        if (focus && groups_[i]->isAncestorOf(focus))
            at = i;
    const int n = int(groups_.size());
    const int next = at < 0 ? 0 : (at + (forward ? 1 : n - 1)) % n;
    for (QWidget* w : groups_[next]->findChildren<QWidget*>()) {
        if (w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus();
            return;
        }
    }
}

bool TFormAnsprechpartner::memberKeyDown(QKeyEvent& event) {
    const int key = event.key();
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::AltModifier && key == Qt::Key_D) {
        dial();
        return true;
    }
    if (mods == Qt::ControlModifier && (key == Qt::Key_Return || key == Qt::Key_Enter ||
                                        key == Qt::Key_PageDown || key == Qt::Key_PageUp)) {
        moveGroup(key != Qt::Key_PageUp);
        return true;
    }
    if (!ansprechpartnerPlain(event))
        return false;
    if (key == Qt::Key_Escape) {
        // Closing asks first when a person is being edited.
        setModalResult(vx::ui::DialogResult::Cancel);
        return true;
    }
    Table* t = table();
    if (focusWidget() == EditSuchtext && t && t->isOpen() && !isEditing()) {
        if (key == Qt::Key_Up || key == Qt::Key_PageUp) {
            t->prior();
            return true;
        }
        if (key == Qt::Key_Down || key == Qt::Key_PageDown) {
            t->next();
            return true;
        }
    }
    return false;
}

bool TFormAnsprechpartner::formKeyPress(QChar& c) {
    if (c == QChar(9))
        return true;
    // Typing in browse state outside the search field starts a search with that character.
    if (c.isPrint() && !isEditing() && focusWidget() != EditSuchtext) {
        EditSuchtext->setFocus();
        EditSuchtext->setText(QString(c));
        search(EditSuchtext->text());
        return true;
    }
    return false;
}
