/*
 * Shows infos in three views, received, written and archived, over one grid and one memo that
 * share a data source. OpenInMode opens the data and enters the first view through ShowView, which
 * sets titles, columns and captions and hands the archive to showArchive. The window keeps no view
 * state of its own: the handlers and updateButtons ask infos_.ansicht(), so the view has to be set
 * in infos_ before they run. The handlers pass the work on to infos_ or modul_, and the function
 * keys click the same buttons. Closing loads the received view once more, whichever view was on.
 */
#include "calendar/people/forms/TFormKontaktInfos.h"

#include "calendar/appointments/TDatenModulTermin.h"
#include "core/tools/Clock.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DesignColumns.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx::calendar {

namespace {

using Ansicht = KontaktInfos::Ansicht;

}  // namespace

// Only builds and connects the widgets; no data is opened and no view chosen until OpenInMode
// runs. infos_ is built from modul before the body starts, so its tables and data sources can be
// bound here.
TFormKontaktInfos::TFormKontaktInfos(TDatenModulTermin& modul, QWidget* parent)
    : Form(QStringLiteral("TFormKontaktInfos"), parent), modul_(modul), infos_(modul) {
    setHelpCode(150);
    // The archive table gets a data source owned by this window, while the other two views share
    // infos_.DSTerm(). ShowView and showArchive switch the grid and the memo between the two.
    dsArchive_ = std::make_unique<db::DataSource>(&infos_.TArchive());
    auto knopf = [this](const char* name, const char* caption, const char* hint = nullptr) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        if (hint)
            b->setToolTip(QString::fromUtf8(hint));
        return b;
    };
    auto* column = new QVBoxLayout(this);
    auto* views = new QHBoxLayout;
    ButtonGet = knopf("ButtonGet", "&erhaltene");
    ButtonSet = knopf("ButtonSet", "&geschriebene");
    ButtonArchiv = knopf("ButtonArchiv", "&archivierte");
    for (QPushButton* b : {ButtonGet, ButtonSet, ButtonArchiv}) {
        b->setCheckable(true);
        // Auto-exclusive works among the buttons of one parent that have it set, so these three
        // release each other and the other buttons of the window are not drawn in.
        b->setAutoExclusive(true);
        views->addWidget(b);
    }
    ButtonDown = knopf("ButtonDown", "<", "vorhergehender Monat");
    EditMonat = new QLineEdit(this);
    EditMonat->setObjectName(QStringLiteral("EditMonat"));
    EditMonat->setReadOnly(true);
    EditJahr = new QLineEdit(this);
    EditJahr->setObjectName(QStringLiteral("EditJahr"));
    EditJahr->setReadOnly(true);
    ButtonUp = knopf("ButtonUp", ">", "nächster Monat");
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonDown, EditMonat, EditJahr, ButtonUp})
        views->addWidget(w);
    views->addStretch();
    column->addLayout(views);
    DBGrid = new ui::DbGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setReadOnly(true);
    // ShowView rebinds this source only when it leaves the archive, so the grid and the memo must
    // start on it here.
    DBGrid->setDataSource(infos_.DSTerm());
    column->addWidget(DBGrid, 1);
    MemoNotizen = new ui::DbMemo(this);
    MemoNotizen->setObjectName(QStringLiteral("MemoNotizen"));
    MemoNotizen->setReadOnly(true);
    MemoNotizen->setDataSource(infos_.DSTerm());
    MemoNotizen->setDataField(QStringLiteral("Notizen"));
    column->addWidget(MemoNotizen);
    auto* buttons = new QHBoxLayout;
    ButtonNew = knopf("ButtonNew", "Erfassen");
    ButtonEdit = knopf("ButtonEdit", "Ändern");
    ButtonDel = knopf("ButtonDel", "Löschen");
    ButtonOK = knopf("ButtonOK", "Info in Kontakt");
    ButtonCopy = knopf("ButtonCopy", "Antworten");
    ButtonRefresh = knopf("ButtonRefresh", "Aktualisieren");
    for (QPushButton* b : {ButtonNew, ButtonEdit, ButtonDel, ButtonOK, ButtonCopy, ButtonRefresh})
        buttons->addWidget(b);
    column->addLayout(buttons);

    connect(ButtonGet, &QPushButton::clicked, this, [this] { ShowView(Ansicht::Erhalten); });
    connect(ButtonSet, &QPushButton::clicked, this, [this] { ShowView(Ansicht::Geschrieben); });
    connect(ButtonArchiv, &QPushButton::clicked, this, [this] { ShowView(Ansicht::Archiv); });
    ui::connectGuarded(ButtonNew, &QPushButton::clicked, this, [this] { ButtonNewClick(); });
    ui::connectGuarded(ButtonEdit, &QPushButton::clicked, this, [this] { ButtonEditClick(); });
    ui::connectGuarded(ButtonDel, &QPushButton::clicked, this, [this] { ButtonDelClick(); });
    ui::connectGuarded(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
    ui::connectGuarded(ButtonCopy, &QPushButton::clicked, this, [this] { ButtonCopyClick(); });
    ui::connectGuarded(ButtonRefresh, &QPushButton::clicked, this,
                       [this] { ButtonRefreshClick(); });
    ui::connectGuarded(ButtonUp, &QPushButton::clicked, this, [this] { Monat(true); });
    ui::connectGuarded(ButtonDown, &QPushButton::clicked, this, [this] { Monat(false); });
}

// Defined here, where DataSource.h is included: the header only declares db::DataSource, and the
// unique_ptr needs the complete type to delete it.
TFormKontaktInfos::~TFormKontaktInfos() = default;

void TFormKontaktInfos::OpenInMode(int mode) {
    infos_.open();
    ShowView(mode == 1 ? Ansicht::Erhalten : Ansicht::Geschrieben);
}

// Called by the three view buttons and by OpenInMode, so it also sets the checked states, which no
// click has done in the second case. Choosing the view that is already on loads it again.
void TFormKontaktInfos::ShowView(Ansicht ansicht) {
    // Read before ShowInfoView changes the view; afterwards it could not be told whether the grid
    // still shows the archive.
    const bool warArchiv = infos_.ansicht() == Ansicht::Archiv;
    // Qt does not let the checked button of an exclusive group be unchecked directly; checking the
    // wanted one releases it. The three calls therefore work in any order.
    ButtonGet->setChecked(ansicht == Ansicht::Erhalten);
    ButtonSet->setChecked(ansicht == Ansicht::Geschrieben);
    ButtonArchiv->setChecked(ansicht == Ansicht::Archiv);
    if (ansicht == Ansicht::Archiv) {
        // The view is set first because showArchive ends in updateButtons, which asks infos_ for
        // it.
        infos_.ShowInfoView(ansicht);
        showArchive();
        return;
    }
    if (warArchiv) {
        DBGrid->setDataSource(infos_.DSTerm());
        MemoNotizen->setDataSource(infos_.DSTerm());
    }
    const bool erhalten = ansicht == Ansicht::Erhalten;
    setWindowTitle(erhalten ? QStringLiteral("Von anderen Mitarbeitern erhaltene Infos")
                            : QStringLiteral("An andere Mitarbeiter geschriebene Infos"));
    // The received view names who entered the info, the written view whom it is for, so this
    // column changes both its field and its caption with the view.
    DBGrid->setGridLayout(ui::designLayout({{"Prioritaet", 20, "P"},
                                            {"ErfasstDatum", 80, "Datum"},
                                            {"ErinnernZeit", 60, "Zeit"},
                                            {erhalten ? "ErfasstBenutzerName" : "BenutzerName", 140,
                                             erhalten ? "Info von" : "Info für"},
                                            {"StatusText", 80, "Status"},
                                            {"ArtIDa", 40, "Art"}}));
    ButtonCopy->setText(erhalten ? QStringLiteral("Antworten") : QStringLiteral("Kopieren"));
    ButtonCopy->setToolTip(erhalten ? QStringLiteral("Info beantworten [F4]")
                                    : QStringLiteral("Info kopieren [F4]"));
    // The button's caption and its action change together: ButtonOKClick turns a received info
    // into a contact and marks a written one as done.
    ButtonOK->setText(erhalten ? QStringLiteral("Info in Kontakt")
                               : QStringLiteral("Info erledigt"));
    ButtonOK->setToolTip(erhalten ? QStringLiteral("Info in Kontakt umwandeln")
                                  : QStringLiteral("Info als \"erledigt\" kennzeichnen"));
    infos_.ShowInfoView(ansicht);
    updateButtons();
}

// Opens the archive month and shows it. It runs on entering the archive, after a change of month
// and on refreshing, and expects the view in infos_ to be the archive already.
void TFormKontaktInfos::showArchive() {
    // Year 0 means that no month has been opened yet, so the current one is taken: on 16 March
    // 2026 that is March 2026. Later calls open the remembered month again, so coming back from
    // another view keeps it.
    if (infos_.archivMonat().jahr == 0)
        infos_.OpenArchiveMonth(InfoMonat::von(core::Clock::today()));
    else
        infos_.OpenArchiveMonth(infos_.archivMonat());
    setWindowTitle(QStringLiteral("An andere Mitarbeiter geschriebene, erledigte Infos"));
    const InfoMonat m = infos_.archivMonat();
    // The German locale is named explicitly, so month 3 reads "März" whatever the system's
    // language is.
    EditMonat->setText(QLocale(QLocale::German).standaloneMonthName(m.monat));
    EditJahr->setText(QString::number(m.jahr));
    DBGrid->setDataSource(dsArchive_.get());
    MemoNotizen->setDataSource(dsArchive_.get());
    DBGrid->setGridLayout(ui::designLayout({{"Prioritaet", 20, "P"},
                                            {"InfoDatum", 80, "Datum"},
                                            {"InfoZeit", 60, "Zeit"},
                                            {"ArchivBenutzerID", 60, "Info für"},
                                            {"ArtIDa", 40, "Art"}}));
    ButtonCopy->setText(QStringLiteral("Kopieren"));
    ButtonCopy->setToolTip(QStringLiteral("Info kopieren [F4]"));
    updateButtons();
}

// Follows the view held by infos_, so it must come after ShowInfoView. The month controls belong
// to the archive, where deleting and ButtonOK are switched off; editing is possible in the written
// view alone.
void TFormKontaktInfos::updateButtons() {
    const bool archiv = infos_.ansicht() == Ansicht::Archiv;
    for (QWidget* w : std::initializer_list<QWidget*>{EditMonat, EditJahr, ButtonUp, ButtonDown})
        w->setVisible(archiv);
    ButtonDel->setEnabled(!archiv);
    ButtonOK->setEnabled(!archiv);
    ButtonEdit->setEnabled(infos_.ansicht() == Ansicht::Geschrieben);
}

// Moves the archive by one month, forwards with vor. The step forward is given today's date as its
// limit: in the current month it returns the same month, and nothing is loaded.
void TFormKontaktInfos::Monat(bool vor) {
    const InfoMonat m = infos_.archivMonat();
    const InfoMonat n = vor ? m.danach(core::Clock::today()) : m.vorher();
    if (n == m)
        return;
    // Opening the month makes it the remembered one, which showArchive then reads for the two edit
    // fields.
    infos_.OpenArchiveMonth(n);
    showArchive();
}

void TFormKontaktInfos::ButtonNewClick() {
    // NewInfo returns true when the info was saved. The grid is refreshed only in the written
    // view, where the employee's own new info belongs.
    if (modul_.NewInfo() && infos_.ansicht() == Ansicht::Geschrieben)
        infos_.TTerm().refresh();
}

void TFormKontaktInfos::ButtonEditClick() {
    // The button is disabled in the other views, but this public method can also be called
    // directly.
    if (infos_.ansicht() != Ansicht::Geschrieben)
        return;
    // infos_ runs the edit and gets the dialog as a callback. If no showDlgInfo is set, the
    // callback answers false instead of calling it.
    infos_.InfoAendern([this] {
        const TerminFenster& w = modul_.fenster();
        return w.showDlgInfo && w.showDlgInfo();
    });
}

void TFormKontaktInfos::ButtonDelClick() {
    if (infos_.ansicht() == Ansicht::Geschrieben)
        infos_.InfoLoeschenGeschrieben();
    else if (infos_.ansicht() == Ansicht::Erhalten)
        infos_.InfoLoeschenErhalten();
}

void TFormKontaktInfos::ButtonOKClick() {
    if (infos_.ansicht() == Ansicht::Erhalten)
        infos_.InfoInKontakt();
    else if (infos_.ansicht() == Ansicht::Geschrieben)
        infos_.InfoErledigt();
}

// CopyInfo works on the current row of the module's TTermine, not on the row of this grid, so the
// same ID has to be found there first. Nothing happens without a row or when the ID is no longer
// found.
void TFormKontaktInfos::ButtonCopyClick() {
    db::Table& t = infos_.TTerm();
    if (infos_.ansicht() == Ansicht::Archiv || t.isEmpty())
        return;
    db::Table& m = *modul_.TTermine;
    // Refreshed before the search, so that it does not run on rows read earlier.
    m.refresh();
    if (!m.locate(QStringLiteral("ID"), {t.fieldByName(QStringLiteral("ID")).value()}))
        return;
    // True makes an answer to a received info, false a plain copy of a written one.
    if (modul_.CopyInfo(infos_.ansicht() == Ansicht::Erhalten) &&
        infos_.ansicht() == Ansicht::Geschrieben)
        t.refresh();
}

// The archive needs its own way because ShowInfoView alone does not open a month; showArchive
// loads the remembered one again.
void TFormKontaktInfos::ButtonRefreshClick() {
    if (infos_.ansicht() == Ansicht::Archiv)
        showArchive();
    else
        infos_.ShowInfoView(infos_.ansicht());
}

void TFormKontaktInfos::formClose() {
    // Every info listed in the received view is read now.
    infos_.ShowInfoView(Ansicht::Erhalten, true);
}

// Returns true for a key that was dealt with here. With a modifier held, such as Shift+F2, the key
// is left to others.
bool TFormKontaktInfos::formKeyDown(QKeyEvent& event) {
    if (event.modifiers() != Qt::NoModifier)
        return false;
    switch (event.key()) {
        case Qt::Key_F2:
            // click() does nothing on a disabled button, so the keys obey updateButtons: F7 in the
            // archive deletes nothing, yet still counts as handled.
            ButtonNew->click();
            return true;
        case Qt::Key_F4:
            ButtonCopy->click();
            return true;
        case Qt::Key_F7:
            ButtonDel->click();
            return true;
        case Qt::Key_F8:
            ButtonEdit->click();
            return true;
        default:
            return false;
    }
}

}  // namespace vx::calendar
