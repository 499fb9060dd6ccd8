// The jumps to the source and the follow-ups of a document and the document search, on the
// editor's keys and the document list's menu.
#include "document_editor/forms/TFormBeleg.h"

#include "document_editor/ListeSicht.h"
#include "documents/forms/DocumentListRegistration.h"
#include "documents/forms/TFormBelege.h"
#include "documents/forms/TFormBelegeLink.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowService.h"
#include "shell/search/GeneralSearch.h"
#include "shell/search/forms/TDlgGeneralSuche.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using vx::beleg::ListeSicht;

// The document list window while there is one; without it the document table alone.
class FensterListe : public ListeSicht {
public:
    explicit FensterListe(vx::db::Table& belege) : tabelle_(belege, 0) {}

    int filter() const override {
        TFormBelege* l = liste();
        if (!l)
            return tabelle_.filter();
        switch (l->anzeige()) {
            case vx::documents::BelegAnzeige::Offene:
                return Offene;
            case vx::documents::BelegAnzeige::Fertig:
                return Fertig;
            default:
                return Alle;
        }
    }
    void filterSetzen(int filter) override {
        TFormBelege* l = liste();
        if (!l) {
            tabelle_.filterSetzen(filter);
            return;
        }
        QPushButton* b = filter == Offene   ? l->ButtonAnzeigeOffene
                         : filter == Fertig ? l->ButtonAnzeigeRABuch
                                            : l->ButtonAnzeigeAlle;
        b->setChecked(true);
        l->ButtonAnzeigeClick();
    }
    int gruppe() const override {
        TFormBelege* l = liste();
        return l ? l->GetCheckedGruppe() : tabelle_.gruppe();
    }
    void gruppeWaehlen(int gruppe) override {
        TFormBelege* l = liste();
        if (!l) {
            tabelle_.gruppeWaehlen(gruppe);
            return;
        }
        l->SelectBelegGruppe(gruppe);
        l->ApplyBelegGruppe();
    }
    int sortierung() const override {
        TFormBelege* l = liste();
        return l ? l->ComboBoxIndex->currentIndex() : tabelle_.sortierung();
    }
    void sortieren(int choice) override {
        TFormBelege* l = liste();
        if (!l) {
            tabelle_.sortieren(choice);
            return;
        }
        l->ComboBoxIndex->setCurrentIndex(choice);
        l->ComboBoxIndexChange();
    }
    void suchtextLeeren() override {
        if (TFormBelege* l = liste())
            l->EditSuchtext->clear();
    }

private:
    static TFormBelege* liste() { return vx::documents::formBelege(); }

    vx::beleg::TabellenListe tabelle_;
};

DocumentListShows zeigt(const ListeSicht& liste) {
    switch (liste.filter()) {
        case ListeSicht::Offene:
            return DocumentListShows::Open;
        case ListeSicht::Fertig:
            return DocumentListShows::Other;
        default:
            return DocumentListShows::All;
    }
}

}  // namespace

std::unique_ptr<vx::beleg::ListeSicht> TFormBeleg::listeSicht(vx::beleg::Kontext& kontext) {
    return std::make_unique<FensterListe>(kontext.TBelege);
}

void TFormBeleg::connectSprung() {
    sprung_.einrichten = [this](int gruppe) { SetupForBelegArt(gruppe); };
    sprung_.folgeListe = [this](const QString& titel) -> std::optional<bool> {
        TFormBelegeLink folgen(this);
        folgen.setWindowTitle(titel);
        return vx::ui::runModal(folgen) == vx::ui::DialogResult::Ok;
    };
    suche_.kriterienFragen = [this]() -> std::optional<vx::beleg::SuchKriterien> {
        TDlgGeneralSuche& dlg = DlgGeneralSuche();
        if (!vx::ui::mayOpenForm(&dlg, false))
            return std::nullopt;
        dlg.setDocumentListShows([this] { return zeigt(*listeSicht_); });
        if (vx::ui::runModal(dlg) != vx::ui::DialogResult::Ok)
            return std::nullopt;
        const vx::shell::GeneralSearchCriteria& c = vx::shell::generalSearch();
        vx::beleg::SuchKriterien k;
        k.text1 = c.GeneralSearchText1;
        k.text2 = c.GeneralSearchText2;
        k.und = c.GeneralSearchAnd;
        k.zahl1 = c.GeneralSearchAmount1;
        k.zahl2 = c.GeneralSearchAmount2;
        k.grossKlein = c.GeneralSearchCaseMatters;
        k.startDatum = c.GeneralSearchDate;
        k.adresseId = dlg.SearchAdresseID;
        k.rueckwaerts = c.GeneralSearchNewestFirst;
        k.nurOffene = c.GeneralSearchOnlyOpen;
        k.bereiche = {dlg.searchAdresse(),    dlg.searchBetreff(),    dlg.searchText(),
                      dlg.searchBetrag(),     dlg.searchArtikelIDa(), dlg.searchPosition(),
                      dlg.searchEinzelpreis()};
        return k;
    };
    suche_.gruppeFragen = [this] {
        TFormBelege* liste = vx::documents::formBelege();
        if (liste && liste->gruppeWahl())
            return liste->gruppeWahl()(this);
        return listeSicht_->gruppe();
    };
    // Esc reaches the editor between two documents and ends the walk.
    suche_.ereignisse = [] { QApplication::processEvents(); };
    keys_.setAction(QStringLiteral("GotoQuellBeleg"), [this] { sprung_.GotoQuellBeleg(); });
    keys_.setAction(QStringLiteral("ShowFolgeBelege"), [this] { sprung_.ShowFolgeBelege(); });
    keys_.setAction(QStringLiteral("SearchBelege"), [this] { SearchBelege(); });
    keys_.setAction(QStringLiteral("SearchNext"), [this] { SearchNext(); });
}
