/*
 * Builds the discount list and its buttons inside the address editor's page and turns clicks into
 * actions on TRabatte. New and changed discounts are put into insert or edit state here and then
 * handed to a modal window that is created once and reused; deletion goes straight to
 * DiscountRules. Page changes and the showing or hiding of the editor switch the list's calculated
 * columns on and off, and the state of the address table decides whether the buttons are enabled.
 */
#include "addresses/discounts/forms/DiscountPage.h"

#include "addresses/discounts/DiscountRules.h"
#include "addresses/discounts/forms/TFormRabattErfassen.h"
#include "addresses/forms/TFormAdresse.h"
#include "addresses/infos/AdressInfoPruefung.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DesignColumns.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/WindowService.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vx::addresses {

namespace {

TDatenModul& dm() {
    return *DatenModul();
}
bool rabatteOn() {
    return core::switches().System.Rabatte;
}
const QString kSaveFirst = QStringLiteral("Speichern Sie zuerst die Adresse!");

}  // namespace

// Both the editor and the rules are kept as references, so they must outlive this object. The data
// module's tables are used at once and have to exist before the page is built.
DiscountPage::DiscountPage(TFormAdresse& editor, DiscountRules& rules, AdressInfoPruefung* check)
    : QObject(&editor), editor_(editor), rules_(rules), check_(check) {
    setObjectName(QStringLiteral("DiscountPage"));
    QWidget* page = editor.PageControl->widget(TFormAdresse::TabSheetRabatte);
    // When the page is a scroll area, the parts belong in the widget it scrolls, not in the area
    // itself.
    if (auto* scroll = qobject_cast<QScrollArea*>(page); scroll && scroll->widget())
        page = scroll->widget();
    // The page's note that discounts are kept elsewhere gives way to the list.
    if (auto* placeholder = page->findChild<QLabel*>(QStringLiteral("LabelRabatte")))
        placeholder->parentWidget()->hide();
    if (!page->layout())
        new QVBoxLayout(page);
    auto* holder = new QWidget(page);
    // The list and buttons all sit under this one holder, so registering it with parts_ covers
    // them together.
    parts_.add(holder);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    DBGridRabatte = new ui::DbGrid(holder);
    DBGridRabatte->setObjectName(QStringLiteral("DBGridRabatte"));
    DBGridRabatte->setReadOnly(true);
    DBGridRabatte->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridRabatte->setDataSource(dm().dataSource(dm().TRabatte));
    DBGridRabatte->setGridLayout(ui::designLayout({{"RabattArtundNummer", 354, "Rabatt auf"},
                                                   {"Rabatt", 60, "Rabatt"},
                                                   {"Vereinbarungsdatum", 80, "vereinbart"},
                                                   {"PreisBerechnet", 80, "berechnet"}}));
    column->addWidget(DBGridRabatte, 1);
    auto* row = new QHBoxLayout;
    auto button = [&](QPushButton*& b, const char* name, const char* caption) {
        b = new QPushButton(QString::fromUtf8(caption), holder);
        b->setObjectName(QString::fromLatin1(name));
        row->addWidget(b);
    };
    button(SpeedButtonNeuerRabatt, "SpeedButtonNeuerRabatt", "Neu");
    button(ButtonRabattAendern, "ButtonRabattAendern", "Ändern");
    button(SpeedButtonRabattLoeschen, "SpeedButtonRabattLoeschen", "Löschen");
    row->addStretch();
    RadioGroupRabatte = new QGroupBox(QStringLiteral(" Rabatte anzeigen "), holder);
    RadioGroupRabatte->setObjectName(QStringLiteral("RadioGroupRabatte"));
    auto* radios = new QHBoxLayout(RadioGroupRabatte);
    for (const char* caption : {"auf Warengruppen", "auf Artikel", "alle Rabatte"})
        radios->addWidget(new QRadioButton(QString::fromUtf8(caption), RadioGroupRabatte));
    RadioGroupRabatte->findChildren<QRadioButton*>().first()->setChecked(true);
    row->addWidget(RadioGroupRabatte);
    column->addLayout(row);
    page->layout()->addWidget(holder);

    ui::connectGuarded(SpeedButtonNeuerRabatt, &QPushButton::clicked, this,
                       [this] { SpeedButtonNeuerRabattClick(); });
    ui::connectGuarded(ButtonRabattAendern, &QPushButton::clicked, this,
                       [this] { ButtonRabattAendernClick(); });
    // A double click on a row takes the same path as the change button, including its checks.
    ui::connectGuarded(DBGridRabatte, &QAbstractItemView::doubleClicked, this,
                       [this] { ButtonRabattAendernClick(); });
    ui::connectGuarded(SpeedButtonRabattLoeschen, &QPushButton::clicked, this,
                       [this] { SpeedButtonRabattLoeschenClick(); });
    connect(editor.PageControl, &ui::PageControl::pageChanged, this,
            [this] { ui::guarded([this] { HookDiscountCalc(); }); });
    // The buttons follow the address: once it leaves the browse state they go grey, and they come
    // back when it is saved or cancelled.
    if (db::DataSource* s = dm().dataSource(dm().TAdressen))
        connect(s, &db::DataSource::stateChanged, this, [this] { updateButtons(); });
    // Showing or hiding the editor need not change the active page, so the page signal alone would
    // miss it.
    editor.installEventFilter(this);
    updateButtons();
}

// The window is also a child of the editor. If it has already been destroyed, the QPointer is null
// and the delete does nothing.
DiscountPage::~DiscountPage() {
    delete window_.data();
}

// A closed table counts as not browsing, so the buttons are then disabled as well.
bool DiscountPage::addressBrowsing() const {
    const db::Table& a = *dm().TAdressen;
    return a.isOpen() && a.state() == db::State::Browse;
}

void DiscountPage::updateButtons() {
    for (QPushButton* b : {ButtonRabattAendern, SpeedButtonNeuerRabatt, SpeedButtonRabattLoeschen})
        b->setEnabled(addressBrowsing());
}

void DiscountPage::HookDiscountCalc() {
    if (!rabatteOn())
        return;
    const bool on = editor_.isVisible() &&
                    editor_.PageControl->activePageIndex() == TFormAdresse::TabSheetRabatte;
    // Several events can report the same state in a row. Comparing first avoids attaching the
    // handler again and refreshing the table for nothing.
    if (on != rules_.calcAttached())
        rules_.setCalcAttached(on);
}

bool DiscountPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &editor_ && (event->type() == QEvent::Hide || event->type() == QEvent::Show))
        ui::guarded([this] { HookDiscountCalc(); });
    // The event is observed, not consumed, so the editor still handles its own show and hide.
    return QObject::eventFilter(watched, event);
}

// Creates the window on first use, and again if the earlier one has been destroyed, which the
// QPointer notices.
TFormRabattErfassen& DiscountPage::ensureWindow() {
    if (!window_)
        window_ = new TFormRabattErfassen(rules_, &editor_);
    return *window_;
}

void DiscountPage::SpeedButtonNeuerRabattClick() {
    if (!rabatteOn())
        return;
    if (!addressBrowsing()) {
        ui::showError(kSaveFirst);
        return;
    }
    const db::Field& id = dm().TAdressen->fieldByName(QStringLiteral("ID"));
    // A discount needs the ID of a stored address, so an empty table or a missing ID ends the
    // action without a message.
    if (id.isNull() || dm().TAdressen->isEmpty())
        return;
    TFormRabattErfassen& w = ensureWindow();
    if (!ui::mayOpenForm(&w, false))
        return;
    // The checks that can refuse come before append(); otherwise a refusal would leave an
    // unfinished new record in the table.
    if (check_ && !check_->AdressInfoPruefen(id.asInteger(), 3, 0))
        return;
    // The record must be in insert state before the window runs, because DiscountRules::save()
    // chooses its path by that state.
    dm().TRabatte->append();
    w.setPage(TFormRabattErfassen::TabSheetWarengruppe);
    ui::runModal(w);
}

void DiscountPage::ButtonRabattAendernClick() {
    db::Table& t = *dm().TRabatte;
    if (!rabatteOn() || !t.isOpen() || t.isEmpty())
        return;
    TFormRabattErfassen& w = ensureWindow();
    if (!ui::mayOpenForm(&w, false))
        return;
    // Edit state makes save() compare the old target with the new one and move the partner
    // discount if needed.
    t.edit();
    const int kind = t.fieldByName(QStringLiteral("RabattArt")).asInteger();
    // Even kinds belong to product groups and odd ones to articles; any other kind leaves the
    // window on the page it showed last.
    if (kind == 0 || kind == 2)
        w.setPage(TFormRabattErfassen::TabSheetWarengruppe);
    else if (kind == 1 || kind == 3)
        w.setPage(TFormRabattErfassen::TabSheetArtikel);
    ui::runModal(w);
}

void DiscountPage::SpeedButtonRabattLoeschenClick() {
    if (!addressBrowsing()) {
        ui::showError(kSaveFirst);
        return;
    }
    // The question to the user and the removal of a second discount happen inside this call.
    rules_.deleteCurrent();
}

}  // namespace vx::addresses
