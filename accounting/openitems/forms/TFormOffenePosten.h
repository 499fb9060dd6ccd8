#pragma once

#include "accounting/openitems/OPListenAnsicht.h"
#include "accounting/records/OPCodes.h"
#include "shell/lists/forms/ModuleListForm.h"

#include <QDate>
#include <QHash>
#include <QPointer>
#include <functional>
#include <optional>

class QAbstractButton;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTabWidget;

namespace vx::accounting::records {
class OPRegeln;
}
namespace vx::accounting::openitems {
class ZahlungenListe;
}
namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db
namespace vx::ui {
class DbGrid;
}

// The open-items window: the receivables or the payables of the active client by status, sort
// order, search and address, and below the list the current item's data, its customer's
// payments, its allocations, its dunning letters and its address's appointments. Created once,
// it keeps its view between showings. Other parts of the open items connect their controls
// through `anbinden`; a control nobody connected stays disabled.
class TFormOffenePosten : public vx::shell::ModuleListForm {
    Q_OBJECT

public:
    explicit TFormOffenePosten(QWidget* parent = nullptr);
    ~TFormOffenePosten() override;

    // The client's open-item rules (kind shown, shared state); without them the list shows
    // receivables.
    using RegelnZugang = std::function<vx::accounting::records::OPRegeln*()>;
    void setRegeln(RegelnZugang regeln) { regeln_ = std::move(regeln); }
    vx::accounting::records::OPRegeln* regeln() const { return regeln_ ? regeln_() : nullptr; }
    // The client's payment list beside the open items.
    using ZahlungenZugang = std::function<vx::accounting::openitems::ZahlungenListe*()>;
    void setZahlungen(ZahlungenZugang zahlungen) { zahlungen_ = std::move(zahlungen); }
    vx::accounting::openitems::ZahlungenListe* zahlungenListe() const {
        return zahlungen_ ? zahlungen_() : nullptr;
    }

    // Connects the control or menu item `name` to `aktion`: it becomes usable, and the form's
    // own rules (read-only state, kind, address filter) decide when it is enabled. False when
    // the form carries no such control.
    bool anbinden(const QString& name, std::function<void()> aktion);
    bool angebunden(const QString& name) const { return aktionen_.contains(name); }
    // Any named child (button, grid, page, label, radio group) or menu item's widget.
    QWidget* control(const QString& name) const;
    // A connected button's or item's click as the form runs it (only while enabled); false when
    // nothing ran.
    bool klick(const QString& name);

    // The kind shown ('O' receivables, 'V' payables).
    vx::accounting::records::OPArt art() const;
    vx::accounting::openitems::OPListenAnsicht ansicht() const;
    // The read-only state of the employee.
    static bool NurLesen();
    // The entry check of every command that writes: under read-only it says "Kein Zugriff!"
    // and answers false.
    static bool SchreibZugriff();

    // The cursors of the list and its pages; nullptr before a client's tables are open.
    vx::db::Table* offenePosten() const;
    vx::db::Table* zahlungen() const;
    vx::db::Table* zuordnungen() const;
    vx::db::Table* mahnungen() const;
    // The current open item's and payment's `ID`; 0 when there is none.
    int aktuelleOPID() const;
    int aktuelleZahlungID() const;
    // True when the list has a current open item; otherwise says so.
    bool CheckRecord();

    // Operations of the list.
    void ApplyIndex();
    void ApplyRange();
    void ApplyStatusFilter();
    void SearchText();
    bool GotoOPByID(int id, bool report);
    void ProcessJump();
    void QuickSearch();
    void SetupKindCaptions();
    void ApplyAdresseFilter();
    void UpdateVerrechnenButton();
    void ApplyReadOnly();
    // Looks for the item whose `field` is `value` under "offene", then "erledigte", then, when
    // `storniertAuch`, "stornierte"; finding none restores the display it had.
    bool LocateOffenerPosten(const QString& field, const QVariant& value, bool storniertAuch);
    // The customer's payment `id` current on its page, under the open or the settled ones.
    void GotoZahlung(int id);
    void FilterTermine();
    void SetDateiAblageButton(int flag);
    void SelectSearchText();

    // The sort order chosen (-1 none yet) and the status display (0 offene, 1 erledigte,
    // 2 stornierte, -1 none).
    int sortierung() const;
    // Selects sort order `index` and applies it when it differs.
    void setSortierung(int index);
    int statusAnzeige() const;
    void setStatusAnzeige(int index);
    // The payments display (0 offene, 1 erledigte).
    int zahlAnzeige() const;
    void setZahlAnzeige(int index);
    // Keeps the window at least as wide as its tool row with every visible tool (none behind
    // "››").
    void WerkzeugleisteEinpassen();

    // Writes the list's view into the employee's record `benutzer` (being edited) once the
    // stored view was applied or given up in this run; false when it wrote nothing.
    bool AnsichtSpeichern(vx::db::Table& benutzer) const;

    // The address whose items the list is restricted to (0 all); set before showing.
    int AdresseFilter = 0;
    // The open item to go to when shown with an address filter; cleared on close.
    int GeheZuOPID = 0;
    // The employee's stored view was applied, or may no longer be applied, in this run.
    bool ZustandGeladen = false;
    // Windows that changed open items ask for the range anew on the next show.
    bool NeuFiltern = false;
    // 'O' offene, 'E' erledigte, 'S' stornierte.
    QChar StatusBuchstabe = QLatin1Char('O');
    // The debit view (entered and left by its own controls) and its letter.
    bool Einzugsansicht = false;
    QChar EinzugArt = QLatin1Char('B');
    // The pending unspecific payment, kept between showings.
    double UnspezBetrag = 0, UnspezBetragFrei = 0;
    QDate UnspezDatum;
    QString UnspezWaehrungIDa, UnspezBemerkung, UnspezZahlungsArtIDa;
    int UnspezKontoID = 0;
    int SkontoOPID = 0;
    // The key operations handed to the shared list keys.
    int TastenRechte = 0;

    // The window's parts by their names.
    QToolButton *ToolButtonAdressen = nullptr, *ToolButtonArtikel = nullptr,
                *ToolButtonBelege = nullptr, *ToolButtonAuftrag = nullptr,
                *ToolButtonZusatz = nullptr, *ToolButtonSetSplitter = nullptr,
                *ButtonMahnung = nullptr, *ButtonKontoauszug = nullptr, *ButtonOPListe = nullptr,
                *ButtonKasse = nullptr, *ButtonKalender = nullptr, *ButtonDateiAblage = nullptr,
                *ButtonDTAus = nullptr;
    vx::ui::DbGrid* DBGrid = nullptr;
    QWidget* PanelRight = nullptr;
    QPushButton *ButtonMaske = nullptr, *ButtonAnzeigeAlle = nullptr, *ButtonBankeinzug = nullptr,
                *ButtonValuta = nullptr, *ButtonGuthaben = nullptr, *ButtonDelOP = nullptr,
                *ButtonBuchBezahlt = nullptr, *ButtonFaellige = nullptr, *ButtonKeine = nullptr,
                *ButtonRatenzahler = nullptr;
    QGroupBox* RadioGroupAnzeige = nullptr;
    QButtonGroup* anzeigeGruppe = nullptr;
    QWidget* PanelEinzug = nullptr;
    QLineEdit* EditDatum = nullptr;
    QSplitter* Splitter = nullptr;
    QTabWidget* PageControl = nullptr;
    QWidget *TabSheetData = nullptr, *TabSheetGuthaben = nullptr, *TabSheetZahlungen = nullptr,
            *TabSheetMahnungen = nullptr, *TabSheetTermine = nullptr;
    // The customer's payments.
    vx::ui::DbGrid* DBGridZahlungseingaenge = nullptr;
    QGroupBox* RadioGroupZahl = nullptr;
    QButtonGroup* zahlGruppe = nullptr;
    QPushButton *ButtonGuthabenNew = nullptr, *ButtonGuthabenDel = nullptr,
                *ButtonGuthabenVerrechnen = nullptr;
    // The allocations of the current item.
    vx::ui::DbGrid* DBGridZahlungen = nullptr;
    QPushButton* ButtonDelete = nullptr;
    // Its dunning letters.
    vx::ui::DbGrid* DBGridMahnungen = nullptr;
    QPushButton* ButtonDeleteMahnung = nullptr;
    // The address's appointments.
    vx::ui::DbGrid* GridTermine = nullptr;
    QPlainTextEdit* MemoTerminNotizen = nullptr;
    QLabel* StaticTextNotiz = nullptr;
    QPushButton *ButtonTNew = nullptr, *ButtonKNew = nullptr, *ButtonTEdit = nullptr,
                *ButtonTDel = nullptr, *ButtonTOK = nullptr;
    // The data page's captions and the texts the current item is shown in.
    QWidget* PanelRatenzahler = nullptr;
    QLabel *LabelMahnstufe = nullptr, *LabelNaechsteMahnung = nullptr,
           *LabelNaechsteFaelligkeit = nullptr, *LabelRatenzahler = nullptr,
           *LabelBankeinzug = nullptr, *ImageBankeinzug = nullptr, *ImageRatenzahler = nullptr;
    QLabel* staticText(const QString& name) const { return staticTexts_.value(name); }
    QMenu *PopupMenuOP = nullptr, *PopupMenuZahlungen = nullptr, *PopupMenuEinzug = nullptr,
          *PopupMenuDateiAblage = nullptr;

Q_SIGNALS:
    // The list moved to another open item (or its record changed); the pages follow it.
    void postenGewechselt();
    // The current payment moved or its date changed (the payment dialog shows the date).
    void zahlungsDatumGeaendert(const QVariant& datum);

protected:
    void formShow() override;
    void formClose() override;
    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildClient();
    void buildPages();
    void buildDataPage();
    void buildPaymentsPage();
    void buildSmallPages();
    QPushButton* sideButton(QWidget* panel, const char* name, const QString& text,
                            const QString& hint);
    void bindData();
    void freigeben(const QString& name, bool on);
    void zeigen(const QString& name, bool on);
    void setDetailShown(bool shown);
    void splitterMoved();
    void comboBoxIndexChange();
    void radioGroupAnzeigeClick();
    void gridActivated();
    void radioGroupZahlClick();
    void applyStoredView();
    // The payments follow the current item.
    void zahlungenFolgen();
    bool locateID(int id);

    RegelnZugang regeln_;
    ZahlungenZugang zahlungen_;
    // The client's payment list whose date changes the window passes on.
    QPointer<vx::accounting::openitems::ZahlungenListe> zahlungenVerbunden_;
    QHash<QString, std::function<void()>> aktionen_;
    QHash<QString, QLabel*> staticTexts_;
    // The receivables or payables layout last applied (none before the first show).
    std::optional<vx::accounting::records::OPArt> layoutArt_;
    std::optional<vx::accounting::records::OPArt> shownArt_;
    vx::db::DataSource* source_ = nullptr;
    // The sort order kept while the address filter forces its own (-1 none).
    int keptSortierung_ = -1;
    bool sortierungGehalten_ = false;
    int previousModul_ = 0;
    bool detailShown_ = true;
};
