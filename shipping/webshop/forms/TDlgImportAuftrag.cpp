/*
 * Leads the user through taking over a web shop order: choose it on the overview, assign the
 * customer's address, the delivery address and the payment, then check and save the document. The
 * takeover object holds the current step and the records being edited, the editor object does the
 * work on the document, and this dialog shows the matching page and marks differing fields in red.
 * A single button drives the way forward, depending on the step; cancelling or finishing goes
 * through one reset back to the overview. The takeover object exists from showing the dialog to
 * closing it, and settings changed for that time are put back afterwards. A document not yet saved
 * is tracked by a flag, so that each way out can cancel it.
 */
#include "shipping/webshop/forms/TDlgImportAuftrag.h"

#include "shipping/webshop/forms/EditorImportBeleg.h"

#include "addresses/DuplicateKey.h"
#include "addresses/forms/TFormAdresseDoppelt.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/IniFile.h"
#include "core/settings/TDatenModulIni.h"
#include "core/settings/UserSettings.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NumberText.h"
#include "core/tools/ToolsGlobals.h"
#include "document_editor/forms/TDlgBelegBemerkung.h"
#include "documents/BelegRegeln.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DesignColumns.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/WindowService.h"
#include "shell/einstellungen/forms/TDlgBelegArt.h"
#include "shell/search/forms/TDlgSchnellsuche.h"
#include "shipping/webshop/ImportBeleg.h"
#include "shipping/webshop/ImportTakeOver.h"
#include "shipping/webshop/OrderFileReader.h"
#include "shipping/webshop/TDatenModulImportAuftrag.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx::shipping::webshop {

namespace {

const QString kSection = QStringLiteral("Import");

// The names serve both as table fields and as endings of the edits' object names. The order
// counts: the first seven also exist in the delivery address, and buildDeliveryPage and markAll
// rely on that.
const char* const kAddressFields[] = {
    "AnredeIDa", "Name1", "Name2",        "Strasse", "Plz",      "Ort",       "LandIDa",
    "Telefon1",  "Fax",   "TelefonMobil", "EMail",   "Homepage", "Geburtstag"};
const char* const kBankFields[] = {"Empfaenger", "Bank", "Blz", "KontoNr"};
// The order names its bank fields differently from the bank record above; eventFilter translates
// between the two.
const char* const kOrderBankFields[] = {"ZahlBedIDa", "Kontoinhaber", "Bank", "BLZ", "Konto"};

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QLabel* label(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// The position gives the document kind less one: "Rechnung" at index 3 is kind 4. createDocument
// adds the one and showDocument takes it off, so the order must not change. Both kind lists use
// it, which lets their indexes be copied across.
QStringList kindNames() {
    return {QStringLiteral("Angebot"),
            QStringLiteral("Auftrag"),
            QStringLiteral("Lieferschein"),
            QStringLiteral("Rechnung"),
            QStringLiteral("Lieferschein & Rechnung"),
            QStringLiteral("Barverkaufsrechnung")};
}

}  // namespace

// Builds the pages and buttons. The takeover object is created later, in formShow, so handlers
// that can run without it test for it. The module is held by reference and has to outlive the
// dialog.
TDlgImportAuftrag::TDlgImportAuftrag(TDatenModulImportAuftrag& module, WebShopMail mail,
                                     QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgImportAuftrag"), parent),
      module_(module),
      editor_(std::make_unique<EditorImportBeleg>(module.dm())),
      mail_(std::move(mail)) {
    setWindowTitle(QStringLiteral(" Auftrag aus WebShop übernehmen"));
    setHelpCode(85800);
    setStoredHeightKey(QStringLiteral("TDlgImportAuftrag"));
    PageControl = new vx::ui::PageControl(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setTabPosition(QTabWidget::South);
    // The order of the tabs is the page number that showStep takes, and its captions follow the
    // same order.
    PageControl->addTab(buildOverview(), QStringLiteral("Übersicht"));
    PageControl->addTab(buildAddressPage(), QStringLiteral("Schritt 1 - Adresse"));
    PageControl->addTab(buildDeliveryPage(), QStringLiteral("Schritt 2 - Lieferadresse"));
    PageControl->addTab(buildPaymentPage(), QStringLiteral("Schritt 3 - Zahlungsbedingung"));
    PageControl->addTab(buildDocumentPage(), QStringLiteral("Schritt 4 - Beleg"));

    ButtonWeiter = button(this, "ButtonWeiter", QStringLiteral("Auftrag importieren   >>>"));
    ButtonWeiter->setDefault(true);
    connect(ButtonWeiter, &QPushButton::clicked, this, [this] { ButtonWeiterClick(); });
    ButtonAbbrechen = button(this, "ButtonAbbrechen", QStringLiteral("Import abbrechen"));
    connect(ButtonAbbrechen, &QPushButton::clicked, this, [this] { ButtonAbbrechenClick(); });
    LabelBelegArt = label(this, "LabelBelegArt", QStringLiteral("Beleg-Art"));
    ComboBoxBelegArt = new QComboBox(this);
    ComboBoxBelegArt->setObjectName(QStringLiteral("ComboBoxBelegArt"));
    ComboBoxBelegArt->addItems(kindNames());
    LabelBelegArt->setBuddy(ComboBoxBelegArt);
    auto* unten = new QHBoxLayout;
    unten->addWidget(LabelBelegArt);
    unten->addWidget(ComboBoxBelegArt);
    unten->addStretch();
    unten->addWidget(ButtonAbbrechen);
    unten->addWidget(ButtonWeiter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl, 1);
    layout->addLayout(unten);
    resize(900, 560);
}

TDlgImportAuftrag::~TDlgImportAuftrag() {
    // The document goes first, while the editor and the takeover object still exist; restoreShown
    // then releases the latter.
    cancelDocument();
    restoreShown();
    // The data sources belong to the data modules and live on, so grids and edits are detached
    // before they are destroyed.
    for (vx::ui::DbGrid* g : {DBGridImportAuftraege, DBGridImportPositionen, DBGridZusatzAdressen,
                              DBGridBank, DBGridBelegPositionen})
        g->setDataSource(nullptr);
    for (QLineEdit* e : edits) {
        // The map holds plain line edits, so the data-bound type is tested before detaching.
        if (auto* d = qobject_cast<vx::ui::DbEdit*>(e))
            d->setDataSource(nullptr);
    }
}

QWidget* TDlgImportAuftrag::buildOverview() {
    auto* page = new QWidget(this);
    LabelUeberschrift =
        label(page, "LabelUeberschrift", QStringLiteral("Noch nicht verarbeitete Aufträge"));
    DBGridImportAuftraege = new vx::ui::DbGrid(page);
    DBGridImportAuftraege->setObjectName(QStringLiteral("DBGridImportAuftraege"));
    DBGridImportAuftraege->setReadOnly(true);
    DBGridImportAuftraege->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridImportAuftraege->setDataSource(&module_.DSImportAuftraege);
    vx::ui::GridLayout spalten = vx::ui::designLayout({{"Order-ID", 60, "Order-ID"},
                                                       {"AdresseID", 60, "Adress-Nr."},
                                                       {"BestellDatum", 72, "Datum"},
                                                       {"KundenID", 60, "Kunden-Nr."},
                                                       {"Name1", 160, "Name-1"},
                                                       {"Strasse", 130, "Straße"},
                                                       {"LandIDa", 35, "Land"},
                                                       {"Plz", 50, "Plz"},
                                                       {"Ort", 110, "Ort"},
                                                       {"ZahlBedIDa", 50, "Zahlung"}});
    // Hides AdresseID, the second entry above; inserting a column before it would move this index.
    spalten[1].visible = false;
    DBGridImportAuftraege->setGridLayout(spalten);
    // The popup menu of the orders.
    DBGridImportAuftraege->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* alleFelder = new QAction(QStringLiteral("Alle Felder einfügen"), DBGridImportAuftraege);
    alleFelder->setObjectName(QStringLiteral("AlleFeldereinfgen1"));
    connect(alleFelder, &QAction::triggered, this, [this, alleFelder] {
        // Shows the hidden columns first, then adds the fields that have no column yet. The names
        // already present are collected so that no field appears twice.
        vx::ui::GridLayout layout = DBGridImportAuftraege->gridLayout();
        QStringList da;
        for (vx::ui::ColumnLayout& c : layout) {
            c.visible = true;
            da << c.fieldName;
        }
        const std::vector<db::Field*>& felder = module_.TImportAuftraege.fields();
        // Starts at the eleventh field and leaves out the last: with 14 fields the indexes 10 to
        // 12 are considered. Writing i + 1 instead of size() - 1 keeps an empty list from wrapping
        // round to a huge number.
        for (size_t i = 10; i + 1 < felder.size(); ++i) {
            if (da.contains(felder[i]->fieldName()))
                continue;
            vx::ui::ColumnLayout c;
            c.fieldName = felder[i]->fieldName();
            c.title = felder[i]->displayLabel();
            c.width = 80;
            layout << c;
        }
        DBGridImportAuftraege->setGridLayout(layout);
        // The added columns stay, so a second run would have nothing to do.
        alleFelder->setEnabled(false);
    });
    auto* doppelte =
        new QAction(QStringLiteral("Doppelte Adressen anzeigen"), DBGridImportAuftraege);
    doppelte->setObjectName(QStringLiteral("DoppelteAdressenanzeigen1"));
    // The button belongs to the address page, which is built after this one; it is reached through
    // the dialog when the menu is used, not captured here.
    connect(doppelte, &QAction::triggered, this, [this] {
        bool taken = false;
        if (takeOver_ && !module_.TImportAuftraege.isEmpty())
            ButtonDoppelte->setEnabled(takeOver_->CheckDuplicateAddresses(false, taken));
    });
    auto* schluessel = new QAction(QStringLiteral("Doppelt-Index anzeigen"), DBGridImportAuftraege);
    schluessel->setObjectName(QStringLiteral("DoppeltIndexanzeigen1"));
    // Shows the key that the search for duplicates compares, built with the client's setting for
    // the house number.
    connect(schluessel, &QAction::triggered, this, [this] {
        if (!module_.TImportAuftraege.isEmpty())
            ui::showInformation(addresses::AdresseDoppeltSchluessel(
                module_.TImportAuftraege, module_.dm().Mandant.DoppeltIndexHausNr));
    });
    DBGridImportAuftraege->addActions({alleFelder, doppelte, schluessel});
    // Acts as the button does, and respects its state: while all orders are shown, a double click
    // starts nothing.
    connect(DBGridImportAuftraege, &QAbstractItemView::doubleClicked, this, [this] {
        if (ButtonWeiter->isEnabled())
            ButtonWeiterClick();
    });
    DBGridImportPositionen = new vx::ui::DbGrid(page);
    DBGridImportPositionen->setObjectName(QStringLiteral("DBGridImportPositionen"));
    DBGridImportPositionen->setReadOnly(true);
    DBGridImportPositionen->setDataSource(&module_.DSImportPositionen);
    DBGridImportPositionen->setGridLayout(
        vx::ui::designLayout({{"IDa", 90, "Nummer"},
                              {"ArtikelBezeichnung", 260, "Bezeichnung"},
                              {"Menge", 70, "Menge"},
                              {"Einzelpreis", 80, "Einzelpreis"},
                              {"Gesamtpreis", 80, "Gesamtpreis"}}));
    ButtonBuchen = button(page, "ButtonBuchen", QStringLiteral("Auftrag stornieren"));
    connect(ButtonBuchen, &QPushButton::clicked, this, [this] { ButtonBuchenClick(); });
    ButtonAlle = button(page, "ButtonAlle", QStringLiteral("alle Aufträge anzeigen"));
    connect(ButtonAlle, &QPushButton::clicked, this, [this] { ButtonAlleClick(); });
    ButtonImportFile =
        button(page, "ButtonImportFile", QStringLiteral("Aufträge aus Datei importieren"));
    connect(ButtonImportFile, &QPushButton::clicked, this, [this] { ButtonImportFileClick(); });
    LabelIndex = label(page, "LabelIndex", QStringLiteral("S&ortieren"));
    ComboBoxIndex = new QComboBox(page);
    ComboBoxIndex->setObjectName(QStringLiteral("ComboBoxIndex"));
    ComboBoxIndex->addItems({QStringLiteral("Order-ID"), QStringLiteral("Beleg-Nummer")});
    LabelIndex->setBuddy(ComboBoxIndex);
    // Connected after the entries were added, so filling the list sorts nothing. In the view of
    // open orders the index belongs to ShowOpenImportOrders and must not be changed from here.
    connect(ComboBoxIndex, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (alle_)
            module_.TImportAuftraege.setIndexName(i == 1 ? QStringLiteral("BelegIdx")
                                                         : QStringLiteral("OrderIdx"));
    });

    auto* einstellungen = new QGroupBox(QStringLiteral(" Einstellungen "), page);
    einstellungen->setObjectName(QStringLiteral("GroupBoxEinstellungen"));
    CheckBoxZusatz = new QCheckBox(QStringLiteral("Zusatz-Positionen automatisch"), einstellungen);
    CheckBoxZusatz->setObjectName(QStringLiteral("CheckBoxZusatz"));
    CheckBoxZusatz->setToolTip(
        QStringLiteral("Fügt die Zusatz-Positionen automatisch ohne Rückfrage ein"));
    CheckBoxDruckenBuchen =
        new QCheckBox(QStringLiteral("Speichern / Drucken / Buchen ?"), einstellungen);
    CheckBoxDruckenBuchen->setObjectName(QStringLiteral("CheckBoxDruckenBuchen"));
    CheckBoxDruckenBuchen->setToolTip(
        QStringLiteral("Zeigt zum Abschluß des Import den Dialog zum Speicher/Drucken/Buchen"));
    // The default kind. It is copied to the list beside the buttons when the payment page opens,
    // follows the kind last used, and is kept in the user's settings.
    ComboBoxBelegArtSetup = new QComboBox(einstellungen);
    ComboBoxBelegArtSetup->setObjectName(QStringLiteral("ComboBoxBelegArtSetup"));
    ComboBoxBelegArtSetup->addItems(kindNames());
    auto* e = new QVBoxLayout(einstellungen);
    e->addWidget(CheckBoxZusatz);
    e->addWidget(CheckBoxDruckenBuchen);
    e->addWidget(ComboBoxBelegArtSetup);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(ButtonBuchen);
    knoepfe->addWidget(ButtonAlle);
    knoepfe->addWidget(ButtonImportFile);
    knoepfe->addStretch();
    knoepfe->addWidget(LabelIndex);
    knoepfe->addWidget(ComboBoxIndex);
    auto* unten = new QHBoxLayout;
    auto* positionen = new QVBoxLayout;
    positionen->addWidget(
        label(page, "LabelPositionen", QStringLiteral("Positionen zum Auftrag ")));
    positionen->addWidget(DBGridImportPositionen);
    unten->addLayout(positionen, 1);
    unten->addWidget(einstellungen);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(LabelUeberschrift);
    layout->addWidget(DBGridImportAuftraege, 2);
    layout->addLayout(knoepfe);
    layout->addLayout(unten, 1);
    return page;
}

// Two columns of edits: the order's fields read-only on the left, the record being assigned on
// the right.
QWidget* TDlgImportAuftrag::buildAddressPage() {
    // The object names tell the sides apart: "EditA" and the field for the order, "Edit" and the
    // field for the address record. mark finds an edit by that name, and eventFilter reads the
    // field from it.
    auto* page = new QWidget(this);
    auto* links = new QGroupBox(QStringLiteral(" Adresse aus Web-Shop "), page);
    auto* rechts = new QGroupBox(QStringLiteral(" Anschrift "), page);
    auto* lf = new QFormLayout(links);
    auto* rf = new QFormLayout(rechts);
    db::DataSource* adressen = module_.dm().dataSource(module_.dm().TAdressen);
    auto* kunde = new vx::ui::DbEdit(links);
    kunde->setObjectName(QStringLiteral("EditAKundenID"));
    kunde->setDataSource(&module_.DSImportAuftraege);
    kunde->setDataField(QStringLiteral("KundenID"));
    kunde->setReadOnly(true);
    // A double click on an order's field copies it to the record on the right; the filter catches
    // it.
    kunde->installEventFilter(this);
    lf->addRow(QStringLiteral("Kunden-Nr."), kunde);
    edits.insert(kunde->objectName(), kunde);
    auto* konto = new vx::ui::DbEdit(rechts);
    konto->setObjectName(QStringLiteral("EditDebitorenKonto"));
    konto->setDataSource(adressen);
    konto->setDataField(QStringLiteral("DebitorenKonto"));
    rf->addRow(QStringLiteral("Debitor"), konto);
    edits.insert(konto->objectName(), konto);
    for (const char* f : kAddressFields) {
        const QString name = QLatin1String(f);
        auto* a = new vx::ui::DbEdit(links);
        a->setObjectName(QStringLiteral("EditA") + name);
        a->setDataSource(&module_.DSImportAuftraege);
        a->setDataField(name);
        a->setReadOnly(true);
        // Just the order's side gets the filter. The right side's "EditAnredeIDa" also begins with
        // "EditA", so with a filter it would be taken for an order field.
        a->installEventFilter(this);
        lf->addRow(name, a);
        edits.insert(a->objectName(), a);
        auto* r = new vx::ui::DbEdit(rechts);
        r->setObjectName(QStringLiteral("Edit") + name);
        r->setDataSource(adressen);
        r->setDataField(name);
        rf->addRow(name, r);
        edits.insert(r->objectName(), r);
        // Leaving a field compares again, so the red marks follow what the user typed.
        connect(r, &QLineEdit::editingFinished, this, [this] { markAll(); });
    }
    // The salutation and the country from their lists.
    const auto codeButton = [this, page](const char* name, const QString& text, const char* picker,
                                         const char* field) {
        QPushButton* b = button(page, name, text);
        // The pointers captured for picker and field refer to string literals, which last as long
        // as the program.
        connect(b, &QPushButton::clicked, this, [this, b, picker, field] {
            ui::PickRequest request;
            request.control = b;
            const std::optional<QString> code =
                ui::catalogue().pick(QLatin1String(picker), request);
            // Closing the list or picking an empty code leaves the address as it was.
            if (code && !code->isEmpty()) {
                takeOver_->SetAddressCode(QLatin1String(field), *code);
                markAll();
            }
        });
        return b;
    };
    QPushButton* anrede =
        codeButton("ButtonAnredeFormen", QStringLiteral("Anrede"), "AnredeWaehlen", "AnredeIDa");
    QPushButton* land = codeButton("ButtonLand", QStringLiteral("Land"), "LandWaehlen", "LandIDa");
    ButtonAdressen = button(page, "ButtonAdressen", QStringLiteral("Adresse suchen"));
    connect(ButtonAdressen, &QPushButton::clicked, this, [this] {
        takeOver_->SearchAddress();
        // Creating a new address is offered again if the search ended with an existing one.
        ButtonNeu->setEnabled(!takeOver_->newAddress());
        markAll();
    });
    ButtonDoppelte = button(page, "ButtonDoppelte", QStringLiteral("Doppelte anzeigen"));
    connect(ButtonDoppelte, &QPushButton::clicked, this, [this] {
        bool taken = false;
        // The answer of the search decides whether the button stays usable; `taken` is needed for
        // the call but plays no part here.
        ButtonDoppelte->setEnabled(takeOver_->CheckDuplicateAddresses(false, taken));
        markAll();
    });
    ButtonNeu = button(page, "ButtonNeu", QStringLiteral("Neu anlegen"));
    connect(ButtonNeu, &QPushButton::clicked, this, [this] {
        // Switched off first, so one order does not start two new addresses by repeated clicks.
        ButtonNeu->setEnabled(false);
        takeOver_->NewAddressFromImport();
        markAll();
    });
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(anrede);
    knoepfe->addWidget(land);
    knoepfe->addWidget(ButtonAdressen);
    knoepfe->addWidget(ButtonDoppelte);
    knoepfe->addWidget(ButtonNeu);
    auto* spalten = new QHBoxLayout;
    spalten->addWidget(links);
    spalten->addWidget(rechts);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        label(page, "LabelSchritt1", QStringLiteral("Schritt 1 : Kundenadresse zuweisen")));
    layout->addLayout(spalten, 1);
    layout->addLayout(knoepfe);
    return page;
}

QWidget* TDlgImportAuftrag::buildDeliveryPage() {
    auto* page = new QWidget(this);
    auto* liefer = new QGroupBox(QStringLiteral(" Liefer-Adresse "), page);
    auto* lf = new QFormLayout(liefer);
    GroupBoxAdresse = new QGroupBox(QStringLiteral(" Adresse "), page);
    GroupBoxAdresse->setObjectName(QStringLiteral("GroupBoxAdresse"));
    auto* zf = new QFormLayout(GroupBoxAdresse);
    db::DataSource* zusatz = module_.dm().dataSource(module_.dm().TZusatzadressen);
    // The seven names are the first of kAddressFields, the ones the order also has with "Liefer"
    // in front: Name1 is read from LieferName1. The edit is still called "EditLName1", so cutting
    // five characters gives the plain field name.
    for (int i = 0; i < 7; ++i) {
        const QString name = QLatin1String(kAddressFields[i]);
        auto* l = new vx::ui::DbEdit(liefer);
        l->setObjectName(QStringLiteral("EditL") + name);
        l->setDataSource(&module_.DSImportAuftraege);
        l->setDataField(QStringLiteral("Liefer") + name);
        l->setReadOnly(true);
        l->installEventFilter(this);
        lf->addRow(name, l);
        edits.insert(l->objectName(), l);
        auto* z = new vx::ui::DbEdit(GroupBoxAdresse);
        z->setObjectName(QStringLiteral("EditZ") + name);
        z->setDataSource(zusatz);
        z->setDataField(name);
        zf->addRow(name, z);
        edits.insert(z->objectName(), z);
    }
    DBGridZusatzAdressen = new vx::ui::DbGrid(page);
    DBGridZusatzAdressen->setObjectName(QStringLiteral("DBGridZusatzAdressen"));
    DBGridZusatzAdressen->setReadOnly(true);
    DBGridZusatzAdressen->setDataSource(zusatz);
    DBGridZusatzAdressen->setGridLayout(vx::ui::designLayout({{"Name1", 150, "Name-1"},
                                                              {"Strasse", 120, "Straße"},
                                                              {"Plz", 50, "Plz"},
                                                              {"Ort", 100, "Ort"}}));
    connect(DBGridZusatzAdressen, &QAbstractItemView::doubleClicked, this, [this] {
        takeOver_->NoDeliveryAddress();
        const bool chosen = !module_.dm().TZusatzadressen->isEmpty();
        showDelivery(chosen);
    });
    LabelKeineLieferadresse =
        label(page, "LabelKeineLieferadresse", QStringLiteral("keine separate Lieferadresse"));
    ButtonKeine = button(page, "ButtonKeine", QStringLiteral("keine Lieferadresse"));
    connect(ButtonKeine, &QPushButton::clicked, this, [this] {
        // Dropping the choice comes before the display, because showDelivery marks the fields by
        // what the takeover object holds.
        takeOver_->NoDeliveryAddress();
        showDelivery(false);
    });
    ButtonLieferNeu = button(page, "ButtonLieferNeu", QStringLiteral("Neu anlegen"));
    connect(ButtonLieferNeu, &QPushButton::clicked, this, [this] {
        takeOver_->NewDeliveryAddressFromImport();
        showDelivery(true);
        // Has to follow showDelivery, which enables this button again.
        ButtonLieferNeu->setEnabled(false);
    });
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(DBGridZusatzAdressen, 1);
    rechts->addWidget(GroupBoxAdresse);
    rechts->addWidget(LabelKeineLieferadresse);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ButtonKeine);
    knoepfe->addWidget(ButtonLieferNeu);
    auto* spalten = new QHBoxLayout;
    spalten->addWidget(liefer);
    spalten->addLayout(rechts);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        label(page, "LabelSchritt2", QStringLiteral(" Schritt 2 : Lieferadresse zuweisen")));
    layout->addLayout(spalten, 1);
    layout->addLayout(knoepfe);
    return page;
}

QWidget* TDlgImportAuftrag::buildPaymentPage() {
    auto* page = new QWidget(this);
    auto* auftrag = new QGroupBox(QStringLiteral(" Auftrag Bankverbindung "), page);
    auto* af = new QFormLayout(auftrag);
    // These edits carry the order's own field names after "EditB"; the bank record's edits follow
    // with "EditK" and its names.
    for (const char* f : kOrderBankFields) {
        auto* e = new vx::ui::DbEdit(auftrag);
        e->setObjectName(QStringLiteral("EditB") + QLatin1String(f));
        e->setDataSource(&module_.DSImportAuftraege);
        e->setDataField(QLatin1String(f));
        e->setReadOnly(true);
        e->installEventFilter(this);
        af->addRow(QLatin1String(f), e);
        edits.insert(e->objectName(), e);
    }
    GroupBoxBank = new QGroupBox(QStringLiteral(" Bankverbindung "), page);
    GroupBoxBank->setObjectName(QStringLiteral("GroupBoxBank"));
    auto* bf = new QFormLayout(GroupBoxBank);
    db::DataSource* bank = module_.dm().dataSource(module_.dm().TBankverbindungen);
    for (const char* f : kBankFields) {
        auto* e = new vx::ui::DbEdit(GroupBoxBank);
        e->setObjectName(QStringLiteral("EditK") + QLatin1String(f));
        e->setDataSource(bank);
        e->setDataField(QLatin1String(f));
        bf->addRow(QLatin1String(f), e);
        edits.insert(e->objectName(), e);
    }
    DBGridBank = new vx::ui::DbGrid(page);
    DBGridBank->setObjectName(QStringLiteral("DBGridBank"));
    DBGridBank->setReadOnly(true);
    DBGridBank->setDataSource(bank);
    DBGridBank->setGridLayout(vx::ui::designLayout({{"BankArtIDa", 40, "Art"},
                                                    {"Empfaenger", 150, "Empfänger"},
                                                    {"Blz", 80, "BLZ"},
                                                    {"KontoNr", 90, "Konto"}}));
    LabelRechnung = label(page, "LabelRechnung", QStringLiteral("Lieferung auf Rechnung"));
    ButtonRechnung = button(page, "ButtonRechnung", QStringLiteral("auf Rechnung"));
    // Without a bank account the order is supplied on invoice, and the label takes the place of
    // the account's fields.
    connect(ButtonRechnung, &QPushButton::clicked, this, [this] {
        takeOver_->NoBank();
        showBank(false);
    });
    ButtonBankNeu = button(page, "ButtonBankNeu", QStringLiteral("Neu anlegen"));
    connect(ButtonBankNeu, &QPushButton::clicked, this, [this] {
        takeOver_->NewBankFromImport();
        showBank(true);
        // After showBank for the same reason as on the delivery page: that call enables the
        // button.
        ButtonBankNeu->setEnabled(false);
    });
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(DBGridBank, 1);
    rechts->addWidget(GroupBoxBank);
    rechts->addWidget(LabelRechnung);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ButtonRechnung);
    knoepfe->addWidget(ButtonBankNeu);
    auto* spalten = new QHBoxLayout;
    spalten->addWidget(auftrag);
    spalten->addLayout(rechts);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        label(page, "LabelSchritt3", QStringLiteral("Schritt 3 : Zahlungsbedingung bestätigen")));
    layout->addLayout(spalten, 1);
    layout->addLayout(knoepfe);
    return page;
}

// Copies one field of the order into the record being assigned when the user double-clicks it.
// Other events, and double clicks outside a running takeover, go on to the base class.
bool TDlgImportAuftrag::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonDblClick || !takeOver_ || step() == 0)
        return vx::ui::Form::eventFilter(watched, event);
    const QString name = watched->objectName();
    // Tested before the general "EditA" case, which would otherwise treat the customer number as
    // an address field.
    if (name == u"EditAKundenID") {
        takeOver_->TakeCustomerNumber();
    } else if (name.startsWith(u"EditA")) {
        // Cutting the five characters of "EditA" turns "EditAName1" into "Name1".
        takeOver_->TakeAddressField(name.mid(5));
    } else if (name.startsWith(u"EditL") && takeOver_->deliveryChosen()) {
        // Needs a chosen delivery address; without one the double click copies nothing but is
        // still used up below.
        takeOver_->TakeDeliveryField(name.mid(5));
    } else if (name.startsWith(u"EditB") && takeOver_->bankChosen()) {
        // From the order's names to the bank record's: "EditBBLZ" gives "BLZ" and from that "Blz".
        static const QHash<QString, QString> kBank = {
            {QStringLiteral("Kontoinhaber"), QStringLiteral("Empfaenger")},
            {QStringLiteral("Bank"), QStringLiteral("Bank")},
            {QStringLiteral("BLZ"), QStringLiteral("Blz")},
            {QStringLiteral("Konto"), QStringLiteral("KontoNr")}};
        const QString field = kBank.value(name.mid(5));
        // ZahlBedIDa has no entry in the table, so a double click on it gives an empty name and
        // copies nothing.
        if (!field.isEmpty())
            takeOver_->TakeBankField(field);
    }
    markAll();
    // The event ends here, so the edit does not react to the double click with its own selection
    // of text.
    return true;
}

QWidget* TDlgImportAuftrag::buildDocumentPage() {
    auto* page = new QWidget(this);
    auto* kopf = new QGroupBox(QStringLiteral(" Beleg-Kopf "), page);
    // Stays empty until showDocument fills it from the document.
    LabelBelegKopf = label(kopf, "LabelBelegKopf", QString());
    auto* kl = new QVBoxLayout(kopf);
    kl->addWidget(LabelBelegKopf);
    auto* fuss = new QGroupBox(QStringLiteral(" Beleg-Fuß "), page);
    LabelBelegFuss = label(fuss, "LabelBelegFuss", QString());
    auto* fl = new QVBoxLayout(fuss);
    fl->addWidget(LabelBelegFuss);
    DBGridBelegPositionen = new vx::ui::DbGrid(page);
    DBGridBelegPositionen->setObjectName(QStringLiteral("DBGridBelegPositionen"));
    DBGridBelegPositionen->setReadOnly(true);
    DBGridBelegPositionen->setDataSource(module_.dm().dataSource(module_.dm().TBelegPositionen));
    DBGridBelegPositionen->setGridLayout(vx::ui::designLayout({{"ArtikelIDa", 90, "Artikel"},
                                                               {"Bezeichnung", 260, "Bezeichnung"},
                                                               {"Menge", 70, "Menge"},
                                                               {"EinzelPreis", 80, "Preis"}}));
    auto* summe = button(page, "ButtonSumme", QStringLiteral("Summe neu"));
    summe->setToolTip(QStringLiteral("Belegsumme neu berechnen"));
    connect(summe, &QPushButton::clicked, this, [this] {
        // Without a document there is nothing to add up, so the click has no effect.
        if (document_) {
            editor_->KalkBelegSumme();
            showDocument();
        }
    });
    auto* zusatz = button(page, "ButtonZusatz", QStringLiteral("Beleg-Zusatz"));
    zusatz->setToolTip(QStringLiteral("Zusatzpositionen hinzufügen"));
    connect(zusatz, &QPushButton::clicked, this, [this] {
        if (!document_)
            return;
        editor_->zusatzPositionen(true);
        // The added lines change the amounts, so the total comes before the display.
        editor_->KalkBelegSumme();
        showDocument();
    });
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(zusatz);
    knoepfe->addWidget(summe);
    auto* oben = new QHBoxLayout;
    oben->addWidget(kopf, 1);
    oben->addWidget(fuss, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        label(page, "LabelSchritt4", QStringLiteral("Schritt 4 : Beleg prüfen und speichern")));
    layout->addLayout(oben);
    layout->addWidget(DBGridBelegPositionen, 1);
    layout->addLayout(knoepfe);
    return page;
}

// Reads the document's fields as they stand in the table, which includes a record not yet posted.
// Call it again after a step that changes the amounts.
void TDlgImportAuftrag::showDocument() {
    db::Table& b = *module_.dm().TBelege;
    const int art = b.fieldByName("ArtID").asInteger();
    // Kind 4 gives " 4 - Rechnung". For a kind outside the list, value returns an empty name
    // rather than failing.
    QStringList kopf{QStringLiteral(" %1 - ").arg(art) + kindNames().value(art - 1)};
    for (int i = 1; i <= 6; ++i)
        kopf << b.fieldByName(QStringLiteral("Zeile%1").arg(i)).asString();
    kopf << b.fieldByName("LandText").asString() << b.fieldByName("ID").asString();
    LabelBelegKopf->setText(kopf.join(QLatin1Char('\n')));
    LabelBelegFuss->setText(
        QStringLiteral("Netto: ") + core::FormatAmount(b.fieldByName("BetragNetto").asFloat(), 2) +
        QStringLiteral("\nBrutto: ") +
        core::FormatAmount(b.fieldByName("BetragBrutto").asFloat(), 2) +
        QStringLiteral("\nZahlung: ") + b.fieldByName("ZahlungsbedingungIDa").asString());
}

// Throws away a document that has not been saved, its line before its head. Reset, closing and the
// destructor all call it, and the flag makes repeated calls harmless.
void TDlgImportAuftrag::cancelDocument() {
    if (!document_)
        return;
    // Cleared before the work, so a failure below does not lead to a second attempt.
    document_ = false;
    db::Table& b = *module_.dm().TBelege;
    db::Table& p = editor_->positionen();
    try {
        if (p.state() == db::State::Insert) {
            // Has to be read before the cancel, which drops the record. The document's counter
            // then goes back below it: a cancelled line with ID 5 sets LetzteID to 4.
            const QVariant id = p.fieldByName("ID").value();
            p.cancel();
            if (!id.isNull() && b.state() != db::State::Browse)
                b.fieldByName("LetzteID").setValue(id.toInt() - 1);
        } else if (p.state() != db::State::Browse) {
            p.cancel();
        }
        if (b.state() != db::State::Browse)
            b.cancel();
    } catch (const db::DbError& e) {
        // Reported and not thrown on, since the destructor runs this method and must not let the
        // error out.
        core::ReportError(QStringLiteral("ImportAuftrag"), QStringLiteral("Abbruch"), e.message());
    }
}

void TDlgImportAuftrag::createDocument() {
    int bank = 0;
    // The bank has not been confirmed, so the user stays on the payment page.
    if (!takeOver_->ConfirmBank(bank))
        return;
    // No kind is selected when the stored default is -1, the value used if the settings hold none.
    if (ComboBoxBelegArt->currentIndex() < 0) {
        ui::showError(QStringLiteral("Wählen Sie eine Belegart aus!"));
        ComboBoxBelegArt->setFocus();
        return;
    }
    bool abandon = false;
    // The index of "Auftrag" is 1, which makes kind 2.
    const int art = ComboBoxBelegArt->currentIndex() + 1;
    // Set before the call too: if it throws, the flag tells whether a new document was already
    // pending beforehand.
    document_ = module_.dm().TBelege->state() == db::State::Insert;
    if (!CreateImportDocument(module_, *takeOver_, *editor_, art, bank, CheckBoxZusatz->isChecked(),
                              abandon)) {
        // A failed creation can leave a begun document behind. The table's state shows it, and the
        // flag lets the next reset cancel it.
        document_ = module_.dm().TBelege->state() == db::State::Insert;
        // Leads back to the overview; otherwise the payment page stays open for another try.
        if (abandon)
            ResetImportWizard();
        return;
    }
    document_ = true;
    // The kind just used becomes the default for the next order and is saved on closing.
    ComboBoxBelegArtSetup->setCurrentIndex(ComboBoxBelegArt->currentIndex());
    // ButtonWeiterClick goes by the takeover object's step and not by the visible page, so both
    // have to move on together.
    takeOver_->DocumentCreated();
    showDocument();
    showStep(Beleg);
}

// Completes the import by handing FinishImport the parts it needs: an optional question, the
// saving of the document and the printing. Which of them run, and when, is decided there.
void TDlgImportAuftrag::finishImport() {
    if (!editor_->verfuegbar())
        return;
    db::Table& b = *module_.dm().TBelege;
    // Left empty when the check box is off, so FinishImport has no question to put to the user.
    std::function<std::optional<int>()> choose;
    if (CheckBoxDruckenBuchen->isChecked())
        choose = [this] { return editor_->speichernWahl(); };
    const ImportDone done = FinishImport(
        module_, choose,
        [&b]() {
            // The numbers are read after the post, so they are those of the saved record.
            b.post();
            return ImportedDocument{b.fieldByName("GruppeID").asInteger(),
                                    b.fieldByName("ID").asInteger(),
                                    b.fieldByName("AdresseID").asInteger()};
        },
        [this](int wahl) { editor_->PrintAfterSave(wahl); }, mail_);
    // The document was not finished; page and pending record stay as they are for another try.
    if (done == ImportDone::Kept)
        return;
    if (b.state() == db::State::Browse) {
        // The document is saved by now. Clearing the flag first keeps the reset below from trying
        // to cancel it.
        document_ = false;
        ResetImportWizard();
    }
}

int TDlgImportAuftrag::step() const {
    // Before the dialog is shown and after it closes there is no takeover object, which counts as
    // the overview.
    return takeOver_ ? takeOver_->step() : 0;
}

// Expects a page from 0 to 4, since the number also picks the caption. It changes the display but
// not the step, which the takeover object moves.
void TDlgImportAuftrag::showStep(int page) {
    for (int i = 0; i < PageControl->count(); ++i)
        PageControl->setPageVisible(i, i == page);
    PageControl->setActivePage(page);
    ButtonAbbrechen->setVisible(page != Uebersicht);
    // The kind is chosen on the payment page, just before the button there creates the document.
    LabelBelegArt->setVisible(page == Zahlung);
    ComboBoxBelegArt->setVisible(page == Zahlung);
    static const char* const kCaptions[] = {"Auftrag importieren   >>>", "nächster Schritt   >>>",
                                            "nächster Schritt   >>>", "Beleg anlegen   >>>",
                                            "Import abschließen   >>>"};
    // The captions are plain UTF-8 bytes and contain umlauts, so they have to be decoded as such.
    ButtonWeiter->setText(QString::fromUtf8(kCaptions[page]));
    updateWeiter();
}

void TDlgImportAuftrag::updateWeiter() {
    const int s = step();
    // An order can be started just from the list of open ones. In the view of all orders, or with
    // an empty list, the button is off.
    if (s == 0)
        ButtonWeiter->setEnabled(!alle_ && !module_.TImportAuftraege.isEmpty());
    else
        ButtonWeiter->setEnabled(true);
}

// Colours the edits named prefix + field: red for the names in `red`, the normal text colour for
// the others. Pass the whole list of fields each time, or a mark that no longer applies would
// stay.
void TDlgImportAuftrag::mark(const QString& prefix, const QStringList& fields,
                             const QStringList& red) {
    for (const QString& f : fields) {
        QLineEdit* e = edits.value(prefix + f);
        // A field without an edit gives a null pointer from the map and is passed over.
        if (!e)
            continue;
        QPalette p = e->palette();
        p.setColor(QPalette::Text,
                   red.contains(f) ? QColor(255, 0, 0) : palette().color(QPalette::WindowText));
        e->setPalette(p);
    }
}

// Compares the order with the assigned records again and renews the marks. It can be called at any
// time, since it returns without a takeover object.
void TDlgImportAuftrag::markAll() {
    if (!takeOver_)
        return;
    QStringList address, delivery;
    // 13 is the length of kAddressFields and 7 the part shared with the delivery address; both
    // change with that list.
    for (int i = 0; i < 13; ++i) {
        address << QLatin1String(kAddressFields[i]);
        if (i < 7)
            delivery << QLatin1String(kAddressFields[i]);
    }
    mark(QStringLiteral("Edit"), address, takeOver_->MarkAddressFields());
    // Without a chosen delivery address there is no record to compare; the same holds for the bank
    // below.
    if (takeOver_->deliveryChosen())
        mark(QStringLiteral("EditZ"), delivery, takeOver_->MarkDeliveryFields());
    if (takeOver_->bankChosen()) {
        QStringList bank;
        for (const char* f : kBankFields)
            bank << QLatin1String(f);
        mark(QStringLiteral("EditK"), bank, takeOver_->MarkBankFields());
    }
}

void TDlgImportAuftrag::showDelivery(bool chosen) {
    GroupBoxAdresse->setVisible(chosen);
    LabelKeineLieferadresse->setVisible(!chosen);
    ButtonKeine->setEnabled(chosen);
    // A new delivery address can be made in either state. The handler that has just made one
    // switches the button off after this call.
    ButtonLieferNeu->setEnabled(true);
    markAll();
}

// The bank counterpart of showDelivery: either the account's fields or the label for delivery on
// invoice is visible.
void TDlgImportAuftrag::showBank(bool chosen) {
    GroupBoxBank->setVisible(chosen);
    LabelRechnung->setVisible(!chosen);
    ButtonRechnung->setEnabled(chosen);
    ButtonBankNeu->setEnabled(true);
    markAll();
}

void TDlgImportAuftrag::ResetImportWizard() {
    // The document goes before the edits of address, delivery and bank, which the takeover object
    // cancels next.
    cancelDocument();
    if (takeOver_)
        takeOver_->CancelImportEdits();
    // Undoes what the last order did to the buttons; the steps switch them off again as needed.
    for (QPushButton* b :
         {ButtonNeu, ButtonDoppelte, ButtonKeine, ButtonLieferNeu, ButtonRechnung, ButtonBankNeu})
        b->setEnabled(true);
    GroupBoxAdresse->setVisible(true);
    GroupBoxBank->setVisible(true);
    LabelKeineLieferadresse->setVisible(false);
    LabelRechnung->setVisible(false);
    module_.TImportAuftraege.first();
    // Comes last, because it sets the main button from the step and from the list, and both have
    // to be final.
    showStep(Uebersicht);
}

// Gives the takeover object its questions to the user as functions, so that it needs no windows
// itself. They capture this dialog, which owns that object and releases it on closing.
TakeOverPorts TDlgImportAuftrag::ports() {
    TakeOverPorts p;
    // The addresses with the order's postal address, on the second address cursor: Cancel
    // takes the one chosen in the list, OK goes on with a new one.
    p.doppelteWaehlen = [this](const QString& key) -> std::optional<int> {
        TDatenModul& dm = module_.dm();
        db::Table& link = *dm.TAdressenLink;
        db::ViewGuard view(link);
        // Index, range and first record are set in this order, leaving just the addresses with the
        // same key in the list.
        link.setIndexName(QStringLiteral("DoppeltIdx"));
        link.setRange({key}, {key});
        link.first();
        // The list works on the link cursor itself, so the user's selection moves it and the ID
        // can be read from there afterwards.
        TFormAdresseDoppelt liste(dm.dataSource(&link), this);
        liste.SetMode(TFormAdresseDoppelt::ModeImport);
        if (ui::runModal(liste) != ui::DialogResult::Cancel || link.eof())
            return std::nullopt;
        return link.fieldByName("ID").asInteger();
    };
    p.adresseWaehlen = [this]() -> std::optional<int> {
        ui::PickRequest request;
        request.control = ButtonAdressen;
        const std::optional<QString> id =
            ui::catalogue().pick(QStringLiteral("AdresseWaehlen"), request);
        bool ok = false;
        const int n = id ? id->toInt(&ok) : 0;
        // An ID has to be a number above 0; a closed list, other text and "0" all count as no
        // choice.
        return ok && n > 0 ? std::optional<int>(n) : std::nullopt;
    };
    p.bemerkung = [this](const QString&) {
        TDlgBelegBemerkung info(this);
        // The dialog reads the remark from the current order through this data source, so the text
        // passed to the function is not needed.
        info.importAuftraege = &module_.DSImportAuftraege;
        info.SetMode(2);
        return ui::runModal(info) == ui::DialogResult::Ok;
    };
    return p;
}

// Prepares a fresh import each time the dialog is shown. The takeover object has to exist before
// the reset at the end, which cancels edits through it and shows the overview.
void TDlgImportAuftrag::formShow() {
    takeOver_ = std::make_unique<ImportTakeOver>(module_, ports());
    editor_->adressGruppeFragen(false);
    // Marks that something has to be put back, which restoreShown does once.
    shown_ = true;
    // Kept here and put back on closing, so a change made during the import does not outlast it.
    if (TDatenModulIni* ini = DatenModulIni())
        askDebKredKonto_ = ini->Belege.AskDebKredKonto;
    alle_ = false;
    LabelIndex->setVisible(false);
    ComboBoxIndex->setVisible(false);
    LoadSaveImportSettings(true);
    ResetImportWizard();
}

// Undoes what formShow changed for the time of the import. Closing and the destructor both call
// it; the flag lets the first call do the work and the second return.
void TDlgImportAuftrag::restoreShown() {
    if (!shown_)
        return;
    shown_ = false;
    editor_->adressGruppeFragen(true);
    if (TDatenModulIni* ini = DatenModulIni())
        ini->Belege.AskDebKredKonto = askDebKredKonto_;
    // From here step() gives 0 and the handlers that test for the object do nothing.
    takeOver_.reset();
}

void TDlgImportAuftrag::formClose() {
    LoadSaveImportSettings(false);
    restoreShown();
}

bool TDlgImportAuftrag::canClose() {
    // Asks just when an order is being worked on; on the overview nothing would be lost.
    if (step() > 0 &&
        !ui::askYesNo(QStringLiteral("Import abbrechen und Fenster wirklich schließen?")))
        return false;
    // The user agreed, so the pending records are discarded before the window goes: the document
    // first, then the takeover's edits.
    cancelDocument();
    if (takeOver_)
        takeOver_->CancelImportEdits();
    return true;
}

// One method for both directions, so that reading and writing use the same keys. Missing entries
// give unchecked boxes and no kind.
void TDlgImportAuftrag::LoadSaveImportSettings(bool load) {
    const QString file = core::GetUserIniName(core::toolsGlobals().CurrentUserID);
    if (load) {
        core::IniFile ini;
        ini.load(file);
        CheckBoxZusatz->setChecked(ini.readBool(kSection, QStringLiteral("BelegZusatz"), false));
        CheckBoxDruckenBuchen->setChecked(
            ini.readBool(kSection, QStringLiteral("DruckenBuchen"), false));
        ComboBoxBelegArtSetup->setCurrentIndex(
            ini.readInt(kSection, QStringLiteral("BelegArt"), -1));
        return;
    }
    core::IniFile::writeBool(file, kSection, QStringLiteral("BelegZusatz"),
                             CheckBoxZusatz->isChecked());
    core::IniFile::writeBool(file, kSection, QStringLiteral("DruckenBuchen"),
                             CheckBoxDruckenBuchen->isChecked());
    core::IniFile::writeInt(file, kSection, QStringLiteral("BelegArt"),
                            ComboBoxBelegArtSetup->currentIndex());
}

// The one way forward. Each step first lets the takeover object check and move on and then shows
// the next page; if it refuses, the page stays.
void TDlgImportAuftrag::ButtonWeiterClick() {
    if (module_.TImportAuftraege.isEmpty() || !takeOver_)
        return;
    // Kept because the step can change during the work, and the report below should name the one
    // in which the error arose.
    const int s = step();
    try {
        switch (s) {
            case 0:
                if (!takeOver_->Start())
                    return;
                // If the start already began a new address, there is no second one to create.
                ButtonNeu->setEnabled(!takeOver_->newAddress());
                showStep(Adresse);
                markAll();
                break;
            case 1:
                if (!takeOver_->ToDelivery()) {
                    // A refusal that also set the step back to 0 means the order was given up, so
                    // the display has to follow. Otherwise the user can correct the address.
                    if (takeOver_->step() == 0)
                        ResetImportWizard();
                    return;
                }
                showDelivery(takeOver_->deliveryChosen());
                showStep(Lieferadresse);
                break;
            case 2:
                if (!takeOver_->ToPayment())
                    return;
                showBank(takeOver_->bankChosen());
                // Offers the default kind afresh for each order.
                ComboBoxBelegArt->setCurrentIndex(ComboBoxBelegArtSetup->currentIndex());
                showStep(Zahlung);
                break;
            case 3:
                createDocument();
                break;
            case 4:
                finishImport();
                break;
            default:
                break;
        }
    } catch (const db::DbError& e) {
        // A database error in the second step is reported as "Step-2"; the dialog stays open on
        // its page.
        core::ReportError(QStringLiteral("ImportAuftrag"), QStringLiteral("Step-%1").arg(s),
                          e.message());
    }
}

void TDlgImportAuftrag::ButtonAbbrechenClick() {
    if (!ui::askYesNo(QStringLiteral("Import wirklich abbrechen?")))
        return;
    ResetImportWizard();
}

void TDlgImportAuftrag::ButtonBuchenClick() {
    ChangeImportOrderState(module_);
    // The order may have dropped out of the list of open ones, which can leave it empty.
    updateWeiter();
}

// Switches between the open orders and all of them. The flag is turned first, because the sorting
// handler and updateWeiter both go by it.
void TDlgImportAuftrag::ButtonAlleClick() {
    alle_ = !alle_;
    db::Table& o = module_.TImportAuftraege;
    if (alle_) {
        o.cancelRange();
        // Set directly, since the list box gives no signal if it stands at 0 already, and the
        // handler would then not sort.
        o.setIndexName(QStringLiteral("OrderIdx"));
        ComboBoxIndex->setCurrentIndex(0);
        ButtonAlle->setText(QStringLiteral("nur offene Aufträge anzeigen"));
        LabelUeberschrift->setText(QStringLiteral("Alle Aufträge"));
    } else {
        ShowOpenImportOrders(module_);
        ButtonAlle->setText(QStringLiteral("alle Aufträge anzeigen"));
        LabelUeberschrift->setText(QStringLiteral("Noch nicht verarbeitete Aufträge"));
    }
    LabelIndex->setVisible(alle_);
    ComboBoxIndex->setVisible(alle_);
    // Reading a file belongs to the view of open orders.
    ButtonImportFile->setVisible(!alle_);
    o.first();
    updateWeiter();
}

bool TDlgImportAuftrag::formKeyDown(QKeyEvent& event) {
    // Leaves F5 to others when Shift is held or an order is being worked on.
    if (event.key() != Qt::Key_F5 || event.modifiers() & Qt::ShiftModifier || step() != 0)
        return false;
    SearchImportOrder(true);
    return true;
}

bool TDlgImportAuftrag::formKeyPress(QChar& c) {
    // Esc searches while all orders show; otherwise it closes the dialog as usual.
    if (c != QChar(27) || step() != 0 || !alle_)
        return false;
    SearchImportOrder(false);
    // Clears the key for the caller, so that Esc does not close the dialog as well.
    c = QChar();
    return true;
}

// Looks for an order by number in the view of all orders. With `byKey` the user is told why
// nothing happens in the other view; without it the method returns silently.
void TDlgImportAuftrag::SearchImportOrder(bool byKey) {
    if (!alle_) {
        if (byKey)
            ui::showInformation(QStringLiteral(
                "Die Suche funktioniert nur, wenn alle Web-Shop-Aufträge angezeigt werden!"));
        return;
    }
    // The search rows are the entries of the sorting list in the same order, so the row chosen
    // there is an index here.
    QStringList labels;
    for (int i = 0; i < ComboBoxIndex->count(); ++i)
        labels << ComboBoxIndex->itemText(i);
    if (runQuickSearch(20, labels, false, ComboBoxIndex->currentIndex()) ==
        vx::ui::DialogResult::Ok) {
        const TDlgSchnellsuche& dlg = DlgSchnellsuche();
        // Choosing another row changes the sorting, and through its handler the table's index,
        // before the search below relies on it.
        if (dlg.SearchRow != ComboBoxIndex->currentIndex() && dlg.SearchRow >= 0 &&
            dlg.SearchRow < ComboBoxIndex->count())
            ComboBoxIndex->setCurrentIndex(dlg.SearchRow);
        bool number = false;
        int n = dlg.SearchText.trimmed().toInt(&number);
        // A text that is not a number searches for 0 and so lands near the start.
        if (!number)
            n = 0;
        db::Table& o = module_.TImportAuftraege;
        if (ComboBoxIndex->currentIndex() == 0) {
            o.findNearest({n});
        } else if (const int art = BelegArtWaehlen(1); art > 0) {
            // The index by document number begins with the group, so the kind is asked first and
            // turned into its group. Without a kind the cursor stays where it is.
            o.findNearest({documents::BelegArtGruppe(art), n});
        }
    }
    // Also after a cancelled search, so the arrow keys work in the list again.
    DBGridImportAuftraege->setFocus();
}

void TDlgImportAuftrag::ButtonImportFileClick() {
    ImportOrderFile(module_, LayoutFromSettings());
    // The refresh has to come before the move to the first order and the button's update, so that
    // both see the orders just read.
    module_.TImportAuftraege.refresh();
    module_.TImportAuftraege.first();
    updateWeiter();
}

}  // namespace vx::shipping::webshop
