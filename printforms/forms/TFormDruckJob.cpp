#include "printforms/forms/TFormDruckJob.h"

#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DataSetKeys.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"
#include "printforms/KuvertixJobs.h"
#include "printforms/forms/TDlgKuvertixFile.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace {

vx::shell::ListFormSettings druckJobListSettings() {
    vx::shell::ListFormSettings s;
    s.helpCode = 39001;
    s.saveQuestionNew = QStringLiteral("Neuen Datensatz speichern?");
    s.designSize = {760, 560};
    s.fixedWidth = false;
    s.flexibleColumn = 1;
    // The log is read only: navigation keys alone.
    s.keyOptions = vx::ui::KeyOptionNavigate | vx::ui::KeyOptionNavigateAlt;
    return s;
}

QToolButton* knopf(QGridLayout* g, int row, int column, const char* name, const QString& text,
                   const QString& hint) {
    auto* b = new QToolButton(g->parentWidget());
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(hint);
    g->addWidget(b, row, column);
    return b;
}

}  // namespace

TFormDruckJob::TFormDruckJob(QWidget* parent)
    : IntKeyListForm(QStringLiteral("TFormDruckJob"),
                     DatenModul()->dataSource(DatenModul()->TDruckJob), druckJobListSettings(),
                     parent) {
    QGridLayout* g = addPanelGroup();
    EditAdresseID = addEdit(g, 0, 0, QStringLiteral("Adress-Nr."), QStringLiteral("AdresseID"),
                            QStringLiteral("EditAdresseID"));
    ButtonAdresse = knopf(g, 0, 2, "ButtonAdresse", QStringLiteral("Adresse öffnen"), {});
    EditBeleg = addEdit(g, 0, 3, QStringLiteral("Beleg"), QStringLiteral("Beleg"),
                        QStringLiteral("EditBeleg"));
    LabelBeleg = qobject_cast<QLabel*>(g->itemAtPosition(0, 3)->widget());
    LabelBeleg->setObjectName(QStringLiteral("LabelBeleg"));
    addEdit(g, 1, 0, QStringLiteral("Status"), QStringLiteral("StatusText"),
            QStringLiteral("EditStatusText"));
    addEdit(g, 1, 3, QStringLiteral("Fehler"), QStringLiteral("ErrorText"),
            QStringLiteral("EditErrorText"));
    addEdit(g, 2, 0, QStringLiteral("Formular"), QStringLiteral("FormularIDa"),
            QStringLiteral("EditFormularIDa"));
    addEdit(g, 2, 3, QStringLiteral("Versuche"), QStringLiteral("Versuche"),
            QStringLiteral("EditVersuche"));
    for (vx::ui::DbEdit* e : Panel->findChildren<vx::ui::DbEdit*>())
        e->setReadOnly(true);
    QGridLayout* k =
        addPanelGroup(QStringLiteral(" Kuvertix "), QStringLiteral("GroupBoxKuvertix"));
    ButtonStop = knopf(k, 0, 0, "ButtonStop", QStringLiteral("Abbrechen"),
                       QStringLiteral("Kuvertix-Job abbrechen [F7]"));
    ButtonDateien = knopf(k, 0, 1, "ButtonDateien", QStringLiteral("Dateien"),
                          QStringLiteral("Dateien zum Kuvertix-Job anzeigen [F3]"));
    ButtonSenden = knopf(k, 0, 2, "ButtonSenden", QStringLiteral("Versenden"),
                         QStringLiteral("Alle wartenden Kuvertix-Jobs versenden"));
    k->setColumnStretch(3, 1);

    // The columns fit the designed width, the execution with its employee's name.
    setGridColumns({{"ID", 50, "Job"},
                    {"Ausfuehrung", 250, "Ausführung"},
                    {"Ereignis", 170, "Ereignis"},
                    {"StatusText", 140, "Status"},
                    {"ErrorText", 110, "Fehler"}});
    DBGrid->setCellStyler([this](int row, int, bool selected, bool) {
        vx::ui::CellStyle style;
        const vx::ui::CursorModel* m = DBGrid->cursorModel();
        const int status = m ? m->value(row, QStringLiteral("Status")).toInt() : 0;
        const StatusFarben farben = statusFarben(status);
        if (selected) {
            style.background = farben.hintergrund;
            if (style.background.isValid())
                style.foreground = Qt::black;
        } else {
            style.foreground = farben.schrift;
        }
        return style;
    });
    vx::ui::connectGuarded(ButtonStop, &QToolButton::clicked, this, [this] { stoppen(); });
    vx::ui::connectGuarded(ButtonDateien, &QToolButton::clicked, this, [this] { dateienZeigen(); });
    vx::ui::connectGuarded(ButtonSenden, &QToolButton::clicked, this, [this] { senden(); });
    vx::ui::connectGuarded(ButtonAdresse, &QToolButton::clicked, this,
                           [this] { adresseOeffnen(); });
    connect(dataSource(), &vx::db::DataSource::dataChanged, this, [this](vx::db::Field* f) {
        if (!f || f->fieldName() == u"Status" || f->fieldName() == u"Mail")
            knoepfe();
    });
    // A job carries no audit fields.
    GroupBoxEdit->hide();
    SetMode(1);
    finishCreate();
    DBNavigator->setVisibleButtons({vx::ui::DbNavigator::First, vx::ui::DbNavigator::Prior,
                                    vx::ui::DbNavigator::Next, vx::ui::DbNavigator::Last,
                                    vx::ui::DbNavigator::Refresh});
}

TFormDruckJob::StatusFarben TFormDruckJob::statusFarben(int status) {
    switch (status) {
        case 1:
        case 8:
        case 10:
            return {Qt::red, Qt::red};
        case 2:
            return {Qt::magenta, Qt::magenta};
        case 4:
            return {Qt::blue, Qt::yellow};
        case 7:
            return {QColor(0, 128, 0), Qt::green};
        default:
            return {};
    }
}

void TFormDruckJob::SetMode(int mode) {
    mode_ = mode;
    setWindowTitle(mode == 2 ? QStringLiteral("Kuvertix-Protokoll")
                             : QStringLiteral("Druck-Protokoll"));
    setHelpCode(39000 + mode);
    EditBeleg->setVisible(mode == 2);
    LabelBeleg->setVisible(mode == 2);
}

void TFormDruckJob::showList() {
    knoepfe();
}

QString TFormDruckJob::folder() const {
    if (!mailFolder.isEmpty())
        return mailFolder;
    const TDatenModulIni* ini = DatenModulIni();
    return ini ? ini->Kuvertix.Verzeichnis : QString();
}

void TFormDruckJob::knoepfe() {
    vx::db::Table* t = table();
    const bool da = t && t->isOpen() && !t->isEmpty();
    const int status = da ? t->fieldByName(QStringLiteral("Status")).asInteger() : 0;
    ButtonStop->setEnabled(da && status >= 2 && status <= 4);
    ButtonDateien->setEnabled(da && t->fieldByName(QStringLiteral("Mail")).asInteger() == 1);
}

void TFormDruckJob::stoppen() {
    if (!ButtonStop->isEnabled() || !vx::ui::askYesNo(QStringLiteral("Mail-Job abbrechen?")))
        return;
    vx::printforms::KuvertixJobStoppen(*table(), folder());
    knoepfe();
}

void TFormDruckJob::dateienZeigen() {
    if (!ButtonDateien->isEnabled())
        return;
    TDlgKuvertixFile dialog(this);
    dialog.fill(folder(), table()->fieldByName(QStringLiteral("ID")).asInteger());
    vx::ui::runModal(dialog);
}

void TFormDruckJob::senden() {
    vx::batch::BatchRunner& r = runner ? *runner : vx::batch::runner();
    vx::printforms::AlleKuvertixJobsStarten(*table(), r, vx::core::toolsGlobals().CurrentMandantID);
    knoepfe();
}

void TFormDruckJob::adresseOeffnen() {
    const vx::db::Field& f = table()->fieldByName(QStringLiteral("AdresseID"));
    if (f.isNull()) {
        vx::ui::showError(QStringLiteral("Keine Adresse verknüpft!"));
        return;
    }
    const int id = f.asInteger();
    const QVariantList found =
        DatenModul()->TAdressen->lookup(QStringLiteral("ID"), {id}, QStringLiteral("ID"));
    if (found.isEmpty() || !found.first().isValid()) {
        vx::ui::showError(QStringLiteral("Adresse Nummer %1 nicht gefunden!").arg(id));
        return;
    }
    if (adresseZeigen)
        adresseZeigen(id);
}

bool TFormDruckJob::memberKeyDown(QKeyEvent& event) {
    if (event.modifiers() != Qt::NoModifier)
        return false;
    if (event.key() == Qt::Key_F7) {
        stoppen();
        return true;
    }
    if (event.key() == Qt::Key_F3) {
        dateienZeigen();
        return true;
    }
    return false;
}

void ShowDruckJobs(QWidget* control, int linkTable, const QString& linkIDa, int linkBarcode,
                   int linkGruppeID, int linkID) {
    vx::db::Table& jobs = *DatenModul()->TDruckJob;
    const int mandant = vx::core::toolsGlobals().CurrentMandantID;
    if (linkTable != 0) {
        const QVariantList key{mandant, linkTable, linkID, linkIDa, linkGruppeID, linkBarcode};
        jobs.setIndexName(QStringLiteral("LinkIdx"));
        jobs.setRange(key, key);
    } else {
        jobs.setIndexName(QStringLiteral("MailIdx"));
        jobs.setRange({mandant, 1}, {mandant, 1});
    }
    {
        TFormDruckJob form;
        form.SetMode(linkTable != 0 ? 1 : 2);
        form.trennerAction()->setVisible(false);
        vx::ui::placeFormNear(&form, control);
        vx::ui::runModal(form);
    }
    jobs.cancelRange();
    jobs.setIndexName({});
}
