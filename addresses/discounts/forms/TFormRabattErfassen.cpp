/*
 * Edits one discount straight in the current TRabatte record, through bound controls on a group
 * tab and an article tab. On showing, the form picks the tabs that fit the record and loads the
 * article's prices; the customer price kept in vk_ is then the base for turning a discount into a
 * special price and back. Saving flushes the controls into the record and leaves the decision to
 * rules_.save, and closing with the record still open cancels it. Prices come from the row
 * TArtikel stands on, so that table has to be located before they are shown.
 */
#include "addresses/discounts/forms/TFormRabattErfassen.h"

#include "addresses/discounts/DiscountRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EditColours.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <exception>

namespace {

using vx::db::State;

// The global data module has to exist before this form is built and as long as it is used, since
// the table accesses below go through it.
TDatenModul& dm() {
    return *DatenModul();
}
vx::db::Table& rabatte() {
    return *dm().TRabatte;
}
vx::db::Field& r(const char* name) {
    return rabatte().fieldByName(QString::fromLatin1(name));
}

}  // namespace

TFormRabattErfassen::TFormRabattErfassen(vx::addresses::DiscountRules& rules, QWidget* parent)
    : Form(QStringLiteral("TFormRabattErfassen"), parent), rules_(rules) {
    setWindowTitle(QStringLiteral("Kunden-Rabatt erfassen"));
    setHelpCode(14000);
    vx::db::DataSource* source = dm().dataSource(&rabatte());
    // Both tabs work on the same record: EditRabattW and EditRabattA are two views of the one
    // field Rabatt, and the two date edits share Vereinbarungsdatum.
    auto bind = [source](vx::ui::DbEdit* e, const char* name, const char* field) {
        e->setObjectName(QString::fromLatin1(name));
        e->setDataSource(source);
        e->setDataField(QString::fromLatin1(field));
        return e;
    };
    auto* column = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    auto* group = new QWidget(PageControl1);
    group->setObjectName(QStringLiteral("TabSheetWarengruppe"));
    auto* g = new QFormLayout(group);
    SpeedButtonWarengruppe = new QPushButton(QStringLiteral("Warengruppe"), group);
    SpeedButtonWarengruppe->setObjectName(QStringLiteral("SpeedButtonWarengruppe"));
    ComboBoxWarengruppe = new vx::ui::DbLookupComboBox(group);
    ComboBoxWarengruppe->setObjectName(QStringLiteral("ComboBoxWarengruppe"));
    ComboBoxWarengruppe->setDataSource(source);
    ComboBoxWarengruppe->setDataField(QStringLiteral("WarengruppeIDa"));
    ComboBoxWarengruppe->setListSource(dm().dataSource(dm().TWarengruppen));
    ComboBoxWarengruppe->setKeyField(QStringLiteral("IDa"));
    ComboBoxWarengruppe->setListFields(QStringLiteral("IDa;Bezeichnung"));
    g->addRow(SpeedButtonWarengruppe, ComboBoxWarengruppe);
    EditRabattW = bind(new vx::ui::DbEdit(group), "EditRabattW", "Rabatt");
    g->addRow(QStringLiteral("Rabatt"), EditRabattW);
    EditDatumW = bind(new vx::ui::DbEdit(group), "EditDatumW", "Vereinbarungsdatum");
    g->addRow(QStringLiteral("Vereinbarungsdatum"), EditDatumW);
    // The tabs must be added in the order of the enum Page, because its values are used as tab
    // indexes in setPage, formShow and ButtonSpeichernClick. Swapped tabs would save a group
    // discount as an article discount.
    PageControl1->addTab(group, QStringLiteral("Rabatt auf Warengruppe"));

    auto* article = new QWidget(PageControl1);
    article->setObjectName(QStringLiteral("TabSheetArtikel"));
    auto* a = new QFormLayout(article);
    SpeedButtonArtikel = new QPushButton(QStringLiteral("Artikel"), article);
    SpeedButtonArtikel->setObjectName(QStringLiteral("SpeedButtonArtikel"));
    auto* articleRow = new QHBoxLayout;
    EditArtikelIDa = bind(new vx::ui::DbEdit(article), "EditArtikelIDa", "ArtikelIDa");
    // Not for typing: the number comes from the article picker, whose handler also moves TArtikel
    // to the chosen row.
    EditArtikelIDa->setReadOnly(true);
    ButtonArtikelIDa = new QPushButton(QStringLiteral("..."), article);
    ButtonArtikelIDa->setObjectName(QStringLiteral("ButtonArtikelIDa"));
    articleRow->addWidget(EditArtikelIDa);
    articleRow->addWidget(ButtonArtikelIDa);
    a->addRow(SpeedButtonArtikel, articleRow);
    EditRabattA = bind(new vx::ui::DbEdit(article), "EditRabattA", "Rabatt");
    a->addRow(QStringLiteral("Rabatt"), EditRabattA);
    // Takes the member pointer by reference, so one call creates the label, stores it in the
    // member and returns it for the layout.
    auto label = [article](QLabel*& l, const char* name) {
        l = new QLabel(article);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    a->addRow(QStringLiteral("Netto EK"), label(StaticTextNettoEK, "StaticTextNettoEK"));
    a->addRow(QStringLiteral("Preisstaffel"),
              label(StaticTextPreisstaffel, "StaticTextPreisstaffel"));
    auto* vkRow = new QHBoxLayout;
    vkRow->addWidget(label(StaticTextKundenVK, "StaticTextKundenVK"));
    vkRow->addWidget(label(LabelNeu, "LabelNeu"));
    LabelNeu->setText(QStringLiteral("neu"));
    LabelNeu->setStyleSheet(QStringLiteral("color: red"));
    a->addRow(QStringLiteral("Kunden VK"), vkRow);
    // A plain edit without a field behind it. What is typed here reaches the record through
    // ApplySpecialPrice, which the event filter calls on Enter.
    EditSonderPreis = new QLineEdit(article);
    EditSonderPreis->setObjectName(QStringLiteral("EditSonderPreis"));
    a->addRow(QStringLiteral("Sonderpreis"), EditSonderPreis);
    EditDatumA = bind(new vx::ui::DbEdit(article), "EditDatumA", "Vereinbarungsdatum");
    a->addRow(QStringLiteral("Vereinbarungsdatum"), EditDatumA);
    PageControl1->addTab(article, QStringLiteral("Rabatt auf Artikel"));
    column->addWidget(PageControl1);

    auto* row = new QHBoxLayout;
    ButtonSpeichern = new QPushButton(QStringLiteral("Speichern"), this);
    ButtonSpeichern->setObjectName(QStringLiteral("ButtonSpeichern"));
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    row->addStretch();
    row->addWidget(ButtonSpeichern);
    row->addWidget(ButtonAbbrechen);
    column->addLayout(row);

    for (QWidget* w : {static_cast<QWidget*>(EditRabattA), static_cast<QWidget*>(EditArtikelIDa),
                       static_cast<QWidget*>(EditSonderPreis)})
        w->installEventFilter(this);
    const vx::ui::Catalogue& c = vx::ui::catalogue();
    SpeedButtonWarengruppe->setEnabled(c.hasPicker(QStringLiteral("WarengruppeWaehlen")));
    // Without an article picker in the catalogue both buttons stay disabled. They share one
    // handler, so it makes no difference which of them is clicked.
    for (QPushButton* b : {SpeedButtonArtikel, ButtonArtikelIDa}) {
        b->setEnabled(c.hasPicker(QStringLiteral("ArtikelWaehlen")));
        vx::ui::connectGuarded(b, &QPushButton::clicked, this,
                               [this] { SpeedButtonArtikelClick(); });
    }
    vx::ui::connectGuarded(SpeedButtonWarengruppe, &QPushButton::clicked, this,
                           [this] { SpeedButtonWarengruppeClick(); });
    vx::ui::connectGuarded(ButtonSpeichern, &QPushButton::clicked, this,
                           [this] { ButtonSpeichernClick(); });
    vx::ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::Cancel); });
    // Connected after the tabs are added, as adding the first one already changes the current
    // index. The isVisible test keeps a setPage before showing from clearing the stored Preis
    // while vk_ is not loaded yet.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == TabSheetArtikel && isVisible())
            vx::ui::guarded([this] { ShowSpecialPrice(true); });
    });
}

QString TFormRabattErfassen::currency() const {
    return dm().Mandant.WaehrungIDa;
}

void TFormRabattErfassen::setPage(Page page) {
    PageControl1->setCurrentIndex(page);
}

void TFormRabattErfassen::formShow() {
    const bool inserting = rabatte().state() == State::Insert;
    const int kind = r("RabattArt").asInteger();
    // A new record has no kind yet, so both tabs are offered. An existing one keeps to its side:
    // kinds 0 and 2 are group discounts, 1 and 3 article discounts, so kind 3 shows the article
    // tab alone.
    PageControl1->setTabVisible(TabSheetWarengruppe, inserting || kind == 0 || kind == 2);
    PageControl1->setTabVisible(TabSheetArtikel, inserting || kind == 1 || kind == 3);
    vx::ui::colorEditControls(this, true);
    const QString artikel = r("ArtikelIDa").asString();
    if (artikel.isEmpty()) {
        ClearArticlePrices();
        return;
    }
    vx::db::Table& t = *dm().TArtikel;
    // ShowArticlePrices reads the current TArtikel row, so the record's article must be found
    // first. If it is not, the prices are zeroed before the message appears and the form stays
    // open.
    if (t.isOpen() && t.locate(QStringLiteral("IDa"), {artikel})) {
        ShowArticlePrices();
        // False, because merely opening a record must not drop its agreed Preis.
        ShowSpecialPrice(false);
        return;
    }
    ClearArticlePrices();
    vx::ui::showError(QStringLiteral("Fehler beim Laden des Artikels \"%1\"!").arg(artikel));
}

void TFormRabattErfassen::formClose() {
    // A successful save has already put the table back to Browse, so what is cancelled here is an
    // insert or edit that was not saved.
    if (rabatte().state() != State::Browse)
        rabatte().cancel();
}

// Resets vk_ and neu_ along with the texts; otherwise a special price would still be worked out
// from the previous article.
void TFormRabattErfassen::ClearArticlePrices() {
    LabelNeu->hide();
    StaticTextNettoEK->setText(QStringLiteral(" 0,00"));
    StaticTextPreisstaffel->setText(QStringLiteral(" 0"));
    StaticTextKundenVK->setText(QStringLiteral(" 0,00"));
    EditSonderPreis->clear();
    vk_ = 0;
    neu_ = false;
}

// Needs TArtikel on the record's article and TAdressen on the customer, whose PreisStaffel selects
// the price tier. It fills vk_ and neu_, so it has to run before ShowSpecialPrice.
void TFormRabattErfassen::ShowArticlePrices() {
    if (r("ArtikelIDa").asString().isEmpty()) {
        ClearArticlePrices();
        return;
    }
    try {
        vx::db::Table& t = *dm().TArtikel;
        StaticTextNettoEK->setText(
            u' ' + vx::addresses::priceText(t.fieldByName(QStringLiteral("EKLetzter")).asFloat(),
                                            currency()));
        const int tier = dm().TAdressen->fieldByName(QStringLiteral("PreisStaffel")).asInteger();
        StaticTextPreisstaffel->setText(u' ' + vx::addresses::tierName(tier));
        // The date from Mandant and today's date go in so that a new price can take the place of
        // the current one; p.neu tells that it did and shows the red "neu".
        const vx::addresses::TierPrice p = vx::addresses::GetAddressTierPrice(
            t, tier, dm().Mandant.NeuePreiseAb, vx::core::Clock::today());
        vk_ = p.price;
        neu_ = p.neu;
        LabelNeu->setVisible(p.neu);
        StaticTextKundenVK->setText(u' ' + vx::addresses::priceText(vk_, currency()));
    } catch (const std::exception& e) {
        // Some labels may already hold the new article's values when the exception comes, so all
        // of them go back to zero together with vk_.
        vx::ui::showError(QString::fromUtf8(e.what()) + vx::core::ErrorNumberText(39));
        ClearArticlePrices();
    }
}

// Takes the discount off the customer price: with vk_ 100 and Rabatt 20 it shows (1 - 20 / 100) *
// 100 = 80. Pass true for clearPreis after a change of discount or article, since a fixed Preis
// would no longer match; in Browse the field is left alone.
void TFormRabattErfassen::ShowSpecialPrice(bool clearPreis) {
    EditSonderPreis->setText(
        vx::addresses::priceText((1 - r("Rabatt").asFloat() / 100) * vk_, currency()));
    if (clearPreis && rabatte().state() != State::Browse)
        r("Preis").clear();
}

void TFormRabattErfassen::ApplySpecialPrice() {
    if (rabatte().state() == State::Browse)
        return;
    // The rules turn the typed price into a discount, so 80 at a vk_ of 100 makes Rabatt 20, and
    // return the text to show, such as "80,00 EUR". For input that is no number nothing comes back
    // and the typed text stays for correction.
    if (const std::optional<QString> shown =
            rules_.applySpecialPrice(EditSonderPreis->text(), vk_, currency()))
        EditSonderPreis->setText(*shown);
    // With the text selected, the next price typed replaces it.
    EditSonderPreis->selectAll();
}

bool TFormRabattErfassen::flushControls() {
    vx::db::DataSource* source = dm().dataSource(&rabatte());
    // Without a data source there is nothing to flush, which counts as success.
    return !source || source->sendUpdateData();
}

void TFormRabattErfassen::ButtonSpeichernClick() {
    // Triggered by F2, the click does not move the focus, so the edit in use may still hold text
    // that the record lacks. If a control refuses its value, nothing is saved.
    if (!flushControls())
        return;
    // The visible tab decides whether this becomes a group or an article discount. A refused save
    // leaves the window open with the record still being edited.
    if (rules_.save(PageControl1->currentIndex() == TabSheetArtikel))
        setModalResult(vx::ui::DialogResult::Ok);
}

void TFormRabattErfassen::SpeedButtonWarengruppeClick() {
    const std::optional<QString> key = vx::ui::catalogue().pick(
        QStringLiteral("WarengruppeWaehlen"),
        {this, true, {{QStringLiteral("caption"), QStringLiteral("Warengruppe auswählen")}}});
    // No key means that nothing was chosen, and the group stays as it was.
    if (key && rabatte().state() != State::Browse)
        r("WarengruppeIDa").setValue(*key);
}

void TFormRabattErfassen::SpeedButtonArtikelClick() {
    const std::optional<QString> key = vx::ui::catalogue().pick(
        QStringLiteral("ArtikelWaehlen"), {this, true, {{QStringLiteral("index"), 0}}});
    if (key && rabatte().state() != State::Browse)
        r("ArtikelIDa").setValue(*key);
    vx::db::Table& t = *dm().TArtikel;
    // Done even when nothing was picked, so that TArtikel stands on the record's article before
    // its prices are read.
    if (!r("ArtikelIDa").asString().isEmpty() && t.isOpen())
        t.locate(QStringLiteral("IDa"), {r("ArtikelIDa").asString()});
    ShowArticlePrices();
}

bool TFormRabattErfassen::eventFilter(QObject* watched, QEvent* event) {
    // The type is tested first because the casts to QKeyEvent hold for key events only.
    const bool enter = event->type() == QEvent::KeyPress &&
                       (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
    if (watched == EditSonderPreis && enter) {
        vx::ui::guarded([this] { ApplySpecialPrice(); });
        // Enter is used up here and goes no further, neither to the edit nor to the form.
        return true;
    }
    if ((watched == EditRabattA || watched == EditArtikelIDa) &&
        (enter || event->type() == QEvent::FocusOut)) {
        vx::ui::guarded([this] {
            // ShowSpecialPrice reads Rabatt from the record, not from the edit, so the typed value
            // must be written there first.
            if (flushControls())
                ShowSpecialPrice(true);
        });
        // Enter is swallowed, but a FocusOut has to go on to the edit, which needs it for its own
        // focus handling.
        return enter;
    }
    return Form::eventFilter(watched, event);
}

// Returns true for keys it has dealt with. Combinations with a modifier are left alone, so
// Shift+F2 does not save.
bool TFormRabattErfassen::formKeyDown(QKeyEvent& event) {
    if (event.modifiers() != Qt::NoModifier)
        return false;
    switch (event.key()) {
        case Qt::Key_F2:
            // Going through the button keeps one path for saving, and a disabled button ignores
            // the key.
            ButtonSpeichern->click();
            return true;
        case Qt::Key_F5:
            // F5 opens the picker that belongs to the focused field. With the focus elsewhere it
            // does nothing, yet still counts as handled.
            if (ComboBoxWarengruppe->hasFocus())
                SpeedButtonWarengruppe->click();
            else if (EditArtikelIDa->hasFocus())
                ButtonArtikelIDa->click();
            return true;
        case Qt::Key_F11:
            PageControl1->setFocus();
            return true;
        case Qt::Key_Escape:
            // Escape asks first, unlike the button "Abbrechen", which closes at once.
            if (vx::ui::askYesNo(QStringLiteral("Abbrechen?")))
                setModalResult(vx::ui::DialogResult::Cancel);
            return true;
        default:
            return false;
    }
}
