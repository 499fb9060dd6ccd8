/*
 * Edits one record of the rounding table through four data-bound edits that share a data source.
 * The save button and F2 both end in Speichern, which first writes the edits into the record, then
 * checks the record and posts it last. A failure at any of these steps leaves the record in edit
 * and the dialog open. Closing cancels whatever is still being edited, so a record changes only by
 * a successful post.
 */
#include "articles/mass/forms/TDlgPreisRundung.h"

#include "articles/mass/PreisRundungTabelle.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/OkCancelButtons.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Insert is a new band, Edit an existing one; both hold unposted changes that can be posted or
// cancelled.
bool editing(const vx::db::Table& t) {
    return t.state() == vx::db::State::Edit || t.state() == vx::db::State::Insert;
}

}  // namespace

TDlgPreisRundung::TDlgPreisRundung(vx::db::DataSource& source, int waehrungDezimalen,
                                   QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgPreisRundung"), parent),
      source_(source),
      dezimalen_(waehrungDezimalen) {
    setWindowTitle(QStringLiteral("Preis-Rundungsformel"));
    setHelpCode(81310);
    setKeyPreview(true);
    const auto bound = [this](const char* field, const char* name) {
        auto* e = new vx::ui::DbEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setDataSource(&source_);
        e->setDataField(QString::fromLatin1(field));
        return e;
    };
    EditPreisBis = bound("PreisBis", "EditPreisBis");
    EditTeiler = bound("Teiler", "EditTeiler");
    EditRest = bound("RestRundenAuf", "EditRest");
    EditMaximal = bound("MaximalAbrungen", "EditMaximal");
    const vx::ui::OkCancelButtons buttons = vx::ui::okCancelButtons(
        this, QStringLiteral("Speichern"), QStringLiteral("ButtonSpeichern"));
    ButtonSpeichern = buttons.ok;
    ButtonAbbrechen = buttons.cancel;
    vx::ui::connectGuarded(ButtonSpeichern, &QPushButton::clicked, this, [this] { Speichern(); });

    auto* grid = new QGridLayout;
    const std::pair<const char*, vx::ui::DbEdit*> rows[] = {{"bis Preis", EditPreisBis},
                                                            {"Teiler", EditTeiler},
                                                            {"Rest runden auf", EditRest},
                                                            {"maximal abrunden", EditMaximal}};
    int row = 0;
    for (const auto& [label, edit] : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(label), this), row, 0);
        grid->addWidget(edit, row++, 1);
    }
    // The loop has moved row one past the end, so row - 1 is 3, the row of "maximal abrunden",
    // whose unit this text gives.
    grid->addWidget(new QLabel(QStringLiteral("des ungerundeten Preises"), this), row - 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(vx::ui::buttonRow(buttons));
}

void TDlgPreisRundung::formShow() {
    EditPreisBis->setFocus();
}

// After a successful post the table is no longer in edit, so the cancel is skipped and the saved
// band stays.
void TDlgPreisRundung::formClose() {
    vx::db::Table* t = source_.dataSet();
    if (t && editing(*t))
        t->cancel();
}

// Shift+F2 is passed on. A plain F2 counts as handled even when Speichern refuses.
bool TDlgPreisRundung::formKeyDown(QKeyEvent& event) {
    if (event.key() == Qt::Key_F2 && !(event.modifiers() & Qt::ShiftModifier)) {
        Speichern();
        return true;
    }
    return false;
}

bool TDlgPreisRundung::Speichern() {
    vx::db::Table* t = source_.dataSet();
    if (!t || !editing(*t))
        return false;
    ButtonSpeichern->setFocus();
    // The check below reads the record and not the edits, so all four must have been written
    // first. The first edit that refuses its text ends the save.
    for (vx::ui::DbEdit* e : {EditPreisBis, EditTeiler, EditRest, EditMaximal})
        if (!e->link()->updateRecord())
            return false;
    // The error names its field; the edit bound to that field gets the focus, after the message
    // has been closed.
    if (const auto fehler = vx::articles::PreisRundungPruefen(*t, dezimalen_)) {
        vx::ui::showError(fehler->text);
        for (vx::ui::DbEdit* e : {EditPreisBis, EditTeiler, EditRest, EditMaximal})
            if (e->link()->dataField() == fehler->feld)
                e->setFocus();
        return false;
    }
    // A band with this limit exists already: the rule's box has told so, the edit stays.
    if (!vx::ui::guarded([&] { t->post(); }))
        return false;
    setModalResult(vx::ui::DialogResult::Ok);
    return true;
}
