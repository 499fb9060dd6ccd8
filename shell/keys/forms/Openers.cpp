#include "shell/keys/forms/Openers.h"

#include "core/datamodule/DatenModulFlags.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/TDlgSelect.h"
#include "shell/keys/KeyPorts.h"
#include "shell/keys/forms/RecordResolver.h"
#include "shell/search/ExtraFields.h"
#include "shell/search/forms/TFormExtraFelder.h"

#include <QAbstractButton>
#include <cstdlib>

namespace vx::shell {

namespace {

// The kind-wide link of a table, and of the general store of all records.
constexpr int kOpenersKindWide = -10000;
constexpr int kGeneralStore = -10000;

vx::ui::FormRegistry& openersForms() {
    return vx::ui::FormRegistry::instance();
}

bool isForm(QObject* form, const char* className) {
    return form && form->objectName() == QLatin1String(className);
}

bool protokollOn() {
    const TDatenModulIni* ini = DatenModulIni();
    return ini && ini->System.Protokoll;
}

// The question dialog may open now; checked without a message of its own, the caller says why.
bool selectMayOpen() {
    return vx::ui::selectDialogFree();
}

// The definitions and values of ExtraFelder a link's client, kind and key select.
QVariantList linkRange(const core::RecordContext& c) {
    return {0, c.mandantId, c.kind, c.linkId, c.linkIda, c.linkGruppeId, c.linkBarcode};
}

// The runner's window is made once at the start and stays; only a showing one is busy.
bool runnerFree() {
    const QObject* progress = openersForms().find(QStringLiteral("TDlgProgress"));
    return !progress || vx::ui::mayOpenForm(progress, false);
}

// Whatever the extra-field views did, the data module's cursor ends on its primary index,
// unranged.
class LinkReset {
public:
    explicit LinkReset(vx::db::Table& link, bool cancelRange = true)
        : link_(link), cancelRange_(cancelRange) {}
    ~LinkReset() {
        try {
            if (cancelRange_)
                link_.cancelRange();
            if (!link_.indexName().isEmpty())
                link_.setIndexName(QString());
        } catch (...) {
        }
    }
    LinkReset(const LinkReset&) = delete;
    LinkReset& operator=(const LinkReset&) = delete;

private:
    vx::db::Table& link_;
    bool cancelRange_;
};

// Binds the shared search-code data set to another table while it lives and puts the article
// search codes back afterwards, also when the window failed.
class SearchCodeBinding {
public:
    SearchCodeBinding(vx::db::Table& t, int mode, const QString& folder, const QString& table)
        : t_(t), folder_(t.folder()), table_(t.tableName()) {
        t_.close();
        core::datenModulFlags().SuchCodeMode = mode;
        try {
            t_.setFolder(folder);
            t_.setTableName(table);
            t_.open();
        } catch (...) {
            restore();
            throw;
        }
    }
    ~SearchCodeBinding() { restore(); }
    SearchCodeBinding(const SearchCodeBinding&) = delete;
    SearchCodeBinding& operator=(const SearchCodeBinding&) = delete;

private:
    void restore() noexcept {
        try {
            if (t_.isOpen())
                t_.close();
            t_.setFolder(folder_);
            t_.setTableName(table_);
            core::datenModulFlags().SuchCodeMode = 0;
            t_.open();
        } catch (...) {
            core::datenModulFlags().SuchCodeMode = 0;
        }
    }

    vx::db::Table& t_;
    QString folder_;
    QString table_;
};

}  // namespace

void OpenExtraFelder(TDatenModul& dm, QObject* form, bool forTable, bool questionOpen,
                     QWidget* parent) {
    const TDatenModulIni* ini = DatenModulIni();
    if (!ini || !ini->System.ExtraFelder || !dm.TExtraFelderLink)
        return;
    if (vx::ui::isFormVisible(openersForms().find(QStringLiteral("TFormExtraFelder")))) {
        vx::ui::showError(
            QStringLiteral("Sie haben die Extra-Felder bereits im Hintergrund "
                           "geöffnet!\nSchließen Sie alle Fenster und versuchen Sie "
                           "erneut."));
        return;
    }
    if (questionOpen || !selectMayOpen()) {
        vx::ui::showError(
            QStringLiteral("Aufruf der Extra-Felder jetzt nicht möglich!\n"
                           "Bestätigen Sie zuerst den Fragedialog."));
        return;
    }
    vx::db::Table& link = *dm.TExtraFelderLink;
    const LinkReset reset(link);
    const QString caption = QStringLiteral("Extra-Felder");
    const Resolution record = ResolveCurrentRecord(dm, form, forTable, caption);
    if (!record.ok) {
        vx::ui::showError(
            QStringLiteral("Zur aktuellen Datenquelle können keine Extra-Felder angelegt werden!"));
        return;
    }
    CaptureExtraFieldContext(record.record.context, record.record.definition,
                             record.record.caption);
    if (!forTable) {
        const Resolution kind = ResolveCurrentRecord(dm, form, true, caption);
        if (!kind.ok)
            return;
        const core::RecordContext& k = kind.record.context;
        extraFieldContext().definitionKey = {k.linkId, k.linkIda, k.linkGruppeId, k.linkBarcode};
        // The value view counts the kind's definitions in this range.
        if (!link.indexName().isEmpty())
            link.setIndexName(QString());
        core::RecordContext definitions = k;
        definitions.mandantId = record.record.context.mandantId;
        link.setRange(linkRange(definitions), linkRange(definitions));
        if (link.isEmpty()) {
            if (!vx::ui::askYesNo(QStringLiteral("Für ") + kind.record.caption +
                                  QStringLiteral(" wurden noch keine Extra-Felder definiert!\n"
                                                 "Möchten Sie dies jetzt tun?")))
                return;
            link.cancelRange();
            CaptureExtraFieldContext(k, true, kind.record.caption);
        }
    }
    ChooseExtraFeld(false, link, dm.TBenutzerLink, parent);
}

void OpenDateiAblage(TDatenModul& dm, QObject* form, bool forTable) {
    if (!core::switches().DateiAblageAktiv)
        return;
    if (vx::ui::isFormVisible(openersForms().find(QStringLiteral("TFormFileLink")))) {
        vx::ui::showError(
            QStringLiteral("Sie haben die Datei-Ablage bereits im Hintergrund geöffnet!\n"
                           "Schließen Sie alle Fenster und versuchen Sie erneut."));
        return;
    }
    if (!selectMayOpen()) {
        vx::ui::showError(
            QStringLiteral("Aufruf der Datei-Ablage jetzt nicht möglich!\n"
                           "Bestätigen Sie zuerst den Fragedialog."));
        return;
    }
    KeyPorts& p = keyPorts();
    if (!p.prepareLinkKontext || !p.setFileLink || !p.showFormFileLink || !p.prepareLinkKontext())
        return;
    FileLinkValues link;
    link.mandantId = dm.Mandant.ID;
    if (isForm(form, "TDlgAdresseLeistung")) {
        if (auto* b = form->findChild<QAbstractButton*>(QStringLiteral("ButtonDateiAblage")))
            b->click();
        return;
    }
    if (isForm(form, "TVelmarixMainForm")) {
        link.kind = forTable ? kGeneralStore : 2;
        if (!forTable)
            link.linkId = dm.Mandant.ID;
    } else {
        const Resolution r =
            ResolveCurrentRecord(dm, form, forTable, QStringLiteral("Datei-Ablage"));
        if (r.ok) {
            link = r.record.context;
        } else {
            link.kind = r.kind() > 0 ? -1 : r.kind();
        }
    }
    p.setFileLink(link);
    if (link.kind < 0 && link.kind != kGeneralStore)
        return;
    if (link.kind == 0) {
        vx::ui::showError(
            QStringLiteral("Zur aktuellen Datenquelle können keine Dateien verknüpft werden!"));
        return;
    }
    if (link.linkId == -1 && link.linkIda.isEmpty()) {
        vx::ui::showError(
            QStringLiteral("Kein Datensatz zur Verknüpfung mit der Dateiablage vorhanden!"));
        return;
    }
    p.showFormFileLink(isForm(form, "TFormRechnungEingang") ? 3 : 1);
    if (!forTable && p.updateFileIndicator)
        p.updateFileIndicator(link.kind);
}

void OpenWiedervorlage(TDatenModul& dm, QObject* form) {
    if (!selectMayOpen()) {
        vx::ui::showError(
            QStringLiteral("Aufruf der Wiedervorlage jetzt nicht möglich!\n"
                           "Bestätigen Sie zuerst den Fragedialog."));
        return;
    }
    KeyPorts& p = keyPorts();
    if (isForm(form, "TVelmarixMainForm")) {
        if (p.clickMainButton)
            p.clickMainButton(QStringLiteral("ButtonNew"));
        return;
    }
    const KeyPorts::NewTask& task = p.task;
    if (!task.create || !task.fill || !task.drop || !task.show || !task.create())
        return;
    const Resolution r = ResolveCurrentRecord(dm, form, false, QStringLiteral("Wiedervorlage"));
    if (r.kind() == -1) {
        // The user cancelled the question: no follow-up.
        task.drop();
        return;
    }
    static const QList<int> kLinkable = {10, 11, 20, 30, 31, 40, 74, 100, 110};
    FileLinkValues link;
    link.mandantId = dm.Mandant.ID;
    if (r.ok && kLinkable.contains(r.kind()))
        link = r.record.context;
    // Linked or not, a new follow-up is due today.
    task.fill(link, 3, QDate::currentDate());
    task.show();
}

void OpenKnowledgeBaseForm(TDatenModul& dm) {
    const TDatenModulIni* ini = DatenModulIni();
    KeyPorts& p = keyPorts();
    if (!p.showKnowledgeBase || !dm.TSuchCode || !ini || !ini->System.KnowledgeBase)
        return;
    if (!vx::ui::mayOpenForm(openersForms().find(QStringLiteral("TFormKnowledgeBase")), true) ||
        vx::ui::isFormVisible(openersForms().find(QStringLiteral("TDlgSchnellsuche"))))
        return;
    const SearchCodeBinding binding(*dm.TSuchCode, 1, dm.programDir(),
                                    QStringLiteral("KnowledgeBaseSuchCode.DB"));
    p.showKnowledgeBase();
}

void OpenInventarForm(TDatenModul& dm, const QString& ida, int id) {
    KeyPorts& p = keyPorts();
    if (!p.showInventar || !dm.TSuchCode)
        return;
    if (!vx::ui::mayOpenForm(openersForms().find(QStringLiteral("TFormInventar")), true))
        return;
    // The inventory's codes lie with the client's addresses, in the full folder of those.
    const SearchCodeBinding binding(*dm.TSuchCode, 2, dm.tableFolders().address,
                                    QStringLiteral("InventarSuchCode.DB"));
    p.showInventar(ida, id);
}

void OpenKassenbuchForm() {
    if (!core::switches().System.Kassenbuch) {
        vx::ui::showInformation(QStringLiteral("Sie haben das Modul Kassenbuch nicht aktiviert!"));
        return;
    }
    KeyPorts& p = keyPorts();
    QObject* kasse = openersForms().find(QStringLiteral("TFormKasse"));
    if (!p.showKasse || (kasse && openersForms().activeForm() == kasse))
        return;
    // The window is kept for the rest of the run once created: not shown again while visible.
    if (kasse && !vx::ui::mayOpenForm(kasse, false))
        return;
    p.showKasse();
}

void ShowChangeHistory(TDatenModul& dm, vx::db::DataSource* source, QString fieldName) {
    if (!protokollOn() || !source || !source->dataSet() || !dm.TExtraFelderLink)
        return;
    vx::db::Table& t = *source->dataSet();
    const int kind = std::abs(core::tableTag(dm, &t));
    if (!KeepsChangeHistory(kind)) {
        vx::ui::showInformation(QStringLiteral("Für die aktuelle Tabelle (") +
                                DatensatzArtName(kind, true) +
                                QStringLiteral(") wird keine Historie geführt."));
        return;
    }
    std::optional<core::RecordContext> c = recordContextOf(kind, t);
    if (!c)
        return;
    c->kind = core::storedProtocolKind(c->kind);
    CaptureExtraFieldContext(*c, false, QStringLiteral("Änderungs-Protokoll"));
    // The log keeps the key fields of these two under their column names.
    if (fieldName == QLatin1String("Adresse") || fieldName == QLatin1String("Lieferant"))
        fieldName += QStringLiteral("ID");
    vx::db::Table& link = *dm.TExtraFelderLink;
    const LinkReset reset(link, false);
    link.setIndexName(QStringLiteral("ChangeIdx"));
    const QVariantList key = {c->mandantId,    c->kind,        c->linkId, c->linkIda,
                              c->linkGruppeId, c->linkBarcode, fieldName};
    // ChangeCount runs descending in the index: the range starts at the highest count.
    link.setRange(QVariantList(key) << 32766, QVariantList(key) << 1);
    if (link.isEmpty()) {
        link.cancelRange();
        vx::ui::showInformation(QStringLiteral("Für dieses Feld ist keine Änderung gespeichert!"));
        return;
    }
    if (!vx::ui::mayOpenForm(openersForms().find(QStringLiteral("TFormExtraFelder")), true) ||
        !runnerFree()) {
        link.cancelRange();
        return;
    }
    link.cancelRange();
    link.setIndexName(QString());
    ShowExtraFeldHistory(2, fieldName, link, dm.TBenutzerLink);
}

void ShowDeletedRecords(TDatenModul& dm, int kind) {
    if (!protokollOn() || !dm.TExtraFelderLink)
        return;
    if (!KeepsChangeHistory(kind)) {
        vx::ui::showInformation(QStringLiteral("Für die aktuelle Tabelle (") +
                                DatensatzArtName(kind, true) +
                                QStringLiteral(") wird keine Historie geführt."));
        return;
    }
    core::RecordContext c;
    c.kind = core::storedProtocolKind(kind);
    c.mandantId = core::recordContextClient(kind);
    CaptureExtraFieldContext(c, false, QStringLiteral("Gelöschte Datensätze"));
    vx::db::Table& link = *dm.TExtraFelderLink;
    const LinkReset reset(link);
    if (!link.indexName().isEmpty())
        link.setIndexName(QString());
    const QVariantList key = {
        1, c.mandantId, c.kind, kOpenersKindWide, QStringLiteral(").("), kOpenersKindWide};
    link.setRange(key, key);
    if (link.isEmpty()) {
        vx::ui::showInformation(QStringLiteral("Für diese Tabelle (") +
                                DatensatzArtName(kind, true) +
                                QStringLiteral(") ist kein gelöschter Datensatz gespeichert!"));
        return;
    }
    if (!vx::ui::mayOpenForm(openersForms().find(QStringLiteral("TFormExtraFelder")), true) ||
        !runnerFree())
        return;
    link.cancelRange();
    ShowExtraFeldHistory(3, QString(), link, dm.TBenutzerLink);
}

}  // namespace vx::shell
