#pragma once

#include "platform/ui/Form.h"
#include "shell/search/GeneralSearch.h"

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// What the document list shows: all documents, the open ones, or another part.
enum class DocumentListShows { All, Open, Other };

// Collects the criteria of the full-text search through documents; on OK they are in
// generalSearch() and SearchAdresseID.
class TDlgGeneralSuche : public vx::ui::Form {
    Q_OBJECT
public:
    explicit TDlgGeneralSuche(QWidget* parent = nullptr);

    int SearchAdresseID = 0;

    // Finds the address of a match code (nullopt: none); installed by the address list.
    void setMatchCodeResolver(std::function<std::optional<int>(const QString&)> fn) {
        resolveMatchCode_ = std::move(fn);
    }
    // What the document list shows when the dialog opens.
    void setDocumentListShows(std::function<DocumentListShows()> fn) { listShows_ = std::move(fn); }

    // The parts of a document to search, read by the searchers after OK.
    bool searchAdresse() const;
    bool searchBetreff() const;
    bool searchText() const;
    bool searchBetrag() const;
    bool searchArtikelIDa() const;
    bool searchPosition() const;
    bool searchEinzelpreis() const;

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void resolveMatchCode();
    void search();
    void normaliseDate();

    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QComboBox* und_ = nullptr;
    QLineEdit* datum_ = nullptr;
    QCheckBox* grossKlein_ = nullptr;
    QLineEdit* matchCode_ = nullptr;
    QLineEdit* adresseId_ = nullptr;
    QGroupBox* parts_ = nullptr;
    QCheckBox* adresse_ = nullptr;
    QCheckBox* betreff_ = nullptr;
    QCheckBox* text_ = nullptr;
    QCheckBox* betrag_ = nullptr;
    QCheckBox* artikel_ = nullptr;
    QCheckBox* position_ = nullptr;
    QCheckBox* einzelpreis_ = nullptr;
    QRadioButton* newest_ = nullptr;
    QRadioButton* oldest_ = nullptr;
    QCheckBox* offen_ = nullptr;
    std::function<std::optional<int>(const QString&)> resolveMatchCode_;
    std::function<DocumentListShows()> listShows_;
};

// The search dialog of the run, created on first use.
TDlgGeneralSuche& DlgGeneralSuche();
