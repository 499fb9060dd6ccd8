/*
 * Lists UPS parcels in a read-only grid, offers to book all unbooked documents and, for the
 * current parcel, a mail, the tracking page or a jump to its document or address. The rows come
 * from a table passed in, and mode decides which menu entries are shown. A jump does not navigate
 * by itself: it stores a target and closes the form with Ok. Booking and mailing depend on ports
 * that the program fills, and their buttons are enabled accordingly when the form is built.
 */
#include "shipping/ups/forms/TFormUPSPakete.h"

#include "core/jobs/BatchRunner.h"
#include "core/jobs/RunJob.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/os/Shell.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"
#include "shell/tasks/TaskLinks.h"
#include "shipping/ups/UpsBelegeBuchen.h"
#include "shipping/ups/UpsPaketListe.h"
#include "shipping/ups/UpsVersandPorts.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* upsToolButton(QWidget* parent, const char* name, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(hint);
    b->setToolTip(hint);
    return b;
}

}  // namespace

// pakete must outlive the form: the grid's data source points at it, and the row actions read its
// current record.
TFormUPSPakete::TFormUPSPakete(vx::db::Table& pakete, int mode, const QString& upsLink,
                               QWidget* parent)
    : Form(QStringLiteral("TFormUPSPakete"), parent),
      pakete_(pakete),
      source_(new vx::db::DataSource(&pakete, this)),
      mode_(mode),
      upsLink_(upsLink) {
    setWindowTitle(QStringLiteral("UPS-Pakete"));
    setHelpCode(9790);
    auto* top = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    ButtonBuchen = upsToolButton(this, "ButtonBuchen", QStringLiteral("Zugehörige Belege buchen"));
    // Decided once here, so the port has to be filled before the form is built.
    ButtonBuchen->setEnabled(static_cast<bool>(vx::shipping::ups::upsBuchungPorts().belegBuchen));
    ButtonInternet =
        upsToolButton(this, "ButtonInternet", QStringLiteral("Paketverfolgung im Internet"));
    ButtonKuvertix = upsToolButton(this, "ButtonKuvertix", QStringLiteral("Kuvertix versenden"));
    const vx::shipping::ups::UpsVersandPorts& ports = vx::shipping::ups::upsVersandPorts();
    // The order matters: mailAngeboten is called only after it is known to be filled, since
    // calling an empty std::function throws.
    ButtonKuvertix->setEnabled(ports.mailAngeboten && ports.belegMail && ports.mailAngeboten());
    for (QToolButton* b : {ButtonBuchen, ButtonInternet, ButtonKuvertix})
        tools->addWidget(b);
    tools->addStretch();
    top->addLayout(tools);
    DBGrid = new vx::ui::DbGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setDataSource(source_);
    DBGrid->setReadOnly(true);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setGridLayout({{QStringLiteral("Datum"), 80, true, vx::ui::ColumnAlignment::Left,
                            QStringLiteral("Datum")},
                           {QStringLiteral("Hauptkontrollnummer"), 180, true,
                            vx::ui::ColumnAlignment::Left, QStringLiteral("Nummer")},
                           {QStringLiteral("Referenz1"), 160, true, vx::ui::ColumnAlignment::Left,
                            QStringLiteral("Referenz1")}});
    // Parcels whose documents are not booked yet stand out in red.
    DBGrid->setCellStyler([this](int row, int, bool selected, bool) {
        // Null has to be tested before the number: toInt would turn it into 0, the value that
        // marks an unbooked parcel, and the row would be painted red.
        const QVariant status = DBGrid->cursorModel()->value(row, QStringLiteral("Status"));
        if (status.isNull() || status.toInt() != 0)
            return vx::ui::CellStyle{};
        return selected ? vx::ui::CellStyle{QColor(Qt::red), QColor(Qt::white)}
                        : vx::ui::CellStyle{QColor(), QColor(Qt::red)};
    });
    top->addWidget(DBGrid, 1);

    PopupMenuUPS = new QMenu(this);
    PopupMenuUPS->setObjectName(QStringLiteral("PopupMenuUPS"));
    const auto item = [this](const char* name, const QString& text, void (TFormUPSPakete::*run)()) {
        QAction* a = PopupMenuUPS->addAction(text);
        a->setObjectName(QLatin1String(name));
        vx::ui::connectGuarded(a, &QAction::triggered, this, [this, run] { (this->*run)(); });
        return a;
    };
    PMBelegAnzeigen =
        item("PMBelegAnzeigen", QStringLiteral("Beleg anzeigen"), &TFormUPSPakete::BelegAnzeigen);
    PMAdresseAnzeigen = item("PMAdresseAnzeigen", QStringLiteral("Adresse anzeigen"),
                             &TFormUPSPakete::AdresseAnzeigen);
    PMZumBelegWechseln = item("PMZumBelegWechseln", QStringLiteral("Zum Beleg wechseln"),
                              &TFormUPSPakete::ZumBelegWechseln);
    PMZurAdresseWechseln = item("PMZurAdresseWechseln", QStringLiteral("Zur Adresse wechseln"),
                                &TFormUPSPakete::ZurAdresseWechseln);
    // Entries the mode does not offer are hidden, while a missing port above only greys its button
    // out.
    const vx::shipping::ups::UpsListAngebot angebot = vx::shipping::ups::UpsListAngebotFuer(mode);
    PMBelegAnzeigen->setVisible(angebot.belegAnzeigen);
    PMZumBelegWechseln->setVisible(angebot.zumBeleg);
    PMAdresseAnzeigen->setVisible(angebot.adresseAnzeigen);
    PMZurAdresseWechseln->setVisible(angebot.zurAdresse);
    ButtonBuchen->setVisible(angebot.buchen);
    DBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the position in viewport coordinates, so the viewport has to map it to
    // the screen; mapping through the grid would shift the menu by the frame and the header.
    connect(DBGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenuUPS->popup(DBGrid->viewport()->mapToGlobal(p)); });
    vx::ui::connectGuarded(ButtonInternet, &QToolButton::clicked, this, [this] { Internet(); });
    vx::ui::connectGuarded(ButtonKuvertix, &QToolButton::clicked, this,
                           [this] { KuvertixClick(); });
    vx::ui::connectGuarded(ButtonBuchen, &QToolButton::clicked, this, [this] { BuchenClick(); });

    // The column widths add up to 80 + 180 + 160 = 420, which fits into 460; as the minimum, this
    // size keeps them in view.
    const QSize design(460, 380);
    resize(design);
    setMinimumSize(design);
    setStoredHeightKey(QStringLiteral("FormUPSPakete"));
}

void TFormUPSPakete::formShow() {
    ButtonInternet->setVisible(!upsLink_.isEmpty());
    DBGrid->setFocus();
}

// Open and non-empty are tested before a field is read. Group and id are both required, because a
// document is addressed by the pair.
bool TFormUPSPakete::hatBeleg() {
    if (!pakete_.isOpen() || pakete_.isEmpty() || pakete_.fieldByName("BelegID").isNull() ||
        pakete_.fieldByName("BelegGruppeID").isNull())
        return false;
    return true;
}

bool TFormUPSPakete::hatAdresse() {
    return pakete_.isOpen() && !pakete_.isEmpty() && !pakete_.fieldByName("AdresseID").isNull();
}

// Stores the target before closing, so it is in place when the form's modal run ends. art and key
// belong together: 30 goes with a document key, 10 with an address id.
void TFormUPSPakete::springe(int art, const QString& key) {
    sprungArt_ = art;
    sprungKey_ = key;
    setModalResult(vx::ui::DialogResult::Ok);
}

void TFormUPSPakete::BelegAnzeigen() {
    if (!hatBeleg())
        vx::ui::showError(QStringLiteral("Dieses Paket ist keinem Beleg zugeordnet!"));
}

void TFormUPSPakete::AdresseAnzeigen() {
    if (!hatAdresse())
        vx::ui::showError(QStringLiteral("Dieses Paket ist keiner Adresse zugeordnet!"));
}

void TFormUPSPakete::ZumBelegWechseln() {
    // The menu can also be opened on an empty list or on a parcel without a document, hence the
    // test at the time of the click.
    if (!hatBeleg()) {
        vx::ui::showError(QStringLiteral("Dieses Paket ist keinem Beleg zugeordnet!"));
        return;
    }
    springe(30, vx::shell::tasks::DocumentJumpKey(pakete_.fieldByName("BelegGruppeID").asInteger(),
                                                  pakete_.fieldByName("BelegID").asInteger()));
}

void TFormUPSPakete::ZurAdresseWechseln() {
    if (!hatAdresse()) {
        vx::ui::showError(QStringLiteral("Dieses Paket ist keiner Adresse zugeordnet!"));
        return;
    }
    springe(10, pakete_.fieldByName("AdresseID").asString());
}

void TFormUPSPakete::BuchenClick() {
    vx::batch::BatchRunner& runner = vx::batch::runner();
    // A click while another batch job runs is dropped without a message.
    if (runner.isBusy())
        return;
    vx::batch::JobStart start;
    start.aktion = vx::shipping::ups::kUpsBelegeBuchenJob;
    start.headline = QStringLiteral("Belege buchen");
    start.frage = QStringLiteral("Alle ungebuchten Belege zum Versand buchen?");
    const std::optional<vx::batch::JobErgebnis> r = vx::batch::runJob(runner, start);
    // The job booked through a module of its own: the list reads the parcels afresh.
    pakete_.refresh();
    DBGrid->cursorModel()->refresh();
    // The refresh above happens whatever the outcome, as a run that stopped early may have booked
    // some documents already. The closing message with its two counters appears only after a
    // complete run.
    if (r && r->vollstaendig)
        vx::ui::showInformation(vx::shipping::ups::UpsBuchenFertigText(r->counter1, r->counter2));
}

void TFormUPSPakete::KuvertixClick() {
    const vx::shipping::ups::UpsVersandPorts& ports = vx::shipping::ups::upsVersandPorts();
    if (!ports.belegMail || !pakete_.isOpen() || pakete_.isEmpty())
        return;
    if (!hatBeleg()) {
        vx::ui::showError(QStringLiteral("Diesem Paket ist kein Beleg zugeordnet!"));
        return;
    }
    // The document list's own parcels belong to its current document.
    ports.belegMail(pakete_.fieldByName("BelegGruppeID").asInteger(),
                    pakete_.fieldByName("BelegID").asInteger(), mode_ != 2);
}

// Handles two kinds of link. Without '@' the page opens as it is and the parcel number goes to the
// clipboard for pasting. With '@' the URL is built by UpsTrackingUrl from link and number, and
// nothing opens when it yields none.
void TFormUPSPakete::Internet() {
    if (!pakete_.isOpen() || pakete_.isEmpty() || upsLink_.isEmpty())
        return;
    const QString nummer = pakete_.fieldByName("Hauptkontrollnummer").asString();
    if (!upsLink_.contains(u'@')) {
        QApplication::clipboard()->setText(nummer);
        // Strict parsing and the scheme test keep a setting that is not a web address, such as a
        // file path, from being handed to the system. The clipboard has the number either way.
        if (const QUrl url(upsLink_, QUrl::StrictMode);
            url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https"))
            vx::os::openUrl(url);
        return;
    }
    if (const auto url = vx::shipping::ups::UpsTrackingUrl(upsLink_, nummer))
        vx::os::openUrl(*url);
}
