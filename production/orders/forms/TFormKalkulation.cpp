#include "production/orders/forms/TFormKalkulation.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/DatasetHelpers.h"
#include "core/settings/Switches.h"
#include "core/tools/DateTools.h"
#include "core/tools/NumberText.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/WindowService.h"
#include "production/orders/TDatenModulAuftrag.h"
#include "production/orders/TDatenModulKalkulation.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vx::production {

namespace {

const QString kKalkKeyFields = QStringLiteral("BelegGruppeID;BelegID;Barcode");

QLineEdit* kalkSumBox(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    return e;
}

ui::DbEdit* orderEdit(QWidget* parent, const QString& name, db::DataSource* source,
                      const QString& field) {
    auto* e = new ui::DbEdit(parent);
    e->setObjectName(name);
    e->setDataSource(source);
    e->setDataField(field);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QToolButton* kalkButton(QWidget* parent, const QString& name, const QString& text,
                        const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

bool kalkLineEditing(const db::Table& t) {
    return t.state() == db::State::Edit || t.state() == db::State::Insert;
}

ui::DbGrid* lineGrid(QWidget* parent, const QString& name, db::DataSource* source,
                     const ui::GridLayout& columns, const QStringList& readOnly) {
    auto* g = new ui::DbGrid(parent);
    g->setObjectName(name);
    g->setDataSource(source);
    g->setGridLayout(columns);
    g->setReadOnlyFields(readOnly);
    return g;
}

}  // namespace

TFormKalkulation::TFormKalkulation(TDatenModul& dm, TDatenModulKalkulation& kalk, QWidget* parent)
    : ui::Form(QStringLiteral("TFormKalkulation"), parent), dm_(dm), kalk_(kalk) {
    setWindowTitle(QStringLiteral("Kalkulation"));
    setHelpCode(35000);
    setKeyPreview(true);
    db::DataSource* order = kalk.auftraegeSource();

    ButtonSchliessen = new QPushButton(QStringLiteral("Schließen"), this);
    ButtonSchliessen->setObjectName(QStringLiteral("ButtonSchliessen"));
    ButtonLoeschen = new QPushButton(QStringLiteral("Löschen"), this);
    ButtonLoeschen->setObjectName(QStringLiteral("ButtonLoeschen"));
    ButtonLoeschen->setToolTip(QStringLiteral("Gesamte Kalkulation löschen"));
    ToolButtonRechnen = kalkButton(this, QStringLiteral("ToolButtonRechnen"), QStringLiteral("="),
                                   QStringLiteral("Kalkulation berechnen"));
    ToolButtonDrucken =
        kalkButton(this, QStringLiteral("ToolButtonDrucken"), QStringLiteral("Drucken"),
                   QStringLiteral("Formular für Auftragsposition drucken [Strg+P]"));
    auto* top = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonSchliessen, ButtonLoeschen,
                                                      ToolButtonRechnen, ToolButtonDrucken})
        top->addWidget(w);
    top->addStretch();

    PageControl = new ui::PageControl(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));

    // Labour: the order's wages, the lines and their sums.
    auto* arbeit = new QWidget(PageControl);
    arbeit->setObjectName(QStringLiteral("TabSheetArbeit"));
    auto* av = new QGridLayout(arbeit);
    av->addWidget(new QLabel(QStringLiteral("Stundensatz"), arbeit), 1, 0);
    for (int n = 1; n <= 3; ++n) {
        const size_t i = size_t(n - 1);
        LabelLohnklasse[i] = new QLabel(QStringLiteral("Gruppe %1").arg(n), arbeit);
        LabelLohnklasse[i]->setObjectName(QStringLiteral("LabelLohnklasse%1").arg(n));
        EditStundenlohn[i] = orderEdit(arbeit, QStringLiteral("EditStundenlohn%1").arg(n), order,
                                       QStringLiteral("Stundenlohn%1").arg(n));
        av->addWidget(LabelLohnklasse[i], 0, n);
        av->addWidget(EditStundenlohn[i], 1, n);
    }
    GridArbeit = lineGrid(arbeit, QStringLiteral("GridArbeit"), kalk.DSArbeit(),
                          {{QStringLiteral("KostenstelleID"), 50, true, ui::ColumnAlignment::Right,
                            QStringLiteral("KSt")},
                           {QStringLiteral("Kostenstelle"), 150, true, ui::ColumnAlignment::Left,
                            QStringLiteral("Kostenstelle")},
                           {QStringLiteral("KostenstellenSatz"), 60, true,
                            ui::ColumnAlignment::Right, QStringLiteral("Satz")},
                           {QStringLiteral("Zeit1"), 50, true, ui::ColumnAlignment::Right,
                            QStringLiteral("Gruppe 1")},
                           {QStringLiteral("Zeit2"), 50, true, ui::ColumnAlignment::Right,
                            QStringLiteral("Gruppe 2")},
                           {QStringLiteral("Zeit3"), 50, true, ui::ColumnAlignment::Right,
                            QStringLiteral("Gruppe 3")},
                           {QStringLiteral("SummeZeit"), 50, true, ui::ColumnAlignment::Right,
                            QStringLiteral("Zeit")},
                           {QStringLiteral("SummeBetrag"), 70, true, ui::ColumnAlignment::Right,
                            QStringLiteral("Betrag")}},
                          {QStringLiteral("Kostenstelle"), QStringLiteral("KostenstellenSatz"),
                           QStringLiteral("SummeZeit"), QStringLiteral("SummeBetrag")});
    av->addWidget(GridArbeit, 2, 0, 1, 6);
    av->addWidget(new QLabel(QStringLiteral("Summen"), arbeit), 3, 0);
    for (int n = 1; n <= 3; ++n) {
        EditZeit[size_t(n - 1)] = kalkSumBox(arbeit, QStringLiteral("EditZeit%1").arg(n));
        av->addWidget(EditZeit[size_t(n - 1)], 3, n);
    }
    EditZeitGesamt = kalkSumBox(arbeit, QStringLiteral("EditZeitGesamt"));
    EditBetragArbeit = kalkSumBox(arbeit, QStringLiteral("EditBetragArbeit"));
    av->addWidget(new QLabel(QStringLiteral("Zeit"), arbeit), 4, 4);
    av->addWidget(EditZeitGesamt, 3, 4);
    av->addWidget(new QLabel(QStringLiteral("Betrag"), arbeit), 4, 5);
    av->addWidget(EditBetragArbeit, 3, 5);
    PageControl->addTab(arbeit, QStringLiteral("Arbeit"));

    const auto articlePage = [this](const QString& name, const QString& caption,
                                    db::DataSource* source, bool lots, ui::DbGrid*& grid,
                                    QLineEdit*& sum) {
        auto* page = new QWidget(PageControl);
        page->setObjectName(QStringLiteral("TabSheet") + name);
        auto* v = new QGridLayout(page);
        ui::GridLayout columns{{QStringLiteral("ArtikelIDa"), 90, true, ui::ColumnAlignment::Left,
                                QStringLiteral("Artikel-Nummer")}};
        if (lots)
            columns.append({QStringLiteral("LosID"), 50, true, ui::ColumnAlignment::Right,
                            QStringLiteral("Los-ID")});
        columns.append({{QStringLiteral("Bezeichnung"), 220, true, ui::ColumnAlignment::Left,
                         QStringLiteral("Bezeichnung")},
                        {QStringLiteral("Menge"), 60, true, ui::ColumnAlignment::Right,
                         QStringLiteral("Menge")},
                        {QStringLiteral("Preis"), 70, true, ui::ColumnAlignment::Right,
                         QStringLiteral("Preis")},
                        {QStringLiteral("Gesamt"), 70, true, ui::ColumnAlignment::Right,
                         QStringLiteral("Gesamt")}});
        grid = lineGrid(page, QStringLiteral("Grid") + name, source, columns,
                        {QStringLiteral("Gesamt"), QStringLiteral("LosID")});
        v->addWidget(grid, 0, 0, 1, 3);
        sum = kalkSumBox(page, QStringLiteral("EditSumme") + name);
        v->addWidget(new QLabel(QStringLiteral("Summe"), page), 1, 1);
        v->addWidget(sum, 1, 2);
        PageControl->addTab(page, caption);
    };
    articlePage(QStringLiteral("Material"), QStringLiteral("Material"), kalk.DSMaterial(),
                core::switches().System.ArtikelLose, GridMaterial, EditSummeMaterial);
    articlePage(QStringLiteral("Fremd"), QStringLiteral("Fremdleistung"), kalk.DSFremdleistung(),
                false, GridFremd, EditSummeFremd);

    ButtonNachOben = kalkButton(this, QStringLiteral("ButtonNachOben"), QStringLiteral("▲"),
                                QStringLiteral("Position nach oben verschieben"));
    ButtonNachUnten = kalkButton(this, QStringLiteral("ButtonNachUnten"), QStringLiteral("▼"),
                                 QStringLiteral("Position nach unten verschieben"));
    ButtonZeileLoeschen = kalkButton(this, QStringLiteral("ButtonZeileLoeschen"),
                                     QStringLiteral("✕"), QStringLiteral("Zeile löschen"));
    ButtonAuswahl = kalkButton(this, QStringLiteral("ButtonAuswahl"), QStringLiteral("…"),
                               QStringLiteral("Kostenstelle oder Artikel wählen [F5]"));
    ButtonLos = kalkButton(this, QStringLiteral("ButtonLos"), QStringLiteral("Los"),
                           QStringLiteral("Los wählen"));
    ButtonLos->setVisible(core::switches().System.ArtikelLose);
    auto* lineButtons = new QHBoxLayout;
    for (QToolButton* b :
         {ButtonAuswahl, ButtonLos, ButtonNachOben, ButtonNachUnten, ButtonZeileLoeschen})
        lineButtons->addWidget(b);
    lineButtons->addStretch();

    // The summary of the three parts with their mark-ups.
    auto* summary = new QGridLayout;
    EditAufschlagLohn = orderEdit(this, QStringLiteral("EditAufschlagLohn"), order,
                                  QStringLiteral("AufschlagLohn"));
    EditAufschlagMaterial = orderEdit(this, QStringLiteral("EditAufschlagMaterial"), order,
                                      QStringLiteral("AufschlagMaterial"));
    EditAufschlagFremd = orderEdit(this, QStringLiteral("EditAufschlagFremd"), order,
                                   QStringLiteral("AufschlagFremd"));
    EditAufschlagGesamt = orderEdit(this, QStringLiteral("EditAufschlagGesamt"), order,
                                    QStringLiteral("AufschlagGesamt"));
    const std::array<std::pair<const char*, ui::DbEdit*>, 3> rows{
        {{"Arbeit", EditAufschlagLohn},
         {"Material", EditAufschlagMaterial},
         {"Fremdleistung", EditAufschlagFremd}}};
    for (size_t r = 0; r < rows.size(); ++r) {
        const QString name = QString::fromLatin1(rows[r].first);
        summary->addWidget(new QLabel(name, this), int(r), 0);
        summary->addWidget(new QLabel(QStringLiteral("+ Aufschlag"), this), int(r), 2);
        summary->addWidget(rows[r].second, int(r), 3);
        summary->addWidget(new QLabel(QStringLiteral("%"), this), int(r), 4);
        for (size_t k = 0; k < 3; ++k) {
            EditZeilen[r][k] = kalkSumBox(this, QStringLiteral("Edit%1%2").arg(name).arg(k + 1));
            summary->addWidget(EditZeilen[r][k], int(r), k == 0 ? 1 : int(k) + 4);
        }
    }
    EditSumme = kalkSumBox(this, QStringLiteral("EditSumme"));
    EditAufschlagBetrag = kalkSumBox(this, QStringLiteral("EditAufschlagBetrag"));
    EditEndbetrag = kalkSumBox(this, QStringLiteral("EditEndbetrag"));
    EditProduktionskosten = kalkSumBox(this, QStringLiteral("EditProduktionskosten"));
    summary->addWidget(new QLabel(QStringLiteral("Summe"), this), 3, 5);
    summary->addWidget(EditSumme, 3, 6);
    summary->addWidget(new QLabel(QStringLiteral("+ Aufschlag"), this), 4, 2);
    summary->addWidget(EditAufschlagGesamt, 4, 3);
    summary->addWidget(new QLabel(QStringLiteral("%"), this), 4, 4);
    summary->addWidget(EditAufschlagBetrag, 4, 6);
    summary->addWidget(new QLabel(QStringLiteral("Endbetrag"), this), 5, 5);
    summary->addWidget(EditEndbetrag, 5, 6);
    summary->addWidget(new QLabel(QStringLiteral("Produktionskosten"), this), 5, 0);
    summary->addWidget(EditProduktionskosten, 5, 1);

    auto* box = new QVBoxLayout(this);
    box->addLayout(top);
    box->addWidget(PageControl, 1);
    box->addLayout(lineButtons);
    box->addLayout(summary);

    ui::connectGuarded(ButtonSchliessen, &QPushButton::clicked, this,
                       [this] { setModalResult(ui::DialogResult::Ok); });
    ui::connectGuarded(ButtonLoeschen, &QPushButton::clicked, this,
                       [this] { ButtonLoeschenClick(); });
    ui::connectGuarded(ToolButtonRechnen, &QToolButton::clicked, this, [this] { Recalc(0); });
    ui::connectGuarded(ToolButtonDrucken, &QToolButton::clicked, this, [this] {
        SavePending();
        if (drucken)
            drucken();
    });
    ui::connectGuarded(ButtonNachOben, &QToolButton::clicked, this, [this] { MoveLine(true); });
    ui::connectGuarded(ButtonNachUnten, &QToolButton::clicked, this, [this] { MoveLine(false); });
    ui::connectGuarded(ButtonZeileLoeschen, &QToolButton::clicked, this, [this] { DeleteLine(); });
    ui::connectGuarded(ButtonAuswahl, &QToolButton::clicked, this, [this] { ChooseKey(); });
    ui::connectGuarded(ButtonLos, &QToolButton::clicked, this, [this] { ChooseLos(); });
    for (ui::DbEdit* e :
         {EditStundenlohn[0], EditStundenlohn[1], EditStundenlohn[2], EditAufschlagLohn,
          EditAufschlagMaterial, EditAufschlagFremd, EditAufschlagGesamt})
        ui::connectGuarded(e, &QLineEdit::editingFinished, this, [this] { Recalc(0); });
    for (db::Table* t : {&kalk.TArbeit, &kalk.TMaterial, &kalk.TFremdleistung})
        t->afterPost.add(QStringLiteral("TFormKalkulation"), db::RulePhase::After,
                         [this, t](db::Table&) {
                             Recalc(t == &kalk_.TArbeit ? 1 : t == &kalk_.TMaterial ? 2 : 3);
                         });
    kalk.offeneUebernahme = [this](db::Table& line) { takeOver(line); };
}

TFormKalkulation::~TFormKalkulation() {
    kalk_.offeneUebernahme = nullptr;
    for (db::Table* t : {&kalk_.TArbeit, &kalk_.TMaterial, &kalk_.TFremdleistung})
        t->afterPost.remove(QStringLiteral("TFormKalkulation"));
}

void TFormKalkulation::takeOver(db::Table& line) {
    if (&line == &kalk_.TArbeit)
        TakeKostenstelle(dm_, line, line.fieldByName("KostenstelleID").asString(),
                         kalk_.LetzterSchluessel, wahl);
    else
        TakeArtikel(dm_, line, &line == &kalk_.TMaterial, kalk_.LetzterSchluessel, wahl);
    kalk_.LetzterSchluessel =
        line.fieldByName(&line == &kalk_.TArbeit ? "KostenstelleID" : "ArtikelIDa").asString();
}

void TFormKalkulation::Prepare(const QStringList& lohnklassen) {
    for (int n = 0; n < 3; ++n)
        if (!lohnklassen.value(n).isEmpty())
            LabelLohnklasse[size_t(n)]->setText(lohnklassen.value(n));
    PageControl->setCurrentIndex(0);
}

void TFormKalkulation::formShow() {
    const bool editable = kalk_.editable();
    ButtonLoeschen->setVisible(editable);
    for (ui::DbGrid* g : {GridArbeit, GridMaterial, GridFremd})
        ui::setGridEditMode(g, editable);
    for (QToolButton* b : {ButtonAuswahl, ButtonNachOben, ButtonNachUnten, ButtonZeileLoeschen})
        b->setEnabled(editable);
    Recalc(0);
}

db::Table& TFormKalkulation::currentLines() {
    switch (PageControl->currentIndex()) {
        case 1:
            return kalk_.TMaterial;
        case 2:
            return kalk_.TFremdleistung;
        default:
            return kalk_.TArbeit;
    }
}

void TFormKalkulation::SavePending() {
    for (db::Table* t : {&kalk_.TArbeit, &kalk_.TMaterial, &kalk_.TFremdleistung})
        if (kalkLineEditing(*t))
            t->post();
}

void TFormKalkulation::Recalc(int which) {
    SavePending();
    const int decimals = dm_.Mandant.NachKommaPreis;
    const auto amount = [decimals](double v) { return core::FormatAmount(v, decimals); };
    if (which == 0 || which == 1) {
        const std::array<int, 3> z = kalk_.SummeZeiten();
        for (size_t i = 0; i < 3; ++i)
            EditZeit[i]->setText(core::MinutesToText(z[i]));
        EditZeitGesamt->setText(core::MinutesToText(z[0] + z[1] + z[2]));
    }
    const KalkulationSummen s = kalk_.Summen();
    EditBetragArbeit->setText(amount(s.arbeit.summe));
    EditSummeMaterial->setText(amount(s.material.summe));
    EditSummeFremd->setText(amount(s.fremd.summe));
    const std::array<const KalkulationZeile*, 3> rows{&s.arbeit, &s.material, &s.fremd};
    for (size_t r = 0; r < rows.size(); ++r) {
        EditZeilen[r][0]->setText(amount(rows[r]->summe));
        EditZeilen[r][1]->setText(amount(rows[r]->aufschlag));
        EditZeilen[r][2]->setText(amount(rows[r]->mitAufschlag));
    }
    EditSumme->setText(amount(s.summe));
    EditAufschlagBetrag->setText(amount(s.aufschlagGesamt));
    EditEndbetrag->setText(amount(s.endbetrag));
    EditProduktionskosten->setText(amount(s.produktionskosten));
}

void TFormKalkulation::MoveLine(bool up) {
    if (!kalk_.editable())
        return;
    db::Table& t = currentLines();
    SavePending();
    if (!t.isEmpty())
        core::MovePosition(t, up, kKalkKeyFields);
}

void TFormKalkulation::ChooseKey() {
    if (!kalk_.editable())
        return;
    db::Table& t = currentLines();
    const bool arbeit = &t == &kalk_.TArbeit;
    std::optional<QString> gewaehlt;
    if (arbeit && wahl.kostenstelle) {
        if (const std::optional<int> k = wahl.kostenstelle())
            gewaehlt = QString::number(*k);
    } else if (!arbeit && wahl.artikel) {
        gewaehlt = wahl.artikel();
    }
    if (!gewaehlt || gewaehlt->isEmpty())
        return;
    if (t.state() == db::State::Browse) {
        if (t.isEmpty())
            t.append();
        else
            t.edit();
    }
    // The choice is taken like a typed entry, which then is known.
    KalkulationWahl ohneWahl;
    ohneWahl.los = wahl.los;
    if (arbeit)
        TakeKostenstelle(dm_, t, *gewaehlt, kalk_.LetzterSchluessel, ohneWahl);
    else {
        t.fieldByName("ArtikelIDa").setValue(*gewaehlt);
        TakeArtikel(dm_, t, &t == &kalk_.TMaterial, kalk_.LetzterSchluessel, ohneWahl);
    }
    kalk_.LetzterSchluessel = t.fieldByName(arbeit ? "KostenstelleID" : "ArtikelIDa").asString();
}

void TFormKalkulation::ChooseLos() {
    db::Table& m = kalk_.TMaterial;
    if (&currentLines() != &m || m.isEmpty() || m.fieldByName("ArtikelTyp").asInteger() != 9)
        return;
    TakeLos(dm_, m, kalk_.editable(), wahl);
}

void TFormKalkulation::DeleteLine() {
    db::Table& t = currentLines();
    if (!kalk_.editable() || t.isEmpty())
        return;
    if (!ui::askYesNo(QStringLiteral("Zeile wirklich löschen?")))
        return;
    if (t.state() == db::State::Insert) {
        t.cancel();
    } else {
        if (kalkLineEditing(t))
            t.cancel();
        t.deleteRecord();
    }
    Recalc(PageControl->currentIndex() + 1);
}

void TFormKalkulation::ButtonLoeschenClick() {
    if (!kalk_.editable())
        return;
    if (!ui::askYesNo(
            QStringLiteral("Sind Sie sicher, dass Sie die gesamte Kalkulation löschen wollen?")) ||
        !ui::askYesNo(QStringLiteral("Ganz sicher?")))
        return;
    kalk_.KalkulationLoeschen();
    geloescht_ = true;
    setModalResult(ui::DialogResult::Abort);
}

bool TFormKalkulation::canClose() {
    SavePending();
    // A deleted post-calculation leaves its emptied results alone.
    if (!geloescht_) {
        Recalc(0);
        kalk_.ErgebnisSchreiben();
    }
    return true;
}

bool TFormKalkulation::formKeyDown(QKeyEvent& event) {
    if (event.key() == Qt::Key_P && event.modifiers() == Qt::ControlModifier) {
        ToolButtonDrucken->click();
        return true;
    }
    if (event.key() == Qt::Key_F5 && event.modifiers() == Qt::NoModifier) {
        ChooseKey();
        return true;
    }
    if (event.key() == Qt::Key_F11) {
        PageControl->setFocus();
        return true;
    }
    return false;
}

void ShowKalkulationFenster(TDatenModul& dm, TDatenModulKalkulation& kalk,
                            const KalkulationWahl& wahl, const std::function<void()>& drucken,
                            QWidget* parent) {
    TFormKalkulation form(dm, kalk, parent);
    form.wahl = wahl;
    form.drucken = drucken;
    QStringList lohnklassen;
    if (db::Table* m = dm.TMandanten;
        m && m->isOpen() && m->locate(QStringLiteral("ID"), {dm.Mandant.ID}))
        for (int n = 1; n <= 3; ++n)
            lohnklassen << m->fieldByName(QStringLiteral("Lohnklasse%1").arg(n)).asString();
    form.Prepare(lohnklassen);
    ui::runModal(form);
}

}  // namespace vx::production
