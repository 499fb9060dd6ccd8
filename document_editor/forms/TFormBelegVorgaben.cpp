// The text presets of the editor: F5 in the description and in the block text of a position.
#include "document_editor/TDatenModulVorgabe.h"
#include "document_editor/forms/TFormBeleg.h"
#include "document_editor/forms/TFormVorgaben.h"
#include "documents/FeldZugriff.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbMemo.h"

#include <QTextCursor>

// Holds the OptionalModules that both preset handlers pass to CheckDMVorgabe, so they share one
// set for the editor's lifetime after connectVorgaben.
struct TFormBeleg::VorgabenTeile {
    explicit VorgabenTeile(TDatenModul& dm) : module(dm) {}
    vx::core::OptionalModules module;
};

using vx::documents::bearbeitet;

namespace {

QString memoZeilen(QString text) {
    // The pair has to go first: "a\r\nb" becomes one break. Replacing single carriage returns
    // first would turn it into "a\n\nb".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

}  // namespace

void TFormBeleg::connectVorgaben() {
    vorgabenTeile_ = std::make_shared<VorgabenTeile>(kontext_.dm());
    keys_.setAction(QStringLiteral("PositionTextVorgaben"), [this] { ArtikelVorgaben(); });
    keys_.setAction(QStringLiteral("BlockTextVorgaben"), [this] {
        if (!blockText.lesen || !blockText.schreiben)
            return;
        // The preset is worked into a copy of the block's state. It is written back only when
        // BeschriftungVorgaben returns true, so a cancelled choice leaves the block as it was.
        std::optional<vx::beleg::BlockTextStand> stand = blockText.lesen();
        if (stand && BeschriftungVorgaben(*stand))
            blockText.schreiben(*stand);
    });
}

void TFormBeleg::ArtikelVorgaben() {
    // Only where the description may be changed.
    if (!positionen_->autoEdit() || MemoBezeichnung->isReadOnly())
        return;
    vx::db::Table& p = kontext_.TBelegPositionen;
    const QString artikel = p.fieldByName(QStringLiteral("ArtikelIDa")).asString();
    if (artikel.isEmpty()) {
        vx::ui::showError(QStringLiteral("Keine Artikelnummer vorhanden!"));
        return;
    }
    vx::beleg::TDatenModulVorgabe* vorgaben = vx::beleg::CheckDMVorgabe(vorgabenTeile_->module);
    if (!vorgaben)
        return;
    vorgaben->setBeschriftung(artikel);
    QTextCursor c = MemoBezeichnung->textCursor();
    const QString text = MemoBezeichnung->toPlainText();
    const vx::beleg::Wortstelle stelle =
        vx::beleg::VorgabeWortstelle(text, c.selectionStart(), c.selectionEnd());
    // A typed abbreviation of the article is taken without the list.
    std::optional<QString> vorgabe =
        vorgaben->VorgabeText(text.mid(stelle.start, stelle.end - stelle.start));
    // The list opens only when the text at the caret gave no preset of its own.
    if (!vorgabe)
        vorgabe = VorgabeWaehlen(*vorgaben, this, [this] { return MemoLinksErlaubt(); });
    // Comes before the check below, so the caret is back in the description after a cancelled list
    // too.
    MemoBezeichnung->setFocus();
    if (!vorgabe)
        return;
    if (!bearbeitet(p))
        p.edit();
    // Anchor at the start, position at the end: the stretch is selected and insertText replaces
    // it. With start 4 and end 7 three characters give way; with equal ends the preset is only
    // inserted. The cursor is a copy, so the memo needs it set again.
    c.setPosition(stelle.start);
    c.setPosition(stelle.end, QTextCursor::KeepAnchor);
    c.insertText(memoZeilen(*vorgabe));
    MemoBezeichnung->setTextCursor(c);
}

// Changes stand and puts the position into edit state only once a preset is chosen; each false
// return leaves both alone. The caller writes the block back on true.
bool TFormBeleg::BeschriftungVorgaben(vx::beleg::BlockTextStand& stand) {
    if (!positionen_->autoEdit())
        return false;
    const QString label = vx::beleg::BlockBeschriftung(stand);
    if (label.isEmpty()) {
        vx::ui::showError(QStringLiteral("Kein Beschriftungstext vorhanden!"));
        return false;
    }
    vx::beleg::TDatenModulVorgabe* vorgaben = vx::beleg::CheckDMVorgabe(vorgabenTeile_->module);
    if (!vorgaben)
        return false;
    vorgaben->setBeschriftung(label);
    // The caret's line may itself be an abbreviation of the block.
    std::optional<QString> vorgabe = vorgaben->VorgabeText(stand.zeilen.value(stand.zeile));
    if (!vorgabe)
        vorgabe = VorgabeWaehlen(*vorgaben, this, [this] { return MemoLinksErlaubt(); });
    if (!vorgabe)
        return false;
    vx::db::Table& p = kontext_.TBelegPositionen;
    if (!bearbeitet(p))
        p.edit();
    vx::beleg::VorgabeEinfuegen(stand, *vorgabe);
    return true;
}
