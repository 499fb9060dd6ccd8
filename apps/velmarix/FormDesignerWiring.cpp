/*
 * Supplies the form designer with its outside services: choosing a field, picking and saving text
 * modules, exchanging forms and running the import wizard. The text module services ask `store`
 * for the module table at each call and give up quietly when it is missing or can't be opened. The
 * import wizard reads a preview of the file, asks the user and packs the answers into one
 * initialisation text. The data folder comes from the data module, which must exist by the time a
 * service is called.
 */
#include "apps/velmarix/FormDesignerWiring.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/designaids/forms/TDlgImportAssistent.h"
#include "printforms/designaids/forms/TDlgTabellen.h"
#include "printforms/designaids/forms/TFormFormularTBS.h"
#include "printforms/exchange/FormExchange.h"
#include "printforms/exchange/FormularTBS.h"

#include <QFile>
#include <QStringDecoder>
#include <QWidget>
#include <array>

namespace vx::app {

namespace {

// The wizard's warning text names this number too, so both must change together.
constexpr int kVorschauZeilen = 50;

QString datenOrdner() {
    return DatenModul()->Datenpfad;
}

QFont editorSchrift(QWidget* parent) {
    return parent ? parent->font() : QFont();
}

// The first lines of the file for the wizard's preview; `cut` when there are more.
QString vorschau(const QString& file, bool& cut) {
    cut = false;
    QFile f(file);
    // An unreadable file gives an empty preview with `cut` false, and the wizard still opens.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder decode("windows-1252");
    QStringList lines;
    while (!f.atEnd()) {
        // Tested only while more data follows: a file of exactly 50 lines ends the loop uncut, and
        // a 51st line sets `cut`.
        if (lines.size() == kVorschauZeilen) {
            cut = true;
            break;
        }
        QString line = decode(f.readLine());
        // Strips either line ending, so "a;b" followed by CR LF becomes "a;b" and the join below
        // doesn't double the breaks.
        while (line.endsWith(u'\n') || line.endsWith(u'\r'))
            line.chop(1);
        lines << line;
    }
    return lines.join(u'\n');
}

// The five lines of an import form's initialisation: file, separator, quote, start line, index.
QString importInitialisierung(const QString& file, const TDlgImportAssistent::Antworten& a) {
    // The reader can tell the parts only by position, so the order is fixed and an empty part
    // still keeps its line.
    return QStringList{file, QString(a.trenner), a.maske, QString::number(a.startZeile), a.index}
        .join(u'\n');
}

}  // namespace

printforms::FormDesignerServices formDesignerServices(printforms::FormularTBS* (*store)()) {
    printforms::FormDesignerServices s;
    s.chooseField = [](QWidget* parent,
                       int tableNumber) -> std::optional<printforms::designer::FeldWahl> {
        const auto w = TDlgTabellen::Waehlen(*DatenModul(), tableNumber, {}, parent);
        if (!w)
            return std::nullopt;
        return printforms::designer::FeldWahl{w->TableNumber, w->SelectedName,
                                              !w->SelectedIsCalculated, w->SelectedIsMemo};
    };
    s.chooseTextModule = [store](QWidget* parent, const QString& key,
                                 bool take) -> std::optional<QString> {
        printforms::FormularTBS* tbs = store();
        if (!tbs || !tbs->OpenFormularTBS())
            return std::nullopt;
        // Puts the cursor on the module named by the caller before the list opens; the list opens
        // whether or not the key is found.
        if (!key.isEmpty())
            tbs->table().locate(QStringLiteral("IDa"), {key});
        return TFormFormularTBS::Textbausteine(*tbs, datenOrdner(), editorSchrift(parent), take,
                                               parent);
    };
    s.textModuleText = [store](const QString& key) -> std::optional<QString> {
        printforms::FormularTBS* tbs = store();
        if (!tbs || !tbs->OpenFormularTBS())
            return std::nullopt;
        const auto m = tbs->module(key);
        // An unknown key gives no value, which differs from a module whose text is empty.
        return m ? std::optional(m->text) : std::nullopt;
    };
    s.saveTextModule = [store](QWidget* parent, const QString& text) {
        printforms::FormularTBS* tbs = store();
        if (!tbs || !tbs->OpenFormularTBS())
            return;
        db::Table& t = tbs->table();
        // The new row is filled but not posted here; the text module window then opens on the same
        // table, with `take` false because nothing is to be handed back.
        t.append();
        t.fieldByName(QStringLiteral("Text")).setValue(text);
        TFormFormularTBS::Textbausteine(*tbs, datenOrdner(), editorSchrift(parent), false, parent);
    };
    s.exportForm = [](QWidget*, db::Table& formulare) {
        printforms::ExportFormular(formulare, datenOrdner(), printforms::ProgramExchangeWriter());
    };
    s.importForm = [](QWidget*, db::Table& formulare) {
        printforms::ImportFormular(formulare, datenOrdner(), DatenModul()->programDir());
    };
    s.runImportWizard = [](QWidget* parent,
                           const QString& file) -> std::optional<printforms::ImportFormVorgabe> {
        bool cut = false;
        const QString preview = vorschau(file, cut);
        if (cut)
            ui::showWarning(
                QStringLiteral("Die Datei ist sehr groß,\nin der Vorschau werden nur "
                               "die ersten 50 Zeilen angezeigt!"));
        // `cut` goes along, so the wizard knows that the preview is not the whole file.
        const auto a = TDlgImportAssistent::Fragen(file, preview, cut, parent);
        if (!a)
            return std::nullopt;
        static constexpr std::array kTabellen{10, 11, 12, 20};
        // Maps the wizard's list position to a table number: position 2 gives 12 and 3 gives 20. A
        // position outside the list, such as -1 for no selection, falls back to 10.
        const int tabelle = a->tabelle >= 0 && a->tabelle < int(kTabellen.size())
                                ? kTabellen[std::size_t(a->tabelle)]
                                : kTabellen[0];
        return printforms::ImportFormVorgabe{importInitialisierung(file, *a), tabelle};
    };
    return s;
}

}  // namespace vx::app
