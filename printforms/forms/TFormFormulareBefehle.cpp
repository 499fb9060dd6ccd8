// The designer's helpers, prints and format commands.
#include "core/datamodule/TDatenModul.h"
#include "core/records/DatasetHelpers.h"
#include "core/settings/IniFile.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/settings/UserSettings.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowService.h"
#include "printforms/OwnCursor.h"
#include "printforms/designer/DesignerChoices.h"
#include "printforms/designer/DesignerInserts.h"
#include "printforms/forms/TDlgFormularFilter.h"
#include "printforms/forms/TDlgFormularSchrift.h"
#include "printforms/forms/TDlgFormularSuchen.h"
#include "printforms/forms/TDlgTabStop.h"
#include "printforms/forms/TDlgVarName.h"
#include "printforms/forms/TFormFormulare.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolButton>

using namespace vx::printforms;
using vx::db::Table;

namespace {

const QString kNichtImText = QStringLiteral("Der Cursor befindet sich nicht im Formulartext!");
const QString kNichtBearbeiten = QStringLiteral("Formular nicht im Bearbeiten-Modus!");

int formulareBefehleNumber(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name)).asInteger();
}

QString formulareBefehleText(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name)).asString();
}

}  // namespace

bool TFormFormulare::memoHasFocus() const {
    return Memo->hasFocus() || focusWidget() == Memo;
}

bool TFormFormulare::requireMemo() {
    if (memoHasFocus())
        return true;
    vx::ui::showError(kNichtImText);
    return false;
}

// Replaces the form text's selection; the memo writes its text into the record.
void TFormFormulare::insertText(const QString& s) {
    QTextCursor c = Memo->textCursor();
    c.insertText(s);
    Memo->setTextCursor(c);
}

designer::FeldZiel TFormFormulare::feldZiel() {
    Table& t = *table();
    designer::FeldZiel z;
    z.typId = formulareBefehleNumber(t, "TypID");
    z.tabellenNummer = formulareBefehleNumber(t, "TabellenNummer");
    z.dateiAusgabe = formulareBefehleNumber(t, "DateiAusgabe") == 1;
    z.posDruckenBis = formulareBefehleNumber(t, "PosDruckenBis");
    z.posZusammenhalten = formulareBefehleNumber(t, "PosZusammenhalten");
    z.tabText1 = formulareBefehleText(t, "TabText1");
    z.tabText2 = formulareBefehleText(t, "TabText2");
    return z;
}

void TFormFormulare::ButtonBereicheClick() {
    if (!isEditing())
        return;
    Table& t = *table();
    const int typ = formulareBefehleNumber(t, "TypID");
    const TDatenModulIni* ini = DatenModulIni();
    if (typ == 6 && !vx::core::switches().EditionSorvanta) {
        vx::ui::showError(QStringLiteral("Noch nicht fertig!"));
        return;
    }
    QString body = Memo->toPlainText();
    if (!body.isEmpty()) {
        switch (vx::ui::askYesNoCancel(
            QStringLiteral("Das Formular ist nicht leer!\nZeilen löschen?"))) {
            case vx::ui::DialogResult::Yes:
                body.clear();
                break;
            case vx::ui::DialogResult::No:
                break;
            default:
                return;
        }
    }
    QString lines;
    if (typ == 21) {
        const QStringList cols = importSpaltenAusDatei();
        if (cols.isEmpty())
            return;
        lines = cols.join(QLatin1Char('\n'));
    } else {
        const designer::Bereiche b =
            designer::bereicheFuerTyp(typ, ini && ini->WebShop.PseudoAktion);
        if (!b.error.isEmpty()) {
            vx::ui::showError(b.error);
            return;
        }
        QStringList out;
        for (const QString& n : b.names)
            out << designer::bereichsZeile(n);
        lines = out.join(QLatin1Char('\n'));
    }
    if (!body.isEmpty() && !body.endsWith(QLatin1Char('\n')))
        body += QLatin1Char('\n');
    Memo->setPlainText(body + lines);
    t.fieldByName(QStringLiteral("Formular")).setValue(Memo->toPlainText());
}

QStringList TFormFormulare::importSpaltenAusDatei() {
    Table& t = *table();
    const QStringList init = formulareBefehleText(t, "Initialisierung").split(QLatin1Char('\n'));
    if (init.size() < 2) {
        vx::ui::showError(QStringLiteral("Unzureichende Initialisierung im Formular!"));
        return {};
    }
    const QString line2 = init.value(1).trimmed();
    if (line2.isEmpty())
        vx::ui::showError(QStringLiteral("Im Import-Formular \"") + formulareBefehleText(t, "IDa") +
                          QStringLiteral("\" fehlt in der zweiten Zeile der Initialisierung das "
                                         "Separierungszeichen!"));
    const QChar separator = line2.isEmpty() ? QChar() : line2.front();
    const QString line3 = init.value(2).trimmed();
    const QChar quote = line3.isEmpty() ? QChar() : line3.front();
    QString file = init.value(0).trimmed();
    if (file.contains(QLatin1Char('*'))) {
        const QFileInfo pattern(file);
        vx::ui::FileRequest r;
        r.caption = QStringLiteral("Importdatei");
        r.folder = pattern.path();
        r.filter =
            QStringLiteral("%1 (%2)").arg(formulareBefehleText(t, "Tabelle"), pattern.fileName());
        r.profile = QStringLiteral("ChooseImportFile");
        const QStringList chosen = vx::ui::dialogs().chooseFiles(r);
        if (chosen.isEmpty())
            return {};
        file = chosen.first();
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        vx::ui::showError(QStringLiteral("Die Datei \"") + file +
                          QStringLiteral("\" kann nicht geöffnet werden!"));
        return {};
    }
    const QString first =
        QString::fromUtf8(f.readLine()).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return designer::importSpalten(first, separator, quote, [](int count) {
        return vx::ui::askYesNo(QStringLiteral("Sie haben bereits %1 Spalten importiert!\nMöchten "
                                               "Sie fortfahren?")
                                    .arg(count));
    });
}

void TFormFormulare::ButtonFelderClick() {
    if (!services_.chooseField)
        return;
    if (!requireMemo())
        return;
    // A CSV form takes one field after the other until the chooser is cancelled.
    for (;;) {
        const auto feld =
            services_.chooseField(this, formulareBefehleNumber(*table(), "TabellenNummer"));
        if (!feld)
            return;
        if (!isEditing()) {
            vx::ui::showError(kNichtBearbeiten);
            return;
        }
        const designer::FeldZiel ziel = feldZiel();
        const QTextCursor c = Memo->textCursor();
        insertText(designer::feldReferenz(*feld, ziel, Memo->toPlainText(), c.selectionStart()));
        if (!ziel.dateiAusgabe)
            return;
    }
}

void TFormFormulare::ButtonVarNamesClick() {
    if (!requireMemo())
        return;
    if (!DlgVarName)
        DlgVarName = new TDlgVarName([this] { return designer::variablenNamen(*table()); }, this);
    if (!vx::ui::mayOpenForm(DlgVarName.data(), false))
        return;
    if (vx::ui::runModal(*DlgVarName) != vx::ui::DialogResult::Ok || !isEditing())
        return;
    insertText(QStringLiteral("{V") + DlgVarName->name() + QLatin1Char('}'));
}

void TFormFormulare::ButtonTabStopClick() {
    if (formulareBefehleNumber(*table(), "DateiAusgabe") == 1) {
        vx::ui::showError(QStringLiteral("Keine Tabulatoren bei Datei-Ausgabe!"));
        return;
    }
    if (!requireMemo())
        return;
    if (!DlgTabStop)
        DlgTabStop = new TDlgTabStop(
            [this] {
                Table& t = *table();
                return TDlgTabStop::Quelle{
                    designer::tabTexte(t),
                    designer::tabStopCount(formulareBefehleNumber(t, "TypID"))};
            },
            this);
    if (!vx::ui::mayOpenForm(DlgTabStop.data(), false))
        return;
    if (vx::ui::runModal(*DlgTabStop) != vx::ui::DialogResult::Ok || !isEditing())
        return;
    insertText(designer::tabStopText(DlgTabStop->nummer(), DlgTabStop->ausrichtung(),
                                     DlgTabStop->wert(), DlgTabStop->vonLetztem()));
}

void TFormFormulare::stilKey(QChar command) {
    if (!isEditing())
        return;
    QTextCursor c = Memo->textCursor();
    const int start = c.selectionStart();
    const designer::Markiert out =
        designer::stilUmschliessen({c.selectedText(), 0, int(c.selectedText().size())}, command);
    c.insertText(out.text);
    c.setPosition(start);
    c.setPosition(start + out.length, QTextCursor::KeepAnchor);
    Memo->setTextCursor(c);
}

void TFormFormulare::ButtonTBSClick() {
    if (!services_.chooseTextModule)
        return;
    QString key;
    const QTextCursor c = Memo->textCursor();
    if (memoHasFocus() && !c.hasSelection())
        key =
            designer::textbausteinBeiCursor(Memo->toPlainText(), c.position()).value_or(QString());
    const bool take = isEditing() && memoHasFocus();
    const auto chosen = services_.chooseTextModule(this, key, take);
    if (take && chosen)
        insertText(*chosen);
}

void TFormFormulare::TextbausteinLadenClick() {
    if (!services_.textModuleText || !isEditing() || !memoHasFocus())
        return;
    QTextCursor c = Memo->textCursor();
    if (!c.hasSelection()) {
        const auto k = designer::keyVorCursor(Memo->toPlainText(), c.position());
        c.setPosition(k.start, QTextCursor::KeepAnchor);
        Memo->setTextCursor(c);
    }
    const QString key = c.selectedText();
    if (key.isEmpty()) {
        vx::ui::showError(
            QStringLiteral("Keine Kennung zum Laden eines Textbausteines gefunden!\n"
                           "Setzen Sie den Cursor hinter eine Kennung oder "
                           "markieren Sie diese."));
        return;
    }
    if (const auto found = services_.textModuleText(key)) {
        insertText(*found);
        return;
    }
    ButtonTBSClick();
}

void TFormFormulare::TextbausteinSpeichernClick() {
    const QTextCursor c = Memo->textCursor();
    if (!services_.saveTextModule || !c.hasSelection())
        return;
    // The memo holds paragraph separators where the text has line breaks.
    services_.saveTextModule(this, c.selectedText().replace(QChar(0x2029), QLatin1Char('\n')));
}

void TFormFormulare::ButtonIndexClick() {
    Table& t = *table();
    if (t.state() != vx::db::State::Insert)
        return;
    const std::unique_ptr<Table> other = ownCursor(t);
    const auto key = designer::naechsteFreieKennung(
        formulareBefehleText(t, "IDa"),
        [&](const QString& k) { return other && other->locate(QStringLiteral("IDa"), {k}); });
    if (!key) {
        vx::ui::showError(QString::fromUtf8(designer::kKennungErschoepft));
        return;
    }
    t.fieldByName(QStringLiteral("IDa")).setValue(*key);
}

void TFormFormulare::ButtonCopyClick() {
    Table& t = *table();
    if (!postPending() || t.isEmpty())
        return;
    if (!vx::core::CopyRecordAsNew(
            t, {QStringLiteral("ErfasstBenutzerID"), QStringLiteral("ErfasstDatum"),
                QStringLiteral("GeaendertBenutzerID"), QStringLiteral("GeaendertDatum")}))
        return;
    t.fieldByName(QStringLiteral("IDa")).clear();
    EditKennung->setFocus();
}

void TFormFormulare::ToolButtonPrintClick() {
    Table& t = *table();
    if (formulareBefehleNumber(t, "TypID") == 21) {
        vx::ui::showError(
            QStringLiteral("Die ist ein Formular zum Datenimport!\nKein Probedruck "
                           "möglich."));
        return;
    }
    if (formulareBefehleNumber(t, "DateiAusgabe") == 1) {
        vx::ui::showError(
            QStringLiteral("Mit Export-Formularen kann kein Probedruck durchgeführt werden!"));
        return;
    }
    const int slot = testSlot();
    if (slot < 1 || slot > 9) {
        vx::ui::showError(
            QStringLiteral("Wählen Sie im Menü \"Konfiguration\" einen Testdrucker aus!"));
        return;
    }
    if (!postPending() || !services_.testPrint)
        return;
    // A failed print has shown its own error.
    if (services_.testPrint(t, slot))
        vx::ui::showInformation(QStringLiteral("Formular gedruckt!"));
}

void TFormFormulare::ButtonOffsetClick() {
    const int slot = testSlot();
    if (slot < 1 || slot > 9) {
        vx::ui::showInformation(
            QStringLiteral("Wählen Sie zuerst einen Testdrucker für die Offset-Prüfung aus."));
        return;
    }
    if (!services_.offsetCheck)
        return;
    if (const auto shown = services_.offsetCheck(*table(), slot))
        vx::ui::showInformation(*shown);
}

void TFormFormulare::TestdruckerWaehlen(int slot) {
    for (QAction* a : TestDrucker)
        a->setChecked(false);
    vx::core::UserOptionen* o = services_.userOptions ? services_.userOptions() : nullptr;
    if (!o)
        return;
    o->DruckerTest = slot;
    o->Geaendert = true;
    TestDrucker[std::size_t(slot - 1)]->setChecked(true);
}

void TFormFormulare::FormatMerkenClick() {
    Table& t = *table();
    if (!t.isOpen() || t.isEmpty())
        return;
    format_.merken(t);
    FormatZuweisen->setEnabled(true);
    FormatZuweisen->setText(QStringLiteral("Format von \"") + format_.kennung() +
                            QStringLiteral("\" zuweisen"));
}

void TFormFormulare::FormatZuweisenClick() {
    if (!format_.vorhanden())
        return;
    using R = vx::ui::DialogResult;
    const R r = vx::ui::askWithButtons(FormatZuweisen->text() + QStringLiteral(" ..."),
                                       vx::ui::MessageKind::Confirmation,
                                       {R::Yes, R::No, R::All, R::Cancel},
                                       {QStringLiteral("&Seite"), QStringLiteral("&Tabulatoren"),
                                        QStringLiteral("&Beides"), QStringLiteral("Abbrechen")});
    using Teil = designer::PageFormat::Teil;
    Teil teil;
    if (r == R::Yes)
        teil = Teil::Seite;
    else if (r == R::No)
        teil = Teil::Tabulatoren;
    else if (r == R::All)
        teil = Teil::Beides;
    else
        return;
    Table& t = *table();
    if (!isEditing())
        t.edit();
    format_.zuweisen(t, teil);
}

void TFormFormulare::EinrueckenClick(int width) {
    if (!isEditing())
        return;
    Table& t = *table();
    const QString before = Memo->toPlainText();
    const QString after = designer::bedingungenEinruecken(before, width);
    Memo->setPlainText(after);
    t.fieldByName(QStringLiteral("Formular")).setValue(after);
    format_.verwerfen();
    FormatZuweisen->setText(QStringLiteral("Format zuweisen"));
    FormatZuweisen->setEnabled(false);
}

void TFormFormulare::SuchenClick(bool ersetzen) {
    QPointer<TDlgFormularSuchen>& dlg = ersetzen ? DlgErsetzen : DlgSuchen;
    if (QPointer<TDlgFormularSuchen>& other = ersetzen ? DlgSuchen : DlgErsetzen; other)
        other->close();
    if (!dlg) {
        dlg = new TDlgFormularSuchen(ersetzen, this);
        connectGuarded(dlg.data(), &TDlgFormularSuchen::weiterSuchen, this,
                       [this] { SuchenWeiter(); });
        connectGuarded(dlg.data(), &TDlgFormularSuchen::einmalErsetzen, this,
                       [this] { ErsetzenClick(false); });
        connectGuarded(dlg.data(), &TDlgFormularSuchen::alleErsetzen, this,
                       [this] { ErsetzenClick(true); });
    }
    const QTextCursor c = Memo->textCursor();
    if (c.hasSelection())
        dlg->setSuchText(c.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
    search_.reset();
    dlg->show();
    dlg->raise();
    if (!dlg->suchText().isEmpty())
        SuchenWeiter();
}

TDlgFormularSuchen* TFormFormulare::offenerSuchDialog() const {
    for (TDlgFormularSuchen* d : {DlgErsetzen.data(), DlgSuchen.data()})
        if (d && d->isVisible())
            return d;
    return nullptr;
}

bool TFormFormulare::SuchenWeiter() {
    TDlgFormularSuchen* dlg = offenerSuchDialog();
    if (!dlg || dlg->suchText().isEmpty())
        return false;
    const QString text = Memo->toPlainText();
    // Matches found in an older copy would point at the wrong characters.
    if (text != suchBasis_)
        search_.reset();
    suchBasis_ = text;
    treffer_ = search_.suchen(text, dlg->suchText(), dlg->grossKlein());
    if (!treffer_) {
        vx::ui::showInformation(QString::fromUtf8(designer::FormSearch::kKeineFundstelle));
        return false;
    }
    QTextCursor c = Memo->textCursor();
    c.setPosition(treffer_->start);
    c.setPosition(treffer_->start + treffer_->length, QTextCursor::KeepAnchor);
    Memo->setTextCursor(c);
    return true;
}

void TFormFormulare::ErsetzenClick(bool alle) {
    TDlgFormularSuchen* dlg = offenerSuchDialog();
    if (!dlg || dlg->suchText().isEmpty())
        return;
    if (!isEditing()) {
        vx::ui::showError(kNichtBearbeiten);
        return;
    }
    const QString pattern = dlg->suchText();
    const bool matchCase = dlg->grossKlein();
    if (alle) {
        QString body = Memo->toPlainText();
        search_.reset();
        if (search_.alleErsetzen(body, pattern, dlg->ersetzText(), matchCase) == 0) {
            vx::ui::showInformation(QString::fromUtf8(designer::FormSearch::kKeineFundstelle));
            return;
        }
        Memo->setPlainText(body);
        table()->fieldByName(QStringLiteral("Formular")).setValue(body);
        suchBasis_ = body;
        treffer_.reset();
        return;
    }
    // Only the match the last search selected is replaced, and only while it is still selected.
    const QTextCursor c = Memo->textCursor();
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (treffer_ && Memo->toPlainText() == suchBasis_ && c.selectionStart() == treffer_->start &&
        c.selectionEnd() == treffer_->start + treffer_->length &&
        c.selectedText().compare(pattern, cs) == 0) {
        search_.ersetzen(suchBasis_, *treffer_, dlg->ersetzText());
        insertText(dlg->ersetzText());
        treffer_.reset();
    }
    SuchenWeiter();
}

void TFormFormulare::AnzeigeFormulareFilternClick() {
    if (!filter_)
        return;
    if (!DlgFormularFilter) {
        DlgFormularFilter = new TDlgFormularFilter(*filter_, tabellen_, nummern_,
                                                   vx::core::toolsGlobals().CurrentMandantID, this);
    }
    if (!vx::ui::mayOpenForm(DlgFormularFilter.data(), false))
        return;
    if (vx::ui::runModal(*DlgFormularFilter) != vx::ui::DialogResult::Ok)
        return;
    const bool set = designer::filterGesetzt(*filter_);
    ButtonFilter->setEnabled(set);
    ButtonFilter->setChecked(set);
    ButtonFilterClick();
}

void TFormFormulare::ButtonFilterClick() {
    Table& t = *table();
    if (!ButtonFilter->isEnabled())
        ButtonFilter->setChecked(false);
    const bool on = ButtonFilter->isEnabled() && ButtonFilter->isChecked();
    const QString key = formulareBefehleText(t, "IDa");
    if (applyFilter_)
        applyFilter_(on);
    // The list stands at the key nearest to the form shown before.
    if (!key.isEmpty() && !t.locate(QStringLiteral("IDa"), {key}))
        t.first();
    ButtonFilter->setChecked(t.filtered());
}

void TFormFormulare::applyEditorFont(const QString& name, int size) {
    for (QWidget* w : {static_cast<QWidget*>(Memo), static_cast<QWidget*>(MemoInit)}) {
        QFont f = w->font();
        if (!name.isEmpty())
            f.setFamily(name);
        if (size > 0)
            f.setPointSize(size);
        w->setFont(f);
    }
}

void TFormFormulare::Schriftanpassen1Click() {
    QStringList fonts;
    for (int i = 0; i < ComboBoxFont->count(); ++i)
        fonts << ComboBoxFont->itemText(i);
    TDlgFormularSchrift dlg(fonts, Memo->font().family(), Memo->font().pointSize(), this);
    if (vx::ui::runModal(dlg) != vx::ui::DialogResult::Ok)
        return;
    TDatenModulIni* ini = DatenModulIni();
    if (!ini)
        return;
    if (dlg.font() == ini->System.FormularFont && dlg.size() == ini->System.FormularFontSize)
        return;
    ini->System.FormularFont = dlg.font();
    ini->System.FormularFontSize = dlg.size();
    applyEditorFont(dlg.font(), dlg.size());
    QString error;
    if (!vx::core::IniFile::update(
            TDatenModulIni::IniFileName(),
            {{QStringLiteral("System"), QStringLiteral("FormularFont"), dlg.font()},
             {QStringLiteral("System"), QStringLiteral("FormularFontSize"),
              QString::number(dlg.size())}},
            &error))
        vx::ui::showError(error);
}

void TFormFormulare::ImportAssistent1Click() {
    if (!services_.runImportWizard)
        return;
    vx::ui::FileRequest r;
    r.caption = QStringLiteral("Importdatei");
    r.folder = wizardFolder_;
    r.filter = QStringLiteral("Textdateien (*.csv *.txt);;Alle Dateien (*)");
    r.profile = QStringLiteral("ChooseImportFile");
    const QStringList chosen = vx::ui::dialogs().chooseFiles(r);
    if (chosen.isEmpty())
        return;
    wizardFolder_ = QFileInfo(chosen.first()).path();
    const auto vorgabe = services_.runImportWizard(this, chosen.first());
    if (!vorgabe)
        return;
    Table& t = *table();
    if (!postPending())
        return;
    t.append();
    t.fieldByName(QStringLiteral("TypID")).setValue(21);
    t.fieldByName(QStringLiteral("Initialisierung")).setValue(vorgabe->initialisierung);
    t.fieldByName(QStringLiteral("TabellenNummer")).setValue(vorgabe->tabellenNummer);
    PageControl->setCurrentWidget(TabSheetForm);
    const QStringList cols = importSpaltenAusDatei();
    if (!cols.isEmpty()) {
        Memo->setPlainText(cols.join(QLatin1Char('\n')));
        t.fieldByName(QStringLiteral("Formular")).setValue(Memo->toPlainText());
    }
    EditKennung->setFocus();
}

bool TFormFormulare::memberKeyDown(QKeyEvent& event) {
    const auto mods =
        event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (mods == Qt::NoModifier && event.key() == Qt::Key_Escape) {
        // An open find dialog closes before the window reacts to Escape.
        if (TDlgFormularSuchen* d = offenerSuchDialog()) {
            d->close();
            return true;
        }
    }
    if (mods == Qt::ControlModifier && event.key() == Qt::Key_P) {
        ToolButtonPrintClick();
        return true;
    }
    if (mods == Qt::NoModifier && event.key() == Qt::Key_F11) {
        PageControl->setFocus();
        return true;
    }
    if (!memoHasFocus())
        return false;
    if (mods == Qt::ControlModifier) {
        switch (event.key()) {
            case Qt::Key_B:
                stilKey(QLatin1Char('B'));
                return true;
            case Qt::Key_K:
                stilKey(QLatin1Char('I'));
                return true;
            case Qt::Key_U:
                stilKey(QLatin1Char('U'));
                return true;
            case Qt::Key_A:
                Memo->selectAll();
                return true;
            case Qt::Key_F9:
                TextbausteinLadenClick();
                return true;
            case Qt::Key_F5:
                ButtonVarNamesClick();
                return true;
            case Qt::Key_F:
                SuchenClick(false);
                return true;
            default:
                break;
        }
    }
    if (mods == Qt::AltModifier && event.key() == Qt::Key_F9) {
        TextbausteinSpeichernClick();
        return true;
    }
    if (mods == Qt::NoModifier) {
        switch (event.key()) {
            case Qt::Key_F5:
                ButtonFelderClick();
                return true;
            case Qt::Key_F6:
                ButtonTabStopClick();
                return true;
            case Qt::Key_F9:
                ButtonTBSClick();
                return true;
            default:
                break;
        }
    }
    return false;
}

void TFormFormulare::escapeInBrowse() {
    if (ungefiltert_ && filter_) {
        AnzeigeFormulareFilternClick();
        return;
    }
    TextKeyListForm::escapeInBrowse();
}

bool TFormFormulare::canClose() {
    if (!TextKeyListForm::canClose())
        return false;
    format_.verwerfen();
    FormatZuweisen->setText(QStringLiteral("Format zuweisen"));
    FormatZuweisen->setEnabled(false);
    return true;
}

void TFormFormulare::formClose() {
    for (TDlgFormularSuchen* d : {DlgSuchen.data(), DlgErsetzen.data()})
        if (d)
            d->close();
    if (applyFilter_)
        applyFilter_(false);
}
