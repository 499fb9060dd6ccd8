/*
 * Runs a list window with two pages, times and material, that share one grid and one navigator:
 * seiteZeigen points them at one table or the other. Mode 1 shows the rows of one employee on one
 * day, mode 2 those of one order position. In mode 1 a new employee or date leads to ApplyRange,
 * which posts the open time or material row and then moves both tables together. A user's page
 * change goes through SetPage, which refuses it while a row is in edit. The constructor changes
 * index, range and master of tables shared with the rest of the program, so it saves their views
 * first and the destructor puts them back.
 */
#include "worktime/entries/forms/TFormTageszettel.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/settings/Switches.h"
#include "core/tools/Clock.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowService.h"
#include "worktime/entries/TageszettelMandant.h"
#include "worktime/entries/TageszettelMaterial.h"
#include "worktime/entries/TageszettelZeiten.h"
#include "worktime/entries/ZeiterfassungRegeln.h"
#include "worktime/entries/forms/TageszettelAuswahl.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vx::worktime {

namespace {

shell::ListFormSettings blattSettings() {
    shell::ListFormSettings s;
    s.helpCode = 870;
    s.objectText = QStringLiteral("diesen Eintrag");
    s.saveQuestionNew = QStringLiteral("Neuen Datensatz speichern?");
    s.gridTakes = false;
    s.designSize = {640, 560};
    // One number serves every column layout that seiteZeigen sets, so a change to the order of
    // columns there has to be checked against it.
    s.flexibleColumn = 4;
    return s;
}

const QString kGescannt = QStringLiteral(
    "Gescannte Zeiten können hier nicht bearbeitet werden.\rGehen Sie dazu in die "
    "Produktionszeiten des Mitarbeiters oder in die Zeiten zum Auftrag.");

// Accepts null and closed tables and answers false for them, so callers can pass
// material_->table() without a test of their own.
bool bearbeitet(const db::Table* t) {
    return t && t->isOpen() && (t->state() == db::State::Edit || t->state() == db::State::Insert);
}

// "," "." and ";" typed into a duration become ":".
class DauerTasten : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->text() != u"," && key->text() != u"." && key->text() != u";")
            return false;
        // The replacement is sent at once and passes through this same filter again. Its text is
        // ":", which matches none of the three characters, so it goes on to the edit and there is
        // no loop. Returning true then swallows the original key: "1,30" arrives as "1:30".
        QKeyEvent colon(QEvent::KeyPress, Qt::Key_Colon, key->modifiers(), QStringLiteral(":"));
        QCoreApplication::sendEvent(watched, &colon);
        return true;
    }
};

// The grid must already belong to a widget, because the button takes that widget as its parent and
// owner.
QToolButton* auswahlKnopf(QGridLayout* grid, int row, int column, const QString& name) {
    auto* b = new QToolButton(grid->parentWidget());
    b->setObjectName(name);
    b->setText(QStringLiteral("..."));
    grid->addWidget(b, row, column);
    return b;
}

}  // namespace

// mode_ knows only 1 and 2, and every value other than 1 becomes 2. The raw parameter is still
// needed at the end, where it decides which page opens first. Both views are saved in the
// initialiser list, before the body touches index, range or master; saved later, they would hold
// this window's own settings. material_ works on mandant_, so mandant_ has to be built before it.
TFormTageszettel::TFormTageszettel(ZeiterfassungRegeln& regeln, int mode,
                                   const TageszettelPosition& position, QWidget* parent)
    : ListForm(QStringLiteral("TFormTageszettel"),
               regeln.dataModule().dataSource(regeln.dataModule().TZeiterfassung), blattSettings(),
               parent),
      regeln_(regeln),
      mode_(mode == 1 ? 1 : 2),
      position_(position),
      mandant_(std::make_unique<TageszettelMandant>(regeln.dataModule())),
      zeiten_(std::make_unique<TageszettelZeiten>(regeln, *regeln.dataModule().TBelegPosSumme)),
      material_(std::make_unique<TageszettelMaterial>(regeln.dataModule(), *mandant_)),
      view_(regeln.dataModule().TZeiterfassung->saveView()),
      positionenView_(regeln.dataModule().TBelegPosSumme->saveView()) {
    TDatenModul& dm = regeln_.dataModule();
    // Kept aside because rebind later points the window at the material source. Code that means
    // the time rows whatever page is shown uses zeitSource_ and not table().
    zeitSource_ = dataSource();
    zeiten_->mandant = mandant_.get();
    zeiten_->modus = mode_;
    material_->modus = mode_;
    material_->vorgaben = regeln.vorgaben;
    setWindowTitle(mode_ == 1 ? QStringLiteral("Tageszettel")
                              : QStringLiteral("Auftrags-Zeiten und -Material"));
    GroupBoxEdit->hide();

    PageControl = new QTabBar(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->addTab(QStringLiteral("Arbeitszeiten"));
    PageControl->addTab(QStringLiteral("Material"));
    if (auto* box = qobject_cast<QVBoxLayout*>(layout()))
        box->insertWidget(0, PageControl);

    QGridLayout* kopf = addPanelGroup(QString(), QStringLiteral("PanelKopf"));
    kopf_ = kopf->parentWidget();
    DateTimePicker = new QDateEdit(kopf_);
    DateTimePicker->setObjectName(QStringLiteral("DateTimePicker"));
    DateTimePicker->setDisplayFormat(QStringLiteral("dddd, d. MMMM yyyy"));
    kopf->addWidget(DateTimePicker, 0, 0);
    EditMitarbeiter = new QLineEdit(kopf_);
    EditMitarbeiter->setObjectName(QStringLiteral("EditMitarbeiter"));
    EditMitarbeiter->setReadOnly(true);
    EditMitarbeiter->setFocusPolicy(Qt::NoFocus);
    kopf->addWidget(EditMitarbeiter, 0, 1);
    ButtonMitarbeiter = auswahlKnopf(kopf, 0, 2, QStringLiteral("ButtonMitarbeiter"));
    ButtonMitarbeiter->setToolTip(QStringLiteral("Mitarbeiter"));
    kopf->addWidget(new QLabel(QStringLiteral("Nummer"), kopf_), 0, 3);
    EditSuchtext = new QLineEdit(kopf_);
    EditSuchtext->setObjectName(QStringLiteral("EditSuchtext"));
    EditSuchtext->setToolTip(QStringLiteral("Gehe zu Mitarbeiter Nr ..."));
    kopf->addWidget(EditSuchtext, 0, 4);
    ButtonSuche = auswahlKnopf(kopf, 0, 5, QStringLiteral("ButtonSuche"));

    QGridLayout* auftrag =
        addPanelGroup(QStringLiteral(" Auftrag "), QStringLiteral("GroupBoxAuftrag"));
    zeitAuftrag_ = qobject_cast<QGroupBox*>(auftrag->parentWidget());
    EditMandantID = addEdit(auftrag, 0, 0, QStringLiteral("Mandant"), QStringLiteral("MandantID"),
                            QStringLiteral("EditMandantID"));
    EditBelegID = addEdit(auftrag, 0, 2, QStringLiteral("Nummer"), QStringLiteral("BelegID"),
                          QStringLiteral("EditBelegID"));
    EditBelegPosID = addEdit(auftrag, 0, 4, QStringLiteral("Position"),
                             QStringLiteral("BelegPosID"), QStringLiteral("EditBelegPosID"));
    ButtonBeleg = auswahlKnopf(auftrag, 0, 6, QStringLiteral("ButtonBeleg"));
    ButtonBeleg->setToolTip(QStringLiteral("Nummer"));
    ButtonPosition = auswahlKnopf(auftrag, 0, 7, QStringLiteral("ButtonPosition"));
    ButtonPosition->setToolTip(QStringLiteral("Position"));
    // Both buttons lead to the same method; the flag tells whether an order or one of its
    // positions is to be chosen. The material page uses the same pair, since the method finds out
    // for itself which page is shown.
    ui::connectGuarded(ButtonBeleg, &QToolButton::clicked, this, [this] { belegWaehlen(false); });
    ui::connectGuarded(ButtonPosition, &QToolButton::clicked, this, [this] { belegWaehlen(true); });
    // Made without a place in a layout. There is one set of information lines for both pages, and
    // seiteZeigen puts them into the order group of the page it shows.
    LabelMandant = new QLabel(this);
    LabelMandant->setObjectName(QStringLiteral("LabelMandant"));
    LabelAuftrag = new QLabel(this);
    LabelAuftrag->setObjectName(QStringLiteral("LabelAuftrag"));
    LabelPosition = new QLabel(this);
    LabelPosition->setObjectName(QStringLiteral("LabelPosition"));
    QGridLayout* kst =
        addPanelGroup(QStringLiteral(" Kostenstelle "), QStringLiteral("GroupBoxKostenstelle"));
    zeitKostenstelle_ = qobject_cast<QGroupBox*>(kst->parentWidget());
    EditKostenstelleID =
        addEdit(kst, 0, 0, QStringLiteral("Kostenstelle"), QStringLiteral("KostenstelleID"),
                QStringLiteral("EditKostenstelleID"));
    ButtonKostenstelle = auswahlKnopf(kst, 0, 2, QStringLiteral("ButtonKostenstelle"));
    EditArbeitsvorgangID =
        addEdit(kst, 0, 3, QStringLiteral("Arbeitsvorgang"), QStringLiteral("ArbeitsvorgangID"),
                QStringLiteral("EditArbeitsvorgangID"));
    ButtonArbeitsvorgang = auswahlKnopf(kst, 0, 5, QStringLiteral("ButtonArbeitsvorgang"));
    ButtonArbeitsvorgang->setToolTip(QStringLiteral("Arbeitsvorgang"));
    ui::connectGuarded(ButtonArbeitsvorgang, &QToolButton::clicked, this,
                       [this] { arbeitsvorgangWaehlen(); });
    EditZeitBis = addEdit(kst, 0, 6, QStringLiteral("Zeit"), QStringLiteral("ZeitBis"),
                          QStringLiteral("EditZeitBis"));
    // The filter has the edit as its parent and so is deleted together with it.
    EditZeitBis->installEventFilter(new DauerTasten(EditZeitBis));
    LabelSchnellMaterial =
        new QLabel(QStringLiteral("Strg-M - Schnell-Material"), kst->parentWidget());
    LabelSchnellMaterial->setObjectName(QStringLiteral("LabelSchnellMaterial"));
    kst->addWidget(LabelSchnellMaterial, 1, 0, 1, 8);

    // Without a material table this whole block is skipped: the material edits, groups and the
    // source stay null and the tab is disabled below. Code shared by both pages has to allow for
    // that.
    if (db::Table* m = material_->table()) {
        materialSource_ = std::make_unique<db::DataSource>(m);
        // The material edits bind to the material rows.
        rebind(materialSource_.get());
        QGridLayout* ma =
            addPanelGroup(QStringLiteral(" Auftrag "), QStringLiteral("GroupBoxMatAuftrag"));
        matAuftrag_ = qobject_cast<QGroupBox*>(ma->parentWidget());
        EditMatMandantID =
            addEdit(ma, 0, 0, QStringLiteral("Mandant"), QStringLiteral("BelegMandantID"),
                    QStringLiteral("EditMatMandantID"));
        EditMatBelegID = addEdit(ma, 0, 2, QStringLiteral("Nummer"), QStringLiteral("BelegID"),
                                 QStringLiteral("EditMatBelegID"));
        EditMatBelegPosID =
            addEdit(ma, 0, 4, QStringLiteral("Position"), QStringLiteral("BelegPosID"),
                    QStringLiteral("EditMatBelegPosID"));
        ButtonMatBeleg = auswahlKnopf(ma, 0, 6, QStringLiteral("ButtonMatBeleg"));
        ButtonMatBeleg->setToolTip(QStringLiteral("Nummer"));
        ButtonMatPosition = auswahlKnopf(ma, 0, 7, QStringLiteral("ButtonMatPosition"));
        ButtonMatPosition->setToolTip(QStringLiteral("Position"));
        ui::connectGuarded(ButtonMatBeleg, &QToolButton::clicked, this,
                           [this] { belegWaehlen(false); });
        ui::connectGuarded(ButtonMatPosition, &QToolButton::clicked, this,
                           [this] { belegWaehlen(true); });
        QGridLayout* mm =
            addPanelGroup(QStringLiteral(" Material "), QStringLiteral("GroupBoxMaterial"));
        matMaterial_ = qobject_cast<QGroupBox*>(mm->parentWidget());
        EditArtikelIDa = addEdit(mm, 0, 0, QStringLiteral("Artikel-Nr."),
                                 QStringLiteral("ArtikelIDa"), QStringLiteral("EditArtikelIDa"));
        ButtonArtikel = auswahlKnopf(mm, 0, 2, QStringLiteral("ButtonArtikel"));
        EditBezeichnung = addEdit(mm, 1, 0, QStringLiteral("Bezeichnung"),
                                  QStringLiteral("Bezeichnung"), QStringLiteral("EditBezeichnung"));
        EditBeleg = addEdit(mm, 2, 0, QStringLiteral("Beleg"), QStringLiteral("Beleg"),
                            QStringLiteral("EditBeleg"));
        // The texts take the width of the group.
        mm->addWidget(EditBezeichnung, 1, 1, 1, 5);
        mm->addWidget(EditBeleg, 2, 1, 1, 5);
        EditMenge = addEdit(mm, 3, 0, QStringLiteral("Menge"), QStringLiteral("Menge"),
                            QStringLiteral("EditMenge"));
        EditEinzelPreis = addEdit(mm, 3, 3, QStringLiteral("Preis"), QStringLiteral("EinzelPreis"),
                                  QStringLiteral("EditEinzelPreis"));
        EditSumme = addEdit(mm, 3, 5, QStringLiteral("Summe"), QStringLiteral("Summe"),
                            QStringLiteral("EditSumme"));
        EditSumme->setReadOnly(true);
        EditSumme->setFocusPolicy(Qt::NoFocus);
        EditArtikelIDa->installEventFilter(this);
        // Back to the times before anything else is set up. The code after this block takes
        // table() to be the time table, and without this line the index and range meant for the
        // times would go to the material.
        rebind(zeitSource_);
        material_->fokus = [this](const QString& field) { fokus(field); };
        // Checks an article number that is still being typed, at a moment when the edit hasn't
        // lost the focus and the event filter hasn't run yet.
        material_->artikelImFokus = [this] {
            if (EditArtikelIDa->hasFocus())
                artikelVerlassen();
        };
        // Only the page on show may write the shared information lines, hence the test of page().
        // A signal without a field counts as a change of the whole row. zeitAenderung_ does the
        // same for the times.
        connect(materialSource_.get(), &db::DataSource::dataChanged, this, [this](db::Field* f) {
            if (page() == 1 && (!f || f->fieldName() == QLatin1String("BelegMandantID") ||
                                f->fieldName() == QLatin1String("BelegID") ||
                                f->fieldName() == QLatin1String("BelegPosID")))
                ShowAuftragInfo();
        });
        // Remembers the article number the row had when its edit began. artikelVerlassen compares
        // with it to see a change, and artikelWaehlen puts it back when nothing is chosen.
        connect(materialSource_.get(), &db::DataSource::stateChanged, this, [this] {
            if (db::Table* m = material_->table(); bearbeitet(m))
                artikel_ = m->fieldByName("ArtikelIDa").asString();
        });
        ui::connectGuarded(ButtonArtikel, &QToolButton::clicked, this,
                           [this] { artikelWaehlen(0); });
    } else {
        PageControl->setTabEnabled(1, false);
    }

    ui::connectGuarded(ButtonSuche, &QToolButton::clicked, this, [this] { suchen(); });
    ui::connectGuarded(EditSuchtext, &QLineEdit::returnPressed, this, [this] { suchen(); });
    ui::connectGuarded(ButtonMitarbeiter, &QToolButton::clicked, this,
                       [this] { mitarbeiterWaehlen(); });
    ui::connectGuarded(ButtonKostenstelle, &QToolButton::clicked, this,
                       [this] { kostenstelleWaehlen(); });
    // The handler stores the date first, because ApplyRange reads Datum and not the widget.
    ui::connectGuarded(DateTimePicker, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        Datum = d;
        ApplyRange();
    });
    ui::connectGuarded(PageControl, &QTabBar::currentChanged, this, [this](int p) { SetPage(p); });
    zeitAenderung_ = connect(zeitSource_, &db::DataSource::dataChanged, this, [this](db::Field* f) {
        if (page() == 0 && (!f || f->fieldName() == QLatin1String("MandantID") ||
                            f->fieldName() == QLatin1String("BelegID") ||
                            f->fieldName() == QLatin1String("BelegPosID")))
            ShowAuftragInfo();
    });
    DBNavigator->beforeAction = [this](ui::DbNavigator::Button b, bool& cancel) {
        // Stops the two actions on scanned rows of the times page; material rows aren't tested.
        // memberKeyDown has the matching check for the keys.
        if (page() == 0 && (b == ui::DbNavigator::Delete || b == ui::DbNavigator::Edit) &&
            gescannt()) {
            ui::showInformation(kGescannt);
            cancel = true;
            return;
        }
        // The cursor goes to the client number, the first field of the order group on either page.
        if (b == ui::DbNavigator::Insert || b == ui::DbNavigator::Edit)
            (page() == 0 ? EditMandantID : EditMatMandantID)->setFocus();
    };
    setKeyEdit(EditMandantID);
    finishCreate();
    if (core::NurLesen())
        DBNavigator->setVisibleButtons({ui::DbNavigator::First, ui::DbNavigator::Prior,
                                        ui::DbNavigator::Next, ui::DbNavigator::Last,
                                        ui::DbNavigator::Refresh});

    zeiten_->fokus = [this](const QString& field) { fokus(field); };
    // The rules call these while the window is open. Both capture the window, so the destructor
    // clears the whole set.
    regeln_.tageszettel.shown = [this] { return isVisible(); };
    regeln_.tageszettel.checkTimeRow = [this] { return zeiten_->CheckTimeRow(); };
    db::Table& t = *table();
    // The master is taken off so that the rows follow only the range set by this window.
    t.setMasterSource(nullptr);
    // The rows name positions of any order.
    if (dm.TBelegPosSumme->isOpen()) {
        dm.TBelegPosSumme->setMasterSource(nullptr);
        dm.TBelegPosSumme->cancelRange();
    }
    // Date, employee and search belong to the day sheet; in mode 2 the order position passed in
    // decides what is shown.
    kopf_->setVisible(mode_ == 1);
    LabelSchnellMaterial->setVisible(mode_ == 1);
    if (mode_ == 1) {
        // A sheet opened before any employee was chosen in this run starts on the last
        // working day.
        if (Mitarbeiter <= 0 || !Datum.isValid())
            Datum = VorherigerArbeitstag(core::Clock::today());
        // ApplyRange gives its keys as employee, then date, so the two indexes chosen here must
        // begin with those fields.
        t.setIndexName(QString());
        if (db::Table* m = material_->table())
            m->setIndexName(QStringLiteral("BenutzerIdx"));
        // Until ready_ is set ShowAuftragInfo only clears its labels. It is set before
        // seiteZeigen, which ends by filling them.
        ready_ = true;
        seiteZeigen(0);
        // QDateEdit reports a date only if it differs from the one it already holds, so this line
        // alone may not set the range. LoadMitarbeiter follows and calls ApplyRange in either
        // case.
        DateTimePicker->setDate(Datum);
        LoadMitarbeiter(Mitarbeiter);
    } else {
        const bool global = core::switches().System.ZeitGlobal;
        // With global times the client leads the key, otherwise it is left out. Client 1, group 2,
        // order 500 and barcode 7 give {1, 2, 500, 7} or {2, 500, 7}. The same key serves as lower
        // and upper bound, so just this one position remains. It is set once, because ApplyRange
        // does nothing in mode 2.
        const QVariantList key =
            global ? QVariantList{position_.mandant, position_.gruppe, position_.beleg,
                                  position_.barcode}
                   : QVariantList{position_.gruppe, position_.beleg, position_.barcode};
        t.setIndexName(QStringLiteral("BelegIdx"));
        t.setRange(key, key);
        if (db::Table* m = material_->table()) {
            m->setIndexName(QStringLiteral("BelegIdx"));
            m->setRange(key, key);
        }
        ready_ = true;
        // From the document list the material page comes first, from the calendar the times.
        seiteZeigen(mode == 2 && material_->table() ? 1 : 0);
    }
}

TFormTageszettel::~TFormTageszettel() {
    // The data module's source outlives the window; its changes no longer reach the parts
    // that go now.
    ready_ = false;
    // Ended before the cancel and restore calls below, which move the cursor of the very table
    // this connection listens to.
    disconnect(zeitAenderung_);
    regeln_.tageszettel = {};
    // The material source is still connected here and may report the cancel. ShowAuftragInfo then
    // clears its labels and stops at ready_, so no client is opened again during the teardown.
    if (db::Table* m = material_->table(); bearbeitet(m))
        m->cancel();
    if (db::Table* t = zeitSource_ ? zeitSource_->dataSet() : nullptr; t && t->isOpen()) {
        // A row still in edit at this point is discarded, not posted. That comes before the range
        // is lifted and the saved view put back, so no half-entered row is carried into the next
        // use of the table.
        if (bearbeitet(t))
            t->cancel();
        t->cancelRange();
        t->restoreView(view_);
    }
    if (db::Table* p = regeln_.dataModule().TBelegPosSumme; p && p->isOpen())
        p->restoreView(positionenView_);
    // Another client's cursors go; the active client's were never moved.
    mandant_->Schliessen();
}

db::Table* TFormTageszettel::materialTable() const {
    return material_->table();
}

// Answers 0, the times, as long as the tab bar hasn't been made.
int TFormTageszettel::page() const {
    return PageControl ? PageControl->currentIndex() : 0;
}

bool TFormTageszettel::rowEdited() const {
    return bearbeitet(zeitSource_->dataSet()) || bearbeitet(material_->table());
}

// Also runs after the user has clicked a tab, when the bar has already moved. A refusal therefore
// has to turn the bar back as well as leave the page alone.
void TFormTageszettel::SetPage(int p) {
    if (p == 1 && !materialSource_)
        p = 0;
    // Compares the page wanted with the table really bound, not with the tab bar. Without
    // material, p is 0 by now and table() differs from the null material table, so both sides are
    // false and the page counts as shown.
    const bool shown = (p == 1) == (table() == material_->table());
    if (shown) {
        const QSignalBlocker block(PageControl);
        PageControl->setCurrentIndex(p);
        return;
    }
    if (rowEdited()) {
        ui::showInformation(QStringLiteral("Speichern Sie zuerst den Datensatz!"));
        // Without the blocker, setting the index would signal a page change and lead straight back
        // into this method. Since page p isn't the one shown, the page to return to is the other
        // one.
        const QSignalBlocker block(PageControl);
        PageControl->setCurrentIndex(p == 1 ? 0 : 1);
        return;
    }
    seiteZeigen(p);
}

// Changes the page without asking about an open row; the callers see to that first. The source is
// rebound before key edit and columns are set, because those name fields of the new table.
void TFormTageszettel::seiteZeigen(int p) {
    {
        const QSignalBlocker block(PageControl);
        PageControl->setCurrentIndex(p);
    }
    const bool material = p == 1 && materialSource_;
    rebind(material ? materialSource_.get() : zeitSource_);
    zeitAuftrag_->setVisible(!material);
    zeitKostenstelle_->setVisible(!material);
    if (matAuftrag_) {
        matAuftrag_->setVisible(material);
        matMaterial_->setVisible(material);
    }
    // The information lines go to the order group of the page shown.
    auto* grid = qobject_cast<QGridLayout*>((material ? matAuftrag_ : zeitAuftrag_)->layout());
    // Adding a widget that already sits in another layout moves it there, so the three labels
    // change groups without being made again.
    grid->addWidget(LabelMandant, 1, 0, 1, 6);
    grid->addWidget(LabelAuftrag, 2, 0, 1, 6);
    grid->addWidget(LabelPosition, 3, 0, 1, 6);
    if (material) {
        setKeyEdit(EditMatMandantID);
        // The columns leave out what is the same in every row: the day sheet has no date column,
        // the list for one order position has no order columns.
        if (mode_ == 1)
            setGridColumns({{"BelegMandantID", 44, "Mand"},
                            {"BelegID", 70, "Nummer"},
                            {"BelegPosID", 44, "Pos"},
                            {"ArtikelIDa", 90, "Artikel-Nr."},
                            {"Bezeichnung", 160, "Bezeichnung"},
                            {"Menge", 60, "Menge"},
                            {"Summe", 60, "Summe"}});
        else
            setGridColumns({{"Datum", 70, "Datum"},
                            {"ArtikelIDa", 90, "Artikel-Nr."},
                            {"Bezeichnung", 160, "Bezeichnung"},
                            {"Menge", 60, "Menge"},
                            {"Summe", 60, "Summe"}});
    } else {
        setKeyEdit(EditMandantID);
        if (mode_ == 1)
            setGridColumns({{"ST", 36, "S/T"},
                            {"MandantID", 44, "Mand"},
                            {"BelegID", 70, "Nummer"},
                            {"BelegPosID", 44, "Pos"},
                            {"Kostenstelle", 160, "Kostenstelle"},
                            {"ArbeitsvorgangID", 50, "Avg-Nr."},
                            {"Zeit", 50, "Zeit"}});
        else
            setGridColumns({{"ST", 36, "S/T"},
                            {"DatumVon", 70, "Datum"},
                            {"BenutzerID", 44, "Mitarb."},
                            {"Benutzer", 120, "Name"},
                            {"Kostenstelle", 160, "Kostenstelle"},
                            {"ArbeitsvorgangID", 50, "Avg-Nr."},
                            {"Zeit", 50, "Zeit"}});
    }
    // The times of an order are shown only; the sheet of a day needs its employee first.
    DBNavigator->setEnabled(mode_ == 1 ? Mitarbeiter > 0 : material);
    ShowAuftragInfo();
}

void TFormTageszettel::showList() {
    if (StoredHeight > 0)
        resize(width(), qMax(StoredHeight, minimumHeight()));
    // A day sheet without an employee has nothing to show yet, so the cursor starts in the number
    // search instead of the grid.
    if (mode_ != 1 || Mitarbeiter > 0)
        DBGrid->setFocus();
    else
        EditSuchtext->setFocus();
    ShowAuftragInfo();
}

void TFormTageszettel::formClose() {
    StoredHeight = height();
    // Only mode 1 sets the picker. In mode 2 it is hidden, and its date must not replace the
    // remembered day.
    if (mode_ == 1)
        Datum = DateTimePicker->date();
}

// An id of 0 or less means no employee: no message, an empty name and a disabled navigator. A
// positive id must be found in the employee table; if that table is closed, the id counts as not
// found as well.
void TFormTageszettel::LoadMitarbeiter(int id) {
    Mitarbeiter = id;
    TDatenModul& dm = regeln_.dataModule();
    const QVariantList name =
        id > 0 && dm.TBenutzerLink && dm.TBenutzerLink->isOpen()
            ? dm.TBenutzerLink->lookup(QStringLiteral("ID"), {id}, QStringLiteral("Name"))
            : QVariantList();
    if (id > 0 && name.isEmpty()) {
        ui::showError(QStringLiteral("Mitarbeiter Nr. %1 nicht gefunden!").arg(id));
        // The method goes on after the error with employee 0, so that the sheet moves away from
        // the former employee's rows instead of showing them under an empty name.
        Mitarbeiter = 0;
    }
    EditMitarbeiter->setText(Mitarbeiter > 0 ? QString::number(id) + QStringLiteral(" - ") +
                                                   name.value(0).toString()
                                             : QString());
    DBNavigator->setEnabled(Mitarbeiter > 0);
    ApplyRange();
}

void TFormTageszettel::ApplyRange() {
    db::Table* t = zeitSource_->dataSet();
    // The open row is posted before anything moves. If that fails, the ranges stay where they are
    // and the row remains in view.
    if (mode_ != 1 || !t || !t->isOpen() || !postPending())
        return;
    // The two helpers get the same employee and day as the ranges below. They have to change
    // together, or the helpers would work for a different sheet than the one shown.
    zeiten_->benutzer = material_->benutzer = Mitarbeiter;
    zeiten_->datum = material_->datum = Datum;
    // Equal lower and upper keys narrow the table to one employee on one day.
    t->setRange({Mitarbeiter, Datum}, {Mitarbeiter, Datum});
    if (db::Table* m = material_->table())
        m->setRange({Mitarbeiter, Datum}, {Mitarbeiter, Datum});
    ShowAuftragInfo();
}

// Looks up client, order and position of the current row one after the other and stops at the
// first that can't be found. The labels are cleared before any test, so each early return leaves
// blank lines and no text of the former row.
void TFormTageszettel::ShowAuftragInfo() {
    for (QLabel* l : {LabelMandant, LabelAuftrag, LabelPosition})
        if (l)
            l->clear();
    db::Table* t = table();
    // An empty table is still let through while a row is being inserted, because the new row may
    // already hold an order.
    if (!ready_ || !t || !t->isOpen() || (t->isEmpty() && !bearbeitet(t)))
        return;
    const bool material = t == material_->table();
    // The two tables name the client differently; order and position have the same field names in
    // both.
    const int mandant = t->fieldByName(material ? "BelegMandantID" : "MandantID").asInteger();
    const int beleg = t->fieldByName("BelegID").asInteger();
    const int position = t->fieldByName("BelegPosID").asInteger();
    // A row without a client number releases the client opened for an earlier row.
    if (mandant < 1) {
        mandant_->Schliessen();
        return;
    }
    if (!mandant_->Oeffnen(mandant))
        return;
    LabelMandant->setText(mandant_->bezeichnung());
    db::Table* belege = mandant_->belege();
    // The order is found by group 2 and its number, the same group belegWaehlen offers. An order
    // that isn't there gives an empty list, and the position isn't looked up at all.
    const QVariantList auftrag = beleg > 0 && belege && belege->isOpen()
                                     ? belege->lookup(QStringLiteral("GruppeID;ID"), {2, beleg},
                                                      QStringLiteral("Belegdatum;Zeile2;Zeile6"))
                                     : QVariantList();
    if (auftrag.isEmpty())
        return;
    LabelAuftrag->setText(auftrag[0].toDate().toString(QStringLiteral("dd.MM.yyyy")) +
                          QStringLiteral(",  ") + auftrag[1].toString() + QStringLiteral(", ") +
                          auftrag[2].toString());
    db::Table* positionen = mandant_->positionen();
    const QVariantList pos =
        position > 0 && positionen && positionen->isOpen()
            ? positionen->lookup(QStringLiteral("BelegGruppeID;BelegID;ID"), {2, beleg, position},
                                 QStringLiteral("Bezeichnung"))
            : QVariantList();
    // The description can have several lines, and only the first fits the label: "Tür", line
    // break, "Eiche" shows as "Tür".
    LabelPosition->setText(pos.isEmpty() ? QString()
                                         : pos[0].toString().section(QLatin1Char('\n'), 0, 0));
}

// The counterpart of the day-sheet test: a row without the day-sheet bit in Status counts as
// scanned. An empty table gives false, so the message doesn't appear where there is no row.
bool TFormTageszettel::gescannt() const {
    db::Table* t = zeitSource_->dataSet();
    return t && t->isOpen() && !t->isEmpty() &&
           !(t->fieldByName("Status").asInteger() & ZeiterfassungRegeln::kTageszettel);
}

// Jumps from a time row to a new material line for the same order.
void TFormTageszettel::SchnellMaterial() {
    db::Table& t = *zeitSource_->dataSet();
    db::Table* m = material_->table();
    // The time row must be posted and back in browse state, because seiteZeigen swaps the table
    // without checking for an open edit.
    if (!m || !postPending() || t.state() != db::State::Browse)
        return;
    const bool mitAuftrag = !t.isEmpty() && !t.fieldByName("BelegID").isNull();
    // The values are taken from the time row before the page changes and the new line is appended.
    const QVariant mandant = t.fieldByName("MandantID").value();
    const QVariant beleg = t.fieldByName("BelegID").value();
    const QVariant position = t.fieldByName("BelegPosID").value();
    seiteZeigen(1);
    m->append();
    if (mitAuftrag) {
        m->fieldByName("BelegMandantID").setValue(mandant);
        m->fieldByName("BelegID").setValue(beleg);
        m->fieldByName("BelegPosID").setValue(position);
    }
    (mitAuftrag ? EditArtikelIDa : EditMatMandantID)->setFocus();
}

// The order of the tests matters. F11 comes before the read-only test, so read-only employees can
// reach the tabs too. The pick keys come before the mode and employee checks, which concern only
// the list keys and Ctrl+M. True means that the key is used up.
bool TFormTageszettel::memberKeyDown(QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    const bool plain = mods == Qt::NoModifier;
    if (event.key() == Qt::Key_F11 && plain) {
        PageControl->setFocus();
        return true;
    }
    if (core::NurLesen())
        return false;
    const bool schnell = event.key() == Qt::Key_M && mods == Qt::ControlModifier;
    const bool listKey = plain && (event.key() == Qt::Key_F2 || event.key() == Qt::Key_F3 ||
                                   event.key() == Qt::Key_F4 || event.key() == Qt::Key_F7 ||
                                   event.key() == Qt::Key_F8);
    const bool auswahl = plain && (event.key() == Qt::Key_F5 || event.key() == Qt::Key_F6);
    if (auswahl && page() == 1 && EditArtikelIDa && EditArtikelIDa->hasFocus()) {
        // F5 opens the article list with index 0, F6 with index 1.
        artikelWaehlen(event.key() == Qt::Key_F5 ? 0 : 1);
        return true;
    }
    if (auswahl && event.key() == Qt::Key_F5 && page() == 0 && EditKostenstelleID->hasFocus()) {
        kostenstelleWaehlen();
        return true;
    }
    if (auswahl && event.key() == Qt::Key_F5 && page() == 0 && EditArbeitsvorgangID->hasFocus()) {
        arbeitsvorgangWaehlen();
        return true;
    }
    if (auswahl && event.key() == Qt::Key_F5) {
        const bool material = page() == 1;
        QWidget* beleg = material ? EditMatBelegID : EditBelegID;
        QWidget* position = material ? EditMatBelegPosID : EditBelegPosID;
        // Both edits are null on a window without material, hence the tests before hasFocus. The
        // flag is true only when the position has the focus; otherwise the order number is chosen.
        if ((beleg && beleg->hasFocus()) || (position && position->hasFocus())) {
            belegWaehlen(position->hasFocus());
            return true;
        }
    }
    if (!listKey && !schnell)
        return false;
    // In mode 2 the times page is for reading, so the list keys and Ctrl+M end here with a
    // message. On the material page the list keys go on.
    if (mode_ == 2 && page() == 0) {
        ui::showInformation(
            QStringLiteral("Zeiten zum Auftrag können hier nicht bearbeitet werden!"));
        return true;
    }
    if (mode_ == 1 && Mitarbeiter <= 0) {
        ui::showInformation(QStringLiteral("Wählen Sie zuerst einen Mitarbeiter aus!"));
        return true;
    }
    // On the material page the list keys are left to the base class. Ctrl+M does nothing special
    // there, as its starting point is a time row.
    if (page() != 0)
        return false;
    if (schnell) {
        SchnellMaterial();
        return true;
    }
    // Of the list keys only F7 and F8 are refused on scanned rows; F2, F3 and F4 pass through.
    if ((event.key() == Qt::Key_F7 || event.key() == Qt::Key_F8) && gescannt()) {
        ui::showInformation(kGescannt);
        return true;
    }
    return false;
}

// The filter sees the focus-out before the edit does and doesn't swallow it, so the edit and the
// base class still get to handle it.
bool TFormTageszettel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EditArtikelIDa && event->type() == QEvent::FocusOut)
        artikelVerlassen();
    return ListForm::eventFilter(watched, event);
}

// Takes over the article number when the edit is left. With "4711" remembered, "4711 " is trimmed
// and counts as unchanged, while "4712" is passed to the material helper. If the helper doesn't
// accept it, the article list opens with "4712" as search text.
void TFormTageszettel::artikelVerlassen() {
    db::Table* m = material_->table();
    if (!bearbeitet(m))
        return;
    const QString text = EditArtikelIDa->text().trimmed();
    if (text == artikel_)
        return;
    if (material_->ArtikelUebernehmen(text)) {
        // Read back from the row, so that the next comparison uses the number as it is stored and
        // not as it was typed.
        artikel_ = m->fieldByName("ArtikelIDa").asString();
        return;
    }
    artikelWaehlen(-1, text);
}

// A negative index leaves the index argument out, so that only the search text is handed over, as
// artikelVerlassen does.
void TFormTageszettel::artikelWaehlen(int index, const QString& suchtext) {
    db::Table* m = material_->table();
    QVariantHash args;
    if (index >= 0)
        args.insert(QStringLiteral("index"), index);
    if (!suchtext.isEmpty())
        args.insert(QStringLiteral("suchtext"), suchtext);
    const std::optional<QString> gewaehlt =
        ui::catalogue().pick(QStringLiteral("ArtikelWaehlen"), {this, true, args});
    // Checked after the dialog, because a row that isn't in edit can take neither the choice nor
    // the old number.
    if (!bearbeitet(m))
        return;
    // A cancelled dialog, an empty choice and an article the helper refuses all fall through to
    // the lines that bring the old number back.
    if (gewaehlt && !gewaehlt->isEmpty() && material_->ArtikelUebernehmen(*gewaehlt)) {
        artikel_ = m->fieldByName("ArtikelIDa").asString();
        return;
    }
    // Nothing chosen: the number taken before comes back.
    if (artikel_.isEmpty())
        m->fieldByName("ArtikelIDa").clear();
    else
        m->fieldByName("ArtikelIDa").setAsString(artikel_);
}

void TFormTageszettel::mitarbeiterWaehlen() {
    const std::optional<QString> gewaehlt = ui::catalogue().pick(
        QStringLiteral("MitarbeiterWaehlen"), {this, true, {{QStringLiteral("mitZeiten"), false}}});
    // Cancelling the list gives 0 and leaves the present employee in place.
    const int id = gewaehlt ? gewaehlt->toInt() : 0;
    if (id > 0)
        LoadMitarbeiter(id);
}

void TFormTageszettel::kostenstelleWaehlen() {
    const std::optional<QString> gewaehlt = ui::catalogue().pick(
        QStringLiteral("KostenstelleWaehlen"), {this, true, {{QStringLiteral("modus"), 0}}});
    const int id = gewaehlt ? gewaehlt->toInt() : 0;
    db::Table* t = zeitSource_->dataSet();
    if (id > 0 && bearbeitet(t)) {
        t->fieldByName("KostenstelleID").setAsInteger(id);
        // The work process is chosen for a given cost centre, so a newly picked centre clears it
        // and it has to be chosen again.
        t->fieldByName("ArbeitsvorgangID").clear();
    }
}

void TFormTageszettel::arbeitsvorgangWaehlen() {
    db::Table* t = zeitSource_->dataSet();
    if (!t || !t->isOpen())
        return;
    const db::Field& kst = t->fieldByName("KostenstelleID");
    // The cost centre is passed to the choice below, so a null or a value under 1 is turned down
    // first.
    if (kst.isNull() || kst.asInteger() < 1) {
        ui::showError(QStringLiteral("Wählen Sie zuerst eine Kostenstelle!"));
        return;
    }
    // The work processes belong to production; without them nothing is chosen.
    const Arbeitsvorgaenge& avg = regeln_.arbeitsvorgaenge;
    if (!core::switches().System.ArbVorgaenge || !avg.waehlen)
        return;
    // The second argument tells the choice whether the row can take a result. The state is tested
    // again afterwards, so an id returned in browse state isn't written.
    const std::optional<int> id = avg.waehlen(kst.asInteger(), bearbeitet(t));
    if (id && *id > 0 && bearbeitet(t))
        t->fieldByName("ArbeitsvorgangID").setAsInteger(*id);
}

// Serves both pages and both steps. The steps build on each other: the client must be entered
// before an order can be chosen, and the order before a position.
void TFormTageszettel::belegWaehlen(bool position) {
    db::Table* t = table();
    if (!t || !t->isOpen())
        return;
    const bool material = t == material_->table();
    const db::Field& mandant = t->fieldByName(material ? "BelegMandantID" : "MandantID");
    if (mandant.isNull() || mandant.asInteger() < 1) {
        ui::showError(QStringLiteral("Geben Sie zuerst eine Mandantennummer ein!"));
        (material ? EditMatMandantID : EditMandantID)->setFocus();
        return;
    }
    if (!mandant_->Oeffnen(mandant.asInteger()))
        return;
    const QString mandantText = mandant_->bezeichnung();
    if (!position) {
        const QString text = (material ? EditMatBelegID : EditBelegID)->text().trimmed();
        bool ok = true;
        // An empty text counts as 0, so the list can be opened without a number. Text that isn't a
        // whole number is reported and the list stays closed.
        const int nummer = text.isEmpty() ? 0 : text.toInt(&ok);
        if (!ok) {
            ui::showError(QStringLiteral("Ungültige Belegnummer!"));
            return;
        }
        db::Table* belege = mandant_->belege();
        if (!belege || !belege->isOpen())
            return;
        // The cursor is also used by ShowAuftragInfo and may be the active client's own, so index
        // and range are lent to the dialog and given back afterwards.
        const db::Table::View view = belege->saveView();
        belege->setIndexName(QString());
        // Limits the list to group 2 and hands over the number typed so far as the place to start.
        belege->setRangeNear({2}, {2}, false, false, {2, nummer});
        TageszettelAuftraege wahl(*belege, this);
        wahl.setWindowTitle(QStringLiteral("Aufträge ") + mandantText);
        const bool gewaehlt = ui::runModal(wahl) == ui::DialogResult::Ok && !belege->isEmpty();
        // The ID is read before restoreView, which may move the cursor off the chosen order.
        const QVariant id = gewaehlt ? belege->fieldByName("ID").value() : QVariant();
        belege->restoreView(view);
        // Written only after the restore: the change signal runs ShowAuftragInfo, which looks the
        // order up in this same table.
        if (gewaehlt && bearbeitet(t))
            t->fieldByName("BelegID").setValue(id);
        return;
    }
    const db::Field& beleg = t->fieldByName("BelegID");
    if (beleg.isNull()) {
        ui::showError(QStringLiteral("Geben Sie zuerst eine Belegnummer ein!"));
        return;
    }
    db::Table* positionen = mandant_->positionen();
    if (!positionen || !positionen->isOpen())
        return;
    const int nummer = beleg.asInteger();
    const db::Table::View view = positionen->saveView();
    // The master link is taken off first, so that the list follows the range of the order typed
    // here and not another current order.
    positionen->setMasterSource(nullptr);
    positionen->setIndexName(QString());
    positionen->setRange({2, nummer}, {2, nummer});
    TageszettelPositionen wahl(*positionen, this);
    wahl.setWindowTitle(
        QStringLiteral("Positionen zum Auftrag %1-%2").arg(mandant.asInteger()).arg(nummer));
    const bool gewaehlt = ui::runModal(wahl) == ui::DialogResult::Ok && !positionen->isEmpty();
    // Position and barcode are both copied before the view is restored, for the same reason as the
    // order's ID above.
    const QVariant id = gewaehlt ? positionen->fieldByName("ID").value() : QVariant();
    const QVariant barcode = gewaehlt ? positionen->fieldByName("Barcode").value() : QVariant();
    positionen->restoreView(view);
    if (gewaehlt && bearbeitet(t)) {
        // The two belong together: the position is what the sheet shows, and the barcode is the
        // last part of the key by which mode 2 finds the row again.
        t->fieldByName("BelegPosID").setValue(id);
        t->fieldByName("Barcode").setValue(barcode);
    }
}

void TFormTageszettel::suchen() {
    const QString text = EditSuchtext->text().trimmed();
    if (text.isEmpty())
        return;
    bool ok = false;
    const int id = text.toInt(&ok);
    // The text stays in the edit so that it can be corrected. It is cleared only once it is a
    // number, even if LoadMitarbeiter then finds no such employee.
    if (!ok) {
        ui::showError(QStringLiteral("\"%1\" ist kein gültiger Integerwert").arg(text));
        return;
    }
    EditSuchtext->clear();
    LoadMitarbeiter(id);
    DBGrid->setFocus();
}

// Puts the cursor into the edit bound to the named field on the page shown; a name with no match
// in the list leaves the focus alone.
void TFormTageszettel::fokus(const QString& field) {
    const bool material = page() == 1;
    for (ui::DbEdit* e : {EditMandantID, EditBelegID, EditBelegPosID, EditKostenstelleID,
                          EditArbeitsvorgangID, EditZeitBis, EditMatMandantID, EditMatBelegID,
                          EditMatBelegPosID, EditBezeichnung, EditMenge, EditEinzelPreis}) {
        // BelegID and BelegPosID exist on both pages, so the name alone isn't enough. Edits bound
        // to the other page's source are skipped: "BelegID" on page 1 finds EditMatBelegID. The
        // null test covers a window without material edits.
        if (!e || (e->dataSource() == materialSource_.get()) != material)
            continue;
        const QString bound = e->dataField();
        if (bound == field) {
            e->setFocus();
            return;
        }
    }
}

}  // namespace vx::worktime
