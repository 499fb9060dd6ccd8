/*
 * Leads through a document in three pages: address, positions, and totals with printing. The
 * dialog builds its controls in code and binds them to the tables in the editor's context, so it
 * works on the very document the editor has open. Clicks and field exits go to wizard_, which
 * keeps the step, the address mode and the address text. Afterwards anzeigen brings pages, buttons
 * and bindings into line with that state, so a handler that may change it has to end with that
 * call. In the other direction wizard_ reaches the controls through the hooks set in the
 * constructor.
 */
#include "document_editor/forms/TFormBelegWizard.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "document_editor/ArtikelInPosition.h"
#include "document_editor/PositionLager.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/DocumentModule.h"
#include "documents/FeldZugriff.h"
#include "documents/forms/ScannerFilter.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/MemoLinkKlick.h"
#include "platform/ui/PageControl.h"
#include "shell/lists/ListSettings.h"
#include "shell/lists/forms/EingabeListeFokus.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

using vx::beleg::BelegWizard;
using vx::documents::feld;

namespace {

constexpr int kBelegWizardHelpCode = 30400;
// Applies on the address page only; anschriftVerschieben lifts it when the memo stands on the
// totals page.
constexpr int kAnschriftBreite = 278;

// The widths add up to 620. buildPositionen lets the last column stretch, so the 80 of GesamtPreis
// is only its starting share of the room.
vx::ui::GridLayout positionSpalten() {
    const struct {
        const char* field;
        const char* title;
        int width;
    } spalten[] = {{"Pos", "Pos", 40},
                   {"Menge", "Menge", 60},
                   {"ArtikelIDa", "Artikel", 90},
                   {"BezeichnungGrid", "Bezeichnung", 220},
                   {"EinzelPreis", "Einzelpreis", 80},
                   {"Rabatt", "Rabatt", 50},
                   {"GesamtPreis", "Gesamtpreis", 80}};
    vx::ui::GridLayout out;
    for (const auto& s : spalten) {
        vx::ui::ColumnLayout c;
        c.fieldName = QString::fromLatin1(s.field);
        c.title = QString::fromUtf8(s.title);
        c.width = s.width;
        out << c;
    }
    return out;
}

}  // namespace

// The editor has to outlive this dialog: the data sources belong to its tables, and handlers call
// back into it. The pages are built before the hooks and signals are set, because those look up
// controls by name.
TFormBelegWizard::TFormBelegWizard(TFormBeleg& editor, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TFormBelegWizard"), parent),
      editor_(editor),
      wizard_(editor.kontext(), editor.adresse(), editor.positionListe(), editor.artikel()) {
    setWindowTitle(QStringLiteral("Beleg-Assistent"));
    setHelpCode(kBelegWizardHelpCode);
    setKeyPreview(true);
    TDatenModul& dm = editor_.kontext().dm();
    belege_ = dm.dataSource(&editor_.kontext().TBelege);
    positionen_ = dm.dataSource(&editor_.kontext().TBelegPositionen);
    adressen_ = dm.dataSource(dm.TAdressen);

    auto* spalte = new QVBoxLayout(this);
    PageControl = new vx::ui::PageControl(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    spalte->addWidget(PageControl, 1);
    // The order of the rows must match TabSheetKopf, TabSheetPositionen and TabSheetFuss: these
    // constants serve as page indices here and are compared with wizard_.schritt() in anzeigen.
    const struct {
        const char* name;
        const char* caption;
    } seiten[] = {{"TabSheetKopf", "Schritt-1: Adresse"},
                  {"TabSheetPositionen", "Schritt-2: Positionen"},
                  {"TabSheetFuss", "Schritt-3: Summen und Druck"}};
    for (const auto& s : seiten) {
        auto* page = new QWidget(PageControl);
        page->setObjectName(QString::fromLatin1(s.name));
        PageControl->addTab(page, QString::fromUtf8(s.caption));
    }
    buildKopf(PageControl->widget(TabSheetKopf));
    buildPositionen(PageControl->widget(TabSheetPositionen));
    buildFuss(PageControl->widget(TabSheetFuss));

    auto* knoepfe = new QHBoxLayout;
    const auto knopf = [&](const char* name, const char* text, const char* hint) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        if (hint)
            b->setToolTip(QString::fromUtf8(hint));
        // In a Qt dialog Enter in a field presses an auto-default button. Here Enter belongs to
        // the field, where eventFilter gives it a meaning for the address edits.
        b->setAutoDefault(false);
        controls_.insert(b->objectName(), b);
        knoepfe->addWidget(b);
        return b;
    };
    ButtonPosNew = knopf("ButtonPosNew", "Neue &Position", nullptr);
    ButtonPosDelete = knopf("ButtonPosDelete", "Position &löschen", nullptr);
    knoepfe->addStretch(1);
    ButtonBeleg = knopf("ButtonBeleg", "&Beleg", "zur vollständigen Beleg-Erfassung wechseln");
    ButtonZurueck = knopf("ButtonZurueck", "&Zurück", nullptr);
    ButtonWeiter = knopf("ButtonWeiter", "&Weiter", "nächster Schritte [F2]");
    ButtonAbbrechen = knopf("ButtonAbbrechen", "&Abbrechen", nullptr);
    spalte->addLayout(knoepfe);

    // The points read as time values in the order-processing edition.
    const bool auftrag = vx::core::switches().EditionAuftrag;
    if (auto* l = findChild<QLabel*>(QStringLiteral("LabelVolumenpunkte")))
        l->setText(auftrag ? QStringLiteral("Zeitwert") : QStringLiteral("Vol.-Pkt."));
    if (auto* l = findChild<QLabel*>(QStringLiteral("LabelSummeVolumenpunkte")))
        l->setText(auftrag ? QStringLiteral("Summe Zeitwerte")
                           : QStringLiteral("Summe Volumenpunkte"));
    // Outside the order-processing edition the size box loses its data source, so it neither reads
    // nor writes Groesse of the position.
    if (!auftrag)
        if (auto* groesse = findChild<vx::ui::DbLookupComboBox*>(QStringLiteral("ComboGroesse")))
            groesse->setDataSource(nullptr);

    // wizard_ names only a target; the dialog turns it into a control and first brings up the page
    // that holds it.
    wizard_.fokus = [this](BelegWizard::Fokus f) { fokus(f); };
    wizard_.artikelText = [this] { return EditArtikelIDa->text().trimmed(); };
    // Connected last: adding the pages above can then raise no pageChanged into wizard_, and the
    // controls that are looked up by name already exist.
    connectHandlers();
    resize(760, 620);
}

TFormBelegWizard::~TFormBelegWizard() = default;

void TFormBelegWizard::setAuftragTextSpeichern(std::function<void(const QString&)> speichern) {
    wizard_.auftragTextSpeichern = std::move(speichern);
}

// Also enters the edit in controls_ under its name. Names must therefore be unique on the whole
// form, since a second edit with the same name would replace the first in the lookup. quelle may
// be null for a field that is bound later, as those of the new address are.
vx::ui::DbEdit* TFormBelegWizard::edit(QWidget* parent, const char* name,
                                       vx::db::DataSource* quelle, const char* field) {
    auto* e = new vx::ui::DbEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setDataSource(quelle);
    e->setDataField(QString::fromLatin1(field));
    controls_.insert(e->objectName(), e);
    return e;
}

// Unlike edit, this leaves the label out of controls_. Code that renames or hides a label finds it
// by object name with findChild.
QLabel* TFormBelegWizard::label(QWidget* parent, const char* name, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

void TFormBelegWizard::buildKopf(QWidget* page) {
    auto* spalte = new QVBoxLayout(page);
    auto* modus = new QHBoxLayout;
    ButtonAdrExist = new QPushButton(QStringLiteral("&Vorhandene Adresse auswählen"), page);
    ButtonAdrExist->setObjectName(QStringLiteral("ButtonAdrExist"));
    ButtonAdrNew = new QPushButton(QStringLiteral("&Neue Adresse erfassen"), page);
    ButtonAdrNew->setObjectName(QStringLiteral("ButtonAdrNew"));
    // A button group is exclusive by default: checking one mode releases the other.
    auto* gruppe = new QButtonGroup(page);
    for (QPushButton* b : {ButtonAdrExist, ButtonAdrNew}) {
        b->setCheckable(true);
        b->setAutoDefault(false);
        gruppe->addButton(b);
        modus->addWidget(b);
    }
    modus->addStretch(1);
    spalte->addLayout(modus);

    GroupBoxAdrExist = new QGroupBox(page);
    GroupBoxAdrExist->setObjectName(QStringLiteral("GroupBoxAdrExist"));
    kopfGitter_ = new QGridLayout(GroupBoxAdrExist);
    const auto schluessel = [&](int zeile, const char* knopfName, const char* text,
                                const char* editName, const char* field, const char* suchName) {
        auto* k = new QPushButton(QString::fromUtf8(text), GroupBoxAdrExist);
        k->setObjectName(QString::fromLatin1(knopfName));
        k->setAutoDefault(false);
        // A click on the button must not take the focus. Leaving the edit would raise
        // editingFinished and run its exit rule before the search has started.
        k->setFocusPolicy(Qt::NoFocus);
        auto* e = edit(GroupBoxAdrExist, editName, belege_, field);
        auto* s = new QPushButton(QStringLiteral("..."), GroupBoxAdrExist);
        s->setObjectName(QString::fromLatin1(suchName));
        s->setToolTip(QStringLiteral("Adresse auswählen"));
        s->setAutoDefault(false);
        s->setFocusPolicy(Qt::NoFocus);
        s->setFixedWidth(28);
        controls_.insert(k->objectName(), k);
        controls_.insert(s->objectName(), s);
        kopfGitter_->addWidget(k, zeile, 0);
        kopfGitter_->addWidget(e, zeile, 1);
        kopfGitter_->addWidget(s, zeile, 2);
        return e;
    };
    EditAdresseID = schluessel(0, "ButtonAdresseID", "Adress-Nummer", "EditAdresseID", "AdresseID",
                               "SpeedButtonAdresseID");
    EditAdresseID->setToolTip(QStringLiteral("Nummer [F5] Such-Code [F6] Suchbegriff [F9]"));
    EditMatchCode = schluessel(1, "ButtonMatchCode", "Matchcode", "EditMatchCode", "MatchCode",
                               "SpeedButtonMatchCode");
    EditMatchCode->setUpperCase(true);
    LabelAnschrift = label(GroupBoxAdrExist, "LabelAnschrift", "Anschrift");
    MemoAnschrift = new QPlainTextEdit(GroupBoxAdrExist);
    MemoAnschrift->setObjectName(QStringLiteral("MemoAnschrift"));
    MemoAnschrift->setReadOnly(true);
    MemoAnschrift->setFocusPolicy(Qt::NoFocus);
    kopfGitter_->setColumnStretch(3, 1);
    // Label and memo are not added to the grid by hand. This call puts them into row 2 and notes
    // the grid in anschriftIn_, so kopfGitter_ and both widgets have to exist by now.
    anschriftVerschieben(TabSheetKopf);
    spalte->addWidget(GroupBoxAdrExist);

    GroupBoxAdrNew = new QGroupBox(page);
    GroupBoxAdrNew->setObjectName(QStringLiteral("GroupBoxAdrNew"));
    auto* neu = new QGridLayout(GroupBoxAdrNew);
    TDatenModul& dm = editor_.kontext().dm();
    // Creates the box with its field but no data source; adresseBinden supplies that when a new
    // address is entered. When the lookup table is null, the box simply stays without a list.
    const auto liste = [&](const char* name, const char* field, vx::db::Table* quelle,
                           const char* felder) {
        auto* c = new vx::ui::DbLookupComboBox(GroupBoxAdrNew);
        c->setObjectName(QString::fromLatin1(name));
        c->setDataField(QString::fromLatin1(field));
        if (quelle) {
            c->setListSource(dm.dataSource(quelle));
            c->setKeyField(QStringLiteral("IDa"));
            c->setListFields(QString::fromLatin1(felder));
        }
        controls_.insert(c->objectName(), c);
        return c;
    };
    // Places a caption in column c and its control beside it, and notes the control for
    // adresseBinden. With c = 0 and breite = 3, as for Name-1, the control fills columns 1 to 3;
    // Telefon and Fax share row 5 with c = 0 and c = 2.
    const auto zeile = [&](int r, int c, const char* text, QWidget* w, int breite = 1) {
        neu->addWidget(new QLabel(QString::fromUtf8(text), GroupBoxAdrNew), r, c);
        neu->addWidget(w, r, c + 1, 1, breite);
        neueAdresseFelder_ << w;
    };
    const auto feldEdit = [&](const char* name, const char* field) {
        return edit(GroupBoxAdrNew, name, nullptr, field);
    };
    zeile(0, 0, "Anrede", liste("ComboAnrede", "AnredeIDa", dm.TAnreden, "IDa;Anrede"));
    zeile(1, 0, "Name-1", feldEdit("EditName1", "Name1"), 3);
    zeile(2, 0, "Name-2", feldEdit("EditName2", "Name2"), 3);
    zeile(3, 0, "Straße", feldEdit("EditStrasse", "Strasse"), 3);
    zeile(4, 0, "Plz / Ort", feldEdit("EditPlz", "Plz"));
    neu->addWidget(feldEdit("EditOrt", "Ort"), 4, 2, 1, 2);
    // The town shares the row of the postcode and has no caption, so it does not pass through
    // zeile. Without this line adresseBinden would not bind it, and the town typed would not reach
    // the address.
    neueAdresseFelder_ << controls_.value(QStringLiteral("EditOrt"));
    zeile(5, 0, "Telefon", feldEdit("EditTelefon1", "Telefon1"));
    zeile(5, 2, "Fax", feldEdit("EditFax", "Fax"));
    zeile(6, 0, "Mobil", feldEdit("EditTelefonMobil", "TelefonMobil"));
    zeile(6, 2, "eMail", feldEdit("EditEMail", "EMail"));
    zeile(
        7, 0, "Zahl.-Bed.",
        liste("ComboKundenZahlBed", "KundenZahlBedIDa", dm.TZahlungsbedingungen, "IDa;Bezeichnung"),
        3);
    auto* notizen = new vx::ui::DbMemo(GroupBoxAdrNew);
    notizen->setObjectName(QStringLiteral("MemoNotizen"));
    notizen->setDataField(QStringLiteral("Notizen"));
    notizen->setMaximumHeight(60);
    controls_.insert(notizen->objectName(), notizen);
    zeile(8, 0, "Notizen", notizen, 3);
    neu->setColumnStretch(1, 1);
    neu->setColumnStretch(3, 1);
    spalte->addWidget(GroupBoxAdrNew);
    spalte->addStretch(1);
}

void TFormBelegWizard::buildPositionen(QWidget* page) {
    auto* spalte = new QVBoxLayout(page);
    DBGridPositionen = new vx::ui::DbGrid(page);
    DBGridPositionen->setObjectName(QStringLiteral("DBGridPositionen"));
    DBGridPositionen->setDataSource(positionen_);
    DBGridPositionen->setGridLayout(positionSpalten());
    // The grid only shows and selects. Changes are made in the fields below, which hang on the
    // same data source and so follow the row the grid stands on.
    DBGridPositionen->setReadOnly(true);
    DBGridPositionen->setAlwaysShowSelection(true);
    DBGridPositionen->horizontalHeader()->setStretchLastSection(true);
    DBGridPositionen->setFocusPolicy(Qt::NoFocus);
    spalte->addWidget(DBGridPositionen, 1);

    GroupBoxPosition = new QGroupBox(QStringLiteral(" Position "), page);
    GroupBoxPosition->setObjectName(QStringLiteral("GroupBoxPosition"));
    auto* g = new QGridLayout(GroupBoxPosition);
    const auto knopf = [&](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), GroupBoxPosition);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        controls_.insert(b->objectName(), b);
        return b;
    };
    const auto such = [&](const char* name) {
        QPushButton* b = knopf(name, "...");
        b->setFixedWidth(28);
        return b;
    };
    const auto pos = [&](const char* name, const char* field) {
        return edit(GroupBoxPosition, name, positionen_, field);
    };
    g->addWidget(knopf("ButtonArtikelIDa", "Artikel"), 0, 0);
    EditArtikelIDa = pos("EditArtikelIDa", "ArtikelIDa");
    EditArtikelIDa->setUpperCase(true);
    EditArtikelIDa->setToolTip(QStringLiteral("Nummer [F5] oder Such-Code [F6]"));
    g->addWidget(EditArtikelIDa, 0, 1);
    g->addWidget(such("SpeedButtonArtikelIDa"), 0, 2);
    g->addWidget(knopf("ButtonLosID", "Los"), 0, 3);
    EditLosID = pos("EditLosID", "LosID");
    // The lot is not typed: it comes from LosAuswaehlen, started by either lot button or by a
    // double click on this field.
    EditLosID->setReadOnly(true);
    g->addWidget(EditLosID, 0, 4);
    g->addWidget(such("SpeedButtonLosID"), 0, 5);

    g->addWidget(label(GroupBoxPosition, "LabelMenge", "Menge"), 1, 0);
    EditMenge = pos("EditMenge", "Menge");
    g->addWidget(EditMenge, 1, 1);
    g->addWidget(label(GroupBoxPosition, "LabelME", "ME"), 1, 3);
    auto* me = new vx::ui::DbLookupComboBox(GroupBoxPosition);
    me->setObjectName(QStringLiteral("ComboMengeneinheit"));
    me->setDataSource(positionen_);
    me->setDataField(QStringLiteral("MengeneinheitIDa"));
    TDatenModul& dm = editor_.kontext().dm();
    // Without the unit table the box keeps its field but gets no list to choose from.
    if (dm.TELLink) {
        me->setListSource(dm.dataSource(dm.TELLink));
        me->setKeyField(QStringLiteral("IDa"));
        me->setListFields(QStringLiteral("IDa;Bezeichnung"));
    }
    vx::shell::EingabeListeBeimFokus(me, 11);
    g->addWidget(me, 1, 4, 1, 2);
    auto* groesse = new vx::ui::DbLookupComboBox(GroupBoxPosition);
    groesse->setObjectName(QStringLiteral("ComboGroesse"));
    groesse->setDataSource(positionen_);
    groesse->setDataField(QStringLiteral("Groesse"));
    groesse->setVisible(false);

    g->addWidget(label(GroupBoxPosition, "LabelBeschriftung", "Kurzbez."), 2, 0);
    EditBeschriftung = pos("EditBeschriftung", "Beschriftung");
    g->addWidget(EditBeschriftung, 2, 1, 1, 5);
    g->addWidget(label(GroupBoxPosition, "LabelBezeichnung", "Bezeichnung"), 3, 0, Qt::AlignTop);
    auto* bezeichnung = new vx::ui::DbMemo(GroupBoxPosition);
    bezeichnung->setObjectName(QStringLiteral("MemoBezeichnung"));
    bezeichnung->setDataSource(positionen_);
    bezeichnung->setDataField(QStringLiteral("Bezeichnung"));
    bezeichnung->setMinimumHeight(48);
    controls_.insert(bezeichnung->objectName(), bezeichnung);
    g->addWidget(bezeichnung, 3, 1, 1, 5);

    auto* preise = new QGridLayout;
    const auto preis = [&](int c, const char* labelName, const char* text, const char* name,
                           const char* field) {
        preise->addWidget(label(GroupBoxPosition, labelName, text), 0, c);
        vx::ui::DbEdit* e = pos(name, field);
        preise->addWidget(e, 1, c);
        return e;
    };
    // EKNetto is only the starting field: einkaufAnzeigen sets the field afresh whenever the form
    // is shown. In the same way preisLabel replaces the caption of EditEinzelPreis.
    EditEKNetto = preis(0, "LabelEKNetto", "Netto-EK", "EditEKNetto", "EKNetto");
    EditEKNetto->setReadOnly(true);
    EditVolumenpunkte =
        preis(1, "LabelVolumenpunkte", "Vol.-Pkt.", "EditVolumenpunkte", "Volumenpunkte");
    EditPreis1 = preis(2, "LabelPreis1", "Gebühren", "EditPreis1", "Preis1");
    EditEinzelPreis = preis(3, "LabelEinzelPreis", "Netto-VK", "EditEinzelPreis", "EinzelPreis");
    g->addLayout(preise, 4, 0, 1, 6);

    // These memos are bound to no field of the position. Their text reaches wizard_ as the
    // arguments of ButtonPosNewClick, so a change of record does not refill them.
    const auto produktion = [&](int zeile, const char* labelName, const char* text,
                                const char* name) {
        g->addWidget(label(GroupBoxPosition, labelName, text), zeile, 0, Qt::AlignTop);
        auto* memo = new QPlainTextEdit(GroupBoxPosition);
        memo->setObjectName(QString::fromLatin1(name));
        memo->setMaximumHeight(48);
        // Otherwise Tab would write a tab character into the memo instead of moving on to the next
        // field.
        memo->setTabChangesFocus(true);
        controls_.insert(memo->objectName(), memo);
        g->addWidget(memo, zeile, 1, 1, 5);
        return memo;
    };
    MemoProdHinweis = produktion(5, "LabelProdHinweis", "Produktionshinweis", "MemoProdHinweis");
    MemoPreisfindung = produktion(6, "LabelPreisfindung", "Preisfindung", "MemoPreisfindung");
    g->setColumnStretch(1, 1);
    g->setColumnStretch(4, 1);
    spalte->addWidget(GroupBoxPosition);
}

void TFormBelegWizard::buildFuss(QWidget* page) {
    auto* spalte = new QVBoxLayout(page);
    GroupBoxFuss = new QGroupBox(page);
    GroupBoxFuss->setObjectName(QStringLiteral("GroupBoxFuss"));
    fussGitter_ = new QGridLayout(GroupBoxFuss);
    auto* f = fussGitter_;
    // For values that are only shown: without focus they also drop out of the Tab order, which
    // leaves the down payment and the other fields that can be changed.
    const auto nurLesen = [&](const char* name, const char* field) {
        vx::ui::DbEdit* e = edit(GroupBoxFuss, name, belege_, field);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    f->addWidget(label(GroupBoxFuss, "LabelID", "Beleg-Nummer"), 0, 0);
    f->addWidget(nurLesen("EditID", "ID"), 0, 1);
    // The address memo moves here below the number on this step.
    fussAnker_ = new QWidget(GroupBoxFuss);
    f->addWidget(label(GroupBoxFuss, "LabelAnzahlung", "Anzahlung"), 2, 0);
    EditAnzahlung = edit(GroupBoxFuss, "EditAnzahlung", belege_, "Anzahlung");
    f->addWidget(EditAnzahlung, 2, 1);
    f->addWidget(label(GroupBoxFuss, "LabelZahlungsbedingung", "Zahlungsbedingung"), 3, 0);
    auto* zahlung = new vx::ui::DbLookupComboBox(GroupBoxFuss);
    zahlung->setObjectName(QStringLiteral("ComboZahlungsbedingung"));
    zahlung->setDataSource(belege_);
    zahlung->setDataField(QStringLiteral("ZahlungsbedingungIDa"));
    TDatenModul& dm = editor_.kontext().dm();
    if (dm.TZahlungsbedingungen) {
        zahlung->setListSource(dm.dataSource(dm.TZahlungsbedingungen));
        zahlung->setKeyField(QStringLiteral("IDa"));
        zahlung->setListFields(QStringLiteral("IDa;Bezeichnung"));
    }
    f->addWidget(zahlung, 3, 1);
    auto* summendruck = new vx::ui::DbCheckBox(GroupBoxFuss);
    summendruck->setObjectName(QStringLiteral("CheckBoxSummendruck"));
    summendruck->setText(QStringLiteral("Summendruck"));
    summendruck->setDataSource(belege_);
    summendruck->setDataField(QStringLiteral("Summendruck"));
    f->addWidget(summendruck, 4, 1);
    f->addWidget(label(GroupBoxFuss, "LabelBemerkung", "Bemerkungen"), 5, 0, Qt::AlignTop);
    auto* bemerkung = new vx::ui::DbMemo(GroupBoxFuss);
    bemerkung->setObjectName(QStringLiteral("MemoBemerkung"));
    bemerkung->setDataSource(belege_);
    bemerkung->setDataField(QStringLiteral("Bemerkung"));
    bemerkung->setMaximumHeight(70);
    controls_.insert(bemerkung->objectName(), bemerkung);
    f->addWidget(bemerkung, 5, 1);

    auto* summen = new QGridLayout;
    // summe captures this counter by reference, and the tax loop goes on counting with it. The
    // rows come out as 0 for the points, 1 for net, 2 to 4 for the taxes, 5 for gross and 6 for
    // the proceeds.
    int z = 0;
    const auto summe = [&](const char* labelName, const char* text, const char* name,
                           const char* field) {
        summen->addWidget(label(GroupBoxFuss, labelName, text), z, 0);
        summen->addWidget(nurLesen(name, field), z, 2);
        ++z;
    };
    // Object names are case-sensitive: EditVolumenPunkte is the document's total, while
    // EditVolumenpunkte on the second page is the value of one position. Both stand in controls_
    // side by side.
    summe("LabelSummeVolumenpunkte", "Summe Volumenpunkte", "EditVolumenPunkte", "VolumenPunkte");
    summe("LabelBetragNetto", "Endbetrag netto", "EditBetragNetto", "BetragNetto");
    // For n = 2 this gives LabelMwSt2, EditMwStSatz2 on the field MwStProzent2 and EditMwStBetrag2
    // on MwStBetrag2. The dataChanged handler in connectHandlers builds the same control names to
    // show or hide the row, so both places have to change together.
    for (int n = 1; n <= 3; ++n) {
        const QByteArray nr = QByteArray::number(n);
        const QByteArray l = QByteArray("LabelMwSt") + nr;
        const QByteArray text = QByteArray("+ USt ") + nr;
        const QByteArray satz = QByteArray("EditMwStSatz") + nr;
        const QByteArray betrag = QByteArray("EditMwStBetrag") + nr;
        const QByteArray prozentFeld = QByteArray("MwStProzent") + nr;
        const QByteArray betragFeld = QByteArray("MwStBetrag") + nr;
        summen->addWidget(label(GroupBoxFuss, l.constData(), text.constData()), z, 0);
        summen->addWidget(nurLesen(satz.constData(), prozentFeld.constData()), z, 1);
        summen->addWidget(nurLesen(betrag.constData(), betragFeld.constData()), z, 2);
        ++z;
    }
    summe("LabelBetragBrutto", "= Endbetrag brutto", "EditBetragBrutto", "BetragBrutto");
    summen->addWidget(label(GroupBoxFuss, "LabelErloes", "Erlös o. Skonto"), z, 0);
    EditErloesprozent = nurLesen("EditErloesprozent", "Erloesprozent");
    EditErloesBetrag = nurLesen("EditErloesBetrag", "ErloesBetrag");
    summen->addWidget(EditErloesprozent, z, 1);
    summen->addWidget(EditErloesBetrag, z, 2);
    f->addLayout(summen, 0, 3, 6, 1, Qt::AlignTop);
    f->setColumnStretch(1, 1);
    spalte->addWidget(GroupBoxFuss);
    spalte->addStretch(1);
}

void TFormBelegWizard::connectHandlers() {
    connect(ButtonWeiter, &QPushButton::clicked, this, &TFormBelegWizard::weiter);
    connect(ButtonZurueck, &QPushButton::clicked, this, [this] {
        wizard_.ButtonZurueckClick();
        anzeigen();
    });
    connect(ButtonAbbrechen, &QPushButton::clicked, this,
            [this] { setModalResult(vx::ui::DialogResult::Cancel); });
    connect(ButtonBeleg, &QPushButton::clicked, this, [this] {
        // The flag is up only while setModalResult runs. A close query made within that call
        // passes canClose without the question about giving up the entry, and any later one asks
        // again.
        schliessenOhneFrage_ = true;
        setModalResult(vx::ui::DialogResult::Yes);
        schliessenOhneFrage_ = false;
    });
    connect(ButtonAdrExist, &QPushButton::clicked, this, [this] {
        wizard_.ButtonAdrExistClick();
        anzeigen();
    });
    connect(ButtonAdrNew, &QPushButton::clicked, this, [this] {
        wizard_.ButtonAdrNewClick();
        anzeigen();
    });
    connect(ButtonPosNew, &QPushButton::clicked, this, [this] {
        wizard_.ButtonPosNewClick(MemoProdHinweis->toPlainText(), MemoPreisfindung->toPlainText());
        anzeigen();
    });
    connect(ButtonPosDelete, &QPushButton::clicked, this, [this] {
        wizard_.ButtonPosDeleteClick();
        anzeigen();
    });
    // A tab clicked by the user is first only a request to wizard_. If schritt() then differs from
    // the clicked tab, anzeigen turns the page back. That page change may arrive here again, but
    // by then page and step agree and nothing more moves.
    connect(PageControl, &vx::ui::PageControl::pageChanged, this, [this](int index) {
        wizard_.schrittWaehlen(index);
        anzeigen();
    });

    // The exits run once the edit has written its text into the record.
    connect(EditAdresseID, &QLineEdit::editingFinished, this, [this] {
        wizard_.EditAdresseIDExit(EditAdresseID->text().trimmed());
        preisLabel();
        anzeigen();
    });
    connect(EditMatchCode, &QLineEdit::editingFinished, this, [this] {
        wizard_.EditMatchCodeExit(EditMatchCode->text().trimmed());
        preisLabel();
        anzeigen();
    });
    // The take-over fills the position with its notifications held back: the lot controls
    // look again afterwards.
    connect(EditArtikelIDa, &QLineEdit::editingFinished, this, [this] {
        wizard_.CheckArtikelNummer();
        UpdateLosControls();
    });

    // The name must belong to a QPushButton entered in controls_; any other name gives a null
    // pointer to connect, and the button would do nothing.
    const auto suche = [this](const char* name, std::function<void()> aktion) {
        auto* b = qobject_cast<QPushButton*>(controls_.value(QString::fromLatin1(name)));
        connect(b, &QPushButton::clicked, this, std::move(aktion));
    };
    const auto adresse = [this](bool nummer) {
        vx::ui::DbEdit* e = nummer ? EditAdresseID : EditMatchCode;
        // Taking the focus first ends the field that had it, so that field's exit rule has run
        // before the text is read and the search begins.
        e->setFocus();
        const QString text = e->text().trimmed();
        if (nummer)
            wizard_.SpeedButtonAdresseIDClick(text);
        else
            wizard_.SpeedButtonMatchCodeClick(text);
        // The field's text is the address taken now, not a change to act on when it is left.
        if (nummer)
            wizard_.EditAdresseIDEnter(e->text().trimmed());
        else
            wizard_.EditMatchCodeEnter(e->text().trimmed());
        // The address taken can bring a different price basis into the document, and the caption
        // of the unit price depends on that.
        preisLabel();
        anzeigen();
    };
    suche("ButtonAdresseID", [adresse] { adresse(true); });
    suche("SpeedButtonAdresseID", [adresse] { adresse(true); });
    suche("ButtonMatchCode", [adresse] { adresse(false); });
    suche("SpeedButtonMatchCode", [adresse] { adresse(false); });
    suche("ButtonArtikelIDa", [this] { artikelWaehlen(0); });
    suche("SpeedButtonArtikelIDa", [this] { artikelWaehlen(0); });
    const auto los = [this] {
        EditLosID->setFocus();
        editor_.positionLager().LosAuswaehlen();
    };
    suche("ButtonLosID", los);
    suche("SpeedButtonLosID", los);

    // eventFilter counts on exactly these four edits: a double click that belongs to none of the
    // first three is treated as one on EditLosID. A fifth edit needs its own branch there.
    for (QObject* o :
         std::initializer_list<QObject*>{EditAdresseID, EditMatchCode, EditArtikelIDa, EditLosID})
        o->installEventFilter(this);
    auto* scanner =
        new vx::documents::ScannerFilter(scanner_, vx::documents::mandantScanRahmen, this);
    scanner->watch(EditArtikelIDa, QLatin1Char('2'));

    auto* links = new vx::ui::MemoLinkKlick(this, [this] { return editor_.MemoLinksErlaubt(); });
    // A QPlainTextEdit receives its mouse events at the viewport, so the link filter is installed
    // there and not on the memo.
    for (const char* name :
         {"MemoNotizen", "MemoBezeichnung", "MemoBemerkung", "MemoProdHinweis", "MemoPreisfindung"})
        if (auto* memo = qobject_cast<QPlainTextEdit*>(controls_.value(QString::fromLatin1(name))))
            memo->viewport()->installEventFilter(links);

    // A null field stands for a change of the whole record. Among single fields only ArtikelTyp
    // bears on the lot controls. While the form is hidden nothing is done, as formShow updates
    // them itself.
    connect(positionen_, &vx::db::DataSource::dataChanged, this, [this](vx::db::Field* field) {
        if (isVisible() && (!field || field->fieldName() == u"ArtikelTyp"))
            UpdateLosControls();
    });
    connect(belege_, &vx::db::DataSource::dataChanged, this, [this](vx::db::Field* field) {
        vx::db::Table& b = editor_.kontext().TBelege;
        if (field || !isVisible() || !b.isOpen())
            return;
        // A tax row shows only when its rate key is set and not 0. With MwStSatzID1 = 1,
        // MwStSatzID2 null and MwStSatzID3 = 0, the first row stays and the other two disappear
        // with caption, rate and amount.
        for (int n = 1; n <= 3; ++n) {
            const vx::db::Field& satz = feld(b, QStringLiteral("MwStSatzID%1").arg(n));
            const bool zeigen = !satz.isNull() && satz.asInteger() != 0;
            for (const QString& name :
                 {QStringLiteral("LabelMwSt%1").arg(n), QStringLiteral("EditMwStSatz%1").arg(n),
                  QStringLiteral("EditMwStBetrag%1").arg(n)})
                if (QWidget* w = findChild<QWidget*>(name))
                    w->setVisible(zeigen);
        }
    });
}

bool TFormBelegWizard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // Notes what the field held on entry: the address edits tell wizard_, the article edit
        // writes it into the editor's auswahl. The event then goes on, because the edit itself has
        // to handle gaining the focus.
        if (watched == EditAdresseID)
            wizard_.EditAdresseIDEnter(EditAdresseID->text().trimmed());
        else if (watched == EditMatchCode)
            wizard_.EditMatchCodeEnter(EditMatchCode->text().trimmed());
        else if (watched == EditArtikelIDa)
            editor_.kontext().auswahl.LetzteArtikelIDa = EditArtikelIDa->text().trimmed();
        return false;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        const char* knopf = watched == EditAdresseID    ? "SpeedButtonAdresseID"
                            : watched == EditMatchCode  ? "SpeedButtonMatchCode"
                            : watched == EditArtikelIDa ? "SpeedButtonArtikelIDa"
                                                        : "SpeedButtonLosID";
        if (auto* b = qobject_cast<QPushButton*>(controls_.value(QString::fromLatin1(knopf))))
            b->click();
        // The double click is used up here, so the edit does not select a word as well.
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter on the number pad carries the keypad modifier. Without masking it out, that key would
    // not count as pressed alone and the search would not start.
    const bool ohne = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (ohne && enter && (watched == EditAdresseID || watched == EditMatchCode)) {
        const QString knopf = watched == EditAdresseID ? QStringLiteral("SpeedButtonAdresseID")
                                                       : QStringLiteral("SpeedButtonMatchCode");
        qobject_cast<QPushButton*>(controls_.value(knopf))->click();
        // Keeps Enter from the edit. QLineEdit would raise editingFinished on it, and the exit
        // rule would run on top of the search.
        return true;
    }
    if (ohne && watched == EditArtikelIDa) {
        // F5 gives 0, F6 gives 1 and F9 gives 2 as the kind of search; the two article buttons
        // also pass 0 and so act like F5. Any other key gives -1 and goes on to the edit.
        const int index = key->key() == Qt::Key_F5   ? 0
                          : key->key() == Qt::Key_F6 ? 1
                          : key->key() == Qt::Key_F9 ? 2
                                                     : -1;
        if (index >= 0) {
            artikelWaehlen(index);
            return true;
        }
    }
    return false;
}

// F2 alone works on every step, including the last, where the button prints. Ctrl with Enter or
// Page Down works only before the last step; on the totals page it returns false and the key goes
// on. The modifiers must match exactly, so Ctrl+Shift+Enter is not taken.
bool TFormBelegWizard::formKeyDown(QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    const int key = event.key();
    const bool speichern = key == Qt::Key_F2 && mods == Qt::NoModifier;
    const bool strg = mods == Qt::ControlModifier &&
                      (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_PageDown);
    if (!speichern && !(strg && wizard_.schritt() != BelegWizard::Fuss))
        return false;
    // The key counts as handled even while the button is disabled, so it has no other effect in
    // the focused field.
    if (ButtonWeiter->isEnabled())
        ButtonWeiter->click();
    return true;
}

void TFormBelegWizard::formShow() {
    // Has to come first: the calls below read the step, address mode and address text from
    // wizard_, and would otherwise show those of the previous use.
    wizard_.ResetWizard();
    // The first step's rule: any address-mode switch starts from the existing one.
    ButtonAdrExist->setChecked(true);
    LayoutPositionBox();
    einkaufAnzeigen();
    preisLabel();
    UpdateLosControls();
    anzeigen();
    // Stands after anzeigen, which has activated the page and enabled this edit. A disabled
    // control would not take the focus.
    EditMatchCode->setFocus();
}

// With the flag up ErfassungAbbrechen is not called at all. In all other cases its answer decides
// whether the form may close.
bool TFormBelegWizard::canClose() {
    return schliessenOhneFrage_ || wizard_.ErfassungAbbrechen();
}

// Runs for a mouse click and, through click(), for the keys taken in formKeyDown. Such a key moves
// no focus, so the text just typed would still be uncommitted; moving the focus on makes the edit
// finish before ButtonWeiterClick looks at the data. A true result from that call ends the dialog
// with Ok, a false one leaves it open on whatever step wizard_ now has.
void TFormBelegWizard::weiter() {
    // The exit rule of the field being left runs first.
    if (QWidget* w = focusWidget(); w && w->window() == this)
        focusNextChild();
    if (wizard_.ButtonWeiterClick()) {
        setModalResult(vx::ui::DialogResult::Ok);
        return;
    }
    preisLabel();
    anzeigen();
}

// Focusing first lets eventFilter note the old article number before the choice can replace it. If
// the edit has the focus already, the number noted on entry stands. The lot controls are updated
// by hand here, for the same reason as when the article field is left.
void TFormBelegWizard::artikelWaehlen(int index) {
    EditArtikelIDa->setFocus();
    wizard_.ArtikelWaehlen(index);
    UpdateLosControls();
}

// Called by wizard_, possibly in the middle of one of its own steps. The refresh before focusing
// does more than change the page: it also binds and enables the new address fields, which
// ComboAnrede needs.
void TFormBelegWizard::fokus(BelegWizard::Fokus f) {
    QWidget* ziel = nullptr;
    switch (f) {
        case BelegWizard::MatchCode:
            ziel = EditMatchCode;
            break;
        case BelegWizard::Anrede:
            ziel = controls_.value(QStringLiteral("ComboAnrede"));
            break;
        case BelegWizard::Artikel:
            ziel = EditArtikelIDa;
            break;
        case BelegWizard::Anzahlung:
            ziel = EditAnzahlung;
            break;
    }
    // The page of the control first, so that it can take the focus.
    anzeigen();
    if (ziel && !ziel->hasFocus())
        ziel->setFocus();
}

// May be called at any time and as often as needed: page, bindings, memo position and memo text
// are each touched only when they differ from the state in wizard_.
void TFormBelegWizard::anzeigen() {
    // Visibility is set before the page is activated, so that a step just released already has its
    // tab when it is chosen.
    for (int s = TabSheetKopf; s <= TabSheetFuss; ++s)
        PageControl->setPageVisible(s, wizard_.tabSichtbar(s));
    const int schritt = wizard_.schritt();
    // The check ends the circle with pageChanged, whose handler calls this method again.
    if (PageControl->activePageIndex() != schritt)
        PageControl->setActivePage(schritt);
    ButtonPosNew->setVisible(schritt == TabSheetPositionen);
    ButtonPosDelete->setVisible(schritt == TabSheetPositionen);
    ButtonZurueck->setVisible(wizard_.zurueckSichtbar());
    ButtonZurueck->setEnabled(schritt != TabSheetKopf);
    ButtonWeiter->setText(schritt == TabSheetFuss ? QStringLiteral("&Drucken")
                                                  : QStringLiteral("&Weiter"));
    // The button checked in an exclusive group cannot be unchecked directly. On a change to the
    // new address the first line therefore has no effect yet; checking ButtonAdrNew in the second
    // releases ButtonAdrExist.
    ButtonAdrExist->setChecked(!wizard_.neueAdresse());
    ButtonAdrNew->setChecked(wizard_.neueAdresse());
    adresseBinden(wizard_.neueAdresse());
    anschriftVerschieben(schritt);
    // Setting the text again would throw away the scroll position and any selection, so equal text
    // is left alone.
    if (MemoAnschrift->toPlainText() != wizard_.anschrift())
        MemoAnschrift->setPlainText(wizard_.anschrift());
}

// Switches between choosing an address and entering one. The controls for choosing get their
// enabled state on every call; the fields for a new address are touched only when the mode
// changes.
void TFormBelegWizard::adresseBinden(bool neu) {
    for (QWidget* w : {static_cast<QWidget*>(EditAdresseID), static_cast<QWidget*>(EditMatchCode),
                       controls_.value(QStringLiteral("SpeedButtonAdresseID")),
                       controls_.value(QStringLiteral("SpeedButtonMatchCode")),
                       controls_.value(QStringLiteral("ButtonAdresseID")),
                       controls_.value(QStringLiteral("ButtonMatchCode"))})
        w->setEnabled(!neu);
    if (neu == adresseGebunden_)
        return;
    adresseGebunden_ = neu;
    // Bound to adressen_, the fields show and write the current address record. With a null source
    // they are cut off from it, so nothing typed there can alter an address while an existing one
    // is being chosen.
    vx::db::DataSource* quelle = neu ? adressen_ : nullptr;
    // A kind of control other than these three would be enabled but stay unbound, so it needs its
    // own branch here.
    for (QWidget* w : std::as_const(neueAdresseFelder_)) {
        if (auto* e = qobject_cast<vx::ui::DbEdit*>(w))
            e->setDataSource(quelle);
        else if (auto* c = qobject_cast<vx::ui::DbLookupComboBox*>(w))
            c->setDataSource(quelle);
        else if (auto* m = qobject_cast<vx::ui::DbMemo*>(w))
            m->setDataSource(quelle);
        w->setEnabled(neu);
    }
}

// There is one label and one memo for both pages, and they move between the two grids. The
// positions step counts as the first page: going from step 1 to 2 moves nothing, going on to 3
// moves them to the totals, and going back to 2 returns them.
void TFormBelegWizard::anschriftVerschieben(int schritt) {
    QGridLayout* ziel = schritt == TabSheetFuss ? fussGitter_ : kopfGitter_;
    if (!ziel || ziel == anschriftIn_)
        return;
    anschriftIn_ = ziel;
    QWidget* gruppe = ziel->parentWidget();
    // The widgets have to become children of the group box whose grid they join; the change of
    // parent also takes them out of the old grid.
    LabelAnschrift->setParent(gruppe);
    MemoAnschrift->setParent(gruppe);
    if (ziel == kopfGitter_) {
        ziel->addWidget(LabelAnschrift, 2, 0, Qt::AlignTop);
        ziel->addWidget(MemoAnschrift, 2, 1, 1, 2);
        // A fixed width sets minimum and maximum together, which is why the other branch has to
        // lift both before the memo can fill its column.
        MemoAnschrift->setFixedWidth(kAnschriftBreite);
    } else {
        ziel->addWidget(LabelAnschrift, 1, 0, Qt::AlignTop);
        ziel->addWidget(MemoAnschrift, 1, 1);
        MemoAnschrift->setMinimumWidth(0);
        MemoAnschrift->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    // Room for seven lines of text plus 10 pixels: with a line spacing of 16 that makes 122.
    MemoAnschrift->setFixedHeight(MemoAnschrift->fontMetrics().lineSpacing() * 7 + 10);
    // setParent hides a widget, so both have to be shown again after each move.
    LabelAnschrift->show();
    MemoAnschrift->show();
}

// Fits the position fields to the document's group. It runs when the form is shown, not on a
// change of record, so the document has to be in place by then. The rules themselves come from
// PositionBoxFuer; this method only carries its answer over to the controls.
void TFormBelegWizard::LayoutPositionBox() {
    vx::db::Table& b = editor_.kontext().TBelege;
    // The editor's hook is optional; when it is not set, the document counts as one without prices
    // by order type.
    const bool typPreise = editor_.auftragsTypPreise && editor_.auftragsTypPreise();
    const vx::beleg::PositionBox box =
        vx::beleg::PositionBoxFuer(feld(b, "GruppeID").asInteger(), typPreise);
    for (const char* name : {"LabelPreis1", "EditPreis1"})
        findChild<QWidget*>(QString::fromLatin1(name))->setVisible(box.gebuehren);
    EditMenge->setReadOnly(box.mengeNurLesen);
    auto* beschriftung = findChild<QLabel*>(QStringLiteral("LabelBeschriftung"));
    beschriftung->setText(box.objekt ? QStringLiteral("Objekt") : QStringLiteral("Kurzbez."));
    beschriftung->setVisible(box.beschriftung);
    EditBeschriftung->setVisible(box.beschriftung);
    EditBeschriftung->setMaxLength(box.beschriftungLaenge);
    for (const char* name :
         {"LabelProdHinweis", "MemoProdHinweis", "LabelPreisfindung", "MemoPreisfindung"})
        findChild<QWidget*>(QString::fromLatin1(name))->setVisible(box.produktion);
}

// Depending on the price mode in the list settings, the same two edits show different fields.
// Fields and caption are set before the visibility, so nothing appears with the content of the
// previous mode.
void TFormBelegWizard::einkaufAnzeigen() {
    const vx::beleg::EinkaufAnzeige a =
        vx::beleg::EinkaufAnzeigeFuer(vx::shell::listenEinstellungen().EKPreisModus);
    EditEKNetto->setDataField(a.ekFeld);
    EditErloesBetrag->setDataField(a.erloesFeld);
    findChild<QLabel*>(QStringLiteral("LabelErloes"))->setText(a.erloesLabel);
    findChild<QWidget*>(QStringLiteral("LabelEKNetto"))->setVisible(a.ek);
    EditEKNetto->setVisible(a.ek);
    EditErloesprozent->setVisible(a.erloesProzent);
    EditErloesBetrag->setVisible(a.erloesBetrag);
    // The caption goes with the amount, independently of the percentage, which has its own switch.
    findChild<QWidget*>(QStringLiteral("LabelErloes"))->setVisible(a.erloesBetrag);
}

// Checks that the table is open before reading Bruttopreise, so a closed table gives the net
// caption. The caption is not tied to the field, so whatever may change the price basis has to
// call this afterwards.
void TFormBelegWizard::preisLabel() {
    vx::db::Table& b = editor_.kontext().TBelege;
    findChild<QLabel*>(QStringLiteral("LabelEinzelPreis"))
        ->setText(b.isOpen() && feld(b, "Bruttopreise").asBoolean() ? QStringLiteral("Brutto-VK")
                                                                    : QStringLiteral("Netto-VK"));
}

// Called by hand after an article is taken, besides the dataChanged handler, because that
// take-over does not announce its changes.
void TFormBelegWizard::UpdateLosControls() {
    vx::beleg::Kontext& k = editor_.kontext();
    vx::db::Table& p = k.TBelegPositionen;
    // A new position stands on no stored row yet.
    const bool zeile = p.isOpen() && (vx::documents::bearbeitet(p) || !p.eof());
    // With a closed or empty table, and no position being entered, no field is read and the type
    // counts as 0.
    const int typ = zeile ? feld(p, "ArtikelTyp").asInteger() : 0;
    // Three things decide together: the switch for lots, the kind of document and the type of the
    // article.
    const bool zeigen = vx::beleg::LosControlsSichtbar(vx::core::switches().System.ArtikelLose,
                                                       feld(k.TBelege, "ArtID").asInteger(), typ);
    for (const char* name : {"EditLosID", "SpeedButtonLosID", "ButtonLosID"})
        controls_.value(QString::fromLatin1(name))->setVisible(zeigen);
}
