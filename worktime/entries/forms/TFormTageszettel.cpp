#include "worktime/entries/forms/TFormTageszettel.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/Clock.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DialogService.h"
#include "worktime/entries/TageszettelZeiten.h"
#include "worktime/entries/ZeiterfassungRegeln.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace vx::worktime {

namespace {

shell::ListFormSettings blattSettings() {
    shell::ListFormSettings s;
    s.helpCode = 870;
    s.objectText = QStringLiteral("diesen Eintrag");
    s.saveQuestionNew = QStringLiteral("Neuen Datensatz speichern?");
    s.gridTakes = false;
    s.designSize = {640, 520};
    s.flexibleColumn = 4;
    return s;
}

const QString kGescannt = QStringLiteral(
    "Gescannte Zeiten können hier nicht bearbeitet werden.\rGehen Sie dazu in die "
    "Produktionszeiten des Mitarbeiters oder in die Zeiten zum Auftrag.");

}  // namespace

TFormTageszettel::TFormTageszettel(ZeiterfassungRegeln& regeln, QWidget* parent)
    : ListForm(QStringLiteral("TFormTageszettel"),
               regeln.dataModule().dataSource(regeln.dataModule().TZeiterfassung), blattSettings(),
               parent),
      regeln_(regeln),
      zeiten_(std::make_unique<TageszettelZeiten>(regeln, *regeln.dataModule().TBelegPosSumme)),
      view_(regeln.dataModule().TZeiterfassung->saveView()),
      positionenView_(regeln.dataModule().TBelegPosSumme->saveView()) {
    setWindowTitle(QStringLiteral("Tageszettel"));
    GroupBoxEdit->hide();
    QGridLayout* kopf = addPanelGroup(QString(), QStringLiteral("PanelKopf"));
    DateTimePicker = new QDateEdit(kopf->parentWidget());
    DateTimePicker->setObjectName(QStringLiteral("DateTimePicker"));
    DateTimePicker->setDisplayFormat(QStringLiteral("dddd, d. MMMM yyyy"));
    kopf->addWidget(DateTimePicker, 0, 0);
    EditMitarbeiter = new QLineEdit(kopf->parentWidget());
    EditMitarbeiter->setObjectName(QStringLiteral("EditMitarbeiter"));
    EditMitarbeiter->setReadOnly(true);
    EditMitarbeiter->setFocusPolicy(Qt::NoFocus);
    kopf->addWidget(EditMitarbeiter, 0, 1);
    kopf->addWidget(new QLabel(QStringLiteral("Nummer"), kopf->parentWidget()), 0, 2);
    EditSuchtext = new QLineEdit(kopf->parentWidget());
    EditSuchtext->setObjectName(QStringLiteral("EditSuchtext"));
    EditSuchtext->setToolTip(QStringLiteral("Gehe zu Mitarbeiter Nr ..."));
    kopf->addWidget(EditSuchtext, 0, 3);
    ButtonSuche = new QToolButton(kopf->parentWidget());
    ButtonSuche->setObjectName(QStringLiteral("ButtonSuche"));
    ButtonSuche->setText(QStringLiteral("..."));
    kopf->addWidget(ButtonSuche, 0, 4);

    QGridLayout* auftrag =
        addPanelGroup(QStringLiteral(" Auftrag "), QStringLiteral("GroupBoxAuftrag"));
    EditMandantID = addEdit(auftrag, 0, 0, QStringLiteral("Mandant"), QStringLiteral("MandantID"),
                            QStringLiteral("EditMandantID"));
    EditBelegID = addEdit(auftrag, 0, 2, QStringLiteral("Nummer"), QStringLiteral("BelegID"),
                          QStringLiteral("EditBelegID"));
    EditBelegPosID = addEdit(auftrag, 0, 4, QStringLiteral("Position"),
                             QStringLiteral("BelegPosID"), QStringLiteral("EditBelegPosID"));
    LabelMandant = new QLabel(auftrag->parentWidget());
    LabelMandant->setObjectName(QStringLiteral("LabelMandant"));
    LabelAuftrag = new QLabel(auftrag->parentWidget());
    LabelAuftrag->setObjectName(QStringLiteral("LabelAuftrag"));
    LabelPosition = new QLabel(auftrag->parentWidget());
    LabelPosition->setObjectName(QStringLiteral("LabelPosition"));
    auftrag->addWidget(LabelMandant, 1, 0, 1, 6);
    auftrag->addWidget(LabelAuftrag, 2, 0, 1, 6);
    auftrag->addWidget(LabelPosition, 3, 0, 1, 6);
    QGridLayout* kst =
        addPanelGroup(QStringLiteral(" Kostenstelle "), QStringLiteral("GroupBoxKostenstelle"));
    EditKostenstelleID =
        addEdit(kst, 0, 0, QStringLiteral("Kostenstelle"), QStringLiteral("KostenstelleID"),
                QStringLiteral("EditKostenstelleID"));
    EditArbeitsvorgangID =
        addEdit(kst, 0, 2, QStringLiteral("Arbeitsvorgang"), QStringLiteral("ArbeitsvorgangID"),
                QStringLiteral("EditArbeitsvorgangID"));
    EditZeitBis = addEdit(kst, 0, 4, QStringLiteral("Zeit"), QStringLiteral("ZeitBis"),
                          QStringLiteral("EditZeitBis"));

    ui::connectGuarded(ButtonSuche, &QToolButton::clicked, this, [this] { suchen(); });
    ui::connectGuarded(EditSuchtext, &QLineEdit::returnPressed, this, [this] { suchen(); });
    ui::connectGuarded(DateTimePicker, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        Datum = d;
        ApplyRange();
    });
    connect(dataSource(), &db::DataSource::dataChanged, this, [this](db::Field* f) {
        if (!f || f->fieldName() == QLatin1String("MandantID") ||
            f->fieldName() == QLatin1String("BelegID") ||
            f->fieldName() == QLatin1String("BelegPosID"))
            ShowAuftragInfo();
    });
    DBNavigator->beforeAction = [this](ui::DbNavigator::Button b, bool& cancel) {
        if ((b == ui::DbNavigator::Delete || b == ui::DbNavigator::Edit) && gescannt()) {
            ui::showInformation(kGescannt);
            cancel = true;
            return;
        }
        if (b == ui::DbNavigator::Insert || b == ui::DbNavigator::Edit)
            EditMandantID->setFocus();
    };
    setKeyEdit(EditMandantID);
    setGridColumns({{"ST", 36, "S/T"},
                    {"MandantID", 44, "Mand"},
                    {"BelegID", 70, "Nummer"},
                    {"BelegPosID", 44, "Pos"},
                    {"Kostenstelle", 160, "Kostenstelle"},
                    {"ArbeitsvorgangID", 50, "Avg-Nr."},
                    {"Zeit", 50, "Zeit"}});
    finishCreate();
    if (core::NurLesen())
        DBNavigator->setVisibleButtons({ui::DbNavigator::First, ui::DbNavigator::Prior,
                                        ui::DbNavigator::Next, ui::DbNavigator::Last,
                                        ui::DbNavigator::Refresh});

    zeiten_->fokus = [this](const QString& field) { fokus(field); };
    regeln_.tageszettel.shown = [this] { return isVisible(); };
    regeln_.tageszettel.checkTimeRow = [this] { return zeiten_->CheckTimeRow(); };
    // A sheet opened before any employee was chosen in this run starts on the last working day.
    if (Mitarbeiter <= 0 || !Datum.isValid())
        Datum = VorherigerArbeitstag(core::Clock::today());
    db::Table& t = *table();
    t.setMasterSource(nullptr);
    t.setIndexName(QString());
    // The rows name positions of any order.
    TDatenModul& dm = regeln_.dataModule();
    if (dm.TBelegPosSumme->isOpen()) {
        dm.TBelegPosSumme->setMasterSource(nullptr);
        dm.TBelegPosSumme->cancelRange();
    }
    DateTimePicker->setDate(Datum);
    LoadMitarbeiter(Mitarbeiter);
}

TFormTageszettel::~TFormTageszettel() {
    regeln_.tageszettel = {};
    if (db::Table* t = table(); t && t->isOpen()) {
        if (isEditing())
            t->cancel();
        t->cancelRange();
        t->restoreView(view_);
    }
    if (db::Table* p = regeln_.dataModule().TBelegPosSumme; p && p->isOpen())
        p->restoreView(positionenView_);
}

void TFormTageszettel::showList() {
    if (StoredHeight > 0)
        resize(width(), qMax(StoredHeight, minimumHeight()));
    if (Mitarbeiter > 0)
        DBGrid->setFocus();
    else
        EditSuchtext->setFocus();
    ShowAuftragInfo();
}

void TFormTageszettel::formClose() {
    StoredHeight = height();
    Datum = DateTimePicker->date();
}

void TFormTageszettel::LoadMitarbeiter(int id) {
    Mitarbeiter = id;
    TDatenModul& dm = regeln_.dataModule();
    const QVariantList name =
        id > 0 && dm.TBenutzerLink && dm.TBenutzerLink->isOpen()
            ? dm.TBenutzerLink->lookup(QStringLiteral("ID"), {id}, QStringLiteral("Name"))
            : QVariantList();
    if (id > 0 && name.isEmpty()) {
        ui::showError(QStringLiteral("Mitarbeiter Nr. %1 nicht gefunden!").arg(id));
        Mitarbeiter = 0;
    }
    EditMitarbeiter->setText(Mitarbeiter > 0 ? QString::number(id) + QStringLiteral(" - ") +
                                                   name.value(0).toString()
                                             : QString());
    DBNavigator->setEnabled(Mitarbeiter > 0);
    ApplyRange();
}

void TFormTageszettel::ApplyRange() {
    db::Table* t = table();
    if (!t || !t->isOpen() || !postPending())
        return;
    zeiten_->benutzer = Mitarbeiter;
    zeiten_->datum = Datum;
    t->setRange({Mitarbeiter, Datum}, {Mitarbeiter, Datum});
    ShowAuftragInfo();
}

void TFormTageszettel::ShowAuftragInfo() {
    db::Table* t = table();
    if (!LabelAuftrag || !t || !t->isOpen() || t->isEmpty()) {
        for (QLabel* l : {LabelMandant, LabelAuftrag, LabelPosition})
            if (l)
                l->clear();
        return;
    }
    TDatenModul& dm = regeln_.dataModule();
    const int mandant = t->fieldByName("MandantID").asInteger();
    const int beleg = t->fieldByName("BelegID").asInteger();
    const int position = t->fieldByName("BelegPosID").asInteger();
    for (QLabel* l : {LabelMandant, LabelAuftrag, LabelPosition})
        l->clear();
    if (mandant < 1)
        return;
    const QVariantList name =
        dm.TMandanten->lookup(QStringLiteral("ID"), {mandant}, QStringLiteral("Bezeichnung"));
    if (name.isEmpty()) {
        ui::showError(QStringLiteral("Ungültige Mandantennummer (%1)!").arg(mandant));
        return;
    }
    LabelMandant->setText(name[0].toString());
    // Only the active client's orders are at hand here.
    if (mandant != dm.Mandant.ID)
        return;
    const QVariantList auftrag =
        beleg > 0 && dm.TBelegeLink && dm.TBelegeLink->isOpen()
            ? dm.TBelegeLink->lookup(QStringLiteral("GruppeID;ID"), {2, beleg},
                                     QStringLiteral("Belegdatum;Zeile2;Zeile6"))
            : QVariantList();
    LabelAuftrag->setText(auftrag.isEmpty()
                              ? QString()
                              : auftrag[0].toDate().toString(QStringLiteral("dd.MM.yyyy")) +
                                    QStringLiteral(",  ") + auftrag[1].toString() +
                                    QStringLiteral(", ") + auftrag[2].toString());
    const QVariantList pos =
        !auftrag.isEmpty() && position > 0 && dm.TBelegPosSumme && dm.TBelegPosSumme->isOpen()
            ? dm.TBelegPosSumme->lookup(QStringLiteral("BelegGruppeID;BelegID;ID"),
                                        {2, beleg, position}, QStringLiteral("Bezeichnung"))
            : QVariantList();
    LabelPosition->setText(pos.isEmpty() ? QString()
                                         : pos[0].toString().section(QLatin1Char('\n'), 0, 0));
}

bool TFormTageszettel::gescannt() const {
    db::Table* t = table();
    return t && t->isOpen() && !t->isEmpty() &&
           !(t->fieldByName("Status").asInteger() & ZeiterfassungRegeln::kTageszettel);
}

bool TFormTageszettel::memberKeyDown(QKeyEvent& event) {
    if (core::NurLesen())
        return false;
    const bool plain = (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool listKey = plain && (event.key() == Qt::Key_F2 || event.key() == Qt::Key_F3 ||
                                   event.key() == Qt::Key_F4 || event.key() == Qt::Key_F7 ||
                                   event.key() == Qt::Key_F8);
    if (!listKey)
        return false;
    if (Mitarbeiter <= 0) {
        ui::showInformation(QStringLiteral("Wählen Sie zuerst einen Mitarbeiter aus!"));
        return true;
    }
    if ((event.key() == Qt::Key_F7 || event.key() == Qt::Key_F8) && gescannt()) {
        ui::showInformation(kGescannt);
        return true;
    }
    return false;
}

void TFormTageszettel::suchen() {
    const QString text = EditSuchtext->text().trimmed();
    if (text.isEmpty())
        return;
    bool ok = false;
    const int id = text.toInt(&ok);
    if (!ok) {
        ui::showError(QStringLiteral("\"%1\" ist kein gültiger Integerwert").arg(text));
        return;
    }
    EditSuchtext->clear();
    LoadMitarbeiter(id);
    DBGrid->setFocus();
}

void TFormTageszettel::fokus(const QString& field) {
    for (ui::DbEdit* e : {EditMandantID, EditBelegID, EditBelegPosID, EditKostenstelleID,
                          EditArbeitsvorgangID, EditZeitBis}) {
        if (e->objectName() == QStringLiteral("Edit") + field) {
            e->setFocus();
            return;
        }
    }
}

}  // namespace vx::worktime
