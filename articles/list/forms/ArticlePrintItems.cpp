/*
 * Offers the printing and export of articles from the window's menu and the print button, and
 * hands the work to the functions in `printing_`; an output whose function is empty stays
 * disabled. Whole-list outputs pass through wholeList, which ends element picking and rests the
 * filter around the call. Labels may instead start a collection: `sammeln_` is then set, the grids
 * change colour, choices in the grid go to the collection, and the print button ends it.
 */
#include "articles/list/forms/ArticlePrintItems.h"

#include "articles/forms/TFormArtikel.h"
#include "articles/list/ListCommandTexts.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/Switches.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/PeriodChoice.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPalette>
#include <QPointer>
#include <QScopeGuard>
#include <QToolButton>

namespace vx::articles {

namespace {

// The print forms' number of the article table.
constexpr int kArtikel = 20;

}  // namespace

// The flags are read from `printing_`, because the parameter has already been moved from when the
// body runs.
ArticlePrintItems::ArticlePrintItems(TFormArtikel& form, ArticlePrinting printing)
    : QObject(&form), form_(form), printing_(std::move(printing)) {
    setObjectName(QStringLiteral("ArticlePrintItems"));
    PopupMenuPrint = new QMenu(&form);
    PopupMenuPrint->setObjectName(QStringLiteral("PopupMenuPrint"));
    popup_ = PopupMenuPrint;
    const struct {
        const char* menuItem;
        const char* popupItem;
        const char* caption;
        bool present;
        void (ArticlePrintItems::*click)();
    } items[] = {
        {"DruckListe", "Liste2", "Liste", bool(printing_.liste),
         &ArticlePrintItems::DruckListeClick},
        {"DruckEtiketten", "Etiketten2", "Etiketten", bool(printing_.etiketten),
         &ArticlePrintItems::DruckEtikettenClick},
        {"DruckFormular", "Formular2", "Formular", bool(printing_.formular),
         &ArticlePrintItems::DruckFormularClick},
    };
    bool any = false;
    for (const auto& i : items) {
        QAction* popup = PopupMenuPrint->addAction(QString::fromLatin1(i.caption));
        popup->setObjectName(QString::fromLatin1(i.popupItem));
        // The menu action belongs to the window and may be missing; the pop-up action is made
        // here. Both get the same state and the same click method.
        for (QAction* a : {form.item(QString::fromLatin1(i.menuItem)), popup}) {
            if (!a)
                continue;
            a->setEnabled(i.present);
            // `click` is copied into the lambda, as the table of items is gone when the
            // constructor returns.
            ui::connectGuarded(a, &QAction::triggered, this,
                               [this, click = i.click] { (this->*click)(); });
        }
        // The print button needs only one of the three pop-up outputs; export and turnover do not
        // count, since they are not in its pop-up.
        any = any || i.present;
    }
    if (QAction* exportieren = form.item(QStringLiteral("ArtikeleXportieren1"))) {
        exportieren->setEnabled(bool(printing_.exportieren));
        ui::connectGuarded(exportieren, &QAction::triggered, this,
                           [this] { ArtikeleXportierenClick(); });
    }
    for (const auto& [name, export_] :
         {std::pair{"Umsatzliste1", false}, std::pair{"ArtikelUmstze1", true}})
        if (QAction* umsatz = form.item(QString::fromLatin1(name))) {
            umsatz->setEnabled(bool(printing_.umsatz));
            ui::connectGuarded(umsatz, &QAction::triggered, this,
                               [this, export_ = export_] { ArtikelUmsatzAusgabe(export_); });
        }
    QAction* button = form.ButtonPrint->defaultAction();
    button->setEnabled(any);
    ui::connectGuarded(button, &QAction::triggered, this, [this] { ButtonPrintClick(); });
    // The handler stays in the window's list after this object is deleted; the QPointer is then
    // null and the choice is declined. True means the choice was used for the collection.
    form.gridChoice.append([items = QPointer<ArticlePrintItems>(this)] {
        if (!items || !items->sammeln_)
            return false;
        if (items->printing_.etikettSammeln)
            items->printing_.etikettSammeln();
        return true;
    });
}

ArticlePrintItems::~ArticlePrintItems() {
    // A collection still running ends with the window, without printing.
    if (sammeln_ && printing_.sammlungBeenden)
        printing_.sammlungBeenden(false);
    delete popup_.data();
}

// The guard restores the filter however `output` ends, also after a cancelled dialog inside it.
// Picking ends first, because that may change the index and the current article.
void ArticlePrintItems::wholeList(bool keepPosition, const std::function<void()>& output) {
    if (auswahlBeenden)
        auswahlBeenden();
    form_.SuspendFilter(false, keepPosition);
    const auto restore = qScopeGuard([this] { form_.RestoreFilter(); });
    output();
}

void ArticlePrintItems::ButtonPrintClick() {
    if (!sammeln_) {
        PopupMenuPrint->popup(QCursor::pos());
        return;
    }
    endLabelCollection();
}

void ArticlePrintItems::endLabelCollection() {
    if (!sammeln_)
        return;
    // Cleared before the question, so that a further call returns at once and no choice is
    // collected while the question is open.
    sammeln_ = false;
    faerben(QPalette());
    QAction* button = form_.ButtonPrint->defaultAction();
    button->setChecked(false);
    button->setCheckable(false);
    const bool drucken = ui::askYesNo(QStringLiteral("Etiketten drucken?"));
    if (printing_.sammlungBeenden)
        printing_.sammlungBeenden(drucken);
}

// The article grid, and with batches the batch grid too, show that picking collects labels.
void ArticlePrintItems::faerben(const QPalette& palette) {
    form_.DBGridArtikel->setPalette(palette);
    if (!core::switches().System.ArtikelLose)
        return;
    // The batch grid is looked up by name each time and may be missing.
    if (auto* lose = form_.findChild<ui::DbGrid*>(QStringLiteral("DBGridLose")))
        lose->setPalette(palette);
}

void ArticlePrintItems::beginLabelCollection() {
    sammeln_ = true;
    // Starts from the grid's present palette and changes only the base colour; the empty palette
    // in endLabelCollection takes this back.
    QPalette aqua = form_.DBGridArtikel->palette();
    aqua.setColor(QPalette::Base, QColor(0, 255, 255));
    faerben(aqua);
    QAction* button = form_.ButtonPrint->defaultAction();
    button->setCheckable(true);
    button->setChecked(true);
}

void ArticlePrintItems::DruckListeClick() {
    if (printing_.liste)
        wholeList(false, [this] { printing_.liste(QStringLiteral("LiArtikel"), kArtikel); });
}

void ArticlePrintItems::ArtikeleXportierenClick() {
    if (printing_.exportieren)
        wholeList(true, [this] { printing_.exportieren(QStringLiteral("ExArtikel"), kArtikel); });
}

// Runs the turnover forms for both the list and the export; `export_` selects the form group and
// is also passed on.
void ArticlePrintItems::ArtikelUmsatzAusgabe(bool export_) {
    QAction* funktion = form_.item(QStringLiteral("Funktion1"));
    db::Table* t =
        form_.DBGridArtikel->dataSource() ? form_.DBGridArtikel->dataSource()->dataSet() : nullptr;
    if (!printing_.umsatz || !funktion || !funktion->isVisible() || !t)
        return;
    wholeList(false, [this, t, export_] {
        // The period is asked with the filter already resting; after a cancel wholeList restores
        // it and nothing else was changed.
        const std::optional<ui::Period> p = ui::artikelUmsatzZeitraumWaehlen();
        if (!p)
            return;
        bool prepared = false;
        // Both dates are the first of a month: March to May 2024 gives 1 March and 1 May 2024. The
        // callback switches to the primary order and refers to the local `prepared`, so it must be
        // called before `umsatz` returns.
        printing_.umsatz(export_ ? QStringLiteral("ExArtUmsatz") : QStringLiteral("LiArtUmsatz"),
                         kArtikel, export_, QDate(p->year, p->monthFrom, 1),
                         QDate(p->year, p->monthTo, 1), [t, &prepared] {
                             prepared = true;
                             t->setIndexName(QString());
                         });
        // If the callback never ran, the order was not changed, and the list keeps its current
        // article.
        if (!prepared)
            return;
        form_.ApplyIndex();
        t->first();
    });
}

// Chooses between general labels and the article's own form, then either prints or starts a
// collection, as `sammelt` reports.
void ArticlePrintItems::DruckEtikettenClick() {
    // A second call ends the collection that runs.
    if (sammeln_) {
        endLabelCollection();
        return;
    }
    if (!printing_.etiketten)
        return;
    if (auswahlBeenden)
        auswahlBeenden();
    QString vorgabe;
    // No data set, a closed or an empty one gives an empty key, which leads straight to the
    // general labels without a question.
    db::Table* t =
        form_.DBGridArtikel->dataSource() ? form_.DBGridArtikel->dataSource()->dataSet() : nullptr;
    const QString key = t && t->isOpen() && !t->isEmpty()
                            ? t->fieldByName(QStringLiteral("EtikettFormularIDa")).asString()
                            : QString();
    if (!key.isEmpty()) {
        if (printing_.formularVorhanden && printing_.formularVorhanden(key)) {
            // The captions give the results their meaning here: Yes is general and leaves
            // `vorgabe` empty, No is the article's own form and sets it to the key.
            const ui::DialogResult r = ui::askWithButtons(
                QStringLiteral("Welche Etiketten möchten Sie drucken?"),
                ui::MessageKind::Confirmation,
                {ui::DialogResult::Yes, ui::DialogResult::No, ui::DialogResult::Cancel},
                {QStringLiteral("&Allgemeine"), QStringLiteral("&Artikelspezifische"), QString()});
            if (r != ui::DialogResult::Yes && r != ui::DialogResult::No)
                return;
            if (r == ui::DialogResult::No)
                vorgabe = key;
        } else {
            // The error does not end the command: printing goes on with the general labels.
            ui::showError(EtikettFormularFehlt(key));
        }
    }
    // The collection may begin only after `etiketten` has returned true.
    if (!printing_.etiketten(QStringLiteral("EtArtikel"), kArtikel, vorgabe))
        return;
    if (printing_.sammelt && printing_.sammelt())
        beginLabelCollection();
}

void ArticlePrintItems::DruckFormularClick() {
    if (!printing_.formular)
        return;
    if (auswahlBeenden)
        auswahlBeenden();
    // The shared runner is asked here, as this class holds no runner of its own.
    if (batch::runner().isBusy())
        return;
    printing_.formular(QStringLiteral("Artikel"), kArtikel);
}

}  // namespace vx::articles
