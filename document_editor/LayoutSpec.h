#pragma once

#include <QColor>
#include <QMap>
#include <QString>
#include <optional>

namespace vx::beleg {

// What one control of the editor is to become; an empty member leaves that property as it is.
struct ControlState {
    std::optional<bool> visible;
    std::optional<QString> caption;
    std::optional<QString> field;  // the data field it is bound to; empty text unbinds it
    std::optional<bool> readOnly;
    std::optional<QString> hint;
    std::optional<QString> buddy;  // the control a label's accelerator focuses
    std::optional<bool> enabled;
    std::optional<int> index;     // a combo box's item; -1 no item
    std::optional<QColor> color;  // the font colour; invalid: the colour it has by default
    std::optional<bool> checked;

    bool operator==(const ControlState&) const = default;
};

// The layout decided for the editor: per control name, only the properties that are set.
class LayoutSpec {
public:
    ControlState& operator[](const QString& control) { return controls_[control]; }
    const ControlState* find(const QString& control) const;
    // Later entries win per property.
    LayoutSpec& operator+=(const LayoutSpec& other);
    bool empty() const { return controls_.isEmpty(); }
    const QMap<QString, ControlState>& controls() const { return controls_; }

    // Shorthands for the common settings of several controls at once.
    void show(std::initializer_list<const char*> names, bool visible);

private:
    QMap<QString, ControlState> controls_;
};

// The switches and settings the editor is laid out by.
struct Merkmale {
    bool EditionAuftrag = false;
    bool EditionSorvanta = false;
    bool AufTypen = false;
    bool Verteiler = false;
    bool Termine = false;
    bool ArtikelTextPlus = false;
    bool BlockText = false;
    bool MultiLager = false;
    bool ArtikelLose = false;
    bool ArtikelLosePreis = false;
    bool Volumenpunkte = false;  // client setting
    bool FibuKontenIndividuell = false;
    int AusfuehrungListe = 0;  // section Belege of the settings file
    QString Ausfuehrung;       // caption of the execution label; empty keeps it
    int PreisAnzeige = 0;      // 0 full, 1 internal codes, 2 no prices
};

// The current position as far as the position page depends on it.
struct PositionLage {
    std::optional<int> ID2;  // empty: a main position
    int ArtikelTyp = 0;
    int BelegGruppeID = 0;
    bool RabattLeer = true;
    bool EKRabattLeer = true;
    bool MultiplikatorJN = false;
};

// Once at creation, by the feature switches.
LayoutSpec featureLayout(const Merkmale& m);
// The revenue and purchase fields by the workstation's price display.
LayoutSpec preisAnzeigeLayout(int preisAnzeige, bool sorvanta);
// The summary line of purchase totals.
bool summeEKStatusVisible(int preisAnzeige, bool bruttoAnzeige, bool anzeigeSummeBrutto);

// The three display modes of the position page and what each mode shows.
int einkaufspreisMode(bool objekt, int gruppeAktuell, int preisAnzeige, bool ekRabattLeer);
LayoutSpec einkaufspreisLayout(int mode);
int summeEKMode(bool objekt, int gruppeAktuell, int preisAnzeige);
LayoutSpec summeEKLayout(int mode);
int posRabattMode(bool objekt, int gruppeAktuell, bool editionAuftrag);
LayoutSpec posRabattLayout(int mode, bool volumenpunkte);
bool einzelpreisVisible(bool rabattSichtbar, const PositionLage& p);

// A document in object mode describes an object instead of a short text.
bool objektModus(bool auftragsTypPreise, int gruppe);
LayoutSpec objektLayout(bool objekt, bool belegEditierbar);

// Laying the editor out for group `gruppe` after group `vorher` (0: none yet).
LayoutSpec gruppenLayout(int gruppe, int vorher, const Merkmale& m, bool auftragsTypNummer);
// The order number field of orders and quick letters.
std::optional<bool> auftragsnummerVisible(int gruppe, bool sorvanta, bool auftragsTypNummer);
bool istVerkauf(int gruppe);

// The text layout of the position page: 0 plain, 1 description memo, 2 block text.
int textModus(const Merkmale& m, int gruppe, int artikelTyp);
LayoutSpec textLayout(int modus, const Merkmale& m, int gruppe);
// The position page for the current position of a document of kind `artId`.
LayoutSpec positionLayout(const PositionLage& p, int artId, int gruppe, const Merkmale& m,
                          bool rabattSichtbar);

// Document mode 1 or contract mode 2.
LayoutSpec vertragLayout(int modus);

}  // namespace vx::beleg
