/*
 * Edits the system-wide configuration on eight tabbed pages and writes it back to the settings
 * file. The build methods create the widgets and bind check boxes, text fields and lists to value
 * names such as "System.Termine"; LoadIniSettings reads the file into werte_, zeigeWerte copies
 * werte_ to the widgets and holeWerte copies back. Check box clicks go into werte_ at once and
 * then through a rule that may change other values. ButtonSaveClick collects the rest and hands
 * everything to konfigSpeichern. Beside this, an event filter shows the help text of the focused
 * widget. RunKonfiguration calls PrepareMode before the window is shown.
 */
#include "shell/konfig/forms/TFormKonfig.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/IniFile.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/HelpCode.h"
#include "platform/ui/OkCancelButtons.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SoundSignals.h"
#include "platform/ui/SpinEditPlus.h"
#include "platform/ui/WindowService.h"
#include "shell/konfig/KonfigHilfe.h"
#include "shell/search/HelpWiki.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

using vx::shell::KonfigWerte;

namespace {

// Name of the dynamic property that carries a widget's help number; tagged writes it and
// eventFilter reads it.
const char* const kTag = "konfigTag";

// Kept as constants because ButtonExpertClick puts both texts back when it returns to the simple
// view.
const QString kTextExperte = QStringLiteral("Experte >>>");
const QString kHintExperte = QStringLiteral("Schaltet alle Konfigurationsoptionen frei");

// The six appointment colours (stored blue-green-red), each channel below 255 darkened by 0x20.
QColor swatch(unsigned bgr) {
    // The lowest byte is red, the next green, the third blue. For 0xC4D4FF red is 0xFF and stays,
    // green goes from 0xD4 to 0xB4 and blue from 0xC4 to 0xA4. A channel below 0x20 would turn
    // negative, so the colours passed in must stay above that.
    const auto dark = [](int c) { return c < 255 ? c - 0x20 : c; };
    return QColor(dark(int(bgr & 0xFF)), dark(int((bgr >> 8) & 0xFF)),
                  dark(int((bgr >> 16) & 0xFF)));
}

// Radio buttons of one group may show any state the file holds, none or several checked.
void setRadio(QRadioButton* r, bool on) {
    // Qt does not let the checked button of an exclusive group be unchecked, and checking one
    // unchecks its neighbour. Exclusiveness is therefore off while the state is set and gets its
    // former value back afterwards.
    const bool exclusive = r->autoExclusive();
    r->setAutoExclusive(false);
    r->setChecked(on);
    r->setAutoExclusive(exclusive);
}

// The box takes over the layout and the widgets in it; the caller adds the box to a page, which
// then owns it.
QGroupBox* group(const QString& title, QLayout* layout) {
    auto* g = new QGroupBox(title);
    g->setLayout(layout);
    return g;
}

// The indent shows that an option belongs to the one above it. It is layout only and enforces no
// dependence between the two.
QWidget* indented(QWidget* w) {
    auto* box = new QWidget;
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(20, 0, 0, 0);
    l->addWidget(w);
    return box;
}

// Builds the numbered names of widgets and values alike: "Drucker.Name" and 3 give
// "Drucker.Name3". The number must fit the one under which the value is kept.
QString num(const char* stem, int n) {
    return QString::fromLatin1(stem) + QString::number(n);
}

}  // namespace

// The pages are built first, because later steps need what they create: the loop at the end runs
// over the melody buttons that buildTermin collects. No values are loaded here; that happens in
// formShow.
TFormKonfig::TFormKonfig(QWidget* parent) : Form(QStringLiteral("TFormKonfig"), parent) {
    setWindowTitle(QStringLiteral("System-Einstellungen"));
    setHelpCode(130);
    resize(601, 413);

    pages_ = new vx::ui::PageControl;
    pages_->setObjectName(QStringLiteral("PageControl"));
    pages_->addTab(buildStart(), QStringLiteral("Basis"));
    pages_->addTab(buildDrucker(), QStringLiteral("Drucker"));
    pages_->addTab(buildAdressen(), QStringLiteral("Adressen"));
    pages_->addTab(buildArtikel(), QStringLiteral("Artikel"));
    pages_->addTab(buildBelege(), QStringLiteral("Belege-1"));
    pages_->addTab(buildBelege2(), QStringLiteral("Belege-2"));
    pages_->addTab(buildInventar(), QStringLiteral("Inventar"));
    pages_->addTab(buildTermin(), QStringLiteral("Termine"));
    // Leaves only the first page visible, which is the simple view. The loop counts through the
    // page numbers from Drucker to Termin, so the tabs must be added in the order of these
    // enumerators.
    for (int i = Drucker; i <= Termin; ++i)
        pages_->setPageVisible(i, false);

    auto* panelHelp = new QWidget;
    panelHelp->setObjectName(QStringLiteral("PanelHelp"));
    panelHelp->setFixedWidth(170);
    auto* helpLayout = new QVBoxLayout(panelHelp);
    auto* headline = new QLabel(QStringLiteral("Funktion"));
    headline->setAlignment(Qt::AlignCenter);
    headline->setFrameShape(QFrame::Panel);
    headline->setFrameShadow(QFrame::Raised);
    labelFunktion_ = new QLabel;
    labelFunktion_->setObjectName(QStringLiteral("LabelFunktion"));
    labelFunktion_->setWordWrap(true);
    labelFunktion_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    QFont bold = labelFunktion_->font();
    bold.setBold(true);
    labelFunktion_->setFont(bold);
    // Wide enough for the longest word of the help texts, which a wrapped label cannot break.
    const QFontMetrics metrics(bold);
    const QMargins margins = helpLayout->contentsMargins();
    panelHelp->setFixedWidth(
        qMax(170, metrics.horizontalAdvance(QStringLiteral("Konfigurationsprogramm")) +
                      margins.left() + margins.right() + 8));
    helpLayout->addWidget(headline);
    helpLayout->addWidget(labelFunktion_, 1);

    buttonExpert_ = new QPushButton(kTextExperte);
    buttonExpert_->setObjectName(QStringLiteral("ButtonExpert"));
    buttonExpert_->setToolTip(kHintExperte);
    // The buttons carry tags of zero or below, the settings positive ones; ShowFunktionHelp picks
    // the text colour by this sign.
    tagged(buttonExpert_, -1);
    buttonWiki_ = new QPushButton(QStringLiteral("Online-&Hilfe aufrufen"));
    buttonWiki_->setObjectName(QStringLiteral("ButtonWiki"));
    buttonWiki_->setToolTip(QStringLiteral("Öffnet das Wiki im Standardbrowser"));
    // Not the save button's help: the help panel has no text for this button.
    tagged(buttonWiki_, 0);
    const vx::ui::OkCancelButtons okCancel =
        vx::ui::okCancelButtons(this, QStringLiteral("Speichern"), QStringLiteral("ButtonSave"));
    QPushButton* save = okCancel.ok;
    QPushButton* cancel = okCancel.cancel;
    tagged(save, -2);
    tagged(cancel, -3);
    vx::ui::connectGuarded(buttonExpert_, &QPushButton::clicked, this,
                           &TFormKonfig::ButtonExpertClick);
    // Without an opener set through setWikiOpener the button does nothing. The help code is asked
    // for at the moment of the click, not when the dialog is built.
    vx::ui::connectGuarded(buttonWiki_, &QPushButton::clicked, this, [this] {
        if (wiki_)
            wiki_(vx::ui::currentHelpCode());
    });
    vx::ui::connectGuarded(save, &QPushButton::clicked, this, &TFormKonfig::ButtonSaveClick);

    auto* top = new QHBoxLayout;
    top->addWidget(pages_, 1);
    top->addWidget(panelHelp);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(buttonExpert_);
    buttons->addWidget(buttonWiki_);
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top, 1);
    main->addLayout(buttons);

    // The signals need the program's sound files, which the first configuration does not have.
    const bool dataModule = DatenModul() != nullptr;
    for (QToolButton* b : melodien_)
        b->setVisible(dataModule);
}

// Both steps belong together: the property alone would never be looked at, and the filter ignores
// a widget without the property. Several widgets may share one tag and so one help text, as the
// seven printer names do.
void TFormKonfig::tagged(QWidget* w, int tag) {
    w->setProperty(kTag, tag);
    w->installEventFilter(this);
}

// A box with an id is bound to that value: zeigeWerte sets it, and a click reaches checkClicked.
// With an empty id the box gets a help tag but no value and no handler, so it is neither loaded
// nor saved. Two boxes may carry the same id, as the inventory module does.
QCheckBox* TFormKonfig::check(const QString& name, const QString& caption, int tag,
                              const QString& id) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(name);
    tagged(box, tag);
    if (!id.isEmpty()) {
        checks_.push_back({box, id});
        vx::ui::connectGuarded(box, &QCheckBox::clicked, this, [this, id] { checkClicked(id); });
    }
    return box;
}

// A bound field is filled by zeigeWerte and read by holeWerte, and no signal is connected, so
// typed text reaches werte_ only through holeWerte. An empty id leaves the field to the caller. A
// limit of 30 gives the pattern "^.{0,30}$"; a limit of 0 means no validator.
QLineEdit* TFormKonfig::edit(const QString& name, int tag, const QString& id, int maxLength) {
    auto* e = new QLineEdit;
    e->setObjectName(name);
    tagged(e, tag);
    // A limit on typing only: a longer value of the file is kept as it is.
    if (maxLength > 0)
        e->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("^.{0,%1}$").arg(maxLength)), e));
    if (!id.isEmpty())
        edits_.push_back({e, id});
    return e;
}

// Radio buttons are not entered in any binding list. Whoever creates one must connect its click
// and add it by hand to zeigeWerte and holeWerte.
QRadioButton* TFormKonfig::radio(const QString& name, const QString& caption, int tag) {
    auto* r = new QRadioButton(caption);
    r->setObjectName(name);
    tagged(r, tag);
    return r;
}

QWidget* TFormKonfig::buildStart() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetStart"));
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("PanelStart"));
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, QColor(0x80, 0, 0));
    pal.setColor(QPalette::WindowText, Qt::white);
    panel->setPalette(pal);
    auto* pl = new QVBoxLayout(panel);
    labelHelp_ = new QLabel;
    labelHelp_->setObjectName(QStringLiteral("LabelHelp"));
    labelHelp_->setWordWrap(true);
    QFont bold = labelHelp_->font();
    bold.setBold(true);
    labelHelp_->setFont(bold);
    labelHelp_->setPalette(pal);
    pl->addWidget(labelHelp_);

    auto* modules = new QGridLayout;
    // One row per module: widget name, caption, help tag and the value name without its prefix
    // "System.". A new module needs only a new row here, provided that the value name and the help
    // tag are known elsewhere.
    const struct {
        const char* name;
        const char* caption;
        int tag;
        const char* key;
    } rows[] = {{"CheckBoxTermine", "Termine", 11, "Termine"},
                {"CheckBoxVorgaenge", "Vorgänge (Ticketsystem)", 12, "Vorgaenge"},
                {"CheckBoxVertrag", "Verträge", 13, "Vertraege"},
                {"CheckBoxInventar", "Inventarverwaltung", 14, "Inventar"},
                {"CheckBoxLastschrift", "Überweisung und Lastschrift", 15, "Lastschrift"},
                {"CheckBoxKnowledgeBase", "Knowledge-Base", 16, "KnowledgeBase"},
                {"CheckBoxArtikelLos", "LOS-Artikel (Charge)", 17, "ArtikelLose"},
                {"CheckBoxLeistungen", "Leistungen", 18, "Leistungen"},
                {"CheckBoxWebShop", "WebShop Im- && Export", 19, "WebShop"},
                {"CheckBoxChangeLog", "Feld-Änderungsprotokoll", 20, "Protokoll"},
                {"CheckBoxExtraFelder", "Extra-Felder", 21, "ExtraFelder"},
                {"CheckBoxKasse", "Kassenbuch", 22, "Kassenbuch"}};
    int i = 0;
    // Fills the grid column by column with six boxes each. Row 7, "Leistungen", lands in grid row
    // 1 and column 1, as 7 % 6 and 7 / 6 are both 1. The captions contain umlauts and are
    // therefore decoded as UTF-8, while names and keys are plain ASCII.
    for (const auto& r : rows) {
        modules->addWidget(check(QString::fromLatin1(r.name), QString::fromUtf8(r.caption), r.tag,
                                 QStringLiteral("System.") + QString::fromLatin1(r.key)),
                           i % 6, i / 6);
        ++i;
    }

    auto* modus = new QHBoxLayout;
    radioVelmarix_ = radio(QStringLiteral("RadioButtonVelmarix"), QStringLiteral("Velmarix"), 1);
    radioSorvanta_ = radio(QStringLiteral("RadioButtonSorvanta"), QStringLiteral("Sorvanta"), 2);
    for (QRadioButton* r : {radioVelmarix_, radioSorvanta_}) {
        QFont f = r->font();
        f.setBold(true);
        r->setFont(f);
        modus->addWidget(r);
    }
    // werte_ keeps the mode as two separate flags, so both must be set. Other values are not
    // changed by this choice; only the locks of the boxes are renewed.
    vx::ui::connectGuarded(radioVelmarix_, &QRadioButton::clicked, this, [this] {
        werte_.velmarix = true;
        werte_.sorvanta = false;
        ApplyEditionLocks();
    });
    // This choice may change further values through sorvantaGewaehlt. holeWerte has to come first:
    // it brings typed texts and list choices into werte_, from which zeigeWerte then rewrites the
    // widgets. Without it the input made so far would be replaced by the older values.
    vx::ui::connectGuarded(radioSorvanta_, &QRadioButton::clicked, this, [this] {
        holeWerte();
        vx::shell::sorvantaGewaehlt(werte_);
        zeigeWerte();
        ApplyEditionLocks();
    });

    auto* l = new QVBoxLayout(page);
    l->addWidget(panel);
    l->addWidget(group(QStringLiteral(" Basismodule "), modules));
    l->addWidget(group(QStringLiteral(" Modus "), modus));
    l->addStretch(1);
    return page;
}

QWidget* TFormKonfig::buildDrucker() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetDrucker"));
    auto* g = new QGridLayout;
    // The grid rows start at 1 like the printer numbers; the empty row 0 takes no space.
    for (int n = 1; n <= 7; ++n) {
        g->addWidget(new QLabel(QStringLiteral("Name Drucker %1").arg(n)), n, 0);
        g->addWidget(edit(num("EditNameDrucker", n), 71, num("Drucker.Name", n), 30), n, 1);
    }
    auto* l = new QVBoxLayout(page);
    l->addWidget(group(QStringLiteral(" Druckerbezeichnungen "), g));
    l->addStretch(1);
    return page;
}

QWidget* TFormKonfig::buildAdressen() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetAdressen"));
    auto* options = new QVBoxLayout;
    options->addWidget(check(QStringLiteral("CheckBoxPaarAnrede"), QStringLiteral("Paar-Anrede"),
                             31, QStringLiteral("System.PaarAnrede")));
    options->addWidget(check(QStringLiteral("CheckBoxGeburtstagMelden"),
                             QStringLiteral("Geburtstage melden"), 32,
                             QStringLiteral("System.Geburtstag")));
    options->addWidget(check(QStringLiteral("CheckBoxDebKredKtoPool"),
                             QStringLiteral("Debitoren-Konto-Pool"), 33,
                             QStringLiteral("System.KontoPool")));
    options->addWidget(check(QStringLiteral("CheckBoxTelefonIndex"),
                             QStringLiteral("Telefon-Index"), 34,
                             QStringLiteral("System.TelefonIndex")));
    options->addWidget(check(QStringLiteral("CheckBoxAdresseInfo"),
                             QStringLiteral("Immer eigene Stichwörter und Infos"), 35,
                             QStringLiteral("System.AdresseInfo")));
    // Hidden and without an id: the box exists as a widget but stands for no value.
    QCheckBox* ax = check(QStringLiteral("CheckBoxAX"), QString(), 36, {});
    ax->hide();
    options->addWidget(ax);
    auto* system = new QVBoxLayout;
    system->addWidget(check(QStringLiteral("CheckBoxNetDir"),
                            QStringLiteral("BDE-Netzwerkverzeichnis beim Programmstart setzen"), 75,
                            QStringLiteral("System.SetNetDir")));
    auto* l = new QVBoxLayout(page);
    l->addWidget(group(QStringLiteral(" Optionen Adressen "), options));
    l->addWidget(group(QStringLiteral(" System "), system));
    l->addStretch(1);
    return page;
}

QWidget* TFormKonfig::buildArtikel() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetArtikel"));
    auto* options = new QGridLayout;
    options->addWidget(
        check(QStringLiteral("CheckBoxEKVerband"), QStringLiteral("Einkaufsverbände"), 41,
              QStringLiteral("System.EKVerband")),
        0, 0);
    options->addWidget(
        check(QStringLiteral("CheckBoxBlockText"), QStringLiteral("Artikel-Blocktexte"), 42,
              QStringLiteral("System.BlockText")),
        1, 0);
    options->addWidget(check(QStringLiteral("CheckBoxAufmass"), QStringLiteral("Aufmaß"), 43,
                             QStringLiteral("System.Aufmass")),
                       2, 0);
    options->addWidget(check(QStringLiteral("CheckBoxSprachen"), QStringLiteral("Sprachen"), 44,
                             QStringLiteral("System.Sprachen")),
                       3, 0);
    options->addWidget(check(QStringLiteral("CheckBoxRabatte"), QStringLiteral("Rabatte"), 45,
                             QStringLiteral("System.Rabatte")),
                       0, 1);
    options->addWidget(check(QStringLiteral("CheckBoxLager"), QStringLiteral("Lagerorte verwalten"),
                             46, QStringLiteral("System.Lager")),
                       1, 1);
    options->addWidget(indented(check(QStringLiteral("CheckBoxMultiLager"),
                                      QStringLiteral("Multi-Lagerverwaltung"), 47,
                                      QStringLiteral("System.MultiLager"))),
                       2, 1);
    options->addWidget(check(QStringLiteral("CheckBoxMultiLieferant"),
                             QStringLiteral("Multi-Lieferantenverwaltung"), 48,
                             QStringLiteral("System.MultiLieferant")),
                       3, 1);
    auto* staffeln = new QGridLayout;
    // Each of the five price levels has a name and a flag under the same number. Level 2 uses
    // "Artikel.Staffel2" and "Artikel.StaffelRabatt2"; the two value names must keep the same
    // count.
    for (int n = 1; n <= 5; ++n) {
        staffeln->addWidget(new QLabel(QStringLiteral("Staffelpreis %1").arg(n)), n, 0);
        staffeln->addWidget(edit(num("EditStaffel", n), 81, num("Artikel.Staffel", n), 30), n, 1);
        staffeln->addWidget(check(num("CheckBoxRabatt", n), QStringLiteral("nicht rabattfähig"), 82,
                                  num("Artikel.StaffelRabatt", n)),
                            n, 2);
    }
    auto* l = new QVBoxLayout(page);
    l->addWidget(group(QStringLiteral(" Optionen Artikel "), options));
    l->addWidget(
        group(QStringLiteral(" Benennung der Preisstaffeln und Rabattfähigkeit "), staffeln));
    l->addStretch(1);
    return page;
}

QWidget* TFormKonfig::buildBelege() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetBelege"));
    auto* left = new QVBoxLayout;
    left->addWidget(check(QStringLiteral("CheckBoxAuftragsTypen"), QStringLiteral("Auftrags-Typen"),
                          51, QStringLiteral("System.AufTypen")));
    left->addWidget(check(QStringLiteral("CheckBoxArbeitsVorgaenge"),
                          QStringLiteral("Arbeitsvorgänge"), 52,
                          QStringLiteral("System.ArbVorgaenge")));
    left->addWidget(check(QStringLiteral("CheckBoxProduktionsstufen"),
                          QStringLiteral("Produktionsstufen"), 53,
                          QStringLiteral("System.ProdStufen")));
    left->addWidget(check(QStringLiteral("CheckBoxBelegVerteiler"),
                          QStringLiteral("Beleg-Verteiler"), 54,
                          QStringLiteral("System.Verteiler")));
    left->addWidget(check(QStringLiteral("CheckBoxObjektVerwaltung"),
                          QStringLiteral("Produktionsverwaltung"), 55,
                          QStringLiteral("System.Objekte")));
    left->addWidget(check(QStringLiteral("CheckBoxVersand"), QStringLiteral("Versand"), 56,
                          QStringLiteral("System.Versand")));
    radioDpd_ = radio(QStringLiteral("RadioButtonDPD"), QStringLiteral("DPD-Selbstbucher"), 57);
    radioUps_ = radio(QStringLiteral("RadioButtonUPS"), QStringLiteral("UPS-Modul"), 58);
    left->addWidget(indented(radioDpd_));
    left->addWidget(indented(radioUps_));
    // Takes the choice into werte_ at once. zeigeWerte sets these buttons from werte_ whenever a
    // check box is clicked, and without this step it would bring back the state from before the
    // click.
    for (QRadioButton* r : {radioDpd_, radioUps_})
        vx::ui::connectGuarded(r, &QRadioButton::clicked, this, [this] { holeWerte(); });

    auto* right = new QVBoxLayout;
    right->addWidget(check(QStringLiteral("CheckBoxZeiterfassung"),
                           QStringLiteral("Produktions-Zeiterfassung"), 61,
                           QStringLiteral("System.Zeiterfassung")));
    right->addWidget(indented(check(QStringLiteral("CheckBoxZeitScan"), QStringLiteral("Zeit-Scan"),
                                    62, QStringLiteral("System.ZeitScan"))));
    right->addWidget(
        indented(check(QStringLiteral("CheckBoxZeitGlobal"), QStringLiteral("Zeiterfassung global"),
                       63, QStringLiteral("System.ZeitGlobal"))));
    right->addWidget(indented(check(QStringLiteral("CheckBoxAnAbMelden"),
                                    QStringLiteral("Arbeitszeiten An-/Abmelden"), 64,
                                    QStringLiteral("System.AnAbMelden"))));
    right->addWidget(check(QStringLiteral("CheckBoxArtNrAend"),
                           QStringLiteral("Artikelnummer in gespeicherten Belegen ändern"), 66,
                           QStringLiteral("Belege.ArtikelNrAendern")));
    right->addWidget(check(QStringLiteral("CheckBoxSachbearbeiter"),
                           QStringLiteral("Erfasser neuer Belege als Sachbearbeiter hinterlegen"),
                           67, QStringLiteral("Belege.Sachbearbeiter")));
    // Also hidden and without an id; the tag 0 stands for no help text.
    QCheckBox* baugruppen =
        check(QStringLiteral("CheckBoxBaugruppen"),
              QStringLiteral("Nur Baugruppen mit Bestandsführung in Belege übernehmen"), 0, {});
    baugruppen->hide();
    right->addWidget(baugruppen);
    right->addWidget(new QLabel(QStringLiteral("Verzeichnis Fibu-Export")));
    right->addWidget(
        edit(QStringLiteral("EditFibuExport"), 69, QStringLiteral("Fibu.ExportVerzeichnis"), 30));
    right->addStretch(1);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* l = new QVBoxLayout(page);
    l->addWidget(group(QStringLiteral(" Optionen Belege und Auftragsbearbeitung "), columns));
    l->addStretch(1);
    return page;
}

QWidget* TFormKonfig::buildBelege2() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetBelege2"));
    // The position in this list is the group number less one, and the number is part of the value
    // name, so the order must not change. The first four captions serve again for the payment
    // checks below.
    const QStringList labels = {QStringLiteral("Angebote"),
                                QStringLiteral("Aufträge"),
                                QStringLiteral("Lieferscheine"),
                                QStringLiteral("Rechnungen"),
                                QStringLiteral("Gutschriften"),
                                QStringLiteral("Preisanfragen"),
                                QStringLiteral("Bestellungen"),
                                QStringLiteral("Stornierungen"),
                                QStringLiteral("Eingangslieferscheine"),
                                QStringLiteral("Schnell-Briefe")};
    const QStringList items = {QStringLiteral("Drucken"), QStringLiteral("Faxen"),
                               QStringLiteral("PDF-Export")};
    auto* g = new QGridLayout;
    // Two blocks of five groups, each with a column for the label and one for the list. Group 7
    // gets row 1 and columns 2 and 3: 6 % 5 is 1, and 6 / 5 * 2 is 2. The help tags run from 101
    // to 110, one per group.
    for (int n = 1; n <= 10; ++n) {
        auto* combo = new QComboBox;
        combo->setObjectName(num("ComboBox", n));
        combo->addItems(items);
        tagged(combo, 100 + n);
        combos_.push_back({combo, num("Belege.Ausgabe", n)});
        const int row = (n - 1) % 5, col = (n - 1) / 5 * 2;
        g->addWidget(new QLabel(labels[n - 1]), row, col);
        g->addWidget(combo, row, col + 1);
    }
    auto* zm = new QVBoxLayout;
    zm->addWidget(new QLabel(
        QStringLiteral("Zahlungsmoral bei der Anlage und Übernahme von Belegen prüfen für:")));
    auto* zmChecks = new QHBoxLayout;
    for (int n = 1; n <= 4; ++n)
        zmChecks->addWidget(
            check(num("CheckBoxZM", n), labels[n - 1], 111, num("Belege.ZahlMoral", n)));
    zm->addLayout(zmChecks);
    auto* tage = new QHBoxLayout;
    tage->addWidget(
        new QLabel(QStringLiteral("Bei der Übernahme muss der übernommene Beleg älter als")));
    // Bound to no id, because the text need not be a valid number. zeigeWerte fills the field from
    // the stored day count, and ButtonSaveClick passes the raw text on for checking.
    editZmTage_ = edit(QStringLiteral("EditZMTage"), 111, {});
    editZmTage_->setMaximumWidth(50);
    tage->addWidget(editZmTage_);
    tage->addWidget(new QLabel(QStringLiteral("Tage sein.")));
    tage->addStretch(1);
    zm->addLayout(tage);
    auto* l = new QVBoxLayout(page);
    l->addLayout(g);
    l->addLayout(zm);
    l->addStretch(1);
    return page;
}

QWidget* TFormKonfig::buildInventar() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetInventar"));
    auto* g = new QGridLayout;
    // The second box of the inventory module shares its value with the one on the first page.
    g->addWidget(check(QStringLiteral("CheckBoxInventarX"),
                       QStringLiteral("Inventar- und Werkzeugverwaltung"), 91,
                       QStringLiteral("System.Inventar")),
                 0, 0, 1, 3);
    auto* digits = new QHBoxLayout;
    digits->addWidget(new QLabel(QStringLiteral("Bei der Anzeige Nummer erweitern auf mind.")));
    spinInventar_ = new vx::ui::TSpinEditPlus;
    spinInventar_->setObjectName(QStringLiteral("SpinEditInventar"));
    spinInventar_->setMinValue(1);
    spinInventar_->setMaxValue(8);
    spinInventar_->setMaximumWidth(60);
    tagged(spinInventar_, 92);
    digits->addWidget(spinInventar_);
    digits->addWidget(new QLabel(QStringLiteral("Stellen")));
    digits->addStretch(1);
    g->addLayout(digits, 1, 0, 1, 3);
    // Rows 0 and 1 are taken by the module box and the digit count, so state n sits in row n + 1.
    for (int n = 1; n <= 6; ++n) {
        g->addWidget(new QLabel(QStringLiteral("Werkzeugzustand %1").arg(n)), n + 1, 0);
        g->addWidget(edit(num("EditZustand", n), 93, num("Inventar.Zustand", n)), n + 1, 1);
        g->addWidget(check(num("CheckBoxWartung", n), QStringLiteral("Wartung"), 94,
                           num("Inventar.Wartung", n)),
                     n + 1, 2);
    }
    auto* l = new QVBoxLayout(page);
    l->addWidget(group(QStringLiteral(" Inventar && Werkzeug "), g));
    l->addStretch(1);
    return page;
}

QWidget* TFormKonfig::buildTermin() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetTermin"));
    // Written as blue-green-red, the form swatch expects; read as red-green-blue they would show
    // other colours. The position gives the number of the colour whose name is edited beside it.
    const unsigned colours[] = {0xFFCCCC, 0xCCFFCC, 0xC4D4FF, 0xCCFFFF, 0xFFCCFF, 0xFFFFCC};
    auto* farben = new QGridLayout;
    // Three colours per block, with a swatch column and a name column: colour 5 gets row 1 and
    // columns 2 and 3.
    for (int n = 1; n <= 6; ++n) {
        auto* sw = new QLabel;
        sw->setObjectName(num("StaticText", n));
        sw->setFixedSize(24, 18);
        sw->setAutoFillBackground(true);
        QPalette pal = sw->palette();
        pal.setColor(QPalette::Window, swatch(colours[n - 1]));
        sw->setPalette(pal);
        sw->setFrameShape(QFrame::Box);
        farben->addWidget(sw, (n - 1) % 3, (n - 1) / 3 * 2);
        farben->addWidget(edit(num("EditFarbe", n), 120, num("Termine.Farbe", n)), (n - 1) % 3,
                          (n - 1) / 3 * 2 + 1);
    }
    auto* sounds = new QGridLayout;
    for (int n = 1; n <= 6; ++n) {
        sounds->addWidget(new QLabel(QStringLiteral("Melodie %1").arg(n)), n, 0);
        sounds->addWidget(edit(num("EditSound", n), 121, num("Termine.Melodie", n)), n, 1);
        auto* b = new QToolButton;
        b->setObjectName(num("ButtonMelodie", n));
        b->setText(QStringLiteral("♪"));
        b->setToolTip(QStringLiteral("Melodie %1 abspielen").arg(n));
        b->setCheckable(true);
        tagged(b, 121);
        // The button stays down while its melody is meant to play, so the handler needs the new
        // state and listens to toggled. That signal also comes from setChecked, which is why
        // melodieToggled blocks signals when it releases buttons itself.
        vx::ui::connectGuarded(b, &QToolButton::toggled, this,
                               [this, n](bool down) { melodieToggled(n, down); });
        // The melodies are added in ascending order; melodieToggled relies on melody n being at
        // position n - 1.
        melodien_.push_back(b);
        sounds->addWidget(b, n, 2);
    }
    auto* l = new QVBoxLayout(page);
    l->addWidget(group(QStringLiteral(" Bedeutung der Termin-Farbkennung "), farben));
    l->addWidget(group(QStringLiteral(" Bezeichnung der Termin-Erinnerungsmelodien "), sounds));
    l->addStretch(1);
    return page;
}

// To be called once, before the dialog is shown. Mode 1 is the first configuration, mode 2 opens
// with all pages; any other value keeps the title set in the constructor and adds no introduction.
// The mode is kept for saving, where it is passed to konfigSpeichern.
void TFormKonfig::PrepareMode(int mode) {
    QString intro;
    if (mode == 1) {
        setWindowTitle(QStringLiteral(" Erstkonfiguration Version ") +
                       QGuiApplication::applicationDisplayName());
        intro = QStringLiteral(
            "Sie müssen jetzt noch nicht entscheiden, welche Module Sie alle "
            "nutzen wollen. Weitere Module können jederzeit hinzugefügt "
            "werden.\n");
    } else if (mode == 2) {
        setWindowTitle(QStringLiteral(" Konfiguration"));
        // Switches from the simple view of the constructor to all pages. With the button hidden
        // afterwards the user cannot switch back. As the call is a toggle, a second call of
        // PrepareMode with mode 2 would hide the pages again.
        ButtonExpertClick();
        buttonExpert_->hide();
        buttonWiki_->hide();
        intro = QStringLiteral("Wählen und konfigurieren Sie die gewünschten Module. \n");
    }
    labelHelp_->setText(intro +
                        QStringLiteral("Nicht alle Optionen können beliebig miteinander kombiniert "
                                       "werden. Einige sind auch speziell für Sorvanta entwickelt "
                                       "worden. Es ist nicht gewährleistet, dass diese auch im "
                                       "Modus Velmarix funktionieren. Solche Optionen sind im "
                                       "Hinweis mit \"Sorvanta\" gekennzeichnet."));
    mode_ = mode;
}

// Loading happens on showing, so each showing starts from the file and drops input that was not
// saved. The focus goes to the mode button that fits the mode read from the file, which also makes
// the help panel start with that button's text.
void TFormKonfig::formShow() {
    LoadIniSettings();
    pages_->setActivePage(Start);
    (werte_.modusGelesen == 4 ? radioSorvanta_ : radioVelmarix_)->setFocus();
}

// The file object lives only for this call; from here on werte_ is the one copy that counts. The
// widgets are filled first, then the locks are set by the mode just loaded.
void TFormKonfig::LoadIniSettings() {
    vx::core::IniFile ini;
    ini.load(TDatenModulIni::IniFileName());
    werte_ = KonfigWerte::aus(ini);
    zeigeWerte();
    ApplyEditionLocks();
}

// Overwrites the widgets completely with werte_, so input not yet taken over by holeWerte is lost.
// It runs through the whole binding list, which keeps two boxes with the same id alike. The click
// handlers are not triggered, because setChecked emits no clicked signal.
void TFormKonfig::zeigeWerte() {
    for (const CheckBinding& b : checks_) {
        const QSignalBlocker block(b.box);
        b.box->setChecked(werte_.flag(b.id));
    }
    for (const EditBinding& b : edits_)
        b.edit->setText(werte_.text(b.id));
    for (const ComboBinding& b : combos_) {
        // The file counts outputs from 1, the list from 0: value 3 selects index 2, "PDF-Export".
        // Value 0 or 7 fits no entry and leaves the list without selection; holeWerte would then
        // read back 0.
        const int index = werte_.zahl(b.id) - 1;
        b.combo->setCurrentIndex(index >= 0 && index < b.combo->count() ? index : -1);
    }
    // The two mode flags are independent values, so neither, one or both buttons can end up
    // checked.
    setRadio(radioVelmarix_, werte_.velmarix);
    setRadio(radioSorvanta_, werte_.sorvanta);
    setRadio(radioDpd_, werte_.flag(QStringLiteral("System.VersandDPD")));
    setRadio(radioUps_, werte_.flag(QStringLiteral("System.VersandUPS")));
    spinInventar_->setValue(werte_.zahl(QStringLiteral("System.InventarNummer")));
    // A negative day count means that none is set and shows as an empty field; 0 is a real value
    // and shows as "0".
    const int tage = werte_.zahl(QStringLiteral("Belege.ZahlMoralTage"));
    editZmTage_->setText(tage < 0 ? QString() : QString::number(tage));
}

void TFormKonfig::holeWerte() {
    // The check boxes hand their value over when clicked (checkClicked), so that two boxes of
    // one value never disagree here.
    for (const EditBinding& b : edits_)
        werte_.setText(b.id, b.edit->text());
    // Reverse of the step in zeigeWerte: index 0 becomes 1, and no selection, index -1, becomes 0.
    for (const ComboBinding& b : combos_)
        werte_.setZahl(b.id, b.combo->currentIndex() + 1);
    // The day count of the payment check is left out here on purpose of its checking: as text it
    // may be empty or invalid, so it reaches konfigSpeichern through the context instead.
    werte_.velmarix = radioVelmarix_->isChecked();
    werte_.sorvanta = radioSorvanta_->isChecked();
    werte_.setFlag(QStringLiteral("System.VersandDPD"), radioDpd_->isChecked());
    werte_.setFlag(QStringLiteral("System.VersandUPS"), radioUps_->isChecked());
    werte_.setZahl(QStringLiteral("System.InventarNummer"), spinInventar_->value());
}

void TFormKonfig::checkClicked(const QString& id) {
    // The sender is asked instead of the id, since the id alone does not tell which of two boxes
    // with the same value was clicked.
    if (auto* box = qobject_cast<QCheckBox*>(sender()))
        werte_.setFlag(id, box->isChecked());
    vx::shell::konfigKlickRegel(werte_, id);
    zeigeWerte();
}

// Only enables or disables the boxes; a locked box keeps its check mark, and its value in werte_
// stays as it is. Must be called after each change of the mode, as loading and both mode buttons
// do.
void TFormKonfig::ApplyEditionLocks() {
    const bool frei = vx::shell::sorvantaOptionenFrei(werte_);
    for (const CheckBinding& b : checks_)
        if (vx::shell::sorvantaOptionen().contains(b.id))
            b.box->setEnabled(frei);
}

void TFormKonfig::ShowFunktionHelp(int tag) {
    // Moving the focus between widgets of the same tag, such as the price level names, leaves the
    // panel untouched.
    if (tag == helpTag_)
        return;
    QPalette pal = labelFunktion_->palette();
    // Dark blue for the buttons and the tag 0, dark red for the settings.
    pal.setColor(QPalette::WindowText, tag <= 0 ? QColor(0, 0, 0x80) : QColor(0x80, 0, 0));
    labelFunktion_->setPalette(pal);
    labelFunktion_->setText(vx::shell::konfigHilfeText(tag));
    helpTag_ = tag;
}

// Reacts to keyboard focus, not to the mouse pointer. The event is always passed on to the base
// class, so that the widget still receives its focus.
bool TFormKonfig::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        const QVariant tag = watched->property(kTag);
        if (tag.isValid())
            ShowFunktionHelp(tag.toInt());
    }
    return Form::eventFilter(watched, event);
}

void TFormKonfig::ButtonExpertClick() {
    // The address page stands for the whole group: the pages behind this button are shown and
    // hidden together, so one of them tells the current view.
    const bool expert = pages_->isPageVisible(Adressen);
    if (expert) {
        // The first page is activated before the others disappear, since the user may be on one of
        // them. It is missing from the loop below and therefore stays visible in both views.
        pages_->setActivePage(Start);
        buttonExpert_->setText(kTextExperte);
        buttonExpert_->setToolTip(kHintExperte);
    } else {
        buttonExpert_->setText(QStringLiteral("Einfach <<<"));
        buttonExpert_->setToolTip(QStringLiteral("Blendet Konfigurationsoptionen aus"));
    }
    for (int page : {Adressen, Artikel, Belege, Belege2, Drucker, Inventar, Termin})
        pages_->setPageVisible(page, !expert);
}

void TFormKonfig::ButtonSaveClick() {
    holeWerte();
    vx::shell::KonfigSpeichernKontext kontext;
    kontext.prepareMode = mode_;
    // The text is kept aside before saving, because zeigeWerte below refills the field from werte_
    // and would wipe out what the user typed.
    kontext.zahlMoralTageText = editZmTage_->text();
    // Tells konfigSpeichern whether the user could see the day field at all; in the simple view
    // its page is hidden.
    kontext.zahlMoralSichtbar = pages_->isPageVisible(Belege2);
    QString error;
    const auto result =
        vx::shell::konfigSpeichern(TDatenModulIni::IniFileName(), werte_, kontext, &error);
    // Runs for every result, so the widgets show what werte_ holds after the attempt, whether or
    // not anything was written.
    zeigeWerte();
    switch (result) {
        case vx::shell::KonfigSpeichernErgebnis::Gespeichert:
            setModalResult(vx::ui::DialogResult::Ok);
            break;
        // The dialog stays open, turns to the page with the day field, puts the rejected text back
        // and places the cursor there, so that it can be corrected instead of typed again.
        case vx::shell::KonfigSpeichernErgebnis::TageUngueltig:
            pages_->setActivePage(Belege2);
            editZmTage_->setText(kontext.zahlMoralTageText);
            editZmTage_->setFocus();
            break;
        case vx::shell::KonfigSpeichernErgebnis::Schreibfehler:
            vx::ui::showError(error);
            break;
        // Ends without a message from here; the dialog stays open with its values.
        case vx::shell::KonfigSpeichernErgebnis::Abgebrochen:
            break;
    }
}

// Keeps at most one melody button down. Releasing a button stops the sound; pressing one first
// lifts the others and then starts its own melody.
void TFormKonfig::melodieToggled(int n, bool down) {
    if (!down) {
        vx::ui::signalStoppen();
        return;
    }
    for (QToolButton* other : melodien_) {
        if (other != melodien_[size_t(n - 1)] && other->isChecked()) {
            // Without the block, lifting the other button would call this method again with false
            // and run signalStoppen in the middle of the change. Pressing 2 while 1 is down thus
            // lifts 1 silently and goes straight on to melody 2.
            const QSignalBlocker block(other);
            other->setChecked(false);
        }
    }
    // A melody that cannot be played must not leave its button down. The release is silent here
    // too, as there is no sound to stop.
    if (!vx::ui::signalAbspielen(n)) {
        const QSignalBlocker block(melodien_[size_t(n - 1)]);
        melodien_[size_t(n - 1)]->setChecked(false);
    }
}

namespace vx::shell {

// True only after a successful save, because ButtonSaveClick sets the result Ok in that case
// alone; after a failed attempt the dialog stays open.
bool RunKonfiguration(int prepareMode, QWidget* parent) {
    TFormKonfig form(parent);
    // The opener ignores the help code it is given and calls the general online help.
    form.setWikiOpener([](int) { OnlineHilfeAufrufen(); });
    form.PrepareMode(prepareMode);
    return ui::runModal(form) == ui::DialogResult::Ok;
}

}  // namespace vx::shell
