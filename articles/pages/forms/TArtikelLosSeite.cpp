/*
 * Fills a read-only grid from the shared batch table and moves batches between articles. The
 * range, cursor and finished flag belong to the article rules and their data module, so handlers
 * fetch both again through the callbacks and keep no pointer. Moving a batch takes two clicks: the
 * first stores its ID, the second, made from the article pop-up, books it on the article current
 * by then. Code that cancels the range must have it set again, through folgen() or
 * SetArtikelIndex(), before the user goes on working.
 */
#include "articles/pages/forms/TArtikelLosSeite.h"

#include "articles/ArticleRules.h"
#include "articles/pages/DetailPages.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vx::articles {

namespace {

// Reads from the record the cursor stands on, so callers first make sure there is one, by an
// emptiness test or a successful locate().
QVariant value(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name)).value();
}

}  // namespace

TArtikelLosSeite::TArtikelLosSeite(Umgebung umgebung, QWidget* parent)
    : QWidget(parent), u_(std::move(umgebung)) {
    setObjectName(QStringLiteral("PanelLose"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    DBGridLose = new ui::DbGrid(this);
    DBGridLose->setObjectName(QStringLiteral("DBGridLose"));
    DBGridLose->setReadOnly(true);
    // The column is ignored, so a batch is coloured across its whole row.
    DBGridLose->setCellStyler([this](int row, int, bool selected, bool focused) {
        return losStyle(row, selected, focused);
    });
    layout->addWidget(DBGridLose, 1);
    auto* anzeige = new QGroupBox(QStringLiteral(" Anzeige "), this);
    anzeige->setObjectName(QStringLiteral("RadioGroupLos"));
    auto* radios = new QVBoxLayout(anzeige);
    RadioVerfuegbar = new QRadioButton(QStringLiteral("verfügbare"), anzeige);
    RadioVerfuegbar->setObjectName(QStringLiteral("RadioVerfuegbar"));
    // setChecked() does not emit clicked, so this start value runs no handler and leaves
    // LoseErledigt as it is.
    RadioVerfuegbar->setChecked(true);
    RadioErledigt = new QRadioButton(QStringLiteral("erledigte"), anzeige);
    RadioErledigt->setObjectName(QStringLiteral("RadioErledigt"));
    radios->addWidget(RadioVerfuegbar);
    radios->addWidget(RadioErledigt);
    radios->addStretch();
    layout->addWidget(anzeige);
    // Uses clicked, not toggled: toggled would fire for both buttons on one change, and also when
    // GotoLos() switches them in code.
    for (QRadioButton* r : {RadioVerfuegbar, RadioErledigt})
        ui::connectGuarded(r, &QRadioButton::clicked, this, [this] { RadioGroupLosClick(); });

    PopupMenuLose = new QMenu(this);
    PopupMenuLose->setObjectName(QStringLiteral("PopupMenuLose"));
    AufanderenArtikelbuchen1 =
        PopupMenuLose->addAction(QStringLiteral("Auf anderen Artikel buchen"));
    AufanderenArtikelbuchen1->setObjectName(QStringLiteral("AufanderenArtikelbuchen1"));
    ChangeLos = PopupMenuLose->addAction(QStringLiteral("Auf gemerkten Artikel umbuchen"));
    ChangeLos->setObjectName(QStringLiteral("ChangeLos"));
    LosDeaktivieren = PopupMenuLose->addAction(QStringLiteral("Los deaktivieren"));
    LosDeaktivieren->setObjectName(QStringLiteral("LosDeaktivieren"));
    // Texts and enabled states depend on the current batch and the remembered article, so they are
    // worked out each time the menu is about to open.
    connect(PopupMenuLose, &QMenu::aboutToShow, this, [this] { PopupMenuLosePopup(); });
    ui::connectGuarded(AufanderenArtikelbuchen1, &QAction::triggered, this,
                       [this] { AufanderenArtikelbuchen1Click(); });
    ui::connectGuarded(ChangeLos, &QAction::triggered, this, [this] { ChangeLosClick(); });
    ui::connectGuarded(LosDeaktivieren, &QAction::triggered, this,
                       [this] { LosDeaktivierenClick(); });
    // This action is handed in from the article pop-up and may be null. It stays hidden until a
    // batch waits to be moved.
    if (u_.losAufDiesenArtikel) {
        u_.losAufDiesenArtikel->setVisible(false);
        ui::connectGuarded(u_.losAufDiesenArtikel, &QAction::triggered, this,
                           [this] { LosaufdiesenArtikelbuchen1Click(); });
    }
    DBGridLose->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridLose, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        PopupMenuLose->popup(DBGridLose->viewport()->mapToGlobal(p));
    });

    // The binding happens only here: if the rules or the batch table are not there at
    // construction, the grid gets neither source nor columns.
    if (TDatenModul* d = dm(); d && d->TArtikelLose) {
        DBGridLose->setDataSource(d->dataSource(d->TArtikelLose));
        using ui::ColumnAlignment;
        DBGridLose->setGridLayout(
            {{QStringLiteral("ID"), 50, true, ColumnAlignment::Right, QStringLiteral("Nr.")},
             {QStringLiteral("BezeichnungGrid"), 200, true, ColumnAlignment::Left,
              QStringLiteral("Bezeichnung")},
             {QStringLiteral("LosIDa"), 100, true, ColumnAlignment::Left, QStringLiteral("Los")},
             {QStringLiteral("MHDatum"), 76, true, ColumnAlignment::Left, QStringLiteral("MHD")},
             {QStringLiteral("Menge"), 64, true, ColumnAlignment::Right, QStringLiteral("Menge")},
             {QStringLiteral("MengeFrei"), 64, true, ColumnAlignment::Right,
              QStringLiteral("Frei")}});
    }
}

// Asks the callback on each call; null means that it is unset or that there are no rules at the
// moment.
TDatenModul* TArtikelLosSeite::dm() const {
    ArticleRules* r = u_.regeln ? u_.regeln() : nullptr;
    return r ? &r->dataModule() : nullptr;
}

// Opens the batch table on first use, then lets the rules range it. Does nothing without rules or
// table, so handlers can call it unconditionally.
void TArtikelLosSeite::folgen() {
    ArticleRules* r = u_.regeln ? u_.regeln() : nullptr;
    if (!r || !r->dataModule().TArtikelLose)
        return;
    if (!r->dataModule().TArtikelLose->isOpen())
        r->dataModule().TArtikelLose->open();
    r->SetArtikelIndex();
}

// The choice is stored as "J" or "N" before folgen(), so the new range is set with it already in
// place.
void TArtikelLosSeite::RadioGroupLosClick() {
    if (ArticleRules* r = u_.regeln ? u_.regeln() : nullptr)
        r->LoseErledigt = RadioErledigt->isChecked() ? QStringLiteral("J") : QStringLiteral("N");
    folgen();
}

void TArtikelLosSeite::PopupMenuLosePopup() {
    TDatenModul* d = dm();
    db::Table* lose = d ? d->TArtikelLose : nullptr;
    // False for a missing, closed or empty table; the fields are then not read and a default
    // LosMenue sets the items.
    const bool row = lose && lose->isOpen() && !lose->isEmpty();
    const LosMenue m =
        row ? LosMenueZustand(value(*lose, "ID").toInt(), value(*lose, "BelegID").toInt(),
                              value(*lose, "Erledigt").toString(), value(*lose, "Aktiv").toInt())
            : LosMenue{};
    AufanderenArtikelbuchen1->setEnabled(m.umbuchen);
    LosDeaktivieren->setVisible(m.aktivierenSichtbar);
    LosDeaktivieren->setText(m.aktivierenText);
    QString* g = u_.gemerkterArtikel ? u_.gemerkterArtikel() : nullptr;
    const QString ida = g ? *g : QString();
    // Stays empty if no article is remembered or the lookup finds none, because value(0) on an
    // empty result gives an invalid value, not an error.
    QString suchCode;
    if (!ida.isEmpty() && d && d->TArtikelLink)
        suchCode = d->TArtikelLink->lookup(QStringLiteral("IDa"), {ida}, QStringLiteral("SuchCode"))
                       .value(0)
                       .toString();
    // Index 3 is the fourth caption of the list, the one used for this item.
    ChangeLos->setText(MerkenBeschriftungen(ida, suchCode).value(3));
    ChangeLos->setEnabled(row && !ida.isEmpty());
}

// First step of a move: it writes nothing to the table and only notes the batch. The conditions
// are tested again here instead of relying on the menu's enabled state.
void TArtikelLosSeite::AufanderenArtikelbuchen1Click() {
    TDatenModul* d = dm();
    db::Table* lose = d ? d->TArtikelLose : nullptr;
    if (!lose || !lose->isOpen() || lose->isEmpty())
        return;
    const LosMenue m =
        LosMenueZustand(value(*lose, "ID").toInt(), value(*lose, "BelegID").toInt(),
                        value(*lose, "Erledigt").toString(), value(*lose, "Aktiv").toInt());
    // A batch a document made stays with that document's article.
    if (!m.umbuchen)
        return;
    // The ID is kept, not the cursor, because the user now goes to another article. One batch can
    // wait at a time: choosing 17 and then 23 leaves 23.
    losUmbuchenId_ = value(*lose, "ID").toInt();
    if (u_.losAufDiesenArtikel)
        u_.losAufDiesenArtikel->setVisible(true);
}

// Second step of the move. With batch 17 waiting and article B current, it finds 17, books it on
// B's IDa, resets the ID to 0 and hides the action.
void TArtikelLosSeite::LosaufdiesenArtikelbuchen1Click() {
    TDatenModul* d = dm();
    db::Table* lose = d ? d->TArtikelLose : nullptr;
    if (!lose || losUmbuchenId_ <= 0 || !d->TArtikel)
        return;
    {
        const db::ControlsGuard quiet(*lose);
        // The waiting batch normally belongs to another article, so locate() could not find it
        // inside the current article's range.
        lose->cancelRange();
        if (!lose->locate(QStringLiteral("ID"), {losUmbuchenId_})) {
            ui::showError(QStringLiteral("Los nicht gefunden!"));
        } else if (LosUmbuchen(*lose, d->TArtikel->fieldByName(QStringLiteral("IDa")).asString())) {
            // Cleared only after a successful booking; otherwise the batch keeps waiting and the
            // action stays visible for another try.
            losUmbuchenId_ = 0;
            if (u_.losAufDiesenArtikel)
                u_.losAufDiesenArtikel->setVisible(false);
            ui::showInformation(QStringLiteral("Los umgebucht."));
        }
    }
    // Runs on success and failure alike, since the range is cancelled either way and the grid
    // would otherwise list batches of other articles.
    folgen();
}

// Moves the batch under the cursor in one step, without the waiting ID. PopupMenuLosePopup()
// disables the item when there is no batch or the remembered article is empty; here only the
// pointers are tested.
void TArtikelLosSeite::ChangeLosClick() {
    TDatenModul* d = dm();
    QString* g = u_.gemerkterArtikel ? u_.gemerkterArtikel() : nullptr;
    if (!d || !d->TArtikelLose || !g)
        return;
    LosUmbuchen(*d->TArtikelLose, *g);
    folgen();
}

// Switches the batch under the cursor and, unlike the moves, leaves the range alone.
void TArtikelLosSeite::LosDeaktivierenClick() {
    if (TDatenModul* d = dm(); d && d->TArtikelLose)
        LosAktivUmschalten(*d->TArtikelLose);
}

// Works from the batch to its article: finds the number without a range, makes its article
// current, matches the radio buttons to its state, then ranges again and puts the cursor back on
// it.
void TArtikelLosSeite::GotoLos(int nummer) {
    TDatenModul* d = dm();
    ArticleRules* r = u_.regeln ? u_.regeln() : nullptr;
    db::Table* lose = d ? d->TArtikelLose : nullptr;
    if (!r || !lose || !d->TArtikel)
        return;
    if (!lose->isOpen())
        lose->open();
    bool gefunden = false;
    {
        const db::ControlsGuard quiet(*lose);
        // The wanted batch may belong to another article or be in the state not shown now, so the
        // search must cover the whole table.
        lose->cancelRange();
        if (!lose->locate(QStringLiteral("ID"), {nummer})) {
            ui::showError(QStringLiteral("Artikel-Los \"") + QString::number(nummer) +
                          QStringLiteral("\" nicht gefunden!"));
        } else {
            // Both values are copied before the article cursor moves, so the steps below do not
            // depend on where the batch cursor stands afterwards.
            const QString erledigt = value(*lose, "Erledigt").toString();
            const QString ida = value(*lose, "ArtikelIDa").toString();
            if (!d->TArtikel->locate(QStringLiteral("IDa"), {ida})) {
                ui::showError(QStringLiteral("Artikel \"") + ida +
                              QStringLiteral("\" nicht gefunden!"));
            } else {
                gefunden = true;
                // The page comes to the front first, so that the focus goes to a grid the user can
                // see.
                if (u_.zeigen)
                    u_.zeigen();
                DBGridLose->setFocus();
                const bool fertig = erledigt == u"J";
                // For a batch with "J" while "N" is shown, RadioErledigt is checked and the flag
                // becomes "J". The flag is set by hand because setChecked() does not run
                // RadioGroupLosClick().
                if (erledigt != r->LoseErledigt) {
                    (fertig ? RadioErledigt : RadioVerfuegbar)->setChecked(true);
                    r->LoseErledigt = fertig ? QStringLiteral("J") : QStringLiteral("N");
                }
            }
        }
        // Stands outside the branches because the range was cancelled above and must come back
        // even if batch or article was not found.
        r->SetArtikelIndex();
    }
    // Setting the range may leave the cursor on another batch, so the number is located a second
    // time, now within the new range.
    if (gefunden)
        lose->locate(QStringLiteral("ID"), {nummer});
}

// Grays out inactive batches: Aktiv 0 gives gray text, 1 the normal style. A null value or a
// missing model also counts as normal.
ui::CellStyle TArtikelLosSeite::losStyle(int row, bool selected, bool focused) const {
    ui::CursorModel* m = DBGridLose->cursorModel();
    const QVariant aktiv = m ? m->value(row, QStringLiteral("Aktiv")) : QVariant();
    if (aktiv.isNull() || aktiv.toInt() != 0)
        return {};
    ui::CellStyle s;
    // A selected cell with focus gets a lighter gray than the others, as Qt::gray is the darker
    // #a0a0a4.
    s.foreground = selected && focused ? QColor(0xc0, 0xc0, 0xc0) : QColor(Qt::gray);
    return s;
}

}  // namespace vx::articles
