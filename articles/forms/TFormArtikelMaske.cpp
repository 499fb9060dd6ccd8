/*
 * Runs the article window: bound controls edit the current article through source_, while the type
 * box, the scale codes, the price date and the block text are filled and written back by hand in
 * recordChanged and its helpers. The constructor builds the controls and listens to the data
 * source; formShow adds rights, shop page and scanner filters, and formClose takes the scanners
 * and quick edit away again. Keys go through formKeyDown in a fixed order, and eventFilter runs
 * the exit rules of single fields. Handlers that write to the record check editing() or
 * inserting() first, and the number's exit rule has to pass before a save.
 */
#include "articles/forms/TFormArtikelMaske.h"

#include "addresses/forms/PickerBinding.h"
#include "articles/ArticleRules.h"
#include "articles/forms/ArticleBlockText.h"
#include "articles/forms/BlockTextMemo.h"
#include "articles/pricing/PositionTexts.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/records/DatasetHelpers.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/DateTools.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/MarkedText.h"
#include "core/tools/NumberText.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DataSetKeys.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/RecordSave.h"
#include "platform/ui/TableKeys.h"
#include "platform/ui/WindowService.h"
#include "shell/lists/InputLists.h"
#include "shell/lists/ListSettings.h"
#include "shell/lists/forms/TDlgCheckList.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTextDocumentFragment>
#include <QToolButton>

namespace {

using vx::db::State;
using vx::db::Table;

const QString kObjektText = QStringLiteral("diesen Artikel");
// Values as stored in ArtikelTyp, which are one higher than the row in ComboBoxTyp. Type 4 stands
// for a production article just while System.BlockText is on; otherwise the box offers the same
// number as a serial number type.
constexpr int kTypProduktion = 4;
constexpr int kTypSet = 5;

// The keypad flag is ignored, so keys of the numeric keypad count as pressed without a modifier.
bool plain(const QKeyEvent& e) {
    return (e.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

const vx::core::Switches& artikelMaskeSw() {
    return vx::core::switches();
}

vx::db::Field& field(Table& t, const char* name) {
    return t.fieldByName(QLatin1String(name));
}

// The position is the scale code: 1 is "Brutto", 3 is "Menge", and 0 is empty for no code.
const QStringList& codeNames() {
    static const QStringList names = {QString(), QStringLiteral("Brutto"), QStringLiteral("Netto"),
                                      QStringLiteral("Menge"), QStringLiteral("Menge B")};
    return names;
}

// The audit fields stay with the original on a copy.
bool copyArticle(Table& t) {
    return vx::core::CopyRecordAsNew(t, vx::core::auditFieldNames());
}

}  // namespace

TFormArtikelMaske::TFormArtikelMaske(vx::articles::ArticleRulesSource rules, QWidget* parent)
    : Form(QStringLiteral("TFormArtikelMaske"), parent), rules_(std::move(rules)) {
    setWindowTitle(QStringLiteral("Artikel"));
    setKeyPreview(true);
    TDatenModul* dm = DatenModul();
    // Stays null without a data module or article table, which is why methods test source_ before
    // they call artikel().
    source_ = dm && dm->TArtikel ? dm->dataSource(dm->TArtikel) : nullptr;
    pickers_ = new vx::addresses::PickerBinding(source_, this);
    buildToolBar();
    buildArticle();
    buildPages();
    // Needs the controls created by the three build calls above, as it changes their texts and
    // visibility.
    SetupControls();
    if (source_) {
        connect(source_, &vx::db::DataSource::dataChanged, this, [this](vx::db::Field* f) {
            // No field means that the record as a whole has changed. Of single fields, just those
            // that steer controls filled by hand lead to a refresh.
            if (!f || f->fieldName() == u"ArtikelTyp" || f->fieldName() == u"PreisFindungIDa" ||
                f->fieldName() == u"NeuePreiseAb" || f->fieldName().startsWith(u"StaffelCode"))
                vx::ui::guarded([this] { recordChanged(); });
            // Another record: its block text.
            if (!f)
                vx::ui::guarded([this] { LoadArtikelTextColumns(); });
        });
        // Controls without a link have to follow the state as well, for instance to show the
        // stored values again after a cancel.
        connect(source_, &vx::db::DataSource::stateChanged, this,
                [this] { vx::ui::guarded([this] { recordChanged(); }); });
    }
    PageControl->setActivePage(TabSheetBeschreibung1);
    resize(960, 680);
}

TFormArtikelMaske::~TFormArtikelMaske() {
    // Quick edit is registered outside this window, so the entry must be withdrawn before the
    // window is gone.
    EndQuickEdit();
}

// The rules are asked for at each call and may be null, so callers test the result and do not keep
// it.
vx::articles::ArticleRules* TFormArtikelMaske::rules() const {
    return rules_ ? rules_() : nullptr;
}

// Returns the codec of the article rules if there are any. Otherwise the window creates one of its
// own on first use and keeps it, provided the edition switch is on and a data module exists;
// callers must expect null.
vx::articles::TDatenModulSorvanta* TFormArtikelMaske::codec() {
    if (vx::articles::ArticleRules* r = rules())
        return r->sorvanta();
    TDatenModul* dm = DatenModul();
    if (!artikelMaskeSw().EditionSorvanta || !dm)
        return nullptr;
    if (!ownCodec_)
        ownCodec_ = std::make_unique<vx::articles::TDatenModulSorvanta>(*dm);
    return ownCodec_.get();
}

// Dereferences without a test: source_ and its dataset must exist when this is called.
Table& TFormArtikelMaske::artikel() const {
    return *source_->dataSet();
}

// True while changing as well as while entering a new article, and false when there is no dataset.
bool TFormArtikelMaske::editing() const {
    if (!source_ || !source_->dataSet())
        return false;
    const State s = artikel().state();
    return s == State::Edit || s == State::Insert;
}

bool TFormArtikelMaske::inserting() const {
    return source_ && source_->dataSet() && artikel().state() == State::Insert;
}

// Adapts texts and visibility to the switches and settings. It is called once, from the
// constructor.
void TFormArtikelMaske::SetupControls() {
    // The row is the stored type minus one, so entries may be renamed in place but not removed or
    // reordered.
    QStringList typen = {QStringLiteral("1 - ohne Bestandsführung"),
                         QStringLiteral("2 - mit Bestandsführung"),
                         QStringLiteral("3 - Serien-Nr. beim Eingang"),
                         QStringLiteral("4 - Serien-Nr. beim Ausgang"),
                         QStringLiteral("5 - Set (Stückliste)"),
                         QStringLiteral("6 - Dienstleistung"),
                         QStringLiteral("7 - Nur-Text"),
                         QStringLiteral("8 - Nur-Text-Lang")};
    if (artikelMaskeSw().System.BlockText) {
        typen[2] = QStringLiteral("3 - Produkt-Gruppe");
        typen[3] = QStringLiteral("4 - Produktions-Artikel");
        MemoBezeichnung->setToolTip(
            QStringLiteral("Druckeinschränkung\rI - Immer\rT - Tasche\rX - außer Tasche\rA - außer "
                           "Lfrs/Rech\rN - Nicht"));
    } else {
        MemoBezeichnung->setToolTip(
            QStringLiteral("[F5] - Druckeinschränkungen und Zusatzbereiche"));
    }
    // Without this ninth entry a record of type 9 is shown with no choice, since showStoredType
    // checks the count.
    if (artikelMaskeSw().System.ArtikelLose)
        typen << QStringLiteral("9 - LOS-Artikel");
    ComboBoxTyp->clear();
    ComboBoxTyp->addItems(typen);
    if (artikelMaskeSw().EditionAuftrag)
        LabelVolumenPunkte->setText(QStringLiteral("Versicherungswert"));
    // Looks controls up by name and skips a name that is not found.
    const auto show = [this](const char* name, bool on) {
        if (QWidget* w = findChild<QWidget*>(QLatin1String(name)))
            w->setVisible(on);
    };
    if (artikelMaskeSw().EditionSorvanta) {
        CheckBoxSkontoFaehig->setVisible(false);
        if (auto* bestand = qobject_cast<vx::ui::DbEdit*>(control(QStringLiteral("Bestand"))))
            bestand->setReadOnly(false);
        // The unit lists the price units.
        if (auto* b = findChild<QPushButton*>(QStringLiteral("ButtonMengenEinheit")))
            b->setText(QStringLiteral("Preiseinheit"));
        // The unit picker is pointed at another routine, and the arguments meant for the former
        // one are dropped with it.
        if (vx::addresses::PickerBinding::Entry* e =
                pickers_->entry(QStringLiteral("MengenEinheitIDa"))) {
            e->routine = QStringLiteral("PreiseinheitWaehlen");
            e->args.clear();
        }
    }
    for (const char* name : {"LabelBeschriftung", "EditBeschriftung"})
        show(name, !artikelMaskeSw().EditionSorvanta);
    // A single storage place makes sense when stock is kept but not in several stores, so both
    // switches decide.
    const bool lagerOrt = artikelMaskeSw().System.Lager && !artikelMaskeSw().System.MultiLager;
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonLagerOrt, EditLagerOrtIDa,
                                                      ButtonSelectLagerort, ButtonDelLagerOrt})
        w->setVisible(lagerOrt);
    ButtonSelectLagerort->setEnabled(
        vx::ui::catalogue().hasPicker(QStringLiteral("ChooseLagerPlatz")));

    const vx::core::ArtikelIni* ini = DatenModulIni() ? &DatenModulIni()->Artikel : nullptr;
    const QString garantie = ini ? ini->GarantieMonate : QString();
    // A leading "#" is cut from the shown text: "#Monate" is displayed as "Monate".
    if (!garantie.isEmpty())
        LabelGarantieMonate->setText(garantie.startsWith(u'#') ? garantie.mid(1) : garantie);
    // A configured manufacturer text becomes the caption. If there is none but the warranty text
    // is set, the check box is hidden; with neither, it keeps its caption.
    if (ini && !ini->GarantieHersteller.isEmpty())
        CheckBoxGarantieHersteller->setText(ini->GarantieHersteller);
    else if (!garantie.isEmpty())
        CheckBoxGarantieHersteller->setVisible(false);
    if (ini && !ini->Kennung.isEmpty())
        ButtonKennung->setText(ini->Kennung);
    // The second and third code each have two forms: a pick button with a lookup, or a plain label
    // with an edit field. A text of "Farbe" with the list flag off shows LabelKennung2 and
    // EditKennung2; an empty text hides both forms.
    for (int n = 2; n <= 3; ++n) {
        const QString text = ini ? (n == 2 ? ini->Kennung2 : ini->Kennung3) : QString();
        const bool liste = ini && (n == 2 ? ini->Kennung2L : ini->Kennung3L);
        const QString num = QString::number(n);
        // Used without a test, so the build methods must have created a button of exactly this
        // name.
        auto* pick = findChild<QPushButton*>(QStringLiteral("ButtonKennung") + num);
        pick->setText(text);
        pick->setVisible(!text.isEmpty() && liste);
        for (const QString& name :
             {QStringLiteral("ComboBoxKennung"), QStringLiteral("ButtonDelKennung")})
            if (QWidget* w = findChild<QWidget*>(name + num))
                w->parentWidget()->setVisible(!text.isEmpty() && liste);
        QLabel* label = n == 2 ? LabelKennung2 : LabelKennung3;
        label->setText(text);
        label->setVisible(!text.isEmpty() && !liste);
        (n == 2 ? EditKennung2 : EditKennung3)->setVisible(!text.isEmpty() && !liste);
    }
    // The scale names of the settings.
    for (int n = 0; n < 5; ++n) {
        // The names in the settings are read from index 1 on, the label array from 0:
        // LabelStaffel[0] takes Staffel[1], and its tool tip ends in " - 1".
        const QString name = ini ? ini->Staffel[size_t(n + 1)] : QString();
        if (name.isEmpty())
            continue;
        LabelStaffel[n]->setText(name);
        if (QWidget* preis = findChild<QWidget*>(QStringLiteral("EditPreis%1").arg(n + 1)))
            preis->setToolTip(name + QStringLiteral(" - ") + QString::number(n + 1));
    }
    PageControl->setPageVisible(TabSheetWebShop, artikelMaskeSw().System.WebShop);
    ShowFibuKontoControls();
}

void TFormArtikelMaske::ShowFibuKontoControls() {
    // The accounting account on articles comes with the accounting interface.
    const bool konten = vx::shell::listenEinstellungen().FibuKontenIndividuell;
    if (QWidget* w = findChild<QWidget*>(QStringLiteral("ButtonFibuKonto")))
        w->setVisible(konten);
    // The lookup and its clear button share one cell.
    if (QWidget* w = findChild<QWidget*>(QStringLiteral("ComboBoxFibuKonto")))
        w->parentWidget()->setVisible(konten);
}

// Mode 0 shows the calculated price, the average and last purchase prices and the purchase page;
// mode 1 keeps one field that shows the price as a code; from mode 2 on that field is hidden too.
void TFormArtikelMaske::ApplyPreisAnzeige() {
    const int mode = vx::shell::listenEinstellungen().EKPreisModus;
    // The property marks that a mode has been applied before. Without that test the first call
    // could return early because preisAnzeige_ happens to equal the mode.
    if (mode == preisAnzeige_ && EditEKNettoBerechnet->property("preisAnzeige").isValid())
        return;
    preisAnzeige_ = mode;
    EditEKNettoBerechnet->setProperty("preisAnzeige", mode);
    LabelEKNettoBerechnet->setText(mode == 1 ? QStringLiteral("Beschaffung")
                                             : QStringLiteral("rech. Netto EK"));
    EditEKNettoBerechnet->setDataField(mode == 1 ? QStringLiteral("EKNettoBerechnetCode")
                                                 : QStringLiteral("EKNettoBerechnet"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{LabelEKDurch, EditEKDurch, LabelEKLetzter, EditEKLetzter})
        w->setVisible(mode == 0);
    LabelEKNettoBerechnet->setVisible(mode < 2);
    EditEKNettoBerechnet->setVisible(mode < 2);
    PageControl->setPageVisible(TabSheetEinkauf, mode == 0);
}

void TFormArtikelMaske::formShow() {
    setHelpCode(20100);
    const bool nurLesen = vx::core::NurLesen();
    // Read-only use narrows the key options here; ToolButtonCopyClick and formKeyDown test
    // keyRights_ later, so hiding the buttons alone would not be enough.
    keyRights_ = nurLesen ? vx::ui::KeyOptionNavigateAlt : vx::ui::DefaultKeyOptions;
    for (auto b :
         {vx::ui::DbNavigator::Insert, vx::ui::DbNavigator::Delete, vx::ui::DbNavigator::Edit})
        DBNavigator->button(b)->setVisible(!nurLesen);
    ToolButtonCopy->setVisible(!nurLesen);
    // A marker unlike a formula key, so that the next SetFormStaffelAnzeige does not return early
    // but sets up the scale controls afresh.
    shownScheme_ = QStringLiteral("\x01");
    ApplyPreisAnzeige();
    ButtonKalk->setEnabled(!nurLesen &&
                           vx::ui::catalogue().hasCommand(QStringLiteral("ButtonKalk")));
    const bool shop = vx::core::switches().System.WebShop &&
                      vx::ui::catalogue().hasCommand(QStringLiteral("ButtonShopKatNew"));
    // The command binds the category grid, and it runs just while the grid has no data source, so
    // showing the window again does not repeat it.
    if (shop && !DBGridKategorien->dataSource())
        vx::ui::catalogue().run(QStringLiteral("DBGridKategorien"), DBGridKategorien);
    ButtonShopKatNew->setEnabled(shop && !nurLesen);
    ButtonShopKatDelete->setEnabled(shop && !nurLesen);
    ButtonShopKatEdit->setEnabled(shop);
    bindArtikelCode();
    // The scanner filters last while the window is shown: the rules they come with may change
    // between two shows.
    if (vx::articles::ArticleRules* r = rules();
        r && r->hooks().scannerPruefen && scanners_.empty()) {
        // Article numbers take scans of code letter 2, the EAN code takes none.
        for (QObject* c : {static_cast<QObject*>(EditNummer), static_cast<QObject*>(EditErsatzIDa),
                           static_cast<QObject*>(EditOptionsArtikelIDa)})
            scanners_.emplace_back(r->hooks().scannerPruefen(c, QLatin1Char('2')));
        scanners_.emplace_back(r->hooks().scannerPruefen(EditEANCode, QChar()));
    }
    // The window may open on a record that is already current, with no data event to come, so the
    // controls filled by hand are brought up to date here.
    recordChanged();
    UpdateTextMode();
    LoadArtikelTextColumns();
    if (inserting())
        FocusNummer();
    pickers_->updateClearButtons();
}

// Undoes what formShow set up outside the plain controls.
void TFormArtikelMaske::formClose() {
    // A QPointer turns null when its object has already been destroyed, so a filter is not deleted
    // twice.
    for (const QPointer<QObject>& filter : scanners_)
        delete filter.data();
    scanners_.clear();
    // The window can be closed while quick edit is on, which would otherwise leave the article
    // table registered for it.
    EndQuickEdit();
    // EditNummerExit looks numbers up through this second table, so it is read again after the
    // window may have changed articles.
    if (TDatenModul* dm = DatenModul(); dm && dm->TArtikelLink && dm->TArtikelLink->isOpen())
        dm->TArtikelLink->refresh();
}

bool TFormArtikelMaske::canClose() {
    return AskSaveArticle();
}

// Refreshes the controls that have no field link. It runs at each record or state change, so the
// helpers it calls must be cheap to repeat and must not write to the record.
void TFormArtikelMaske::recordChanged() {
    if (!source_ || !artikel().isOpen())
        return;
    showStoredType();
    UpdateTextMode();
    SetFormStaffelAnzeige();
    showStaffelCodes();
    const vx::db::Field& ab = field(artikel(), "NeuePreiseAb");
    // While the user is in the date field the text is left alone, or a refresh would overwrite
    // what is being typed.
    if (!EditNeuePreiseAb->hasFocus())
        EditNeuePreiseAb->setText(ab.isNull() ? QString()
                                              : ab.asDate().toString(QStringLiteral("dd.MM.yyyy")));
}

void TFormArtikelMaske::showStoredType() {
    // Signals are blocked so that showing a stored value is not taken for a choice by the user.
    const QSignalBlocker block(ComboBoxTyp);
    const int typ = field(artikel(), "ArtikelTyp").asInteger();
    // Type 5 selects row 4; 0 or a number beyond the list selects nothing.
    ComboBoxTyp->setCurrentIndex(typ >= 1 && typ <= ComboBoxTyp->count() ? typ - 1 : -1);
}

void TFormArtikelMaske::showStaffelCodes() {
    for (int n = 0; n < 5; ++n) {
        const QSignalBlocker block(StaffelCode[n]);
        const int code = artikel()
                             .fieldByName(QStringLiteral("StaffelCode") + QString::number(n + 1))
                             .asInteger();
        // Codes 1 to 4 select rows 0 to 3; any other value leaves the box empty.
        StaffelCode[n]->setCurrentIndex(code >= 1 && code <= 4 ? code - 1 : -1);
    }
}

// Outside edit mode the choice is undone by showing the stored codes again. Otherwise both numbers
// move up by one: row 0 with index 2 stores 3 in StaffelCode1.
void TFormArtikelMaske::StaffelCodeChange(int row, int index) {
    if (!editing()) {
        showStaffelCodes();
        return;
    }
    artikel()
        .fieldByName(QStringLiteral("StaffelCode") + QString::number(row + 1))
        .setValue(index + 1);
}

// Decides for each of the five scales whether the price formula or the article itself supplies
// code and amount, and shows the matching controls.
void TFormArtikelMaske::SetFormStaffelAnzeige() {
    TDatenModul* dm = DatenModul();
    if (!dm || !source_)
        return;
    const QString key = field(artikel(), "PreisFindungIDa").asString();
    // recordChanged comes here often; the formula is looked up again just when its key differs
    // from the one shown last.
    if (key == shownScheme_)
        return;
    QVariantList codes, mengen;
    if (!key.isEmpty() && dm->TPreisfindung && dm->TPreisfindung->isOpen()) {
        QStringList names;
        for (int n = 1; n <= 5; ++n)
            names << QStringLiteral("Code%1").arg(n);
        for (int n = 1; n <= 5; ++n)
            names << QStringLiteral("Menge%1").arg(n);
        const QVariantList row =
            dm->TPreisfindung->lookup(QStringLiteral("IDa"), {key}, names.join(u';'));
        // The names were joined as Code1 to Code5, then Menge1 to Menge5, so a found row has ten
        // values and splits at five. Any other size is reported as a missing formula, and the
        // article's own codes are shown.
        if (row.size() == 10) {
            codes = row.mid(0, 5);
            mengen = row.mid(5);
        } else {
            vx::core::ReportError(QStringLiteral("SetFormStaffelAnzeige"),
                                  QStringLiteral("FormArtikel"),
                                  QStringLiteral("Preisfindungs-Formel \"") + key +
                                      QStringLiteral("\" nicht gefunden!"));
        }
    }
    const bool scheme = !codes.isEmpty();
    for (int n = 0; n < 5; ++n) {
        // Code 2 ("Netto") shows its caption alone, code 3 ("Menge") also the formula's amount.
        // Code 0 shows neither, and the article's own code box appears in its place.
        const int code = scheme ? codes[n].toInt() : 0;
        const bool codeShown = scheme && code > 0;
        const bool mengeShown = scheme && code > 2;
        SchemeCode[n]->setVisible(codeShown);
        SchemeCode[n]->setText(code >= 0 && code < codeNames().size() ? codeNames()[code]
                                                                      : QString());
        SchemeMenge[n]->setVisible(mengeShown);
        SchemeMenge[n]->setText(
            mengeShown ? vx::core::FormatNumber(mengen[n].toDouble(), dm->Mandant.NachKommaMenge)
                       : QString());
        const int eigener = artikel()
                                .fieldByName(QStringLiteral("StaffelCode") + QString::number(n + 1))
                                .asInteger();
        // Without a code from the formula, the article's own code above 2 brings up its amount
        // field.
        const bool eigeneMenge = !codeShown && eigener > 2;
        StaffelCode[n]->setVisible(!codeShown);
        StaffelMenge[n]->setVisible(eigeneMenge);
        // The scale name gives way as soon as one of the two amounts is shown.
        LabelStaffel[n]->setVisible(!mengeShown && !eigeneMenge);
    }
    // The key is remembered even if the formula was not found, so the error is reported once and
    // not at every refresh.
    shownScheme_ = key;
}

// Returns true when nothing is left to save, so a record not being edited counts as success.
bool TFormArtikelMaske::SaveRecord() {
    if (!editing())
        return true;
    // The number field's exit rule runs before the post, never inside it.
    if (focusWidget() == EditNummer && !EditNummerExit())
        return false;
    return vx::ui::postBoundRecord(artikel());
}

// Answers whether the window may leave the record; canClose passes the result on, and Escape uses
// it as well.
bool TFormArtikelMaske::AskSaveArticle() {
    if (!editing())
        return true;
    if (focusWidget() == EditNummer && !EditNummerExit())
        return !editing();
    return vx::ui::askSaveRecord(artikel(), inserting() ? QStringLiteral("Neuen Artikel speichern?")
                                                        : QStringLiteral("Änderung speichern?"));
}

// Removes from a new record what belongs to the article it was copied from; a record that is not
// new is left alone.
void TFormArtikelMaske::ClearCopiedArticleFields() {
    if (!inserting())
        return;
    Table& t = artikel();
    const int typ = field(t, "ArtikelTyp").asInteger();
    const bool produktion = field(t, "Produktion").asInteger() == 1;
    // Only a value other than its zero changes: a new record left as it came stays unchanged.
    const auto clear = [&](const char* name) {
        vx::db::Field& f = field(t, name);
        if (!f.isNull() && f.asFloat() != 0)
            f.clear();
    };
    // The weight is kept when the article is both a set and marked as production, or neither. Type
    // 5 with Produktion 0 gives true against false, so the weight is cleared; type 2 with
    // Produktion 0 keeps it.
    if ((typ == kTypSet) != produktion)
        clear("Gewicht");
    if (field(t, "ShopStatus").asInteger() != 0)
        field(t, "ShopStatus").setValue(0);
    for (const char* f : {"Bestand", "Reserviert", "Bestellt", "EKDurchschnitt", "EKLetzter",
                          "InventurBestand", "InventurBestandNeu", "InventurGebucht"})
        clear(f);
}

void TFormArtikelMaske::FocusNummer() {
    PageControl->setActivePage(TabSheetBeschreibung1);
    TDatenModul* dm = DatenModul();
    // The number picker is offered just for an open record without a number, and when the table of
    // number ranges has entries.
    if (editing() && field(artikel(), "IDa").asString().isEmpty() && dm && dm->TArtikelNummer &&
        dm->TArtikelNummer->isOpen() && !dm->TArtikelNummer->isEmpty() &&
        vx::ui::catalogue().hasPicker(QStringLiteral("ArtikelNummerKennungWaehlen"))) {
        const std::optional<QString> nummer = vx::ui::catalogue().pick(
            QStringLiteral("ArtikelNummerKennungWaehlen"), {EditNummer, true, {}});
        // The state is tested again because the record may have left edit mode while the picker
        // was open.
        if (nummer && !nummer->isEmpty() && editing())
            field(artikel(), "IDa").setValue(*nummer);
    }
    EditNummer->setFocus();
    EditNummer->end(false);
}

// Applies the rules for a changed article number. False tells the caller not to go on: the text
// was refused, or the number exists and the user has decided what to do instead.
bool TFormArtikelMaske::EditNummerExit() {
    if (!editing())
        return true;
    // The typed text has to reach the record first, since the checks below read the number from
    // there.
    if (!EditNummer->link()->updateRecord())
        return false;
    // An existing article has its number change checked by the article rules; the search for a
    // duplicate is for new articles.
    if (!inserting()) {
        if (vx::articles::ArticleRules* r = rules())
            r->ArtikelNrAenderungPruefen();
        return true;
    }
    TDatenModul* dm = DatenModul();
    const QString ida = field(artikel(), "IDa").asString();
    if (ida.isEmpty() || !dm || !dm->TArtikelLink || !dm->TArtikelLink->isOpen())
        return true;
    bool vorhanden = false;
    {
        Table& link = *dm->TArtikelLink;
        // The search runs on the second article table, so the new record in the first one keeps
        // its place. The guard's block ends before the question is asked.
        const vx::db::ViewGuard view(link);
        link.setIndexName(QString());
        vorhanden = link.findKey({ida});
    }
    if (!vorhanden)
        return true;
    const vx::ui::DialogResult r = vx::ui::askWithButtons(
        QStringLiteral("Es existiert bereits ein Artikel mit der Nummer \"") + ida +
            QStringLiteral("\"!\rWas möchten Sie weiter tun?"),
        vx::ui::MessageKind::Confirmation, {vx::ui::DialogResult::Yes, vx::ui::DialogResult::No},
        {QStringLiteral("&Artikel anzeigen"), QStringLiteral("&Nummer ändern")});
    // "Artikel anzeigen" gives up the new record and goes to the existing one; the cancel must
    // come first, as the move would otherwise start from an open record. The other answer returns
    // to the number field with the input kept.
    if (r == vx::ui::DialogResult::Yes) {
        artikel().cancel();
        artikel().findKey({ida});
    } else {
        EditNummer->setFocus();
    }
    return false;
}

// Blanks and full stops are refused with a beep; eventFilter calls this for the number,
// replacement and option article fields.
bool TFormArtikelMaske::refuseNumberKey(QKeyEvent& event) {
    if (event.text() != u" " && event.text() != u".")
        return false;
    QApplication::beep();
    return true;
}

// Takes over a type chosen in the box. Each refusal puts the stored type back into the box, and
// the field is written after all questions are settled.
void TFormArtikelMaske::ComboBoxTypChange(int index) {
    if (!editing()) {
        showStoredType();
        return;
    }
    Table& t = artikel();
    const int alt = field(t, "ArtikelTyp").asInteger();
    const int neu = index + 1;
    // True when exactly one of the two types is the production type: 4 to 2 and 2 to 4 ask, 1 to 2
    // does not.
    if (artikelMaskeSw().System.BlockText && (alt == kTypProduktion) != (neu == kTypProduktion)) {
        const bool hinein = neu == kTypProduktion;
        if (!vx::ui::askYesNo(
                hinein ? QStringLiteral("Artikel in einen Produktion-Artikel umwandeln?")
                       : QStringLiteral("Sind sie sicher, dass Sie aus dem Produktions-Artikel "
                                        "einen normalen Artikel machen wollen?"))) {
            showStoredType();
            return;
        }
        // Text still waiting in the memo is written to the record before the description is
        // converted or cleared.
        MemoBezeichnung->link()->updateRecord();
        // Turning into a production article encodes the text, and without a codec the text stays
        // as it is. The way back clears the description, so its text is gone.
        if (vx::articles::TDatenModulSorvanta* c = codec(); hinein && c)
            field(t, "Bezeichnung").setValue(c->EncodeArtikelText());
        else if (!hinein)
            field(t, "Bezeichnung").clear();
    } else if (neu == kTypSet && alt != kTypSet && rules() &&
               rules()->elements().IstElementVerwendet(field(t, "IDa").asString())) {
        vx::ui::showError(
            QStringLiteral("Der Artikel wird als Element verwendet und darf daher "
                           "selber kein Set-Artikel sein!"));
        showStoredType();
        return;
    }
    field(t, "ArtikelTyp").setValue(neu);
    // The text controls follow the type now stored, so this comes after the write; the columns are
    // loaded once the mode is right.
    UpdateTextMode();
    LoadArtikelTextColumns();
}

// Switches between the plain description memo and the block text of a production article. It
// returns at once when the mode already fits, so it can be called at each refresh.
void TFormArtikelMaske::UpdateTextMode() {
    if (!artikelMaskeSw().System.BlockText || !source_)
        return;
    const bool block = field(artikel(), "ArtikelTyp").asInteger() == kTypProduktion;
    if (block == TextModeBlock)
        return;
    TextModeBlock = block;
    ButtonBezeichnung->setVisible(!block);
    CheckBoxTextInBeleg->setVisible(!block);
    blockText_->ButtonDruck->setVisible(block);
    blockText_->columns()->setVisible(block);
    if (block) {
        // The focus moves before the memo is hidden, or Qt would pass it on to some other control.
        if (MemoBezeichnung->hasFocus())
            blockText_->MemoText->setFocus();
        MemoBezeichnung->setVisible(false);
        // The link is cut while block text is shown, so the hidden memo cannot write its plain
        // text over the encoded description.
        MemoBezeichnung->setDataField(QString());
    } else {
        // The field is attached before the memo appears, so it comes up with the record's text.
        MemoBezeichnung->setDataField(QStringLiteral("Bezeichnung"));
        MemoBezeichnung->setVisible(true);
        if (blockText_->MemoText->hasFocus())
            MemoBezeichnung->setFocus();
        blockText_->LoadPrintCheckBoxes();
    }
}

void TFormArtikelMaske::LoadArtikelTextColumns() {
    if (TextModeBlock)
        blockText_->LoadArtikelTextColumns();
}

void TFormArtikelMaske::StoreArtikelTextColumns() {
    if (TextModeBlock)
        blockText_->StoreArtikelTextColumns();
}

// Appends the letters picked in the check list to the description. The list also opens outside
// edit mode, where it is marked as not editable and its result is ignored.
void TFormArtikelMaske::ButtonBezeichnungClick() {
    if (!checkList_)
        checkList_ = new TDlgCheckList(this);
    checkList_->Auswahl.clear();
    checkList_->Bearbeitbar = editing();
    checkList_->FillListe(3);
    if (vx::ui::runModal(*checkList_) != vx::ui::DialogResult::Ok || !editing())
        return;
    // Typed text must be in the field before it is read, or the new value would be built without
    // it.
    MemoBezeichnung->link()->updateRecord();
    vx::db::Field& text = field(artikel(), "Bezeichnung");
    QString value = text.asString();
    // One line is added per letter: a choice of "IT" appends "^I" and "^T" on lines of their own.
    for (QChar c : checkList_->Auswahl)
        value += QStringLiteral("\r\n^") + c;
    text.setValue(value);
}

// Puts a pair of marks round the selection, capital letter in front and the given letter behind:
// "abc" with b becomes "{B}abc{b}". An empty selection yields just the two marks.
void TFormArtikelMaske::WrapSelection(QPlainTextEdit& memo, QChar letter) {
    QTextCursor c = memo.textCursor();
    const int start = c.selectionStart();
    // Read as plain text so that line breaks arrive as newlines; selectedText would deliver
    // Unicode paragraph separators.
    const QString selected = c.selection().toPlainText();
    const QString wrapped = QLatin1Char('{') + letter.toUpper() + QLatin1Char('}') + selected +
                            QLatin1Char('{') + letter + QLatin1Char('}');
    c.insertText(wrapped);
    // The wrapped text is selected again, marks included, so a second format can be laid round it:
    // "{I}{B}abc{b}{i}".
    c.setPosition(start);
    c.setPosition(start + int(wrapped.size()), QTextCursor::KeepAnchor);
    memo.setTextCursor(c);
}

void TFormArtikelMaske::WrapActiveMemoSelection(QChar letter) {
    if (editing() && focusWidget() == MemoBezeichnung)
        WrapSelection(*MemoBezeichnung, letter);
}

// Handles the keys of the two text memos and returns true when the key is used up. False lets
// formKeyDown try its other meanings.
bool TFormArtikelMaske::textKey(QKeyEvent& event) {
    const int key = event.key();
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    QWidget* w = focusWidget();
    BlockTextMemo* memoText = blockText_->MemoText;
    if (w != MemoBezeichnung && w != memoText)
        return false;
    if (!editing())
        return false;
    if (mods == Qt::ControlModifier && (key == Qt::Key_Plus || key == Qt::Key_Minus)) {
        static_cast<QPlainTextEdit*>(w)->insertPlainText(
            key == Qt::Key_Plus ? QStringLiteral("{+}") : QStringLiteral("{-}"));
        return true;
    }
    // In the block text Enter goes to the next line and Ctrl+Enter inserts one. Other keys are
    // left to formKeyDown, so the letter shortcuts below belong to the plain memo.
    if (w == memoText) {
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && mods == Qt::NoModifier) {
            blockText_->SelectNextTextLine();
            return true;
        }
        if (enter && mods == Qt::ControlModifier) {
            blockText_->InsertTextLine();
            return true;
        }
        return false;
    }
    if (mods != Qt::ControlModifier)
        return false;
    switch (key) {
        case Qt::Key_A:
        case Qt::Key_I:
        case Qt::Key_L:
        case Qt::Key_R:
        case Qt::Key_T:
            // Qt's codes for letter keys equal the capital letters, so Ctrl+T inserts "^T".
            MemoBezeichnung->insertPlainText(QStringLiteral("^") + QChar(key));
            return true;
        case Qt::Key_B:
            WrapSelection(*MemoBezeichnung, QLatin1Char('b'));
            return true;
        case Qt::Key_K:
            WrapSelection(*MemoBezeichnung, QLatin1Char('i'));
            return true;
        case Qt::Key_U:
            WrapSelection(*MemoBezeichnung, QLatin1Char('u'));
            return true;
        default:
            return false;
    }
}

// Common ending for new and copied articles, whether started by button or key. The copied values
// go first, then the text mode is set, and the focus comes last because it can open the number
// picker.
void TFormArtikelMaske::afterNewRecord() {
    ClearCopiedArticleFields();
    UpdateTextMode();
    if (!field(artikel(), "Bezeichnung").asString().isEmpty())
        LoadArtikelTextColumns();
    FocusNummer();
}

// Copying is refused while a record is being edited, as the copy would need the same table, and
// without the copy right in keyRights_.
void TFormArtikelMaske::ToolButtonCopyClick() {
    if (!source_ || editing() || !(keyRights_ & vx::ui::KeyOptionCopy))
        return;
    try {
        if (!copyArticle(artikel()))
            return;
    } catch (const vx::db::DbError& e) {
        // After a database error nothing more is done, since afterNewRecord expects a new record.
        vx::ui::showError(e.message());
        return;
    }
    afterNewRecord();
}

void TFormArtikelMaske::ButtonStammLfrClick() {
    TDatenModul* dm = DatenModul();
    if (!dm || !source_)
        return;
    const int artikelMandant = dm->Mandant.ArtikelMandantID;
    // The supplier may be changed when the articles belong to the current client or to its address
    // client. With client 3, address client 1 and article client 2 the change is refused and
    // client 2 is named.
    if (artikelMandant != dm->Mandant.ID && artikelMandant != dm->Mandant.AdressMandantID) {
        vx::ui::showError(QStringLiteral("Sie arbeiten nicht mit dem Hauptmandanten!\rWechseln Sie "
                                         "zur Änderung des Stammlieferanten zu Mandant ") +
                          QString::number(artikelMandant) + QStringLiteral("."));
        return;
    }
    Table& t = artikel();
    // The picker opens even outside edit mode, but its answer is stored just while the record is
    // being edited; no answer or a number of 0 or less changes nothing.
    const std::optional<QString> id = vx::ui::catalogue().pick(
        QStringLiteral("AdresseWaehlen"),
        {ButtonStammLfr, editing(), {{QStringLiteral("id"), field(t, "LieferantID").asInteger()}}});
    if (!editing() || !id || id->toInt() <= 0)
        return;
    field(t, "LieferantID").setValue(id->toInt());
    const QVariantList land =
        dm->TAdressenLink->lookup(QStringLiteral("ID"), {id->toInt()}, QStringLiteral("LandIDa"));
    const QString lieferantLand = land.isEmpty() ? QString() : land.first().toString();
    // The question about the origin is asked when the supplier has a country and it differs from
    // the client's own.
    if (!lieferantLand.isEmpty() && lieferantLand != dm->Mandant.LandIDa &&
        vx::ui::askYesNo(QStringLiteral("Länderkennung des Lieferanten (") + lieferantLand +
                         QStringLiteral(") für Artikelherkunft übernehmen?")))
        field(t, "LandIDa").setValue(lieferantLand);
    EditStammLieferant->setFocus();
}

// Checks the typed date against the stored one and writes the outcome. It also runs outside edit
// mode, where it merely shows the stored date again.
void TFormArtikelMaske::EditNeuePreiseAbExit() {
    if (editing()) {
        std::optional<QDate> ab;
        Table& t = artikel();
        if (!field(t, "NeuePreiseAb").isNull())
            ab = field(t, "NeuePreiseAb").asDate();
        // The stored date goes in and the result comes back in the same variable; an empty one
        // clears the field.
        vx::core::ValidateDateText(EditNeuePreiseAb->text(), ab);
        if (ab)
            field(t, "NeuePreiseAb").setValue(*ab);
        else
            field(t, "NeuePreiseAb").clear();
    }
    const vx::db::Field& ab = field(artikel(), "NeuePreiseAb");
    // The text is rewritten from the record, so whatever was typed ends up as dd.MM.yyyy or blank.
    EditNeuePreiseAb->setText(ab.isNull() ? QString()
                                          : ab.asDate().toString(QStringLiteral("dd.MM.yyyy")));
}

// Together with CheckBoxRabattFaehigClick this keeps one rule: an article open to rebates is also
// open to cash discount. Switching cash discount off takes the rebate away, and switching the
// rebate on adds cash discount.
void TFormArtikelMaske::CheckBoxSkontoFaehigClick() {
    if (editing() && !field(artikel(), "SkontoFaehig").asBoolean() &&
        field(artikel(), "RabattFaehig").asBoolean())
        field(artikel(), "RabattFaehig").setValue(false);
}

void TFormArtikelMaske::CheckBoxRabattFaehigClick() {
    if (editing() && field(artikel(), "RabattFaehig").asBoolean() &&
        !field(artikel(), "SkontoFaehig").asBoolean())
        field(artikel(), "SkontoFaehig").setValue(true);
}

void TFormArtikelMaske::ButtonQuickEditClick() {
    // The button already has its new state when the click arrives, so unchecked here means that
    // quick edit is to end.
    if (!ButtonQuickEdit->isChecked()) {
        EndQuickEdit();
        return;
    }
    // The question gets a help page of its own, and the window's help code is put back afterwards.
    const int previous = helpCode();
    setHelpCode(60000);
    const bool on =
        vx::ui::askYesNo(QStringLiteral("Möchten Sie die Schnellbearbeitungsfunktion aktivieren?"));
    setHelpCode(previous);
    if (!on || !source_) {
        ButtonQuickEdit->setChecked(false);
        return;
    }
    quickEdit_ = true;
    QPalette p = PanelTools->palette();
    p.setColor(QPalette::Window, QColor(0, 255, 255));
    PanelTools->setPalette(p);
    vx::ui::setQuickEditDataSet(&artikel());
}

// Called from the button, Escape, formClose and the destructor; the flag makes each further call
// do nothing.
void TFormArtikelMaske::EndQuickEdit() {
    if (!quickEdit_)
        return;
    quickEdit_ = false;
    PanelTools->setPalette(QPalette());
    ButtonQuickEdit->setChecked(false);
    // The registration is global, so it is withdrawn just if it still points to this article table
    // and not to one set elsewhere.
    if (source_ && vx::ui::quickEditDataSet() == &artikel())
        vx::ui::setQuickEditDataSet(nullptr);
}

// Shows how the description would read in the four kinds of document, one message after the other.
// Each kind has its group number; group 2 also sets an extra flag of the replacement.
void TFormArtikelMaske::ButtonCheckTextClick() {
    const QString text = field(artikel(), "Bezeichnung").asString();
    const struct {
        int gruppe;
        const char* kopf;
    } arten[] = {
        {1, "Angebot:\r"}, {2, "Auftragstasche:\r"}, {3, "Lieferschein:\r"}, {4, "Rechnung:\r"}};
    for (const auto& a : arten)
        vx::ui::showInformation(
            QString::fromUtf8(a.kopf) +
            vx::articles::TextPlatzhalterErsetzen(text, a.gruppe, 0, a.gruppe == 2, false, true));
}

void TFormArtikelMaske::MemoBezeichnungExit() {
    if (!editing() || !MemoBezeichnung->link()->updateRecord())
        return;
    vx::db::Field& such = field(artikel(), "SuchBegriff");
    // The search term is proposed from the description, on one line and with the field's size
    // passed on, but a term already entered is not replaced.
    if (such.asString().isEmpty())
        such.setValue(
            vx::core::TextToOneLine(field(artikel(), "Bezeichnung").asString(), such.size(), true));
}

bool TFormArtikelMaske::isVisible() const {
    return QWidget::isVisible();
}

bool TFormArtikelMaske::inhaltMengeVisible() const {
    // Asks for the field's own flag, so the answer holds even while another page is in front.
    return !EditInhaltMenge->isHidden();
}

void TFormArtikelMaske::showInhaltMenge() {
    PageControl->setActivePage(TabSheetBeschreibung1);
    EditInhaltMenge->setFocus();
}

QString TFormArtikelMaske::neuePreiseAbText() const {
    return EditNeuePreiseAb->text();
}

bool TFormArtikelMaske::isActiveEditingWindow() const {
    return QWidget::isVisible();
}

// Moves the focus round three areas: article box, stock box, pages. Forward from the stock box
// goes to the pages, backward to the search code in front of it. A focus outside both boxes counts
// as being on the pages.
void TFormArtikelMaske::moveArea(bool forward) {
    QWidget* w = focusWidget();
    const bool inArtikel = w && GroupBoxArtikel->isAncestorOf(w);
    const bool inBestand = w && GroupBoxBestaende->isAncestorOf(w);
    QWidget* target = nullptr;
    if (forward)
        target = inArtikel   ? static_cast<QWidget*>(EditMeldebestand)
                 : inBestand ? static_cast<QWidget*>(PageControl)
                             : static_cast<QWidget*>(EditSuchCode);
    else
        target = inBestand   ? static_cast<QWidget*>(EditSuchCode)
                 : inArtikel ? static_cast<QWidget*>(PageControl)
                             : static_cast<QWidget*>(EditMeldebestand);
    target->setFocus();
}

bool TFormArtikelMaske::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::KeyPress && w &&
        (w == EditNummer || w == control(QStringLiteral("ErsatzIDa")) ||
         w == control(QStringLiteral("OptionsArtikelIDa"))) &&
        refuseNumberKey(*static_cast<QKeyEvent*>(event)))
        return true;
    if (event->type() == QEvent::KeyPress && w == EditNeuePreiseAb) {
        const QString c = static_cast<QKeyEvent*>(event)->text();
        if (c == u"+" || c == u"-") {
            vx::ui::guarded([&] {
                if (!editing())
                    return;
                // The typed text is taken over first, so the step starts from what the user sees:
                // 31.12.2024 and "+" give 01.01.2025. Without a date nothing is added.
                EditNeuePreiseAbExit();
                vx::db::Field& ab = field(artikel(), "NeuePreiseAb");
                if (!ab.isNull())
                    ab.setValue(ab.asDate().addDays(c == u"+" ? 1 : -1));
                // Shows the new date; recordChanged does not do so while this field has the focus.
                EditNeuePreiseAbExit();
            });
            // Plus and minus are swallowed even outside edit mode, so they do not end up in the
            // date text.
            return true;
        }
    }
    // A double click on the reserved amount clears it, while the record is being edited.
    if (event->type() == QEvent::MouseButtonDblClick && w == EditReserviert) {
        vx::ui::guarded([this] {
            if (editing())
                field(artikel(), "Reserviert").clear();
        });
        return true;
    }
    // The exit rules run when the focus leaves, and the event is still passed on, so the control
    // completes its own handling.
    if (event->type() == QEvent::FocusOut && w == MemoBezeichnung)
        vx::ui::guarded([this] { MemoBezeichnungExit(); });
    if (event->type() == QEvent::FocusOut && w == EditNummer)
        vx::ui::guarded([this] { EditNummerExit(); });
    else if (event->type() == QEvent::FocusOut && w == EditNeuePreiseAb)
        vx::ui::guarded([this] { EditNeuePreiseAbExit(); });
    return Form::eventFilter(watched, event);
}

// The order of the tests decides what a key means: Escape, then the text memos, then saving and
// moving, then the shared record keys, and last the plain function keys. True means the key is
// used up.
bool TFormArtikelMaske::formKeyDown(QKeyEvent& event) {
    if (!source_ || !artikel().isOpen())
        return false;
    const int key = event.key();
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    if (key == Qt::Key_Escape && plain(event)) {
        // Each Escape undoes one level: an open record first, then quick edit, and with neither
        // the window closes.
        if (editing())
            AskSaveArticle();
        else if (quickEdit_)
            EndQuickEdit();
        else
            setModalResult(vx::ui::DialogResult::Cancel);
        return true;
    }
    // Must stand before the area keys below, because Ctrl+Enter in the block text inserts a line
    // and does not leave the memo.
    if (textKey(event))
        return true;
    if (mods == Qt::ControlModifier && key == Qt::Key_F3) {
        QToolButton* druck = blockText_->ButtonDruck;
        if (druck->isEnabled())
            druck->click();
        return true;
    }
    // Without the right to insert or edit the key is still used up, but nothing is saved.
    if (key == vx::ui::KeyPost && plain(event) && editing()) {
        if (keyRights_ & (vx::ui::KeyOptionInsert | vx::ui::KeyOptionEdit))
            SaveRecord();
        return true;
    }
    if (mods == Qt::ControlModifier && (key == Qt::Key_Return || key == Qt::Key_Enter ||
                                        key == Qt::Key_PageDown || key == Qt::Key_PageUp)) {
        // Of these keys just Page Up goes backward.
        moveArea(key != Qt::Key_PageUp);
        return true;
    }
    // The shared keys get copyArticle as their copy routine, so a copy made by key leaves out the
    // audit fields like one made by the button.
    if (vx::ui::handleDataSetKey(key, event.modifiers(), artikel(), true, keyRights_, kObjektText,
                                 copyArticle)) {
        // A key that began a new or copied article leaves the table inserting and needs the same
        // follow-up as ToolButtonCopyClick.
        if (inserting())
            afterNewRecord();
        return true;
    }
    if (!plain(event))
        return false;
    switch (key) {
        case vx::ui::KeyLookup:
            // While editing, the lookup key picks a value for the focused field; supplier and
            // description have their own dialogs. Otherwise it opens the quick search for
            // articles.
            if (editing()) {
                QWidget* w = focusWidget();
                if (w == EditStammLieferant)
                    ButtonStammLfrClick();
                else if (w == MemoBezeichnung)
                    ButtonBezeichnungClick();
                else
                    pickers_->pickFor(w);
            } else {
                vx::ui::catalogue().run(QStringLiteral("ArtikelSchnellsuche"), this);
            }
            return true;
        case Qt::Key_F11:
            PageControl->setFocus();
            return true;
        default:
            return false;
    }
}

bool TFormArtikelMaske::formKeyPress(QChar& c) {
    // Tab and Ctrl+Enter move the focus only.
    return c == QChar(9) || c == QChar(10);
}
