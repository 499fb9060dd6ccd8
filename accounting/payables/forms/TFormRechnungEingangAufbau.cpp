// The controls of the incoming-invoice window.
#include "accounting/payables/forms/TFormRechnungEingang.h"

#include "accounting/openitems/forms/ZahlStatusAuswahl.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/RecordSave.h"

#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// Creates the window's controls as children of the form or of its group boxes and binds the data
// controls to source_, so the grid, the navigator and the fields follow one current payable. The
// helper lambdas also fill schreibbar_: a control that may be edited is entered there when it is
// created, a read-only one is not. Controls made without a helper (EditDatum, RadioGroupAktion,
// MemoNotizen) are entered by hand, and a new one must be too. Meant to run once per form, as a
// second call would append to schreibbar_ again.
void TFormRechnungEingang::buildControls() {
    // May be null. The lists below are then passed on as null, and the window is still built, with
    // lookups that have no list.
    TDatenModul* dm = DatenModul();
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(4, 4, 4, 4);

    DBGrid = new vx::ui::DbGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    // Rows are picked here and edited in the fields below, which show the same record through
    // source_.
    DBGrid->setReadOnly(true);
    DBGrid->setDataSource(source_);
    // An empty title falls back to the field name: spalteG("Jahr", 40) is headed Jahr, while
    // BelegDatum is given the heading Datum.
    const auto spalteG = [](const char* feld, int breite, const QString& titel = {}) {
        vx::ui::ColumnLayout c;
        c.fieldName = QLatin1String(feld);
        c.width = breite;
        c.title = titel.isEmpty() ? c.fieldName : titel;
        return c;
    };
    DBGrid->setGridLayout({spalteG("Jahr", 40), spalteG("LfdNr", 50),
                           spalteG("BelegDatum", 75, QStringLiteral("Datum")),
                           spalteG("BelegNummer", 90, QStringLiteral("Beleg-Nr.")),
                           spalteG("Betrag", 80), spalteG("WaehrungIDa", 40, QStringLiteral("W")),
                           spalteG("Status", 16, QStringLiteral("S")),
                           spalteG("Bemerkung", 200, QStringLiteral("Buchungstext")),
                           spalteG("SummeNetto", 80, QStringLiteral("Netto")),
                           spalteG("SummeMwSt", 70, QStringLiteral("MwSt")), spalteG("Fibu", 60)});
    // Qt emits customContextMenuRequested only under this policy; without it the handler connected
    // below would not run.
    DBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenuListe = new QMenu(this);
    PopupMenuListe->setObjectName(QStringLiteral("PopupMenuListe"));
    ZurGemerktenAdresseVerlegen =
        PopupMenuListe->addAction(QStringLiteral("Zur gemerkten Adresse verlegen"));
    ZurGemerktenAdresseVerlegen->setObjectName(QStringLiteral("ZurGemerktenAdresseVerlegen"));
    vx::ui::connectGuarded(ZurGemerktenAdresseVerlegen, &QAction::triggered, this,
                           [this] { VerlegenClick(); });
    connect(DBGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        vx::ui::guarded([this, p] {
            // Asked each time the menu opens, so the entry follows the answer of that moment and
            // not the one at construction.
            ZurGemerktenAdresseVerlegen->setVisible(VerlegenMoeglich());
            // A scroll area reports the position in the coordinates of its viewport, so mapping
            // from the grid itself would shift the menu by the frame and the headings.
            PopupMenuListe->popup(DBGrid->viewport()->mapToGlobal(p));
        });
    });
    // The one row of the column with a stretch factor: extra height goes to the grid, the rows
    // below keep their own height.
    spalte->addWidget(DBGrid, 1);

    LabelLieferant = new QLabel(this);
    LabelLieferant->setObjectName(QStringLiteral("LabelLieferant"));
    spalte->addWidget(LabelLieferant);

    auto* werkzeuge = new QHBoxLayout;
    spalte->addLayout(werkzeuge);
    DBNavigator = new vx::ui::DbNavigator(this);
    DBNavigator->setObjectName(QStringLiteral("DBNavigator"));
    DBNavigator->setHints(vx::ui::navigatorHintText());
    DBNavigator->setDataSource(source_);
    // Runs before the navigator carries out a button. Post is replaced by postBoundRecord, Insert
    // and Edit go ahead with the focus moved to the date, the other buttons pass through
    // unchanged. EditDatum has not been created at this point; the lambda reads the member when a
    // button is pressed, by which time it is set.
    DBNavigator->beforeAction = [this](vx::ui::DbNavigator::Button b, bool& cancel) {
        vx::db::Table* t = posten();
        // Without a table cancel stays as it came, and the navigator deals with the button itself.
        if (!t)
            return;
        if (b == vx::ui::DbNavigator::Post) {
            vx::ui::postBoundRecord(*t);
            // The record has just been saved; without this the navigator would go on to its own
            // post.
            cancel = true;
        } else if (b == vx::ui::DbNavigator::Insert ||
                   (b == vx::ui::DbNavigator::Edit && DBGrid->hasFocus())) {
            // The grid is read-only, so typing needs a field. Edit moves the focus only away from
            // the grid: with the cursor already in the amount it stays there. Insert starts at the
            // date in either case.
            EditDatum->setFocus();
        }
    };
    werkzeuge->addWidget(DBNavigator);
    // Makes a button and appends it to the tool row, so the order of the calls is the order from
    // left to right. The click is connected by the caller. The object name goes through
    // QLatin1String and has to stay plain ASCII; text and tooltip come as QString and may hold
    // umlauts.
    const auto werkzeug = [this, werkzeuge](const QString& text, const char* name,
                                            const QString& hinweis) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(hinweis);
        werkzeuge->addWidget(b);
        return b;
    };
    ButtonStorno = werkzeug(QStringLiteral("Stornieren"), "ButtonStorno",
                            QStringLiteral("Verbindlichkeit stornieren"));
    vx::ui::connectGuarded(ButtonStorno, &QToolButton::clicked, this,
                           [this] { ButtonStornoClick(); });
    // The keys in brackets here and in the tooltips below are text only; this method binds no
    // shortcut, so a changed key has to be changed here as well.
    ButtonDokumente = werkzeug(QStringLiteral("Dokumente"), "ButtonDokumente",
                               QStringLiteral("Hinterlegte Dokumente anzeigen [F3]"));
    vx::ui::connectGuarded(ButtonDokumente, &QToolButton::clicked, this,
                           [this] { DokumenteAnzeigenClick(); });
    ButtonScanImport =
        werkzeug(QStringLiteral("Scan-Import"), "ButtonScanImport",
                 QStringLiteral("Alle Dateien aus Scan-Verzeichnis importieren [F10]"));
    vx::ui::connectGuarded(ButtonScanImport, &QToolButton::clicked, this,
                           [this] { ScanImportClick(); });
    ButtonScanOrdner = werkzeug(QStringLiteral("Scan-Ordner"), "ButtonScanOrdner",
                                QStringLiteral("Scan-Verzeichnis öffnen"));
    vx::ui::connectGuarded(ButtonScanOrdner, &QToolButton::clicked, this,
                           [this] { ScanOrdnerClick(); });
    ButtonBelegZuordnen = werkzeug(QStringLiteral("Beleg"), "ButtonBelegZuordnen",
                                   QStringLiteral("Eingangs-Rechnung einem Beleg zuordnen [F5]"));
    vx::ui::connectGuarded(ButtonBelegZuordnen, &QToolButton::clicked, this,
                           [this] { BelegZuordnenClick(); });
    // The archive of the current payable, as the archive key; its pop-up only with files.
    ButtonDateiAblage =
        werkzeug(QStringLiteral("Ablage"), "ButtonDateiAblage", QStringLiteral("Datei-Ablage"));
    // Run by its catalogue name, so the string has to match the catalogue's entry; it is not just
    // a copy of the object name.
    vx::ui::connectGuarded(ButtonDateiAblage, &QToolButton::clicked, this, [this] {
        vx::ui::catalogue().run(QStringLiteral("ButtonDateiAblage"), this);
    });
    PopupMenuDateiAblage = new QMenu(this);
    PopupMenuDateiAblage->setObjectName(QStringLiteral("PopupMenuDateiAblage"));
    QAction* exportieren =
        PopupMenuDateiAblage->addAction(QStringLiteral("Alle abgelegten Dateien exportieren"));
    exportieren->setObjectName(QStringLiteral("AlleabgelegtenDateienexportieren1"));
    vx::ui::connectGuarded(exportieren, &QAction::triggered, this, [this] {
        vx::ui::catalogue().run(QStringLiteral("AlleabgelegtenDateienexportieren1"), this);
    });
    ButtonDateiAblage->setContextMenuPolicy(Qt::CustomContextMenu);
    vx::ui::connectGuarded(
        ButtonDateiAblage, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
            vx::db::Table* t = posten();
            // The pop-up needs a current payable, an archivStand that is set, and its consent. The
            // order matters: archivStand may be unset, and it is handed the table only once the
            // table is known to hold a row.
            if (t && !t->isEmpty() && dienste_.archivStand && dienste_.archivStand(*t))
                PopupMenuDateiAblage->popup(ButtonDateiAblage->mapToGlobal(p));
        });
    // Takes up the rest of the row, so the navigator and the buttons stay packed at the left.
    werkzeuge->addStretch();

    // Makes a field bound to one column of the payable. ro does two things: it makes the control
    // read-only and keeps it out of schreibbar_, so code that works through that list does not
    // reach it. The caller puts the control into a layout.
    const auto edit = [this](QWidget* parent, const char* name, const char* feld, bool ro = false) {
        auto* e = new vx::ui::DbEdit(parent);
        e->setObjectName(QLatin1String(name));
        e->setDataSource(source_);
        e->setDataField(QLatin1String(feld));
        if (ro)
            e->setReadOnly(true);
        else
            schreibbar_.push_back(e);
        return e;
    };
    // Makes a combo box that stores the key of the chosen row in feld and lists felder, separated
    // by semicolons. For the currency, WaehrungIDa of the payable is matched with IDa of the list,
    // and IDa;Bezeichnung is shown. liste may be null; the box is then bound to the payable but
    // gets no list to choose from.
    const auto lookup = [this, dm](QWidget* parent, const char* name, const char* feld,
                                   vx::db::DataSource* liste, const char* key,
                                   const QString& felder) {
        auto* c = new vx::ui::DbLookupComboBox(parent);
        c->setObjectName(QLatin1String(name));
        c->setDataSource(source_);
        c->setDataField(QLatin1String(feld));
        if (dm && liste)
            c->setListSource(liste);
        c->setKeyField(QLatin1String(key));
        c->setListFields(felder);
        schreibbar_.push_back(c);
        return c;
    };
    // ja and nein are the texts that stand for ticked and unticked, and they depend on the field:
    // Wahr and Falsch for Gutschrift, 1 and 0 for Freigabe and Wiedervorlage.
    const auto check = [this](QWidget* parent, const QString& text, const char* name,
                              const char* feld, const QString& ja, const QString& nein) {
        auto* c = new vx::ui::DbCheckBox(parent);
        c->setObjectName(QLatin1String(name));
        c->setText(text);
        c->setDataSource(source_);
        c->setDataField(QLatin1String(feld));
        c->setValueChecked(ja);
        c->setValueUnchecked(nein);
        schreibbar_.push_back(c);
        return c;
    };
    // Null in gives null out, which lookup accepts. Callers still test dm themselves, because the
    // argument dm->TWaehrungen is evaluated before this check runs.
    const auto quelle = [dm](vx::db::Table* t) { return dm && t ? dm->dataSource(t) : nullptr; };
    // A flat button standing where a field's caption would be. NoFocus keeps it out of the tab
    // order and leaves the focus in the current field when it is clicked; with autoDefault off,
    // Enter in a dialog does not press it. Placing and connecting it is up to the caller.
    const auto waehlen = [this](QWidget* parent, const QString& text, const char* name) {
        auto* b = new QPushButton(text, parent);
        b->setObjectName(QLatin1String(name));
        b->setFlat(true);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    // Makes the small button that empties one field through FeldLeeren. control is captured as a
    // pointer when the button is made, so it must have been created before the call; feld is
    // captured by value and may be a temporary.
    const auto leeren = [this](QWidget* parent, const char* name, const QString& feld,
                               const QWidget* control) {
        auto* b = new QToolButton(parent);
        b->setObjectName(QLatin1String(name));
        b->setText(QStringLiteral("x"));
        b->setFocusPolicy(Qt::NoFocus);
        vx::ui::connectGuarded(b, &QToolButton::clicked, this,
                               [this, feld, control] { FeldLeeren(feld, control); });
        return b;
    };

    // The four group boxes share this row with stretch 1, 3, 1 and 1, so the VAT lines get about
    // half of the width.
    auto* felder = new QHBoxLayout;
    felder->setSpacing(4);
    spalte->addLayout(felder);

    auto* rechnung = new QGroupBox(QStringLiteral(" Rechnung "), this);
    rechnung->setObjectName(QStringLiteral("GroupBoxRechnung"));
    {
        auto* f = new QFormLayout(rechnung);
        EditJahr = edit(rechnung, "EditJahr", "Jahr", true);
        EditLfdNr = edit(rechnung, "EditLfdNr", "LfdNr", true);
        EditJahr->setMaximumWidth(60);
        EditLfdNr->setMaximumWidth(80);
        auto* nummer = new QHBoxLayout;
        nummer->addWidget(EditJahr);
        nummer->addWidget(EditLfdNr);
        f->addRow(QStringLiteral("Nummer"), nummer);
        // A plain line edit without data source or field: nothing set here ties its text to a
        // column. The form watches it through its event filter, and it has to enter schreibbar_ by
        // itself.
        EditDatum = new QLineEdit(rechnung);
        EditDatum->setObjectName(QStringLiteral("EditDatum"));
        EditDatum->installEventFilter(this);
        schreibbar_.push_back(EditDatum);
        f->addRow(QStringLiteral("Beleg-Datum"), EditDatum);
        EditBelegNummer = edit(rechnung, "EditBelegNummer", "BelegNummer");
        f->addRow(QStringLiteral("Beleg-Nr."), EditBelegNummer);
        EditBetrag = edit(rechnung, "EditBetrag", "Betrag");
        ComboBoxWaehrung = lookup(rechnung, "ComboBoxWaehrung", "WaehrungIDa",
                                  quelle(dm ? dm->TWaehrungen : nullptr), "IDa",
                                  QStringLiteral("IDa;Bezeichnung"));
        auto* betrag = new QHBoxLayout;
        EditBetrag->setMinimumWidth(90);
        betrag->addWidget(EditBetrag, 1);
        ComboBoxWaehrung->setFixedWidth(70);
        betrag->addWidget(ComboBoxWaehrung);
        ButtonWaehrung = waehlen(rechnung, QStringLiteral("Betrag"), "ButtonWaehrung");
        vx::ui::connectGuarded(ButtonWaehrung, &QPushButton::clicked, this,
                               [this] { ButtonWaehrungClick(); });
        f->addRow(ButtonWaehrung, betrag);
        // The row's caption is a button, which names neither control for a screen reader, so both
        // get their names here.
        EditBetrag->setAccessibleName(QStringLiteral("Betrag"));
        ComboBoxWaehrung->setAccessibleName(QStringLiteral("Währung"));
        CheckBoxGutschrift = check(rechnung, QStringLiteral("Gutschrift"), "CheckBoxGutschrift",
                                   "Gutschrift", QStringLiteral("Wahr"), QStringLiteral("Falsch"));
        f->addRow(CheckBoxGutschrift);
        EditBemerkung = edit(rechnung, "EditBemerkung", "Bemerkung");
        f->addRow(QStringLiteral("Buchungstext"), EditBemerkung);
    }
    felder->addWidget(rechnung, 1);

    auto* mwst = new QGroupBox(QStringLiteral(" MwSt-Aufteilung "), this);
    mwst->setObjectName(QStringLiteral("GroupBoxMwSt"));
    {
        auto* g = new QGridLayout(mwst);
        // The headings of row 0. titel[0] goes on the button that stands over the rates, so the
        // label loop starts at 1.
        const QStringList titel{QStringLiteral("MwSt-Satz"), QStringLiteral("Netto"),
                                QStringLiteral("MwSt"), QStringLiteral("Fibu-Konto"),
                                QStringLiteral("BU")};
        for (int i = 1; i < titel.size(); ++i)
            g->addWidget(new QLabel(titel[i], mwst), 0, i);
        ButtonMwStSatz = waehlen(mwst, titel[0], "ButtonMwStSatz");
        vx::ui::connectGuarded(ButtonMwStSatz, &QPushButton::clicked, this,
                               [this] { ButtonMwStSatzClick(); });
        g->addWidget(ButtonMwStSatz, 0, 0);
        // The arrays count from 0, the fields, object names and grid rows from 1, as row 0 holds
        // the headings: n = 0 gives MwStSatzID1, Netto1 and EditNetto1 in grid row 1, n = 4 gives
        // Netto5 in row 5.
        for (int n = 0; n < 5; ++n) {
            const QByteArray z = QByteArray::number(n + 1);
            // The QByteArray temporaries live until the statement ends, so the helpers may read
            // the pointers they are given but must not keep them.
            ComboBoxMwStSatz[n] =
                lookup(mwst, QByteArray("ComboBoxMwStSatz" + z).constData(),
                       QByteArray("MwStSatzID" + z).constData(),
                       quelle(dm ? dm->TMwStSaetze : nullptr), "ID", QStringLiteral("Bezeichnung"));
            EditNetto[n] = edit(mwst, QByteArray("EditNetto" + z).constData(),
                                QByteArray("Netto" + z).constData());
            EditMwSt[n] = edit(mwst, QByteArray("EditMwSt" + z).constData(),
                               QByteArray("MwSt" + z).constData());
            EditFiBuKonto[n] = edit(mwst, QByteArray("EditFiBuKonto" + z).constData(),
                                    QByteArray("FiBuKonto" + z).constData());
            EditFiBuKontoBU[n] = edit(mwst, QByteArray("EditFiBuKontoBU" + z).constData(),
                                      QByteArray("FiBuKontoBU" + z).constData());
            // The lines' controls have no captions of their own; readers name them by line.
            const QString zeile = u' ' + QString::number(n + 1);
            ComboBoxMwStSatz[n]->setAccessibleName(QStringLiteral("MwSt-Satz") + zeile);
            EditNetto[n]->setAccessibleName(QStringLiteral("Netto") + zeile);
            EditMwSt[n]->setAccessibleName(QStringLiteral("MwSt") + zeile);
            EditFiBuKonto[n]->setAccessibleName(QStringLiteral("Fibu-Konto") + zeile);
            EditFiBuKontoBU[n]->setAccessibleName(QStringLiteral("BU") + zeile);
            // Net and VAT are watched by the form's event filter; the rate and the accounts are
            // not.
            EditNetto[n]->installEventFilter(this);
            EditMwSt[n]->installEventFilter(this);
            g->addWidget(ComboBoxMwStSatz[n], n + 1, 0);
            g->addWidget(EditNetto[n], n + 1, 1);
            g->addWidget(EditMwSt[n], n + 1, 2);
            g->addWidget(EditFiBuKonto[n], n + 1, 3);
            g->addWidget(EditFiBuKontoBU[n], n + 1, 4);
            // Comes after the line's combo box, whose pointer the button's handler captures. The
            // field name is built from the same number as the line's other fields.
            ButtonLoeschenMwSt[n] =
                leeren(mwst, QByteArray("ButtonLoeschenMwSt" + z).constData(),
                       QStringLiteral("MwStSatzID") + QString::number(n + 1), ComboBoxMwStSatz[n]);
            g->addWidget(ButtonLoeschenMwSt[n], n + 1, 5);
        }
        // The totals are bound to fields of the record and not added up here. Row 6 follows the
        // five lines in rows 1 to 5, and Summe takes column 3, under the account heading.
        EditSummeNetto = edit(mwst, "EditSummeNetto", "SummeNetto", true);
        EditSummeMwSt = edit(mwst, "EditSummeMwSt", "SummeMwSt", true);
        EditSumme = edit(mwst, "EditSumme", "Summe", true);
        g->addWidget(new QLabel(QStringLiteral("Summe"), mwst), 6, 0);
        g->addWidget(EditSummeNetto, 6, 1);
        g->addWidget(EditSummeMwSt, 6, 2);
        g->addWidget(EditSumme, 6, 3);
        // The lines stay together at the top; the amounts take the width.
        g->setRowStretch(7, 1);
        for (int column : {1, 2, 3})
            g->setColumnStretch(column, 1);
        // Low minimum widths let the box shrink in a narrow window; the BU fields keep their
        // default.
        for (int n = 0; n < 5; ++n) {
            ComboBoxMwStSatz[n]->setMinimumWidth(80);
            for (vx::ui::DbEdit* e : {EditNetto[n], EditMwSt[n], EditFiBuKonto[n]})
                e->setMinimumWidth(55);
        }
        for (vx::ui::DbEdit* e : {EditSummeNetto, EditSummeMwSt, EditSumme})
            e->setMinimumWidth(55);
    }
    felder->addWidget(mwst, 3);

    auto* zahlung = new QGroupBox(QStringLiteral(" Zahlung "), this);
    zahlung->setObjectName(QStringLiteral("GroupBoxZahlung"));
    {
        auto* f = new QFormLayout(zahlung);
        ComboBoxZahlBed = lookup(zahlung, "ComboBoxZahlBed", "ZahlungsbedingungIDa",
                                 quelle(dm ? dm->TZahlungsbedingungen : nullptr), "IDa",
                                 QStringLiteral("IDa;Bezeichnung"));
        ButtonZahlBed = waehlen(zahlung, QStringLiteral("Zahl.-Bedingung"), "ButtonZahlBed");
        vx::ui::connectGuarded(ButtonZahlBed, &QPushButton::clicked, this,
                               [this] { ButtonZahlBedClick(); });
        ButtonLoeschenZahlBed = leeren(zahlung, "ButtonLoeschenZahlBed",
                                       QStringLiteral("ZahlungsbedingungIDa"), ComboBoxZahlBed);
        auto* bedingung = new QHBoxLayout;
        bedingung->addWidget(ComboBoxZahlBed, 1);
        bedingung->addWidget(ButtonLoeschenZahlBed);
        f->addRow(ButtonZahlBed, bedingung);
        // As with the amount, a button is the caption, so the combo box needs a name of its own.
        ComboBoxZahlBed->setAccessibleName(QStringLiteral("Zahlungsbedingung"));
        EditSkontoProzent = edit(zahlung, "EditSkontoProzent", "SkontoProzent");
        f->addRow(QStringLiteral("Skonto %"), EditSkontoProzent);
        EditSkontoTage = edit(zahlung, "EditSkontoTage", "SkontoTage");
        f->addRow(QStringLiteral("Skonto Tage"), EditSkontoTage);
        EditNettoTage = edit(zahlung, "EditNettoTage", "NettoTage");
        f->addRow(QStringLiteral("Netto Tage"), EditNettoTage);
        // From here on the fields are read-only: the amount and the dates are shown, while
        // percentage and days above are typed.
        EditSkontoBetrag = edit(zahlung, "EditSkontoBetrag", "SkontoBetrag", true);
        f->addRow(QStringLiteral("skontierter Restbetrag"), EditSkontoBetrag);
        EditSkontoDatum = edit(zahlung, "EditSkontoDatum", "SkontoDatum", true);
        f->addRow(QStringLiteral("Skonto-Datum"), EditSkontoDatum);
        EditNettoDatum = edit(zahlung, "EditNettoDatum", "NettoDatum", true);
        f->addRow(QStringLiteral("Netto-Datum"), EditNettoDatum);
        for (vx::ui::DbEdit* e : {EditSkontoProzent, EditSkontoTage, EditNettoTage,
                                  EditSkontoBetrag, EditSkontoDatum, EditNettoDatum})
            e->setMaximumWidth(90);
        ComboBoxZahlBed->setMaximumWidth(140);
    }
    felder->addWidget(zahlung, 1);

    auto* status = new QGroupBox(QStringLiteral(" Status "), this);
    status->setObjectName(QStringLiteral("GroupBoxStatus"));
    {
        auto* f = new QVBoxLayout(status);
        // Built by a function shared with the open items. No helper of this method makes it, so it
        // enters schreibbar_ here.
        RadioGroupAktion = vx::accounting::openitems::zahlStatusAuswahl(
            status, source_, QStringLiteral("wurde bar bezahlt"));
        schreibbar_.push_back(RadioGroupAktion);
        f->addWidget(RadioGroupAktion);
        // Ticking stands for 1, unticking for 0. The field also takes 2 for a refused payable and
        // 3 for one sent on for follow-up, and neither string matches those.
        CheckBoxFreigabe =
            check(status, QStringLiteral("Beleg benötigt noch Freigabe"), "CheckBoxFreigabe",
                  "Freigabe", QStringLiteral("1"), QStringLiteral("0"));
        f->addWidget(CheckBoxFreigabe);
        CheckBoxWiedervorlage =
            check(status, QStringLiteral("Wiedervorlage nach Freigabe"), "CheckBoxWiedervorlage",
                  "Wiedervorlage", QStringLiteral("1"), QStringLiteral("0"));
        f->addWidget(CheckBoxWiedervorlage);
        // The list is benutzerQuelle_ and not a source fetched through quelle, as it is for the
        // other lookups.
        ComboBoxFreigabeBenutzer = lookup(status, "ComboBoxFreigabeBenutzer", "FreigabeBenutzerID",
                                          benutzerQuelle_, "ID", QStringLiteral("ID;Name"));
        f->addWidget(new QLabel(QStringLiteral("Mitarbeiter"), status));
        ButtonLoeschenBenutzer =
            leeren(status, "ButtonLoeschenBenutzer", QStringLiteral("FreigabeBenutzerID"),
                   ComboBoxFreigabeBenutzer);
        auto* benutzer = new QHBoxLayout;
        benutzer->addWidget(ComboBoxFreigabeBenutzer, 1);
        benutzer->addWidget(ButtonLoeschenBenutzer);
        f->addLayout(benutzer);
        ComboBoxFreigabeBenutzer->setAccessibleName(QStringLiteral("Mitarbeiter"));
        // No helper exists for memos, so the binding and the entry in schreibbar_ are written out.
        MemoNotizen = new vx::ui::DbMemo(status);
        MemoNotizen->setObjectName(QStringLiteral("MemoNotizen"));
        MemoNotizen->setDataSource(source_);
        MemoNotizen->setDataField(QStringLiteral("Notizen"));
        schreibbar_.push_back(MemoNotizen);
        f->addWidget(MemoNotizen);
    }
    felder->addWidget(status, 1);
}
