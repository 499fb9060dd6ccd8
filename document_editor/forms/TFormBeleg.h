#pragma once

#include "document_editor/AdresseInBeleg.h"
#include "document_editor/AusfuehrungVorgaben.h"
#include "document_editor/AusgabeBeleg.h"
#include "document_editor/Bearbeitungsende.h"
#include "document_editor/BelegAnzeige.h"
#include "document_editor/BelegZusatzadresse.h"
#include "document_editor/EditorLayout.h"
#include "document_editor/EditorView.h"
#include "document_editor/KeyMap.h"
#include "document_editor/Kontext.h"
#include "document_editor/KopfAdresse.h"
#include "document_editor/KopfAktionen.h"
#include "document_editor/KopfRegeln.h"
#include "document_editor/Leistungen.h"
#include "document_editor/LieferscheinSammlung.h"
#include "document_editor/ListeSicht.h"
#include "document_editor/Nachfassen.h"
#include "document_editor/Nummerierung.h"
#include "document_editor/PositionCopier.h"
#include "document_editor/PositionHerkunft.h"
#include "document_editor/PositionMenge.h"
#include "document_editor/Seitenwechsel.h"
#include "document_editor/Speichern.h"
#include "document_editor/Sprung.h"
#include "document_editor/Suche.h"
#include "document_editor/TakeOver.h"
#include "document_editor/TextVorgaben.h"
#include "document_editor/UebernahmeStufe2.h"
#include "document_editor/VorgemerkteTaste.h"
#include "document_editor/Werkzeuge.h"
#include "document_editor/conversion/Abschlag.h"
#include "document_editor/conversion/Auftrag.h"
#include "document_editor/conversion/Lieferung.h"
#include "document_editor/conversion/Weiterfuehrung.h"
#include "documents/booking/BuchungsDienste.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/Form.h"

#include <QHash>
#include <functional>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QPushButton;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::beleg {
class AuflagePreise;
class DruckMotor;
class ArtikelInPosition;
class AuftragSeite;
class PositionBearbeiten;
class PositionListe;
class PositionLager;
class PositionFeldRegeln;
}  // namespace vx::beleg

namespace vx::ui {
class DbEdit;
class DbGrid;
class DbMemo;
class DbNavigator;
class DbText;
class PageControl;
}  // namespace vx::ui

// The document editor: one window for every kind of document, laid out by the document's group
// and the settings. Created once and shown again for whatever document the document table is
// on; the decisions live in the editor's core, the window applies them to its controls.
class TFormBeleg : public vx::ui::Form, public vx::beleg::EditorView {
    Q_OBJECT

public:
    enum Page { TabSheetKopfFuss, TabSheetPositionen, TabSheetVertrag };

    explicit TFormBeleg(vx::documents::DocumentModule& module, QWidget* parent = nullptr);
    ~TFormBeleg() override;

    vx::beleg::Kontext& kontext() { return kontext_; }
    // Copies the positions of every take-over; order types plug their prices in here.
    vx::beleg::PositionCopier& copier() { return copier_; }
    vx::beleg::EditorLayout& layout() { return layout_; }
    vx::beleg::KeyMap& keyMap() { return keys_; }
    vx::beleg::Bearbeitungsende& ende() { return ende_; }
    vx::beleg::PositionMenge& menge() { return menge_; }
    vx::beleg::Speichern& speichern() { return speichern_; }
    // The services booking and cancelling from the tool bar reach; absent ones refuse. Its
    // print is the editor's own output unless a caller puts another one in.
    vx::documents::BuchungsDienste buchungsDienste;
    // The print engine of the run, which the print forms install; absent or nullptr: nothing
    // is output and the output buttons do nothing.
    std::function<vx::beleg::DruckMotor*()> druckMotor;
    vx::beleg::AdresseInBeleg& adresse() { return adresse_; }
    vx::beleg::KopfAdresse& kopfAdresse() { return kopfAdresse_; }
    // The date and number of the document, and the address checks that come with them.
    vx::beleg::Nummerierung& nummerierung() { return nummerierung_; }

    // EditorView
    void applyLayout(const vx::beleg::LayoutSpec& spec) override;
    void showPage(Seite seite) override;
    Seite aktiveSeite() const override;
    void focusArticleNumber() override;
    void loadPositionTextLines() override { LoadPositionTextLines(); }
    void statusText(const QString& text) override;
    void closeEditor() override;

    bool BearbeitungBeenden() { return ende_.BearbeitungBeenden(); }
    void SetEditButtons(bool bearbeiten);
    void SetupForBelegArt(int gruppe);
    // Runs a start key (F2 new, F4 take over, F8 edit) on the current document.
    void VorgemerkteTaste(int taste);
    // What the remembered key reaches in this window.
    vx::beleg::VorgemerkteTasteHooks vorgemerkteTasteHooks();
    vx::beleg::TakeOver& takeOver() { return takeOver_; }
    vx::beleg::UebernahmeStufe2& stufe2() { return stufe2_; }
    // F4 on an order or a delivery note; true when the key was used up.
    bool CreateFolgeBeleg() { return lieferung_.CreateFolgeBeleg(); }
    bool DeliverAuftrag() { return lieferung_.DeliverAuftrag(); }
    vx::beleg::Lieferung& lieferung() { return lieferung_; }
    // The invoice of a delivery note and the delivery of an order by hand.
    vx::beleg::Weiterfuehrung& weiterfuehrung() { return weiterfuehrung_; }
    // The output of the document: printer, fax, PDF and mail hand-off, and the print and
    // booking chosen when saving.
    vx::beleg::BelegAusgabe& ausgabe();
    vx::beleg::OutputContext& ausgabeKontext();
    // The print and booking after a save of the current document: `wahl` 2 prints, 3 books, 4
    // prints and books; `option` is the kind's output option.
    void PrintAfterSave(int wahl, int option);
    // That output as booking and the document list reach it.
    vx::documents::DruckDienst& druckDienst();
    // The document once for the distribution entry `zeile` stands on, on channel `kanal`
    // (0 printer, 1 fax, 2 PDF), with the print dialog first when `druckDialog`; the
    // distribution switches hold only for the call. True when it came out.
    bool BelegFuerVerteilerAdresse(int kanal, vx::db::Table& zeile, bool druckDialog);
    // The document TBelege stands on printed on the printer with print type `drucktyp` (the
    // order type's forms for 4 to 8); true when it printed.
    bool BelegMitDruckTyp(int drucktyp);
    void ComboBoxTeilLieferungChange();
    vx::beleg::KopfAktionen& kopfAktionen() { return kopfAktionen_; }
    vx::beleg::KopfRegeln& kopfRegeln() { return kopfRegeln_; }
    vx::beleg::LieferscheinSammlung& lieferscheine() { return lieferscheine_; }
    // The sum and price captions for gross or net prices, and the switches' read-only state.
    void UpdateBruttoNettoCaptions();
    vx::beleg::Werkzeuge& werkzeuge() { return werkzeuge_; }
    vx::beleg::Leistungen& leistungen() { return leistungen_; }
    vx::beleg::PositionHerkunft& herkunft() { return herkunft_; }
    vx::beleg::AusfuehrungVorgaben& ausfuehrungVorgaben() { return ausfuehrung_; }
    // The jumps to a document's source and follow-ups, and the document search.
    vx::beleg::Sprung& sprung() { return sprung_; }
    vx::beleg::Suche& suche() { return suche_; }
    void SearchBelege() { suche_.SearchBelege(); }
    void SearchNext() { suche_.SearchNext(); }
    // The calendar's follow-up dialog and appointments overview; none: their buttons rest.
    void setKalender(vx::beleg::BelegKalender* kalender);
    // The task the editor is opened for from the task list (0 none); its button shows then.
    void setNachfassAufgabe(int aufgabeId);
    vx::beleg::Nachfassen& nachfassen() { return nachfassen_; }
    // Wraps the selection of the focused text in the markup of `buchstabe`.
    void TextMarkieren(QChar buchstabe);
    // Whether the employee uses the link menu of memo words.
    bool MemoLinksErlaubt();
    // The price calculation of the current position.
    void ButtonKalkulationClick();
    // Sections of the position's article text into its description.
    void ButtonTextSelectClick();
    // The text presets of the position's article at the word before the caret of the
    // description (F5 there).
    void ArtikelVorgaben();
    // The presets of the caret's block put into the block text; true when it changed.
    bool BeschriftungVorgaben(vx::beleg::BlockTextStand& stand);
    // The position's block text, installed by its editor; F5 there opens its presets.
    vx::beleg::BlockTextZugang blockText;
    // The screen-printing text of the current position into its lines with their entries, and
    // back into the position (the position save rule calls it).
    void LoadPositionTextLines();
    void StorePositionTextLines();
    const QStringList& PositionTextEintraege() const;
    // The run edits of the screen-printing panel.
    vx::beleg::AuflagePreise& auflagePreise();
    // The order type's number and fees of the document; absent: none.
    std::function<bool()> auftragsTypNummer;
    std::function<bool()> auftragsTypPreise;

    // The article take-over of the positions page and its neighbours.
    vx::beleg::ArtikelInPosition& artikel();
    vx::beleg::PositionListe& positionListe();
    vx::beleg::PositionLager& positionLager();
    vx::beleg::PositionFeldRegeln& positionFelder();
    // The handlers of the position and additional pages, and the order page of a position.
    vx::beleg::PositionBearbeiten& positionBearbeiten();
    vx::beleg::AuftragSeite& auftragSeite();
    // The current order text into its memo (also when the order module changed it).
    void LoadAuftragMemo();
    // Restricts the appointments view to the current position.
    void RangeTermineShowToPosition(vx::db::Table& termine);

    // The controls by object name, for the layout and the tests.
    QWidget* control(const QString& name) const { return controls_.value(name); }
    // Whether a control is to show; tool-bar controls answer by their action.
    bool isShown(QWidget* control) const;

    QToolBar* ToolBar = nullptr;
    vx::ui::DbNavigator* DBNavigator = nullptr;
    QToolButton *ButtonCopy = nullptr, *ButtonSpeichern = nullptr, *ButtonAbbrechen = nullptr,
                *ButtonDelete = nullptr, *ToolButtonBelegBuchen = nullptr,
                *ToolButtonBelegStornieren = nullptr, *ToolButtonBelegDrucken = nullptr;
    vx::ui::PageControl* PageControl = nullptr;
    QGroupBox *GroupBoxBelegKopf = nullptr, *GroupBoxBelegfuss = nullptr,
              *GroupBoxPosition = nullptr;
    QLabel* StaticTextBelegart = nullptr;
    vx::ui::DbEdit *EditBelegeBelegDatum = nullptr, *EditAdresseID = nullptr,
                   *EditMatchCode = nullptr, *EditGueltigBis = nullptr,
                   *EditAuftragsnummer = nullptr, *EditArtikelIDa = nullptr, *EditMenge = nullptr,
                   *EditEinzelPreis = nullptr, *EditPosRabatt = nullptr, *EditEKNetto = nullptr,
                   *EditKurzbezeichnung = nullptr;
    vx::ui::DbMemo *MemoKopftext = nullptr, *MemoFusstext = nullptr, *MemoAnlagen = nullptr,
                   *MemoBezeichnung = nullptr;
    vx::ui::DbGrid* DBGridPositionen = nullptr;
    QStatusBar* StatusBar = nullptr;
    QLabel *StaticTextStatus = nullptr, *StaticTextID = nullptr, *StaticTextDatum = nullptr,
           *StaticTextKunde = nullptr;
    QPushButton *ButtonRNew = nullptr, *ButtonRDel = nullptr, *ButtonRUp = nullptr,
                *ButtonRDown = nullptr, *ButtonBelegAdresse = nullptr, *ButtonAnrede = nullptr;

    // Shown modally for a caller (the document wizard): saving ends it with OK, cancelling with
    // Cancel. Cleared on closing.
    void setVonAufrufer(bool on) { vonAufrufer_ = on; }
    bool vonAufrufer() const { return vonAufrufer_; }

protected:
    void formShow() override;
    void formClose() override;
    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool formKeyPress(QChar& c) override;

private:
    void buildToolBar();
    void buildKopf(QWidget* page);
    void buildPositionen(QWidget* page);
    // Names the control and keeps it for control(); in the header, as the editor's parts in
    // other files add their controls too.
    template <class W>
    W* add(W* widget, const char* name) {
        const QString n = QString::fromLatin1(name);
        widget->setObjectName(n);
        controls_.insert(n, widget);
        return widget;
    }
    // Controls on the tool bar show and hide through their tool-bar action.
    void setShown(QWidget* control, bool shown);
    vx::beleg::KeyLage keyLage() const;
    vx::beleg::PositionLage positionLage() const;
    void registerKeys();
    // The key rows' routines of moving between positions, fields and input groups, and the
    // selection key's buttons; run once every part has registered its own routines.
    void connectTasten();
    // Page Down (`vor`) or Page Up on the positions page.
    void positionWechseln(bool vor);
    // The next (`vor`) or previous input group: the header, its address, the positions.
    void gruppeWechseln(bool vor);
    void belegGeaendert();
    void positionGeaendert();
    void tagVerschieben(vx::ui::DbEdit* edit, const char* field, int tage);
    void onPageChanged(int index);
    void buildStatusBar();
    void connectAnzeige();
    vx::beleg::AnzeigeMerkmale anzeigeMerkmale() const;
    void belegAnzeigen(const QString& feld);
    void belegZustandAnzeigen();
    void positionAnzeigen(const QString& feld);
    void belegAdresseAnzeigen();
    void connectArtikel();
    void connectAktionen();
    void connectKopf();
    void connectUebernahme();
    // A new document without a number gets its date checked and its number, by the whole
    // routine of leaving its date when `wieDatum`; true when it is numbered (or not new).
    bool belegNummerieren(bool wieDatum);
    // The typed date of a stored document being edited, checked against its number's range;
    // false when it is refused.
    bool belegdatumPruefen();
    // The employee's option that keeps the price check on for copied positions.
    bool artikelPreisPruefen();
    void connectDruck();
    void connectLieferung();
    void connectKopfAktionen();
    void connectKopfWahl();
    void connectWerkzeuge();
    // The open services of the address into the invoice.
    void connectLeistungen();
    // F4 in the article field: a position from elsewhere.
    void connectHerkunft();
    void connectKalkulation();
    // Currency, language, the price switches, text modules, project, valid-until date and
    // the delivery notes of the header.
    void connectKopfRegeln();
    void connectVorgaben();
    void connectSprung();
    void connectNachfassen();
    // `schliessen`: whether the editor may close; false while a follow-up dialog was open.
    bool nachfassenBeimSchliessen(bool schliessen);
    void nachfassenVergessen();
    static std::unique_ptr<vx::beleg::ListeSicht> listeSicht(vx::beleg::Kontext& kontext);
    // The lookups of input lists in the header and the position.
    void connectEingabeListen();
    void connectTextbausteine();
    void connectArtikelText();
    void connectPositionsText();
    // The position area's handlers, then the order page.
    void connectPositionen();
    void connectAuftragSeite();
    // The position fields below the main row and the delivery date's chooser.
    void connectPositionFelder();
    // The purchase sum in the status bar, as the price display and the gross captions allow.
    void UpdateSummeEKStatus();
    void UpdatePositionEinfuegenItem();
    // The lot button: the lot field takes the focus and the article's lots are offered.
    void LosWaehlen();
    // The tool buttons whose module is there are enabled; the others rest.
    void werkzeugeAnzeigen();
    // Loads the execution presets into their box once per run.
    void InitAusfuehrungListe();
    // A mouse press on any tool button counts as the user's action; run once every button is
    // on the bar.
    void werkzeugDruckBeobachten();
    void connectPreisPruefung();

    vx::beleg::Kontext kontext_;
    vx::beleg::EditorLayout layout_;
    vx::beleg::KeyMap keys_;
    vx::beleg::Bearbeitungsende ende_;
    vx::beleg::Seitenwechsel seitenwechsel_;
    // This window's rule on the positions: a position starts on a numbered head.
    const QString positionRegel_ =
        QStringLiteral("TFormBeleg.nummer.%1").arg(quintptr(this), 0, 16);
    vx::beleg::PositionMenge menge_;
    // The price check of a position runs only while the user works on its quantity or price:
    // set on entering those fields, cleared when the position leaves editing.
    bool preisPruefung_ = false;
    bool vonAufrufer_ = false;
    vx::beleg::Speichern speichern_{kontext_, *this};
    vx::beleg::AdresseInBeleg adresse_{kontext_, vx::ui::catalogue()};
    vx::beleg::KopfAdresse kopfAdresse_{kontext_, adresse_, vx::ui::catalogue()};
    vx::beleg::BelegZusatzadresse zusatzadresse_{kontext_.dm()};
    vx::beleg::Nummerierung nummerierung_{kontext_};
    vx::beleg::PositionCopier copier_{kontext_};
    vx::beleg::TakeOver takeOver_{kontext_, *this, nummerierung_};
    vx::beleg::UebernahmeStufe2 stufe2_{kontext_, nummerierung_, copier_};
    vx::beleg::Auftrag auftrag_{kontext_, takeOver_, nummerierung_, copier_};
    vx::beleg::Lieferung lieferung_{kontext_, auftrag_};
    vx::beleg::Weiterfuehrung weiterfuehrung_{kontext_, takeOver_, nummerierung_, copier_};
    vx::beleg::Abschlag abschlag_{kontext_};
    vx::beleg::KopfAktionen kopfAktionen_{kontext_, speichern_};
    vx::beleg::Werkzeuge werkzeuge_{kontext_, speichern_};
    vx::beleg::KopfRegeln kopfRegeln_{kontext_, vx::ui::catalogue()};
    vx::beleg::LieferscheinSammlung lieferscheine_{kontext_, copier_};
    vx::beleg::AusfuehrungVorgaben ausfuehrung_;
    vx::beleg::Leistungen leistungen_{kontext_};
    vx::beleg::PositionHerkunft herkunft_{kontext_, copier_};
    vx::beleg::Nachfassen nachfassen_{kontext_};
    // Fills the presets' box from the list.
    std::function<void()> ausfuehrungZeigen_;
    vx::db::DataSource* belege_ = nullptr;
    vx::db::DataSource* positionen_ = nullptr;
    QHash<QString, QWidget*> controls_;
    QHash<QString, QLabel*> labels_;
    QHash<QWidget*, QAction*> toolActions_;
    int seite_ = TabSheetKopfFuss;
    QLabel* uebernommenAus_ = nullptr;
    struct ArtikelTeile;
    std::shared_ptr<ArtikelTeile> artikelTeile_;
    struct VorgabenTeile;
    std::shared_ptr<VorgabenTeile> vorgabenTeile_;
    struct PositionsTextTeile;
    std::shared_ptr<PositionsTextTeile> positionsText_;
    struct PositionTeile;
    std::shared_ptr<PositionTeile> positionTeile_;
    struct AusgabeTeile;
    std::shared_ptr<AusgabeTeile> ausgabeTeile_;
    // The print, fax and PDF buttons: hidden for a contract.
    void druckKnoepfeAnzeigen();
    std::unique_ptr<vx::beleg::ListeSicht> listeSicht_ = listeSicht(kontext_);
    vx::beleg::Sprung sprung_{kontext_, *listeSicht_};
    vx::beleg::Suche suche_{kontext_, *listeSicht_};
};
