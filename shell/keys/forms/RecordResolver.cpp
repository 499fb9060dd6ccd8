#include "shell/keys/forms/RecordResolver.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/BelegGruppen.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/TDlgSelect.h"

#include <QApplication>
#include <QWidget>

namespace vx::shell {

namespace {

// The kind-wide link of a table: where the definitions of its extra fields live.
constexpr int kKindWide = -10000;

using TablePtr = vx::db::Table* TDatenModul::*;

struct WindowKind {
    const char* window;
    TablePtr focus;  // the grid that must have the focus, or none
    int kind;
    TablePtr table;
    const char* name;    // one record, in the record's caption
    const char* plural;  // the table, in the definitions' caption
};

// The windows whose record can be linked, first match wins, with the data module's cursor that
// stands on that record. The windows of the other kinds resolve their record themselves.
const WindowKind kWindows[] = {
    {"TFormAdressen", &TDatenModul::TAnsprechpartner, 11, &TDatenModul::TAnsprechpartner,
     "Ansprechpartner", "Ansprechpartner"},
    {"TFormAnsprechpartner", nullptr, 11, &TDatenModul::TAnsprechpartner, "Ansprechpartner",
     "Ansprechpartner"},
    {"TFormAdressen", &TDatenModul::TZusatzadressen, 12, &TDatenModul::TZusatzadressen,
     "Zusatzadresse", "Zusatzadressen"},
    {"TFormZusatzadressen", nullptr, 12, &TDatenModul::TZusatzadressen, "Zusatzadresse",
     "Zusatzadressen"},
    {"TFormAdressen", &TDatenModul::TBankverbindungen, 13, &TDatenModul::TBankverbindungen,
     "Bankverbindung", "Bankverbindungen"},
    {"TFormBankverbindungen", nullptr, 13, &TDatenModul::TBankverbindungen, "Bankverbindung",
     "Bankverbindungen"},
    {"TFormAdressen", nullptr, 10, &TDatenModul::TAdressen, "Adresse", "Adressen"},
    {"TFormAdresse", nullptr, 10, &TDatenModul::TAdressen, "Adresse", "Adressen"},
    {"TFormBelege", nullptr, 30, &TDatenModul::TBelege, "Beleg", "Belege"},
    {"TFormBeleg", nullptr, 30, &TDatenModul::TBelege, "Beleg", "Belege"},
    {"TFormBelegAdresse", nullptr, 30, &TDatenModul::TBelege, "Beleg", "Belege"},
    {"TFormBelegBemerkung", nullptr, 30, &TDatenModul::TBelege, "Beleg", "Belege"},
    {"TFormOffenePosten", &TDatenModul::TZahlungen, 41, &TDatenModul::TZahlungen, "Zahlungseingang",
     "Zahlungseingänge"},
    {"TDlgZahlung", nullptr, 41, &TDatenModul::TZahlungen, "Zahlungseingang", "Zahlungseingänge"},
    {"TFormOffenePosten", nullptr, 40, &TDatenModul::TOffenePosten, "Offener Posten",
     "Offene Posten"},
    {"TFormOffenerPosten", nullptr, 40, &TDatenModul::TOffenePosten, "Offener Posten",
     "Offene Posten"},
    {"TFormRechnungEingang", nullptr, 40, &TDatenModul::TOffenePosten, "Offener Posten",
     "Offene Posten"},
    {"TFormERFreigabe", nullptr, 40, &TDatenModul::TOffenePosten, "Offener Posten",
     "Offene Posten"},
    {"TFormArtikel", nullptr, 20, &TDatenModul::TArtikel, "Artikel", "Artikel"},
    {"TFormArtikelMaske", nullptr, 20, &TDatenModul::TArtikel, "Artikel", "Artikel"},
    {"TFormProjekte", nullptr, 54, &TDatenModul::TProjekte, "Projekt", "Projekte"},
    {"TFormBenutzer", nullptr, 1, &TDatenModul::TBenutzer, "Mitarbeiter", "Mitarbeiter"},
    {"TFormMandanten", nullptr, 2, &TDatenModul::TMandanten, "Mandant", "Mandanten"},
    {"TFormEinstellungen", nullptr, 2, &TDatenModul::TMandanten, "Mandant", "Mandanten"},
    {"TFormMandantBanken", nullptr, 3, &TDatenModul::TMandantBanken, "Bankverbindung",
     "Mandanten-Bankverbindungen"},
    {"TDlgWiedervorlage", nullptr, 4, &TDatenModul::TAufgaben, "Aufgabe", "Aufgaben"},
    {"TFormKostenstellen", nullptr, 6, &TDatenModul::TKostenstellen, "Kostenstelle",
     "Kostenstellen"},
    {"TFormArtikelLose", nullptr, 24, &TDatenModul::TArtikelLose, "Artikel-Los", "Artikel-Lose"},
    {"TFormMwStSaetze", nullptr, 50, &TDatenModul::TMwStSaetze, "USt-Satz", "USt-Sätze"},
    {"TFormAnreden", nullptr, 51, &TDatenModul::TAnreden, "Anrede", "Anreden"},
    {"TFormZahlungsbedingungen", nullptr, 52, &TDatenModul::TZahlungsbedingungen,
     "Zahlungsbedingung", "Zahlungsbedingungen"},
    {"TFormWaehrungen", nullptr, 53, &TDatenModul::TWaehrungen, "Währung", "Währungen"},
    {"TFormWarengruppen", nullptr, 55, &TDatenModul::TWarengruppen, "Warengruppe", "Warengruppen"},
    {"TFormLaender", nullptr, 60, &TDatenModul::TLaender, "Land", "Länder"},
    {"TFormLieferbedingungen", nullptr, 67, &TDatenModul::TLieferbedingungen, "Lieferbedingung",
     "Lieferbedingungen"},
};

constexpr int kKnowledgeBaseKind = 74;

// The windows whose record stands in a cursor of their own module: the record links resolve it
// through the port the program installs.
struct ThemeWindow {
    const char* window;
    int kind;
};
const ThemeWindow kThemeWindows[] = {
    {"TFormArbeitsvorgaenge", 7},
    {"TDlgTermin", 9},
    {"TFormKnowledgeBase", kKnowledgeBaseKind},
    {"TFormVorgaenge", 100},
    {"TFormInventar", 110},
    {"TFormKategorien", 115},
};

// The kind of such a window, 0 for another one; the knowledge base only while it is on.
int themeKind(const QString& className) {
    for (const ThemeWindow& w : kThemeWindows) {
        if (className != QLatin1String(w.window))
            continue;
        if (w.kind == kKnowledgeBaseKind) {
            const TDatenModulIni* ini = DatenModulIni();
            if (!ini || !ini->System.KnowledgeBase)
                return 0;
        }
        return w.kind;
    }
    return 0;
}

Resolution resolveTheme(int kind, bool forTable, const QString& caption) {
    Resolution r;
    r.record.context.kind = kind;
    const KeyPorts& p = keyPorts();
    const std::optional<KeyPorts::ThemeRecord> t =
        p.themeRecord ? p.themeRecord(kind, forTable, caption) : std::nullopt;
    if (!t)
        return r;
    r.record.context = t->context;
    r.record.caption = t->caption;
    r.record.definition = forTable;
    r.ok = true;
    return r;
}

// The grid that has the focus, by the table it shows.
vx::db::Table* focusedGridTable() {
    auto* grid = qobject_cast<vx::ui::DbGrid*>(QApplication::focusWidget());
    return grid && grid->dataSource() ? grid->dataSource()->dataSet() : nullptr;
}

const WindowKind* windowKind(TDatenModul* dm, const QString& className, vx::db::Table* focused) {
    for (const WindowKind& w : kWindows) {
        if (className != QLatin1String(w.window))
            continue;
        if (w.focus && (!dm || !focused || dm->*(w.focus) != focused))
            continue;
        return &w;
    }
    return nullptr;
}

}  // namespace

std::optional<core::RecordContext> recordContextOf(int kind, vx::db::Table& t) {
    if (core::isProtocolKind(kind))
        return core::defaultRecordContext(kind, t);
    if (!t.isOpen() || t.isEmpty())
        return std::nullopt;
    core::RecordContext c;
    c.kind = kind;
    c.mandantId = core::recordContextClient(kind);
    const vx::db::Field* id = t.findField(QStringLiteral("ID"));
    const vx::db::Field* ida = t.findField(QStringLiteral("IDa"));
    if (id && !id->isNull())
        c.linkId = id->asInteger();
    else if (ida && !ida->isNull())
        c.linkIda = ida->asString();
    else
        return std::nullopt;
    return c;
}

namespace {

constexpr int kDocumentKind = 30;
constexpr int kOpenItemKind = 40;

// "O" for a receivable, another letter for a payable.
QString openItemKind(vx::db::Table& t) {
    const vx::db::Field* art =
        t.isOpen() && !t.isEmpty() ? t.findField(QStringLiteral("OPArt")) : nullptr;
    return art && !art->asString().isEmpty() ? art->asString() : QStringLiteral("O");
}

QString textOf(vx::db::Table* t, const char* name) {
    if (!t || !t->isOpen() || t->isEmpty())
        return {};
    const vx::db::Field* f = t->findField(QString::fromLatin1(name));
    return f ? f->asString() : QString();
}

int intOf(vx::db::Table* t, const char* name) {
    if (!t || !t->isOpen() || t->isEmpty())
        return 0;
    const vx::db::Field* f = t->findField(QString::fromLatin1(name));
    return f && !f->isNull() ? f->asInteger() : 0;
}

// The current document of the data module and its current position.
DocumentPosition documentPosition(TDatenModul& dm) {
    DocumentPosition d;
    d.mandantId = core::recordContextClient(kDocumentKind);
    d.gruppeId = intOf(dm.TBelege, "GruppeID");
    d.gruppeName = core::belegGruppeName(d.gruppeId);
    d.belegId = intOf(dm.TBelege, "ID");
    d.belegNummer = QString::number(d.belegId);
    d.zeile2 = textOf(dm.TBelege, "Zeile2");
    d.zeile6 = textOf(dm.TBelege, "Zeile6");
    vx::db::Table* p = dm.TBelegPositionen;
    d.positionId = intOf(p, "ID");
    d.artikelIda = textOf(p, "ArtikelIDa");
    if (const vx::db::Field* barcode =
            p && p->isOpen() && !p->isEmpty() ? p->findField(QStringLiteral("Barcode")) : nullptr)
        d.barcode = barcode->value();
    return d;
}

Resolution resolveRow(TDatenModul& dm, const WindowKind& w, bool forTable) {
    Resolution r;
    r.record.context.kind = w.kind;
    vx::db::Table* table = dm.*(w.table);
    if (!table)
        return r;
    r.record.definition = forTable;
    if (forTable) {
        r.record.context.mandantId = core::recordContextClient(w.kind);
        r.record.context.linkId = kKindWide;
        r.record.caption = QString::fromUtf8(w.plural).toUpper();
        if (w.kind == kOpenItemKind) {
            r.record.context.linkIda = openItemKind(*table);
            if (r.record.context.linkIda != u"O")
                r.record.caption = QStringLiteral("VERBINDLICHKEITEN");
        }
        r.ok = true;
        return r;
    }
    std::optional<core::RecordContext> c = recordContextOf(w.kind, *table);
    if (!c)
        return r;
    r.record.context = *c;
    r.ok = true;
    // Receivables and payables share the table: their kind letter tells the links apart.
    if (w.kind == kOpenItemKind)
        r.record.context.linkIda = openItemKind(*table);
    // A document is keyed by its group and number as well.
    if (w.kind == kDocumentKind) {
        const DocumentPosition d = documentPosition(dm);
        r.record.context.linkGruppeId = d.gruppeId;
        r.record.caption = documentCaption(d);
        return r;
    }
    const QString key = c->linkIda != QLatin1String("X") ? c->linkIda : QString::number(c->linkId);
    r.record.caption = QString::fromUtf8(w.name) + QLatin1Char(' ') + key;
    return r;
}

// The document list's position grid has the focus, or the editor shows its positions page,
// and the current position is one (a barcode): the user chooses what to link.
bool positionChosen(TDatenModul& dm, QObject& form) {
    vx::db::Table* p = dm.TBelegPositionen;
    if (!p || !p->isOpen() || p->isEmpty())
        return false;
    const vx::db::Field* barcode = p->findField(QStringLiteral("Barcode"));
    if (!barcode || barcode->isNull())
        return false;
    const QString name = form.objectName();
    if (name == u"TFormBelege")
        return focusedGridTable() == p;
    if (name == u"TFormBeleg") {
        const auto* page = form.findChild<QWidget*>(QStringLiteral("TabSheetPositionen"));
        return page && page->isVisible();
    }
    return false;
}

}  // namespace

int recordKindOfWindow(const QString& className) {
    const WindowKind* w = windowKind(nullptr, className, nullptr);
    return w ? w->kind : themeKind(className);
}

Resolution ResolveCurrentRecord(TDatenModul& dm, QObject* form, bool forTable,
                                const QString& caption) {
    if (!form)
        return {};
    if (auto* source = dynamic_cast<RecordSource*>(form))
        return source->currentRecord(dm, forTable, caption);
    if (!forTable && positionChosen(dm, *form))
        return resolveDocumentOrPosition(documentPosition(dm), caption);
    if (const int kind = themeKind(form->objectName()))
        return resolveTheme(kind, forTable, caption);
    const WindowKind* w = windowKind(&dm, form->objectName(), focusedGridTable());
    return w ? resolveRow(dm, *w, forTable) : Resolution{};
}

std::optional<ResolvedRecord> ResolveCurrentRecord(TDatenModul& dm, const QString& className,
                                                   bool forTable) {
    const WindowKind* w = windowKind(&dm, className, nullptr);
    const int theme = w ? 0 : themeKind(className);
    if (!w && !theme)
        return std::nullopt;
    Resolution r = w ? resolveRow(dm, *w, forTable) : resolveTheme(theme, forTable, QString());
    if (!r.ok)
        return std::nullopt;
    return r.record;
}

QString documentCaption(const DocumentPosition& p) {
    return p.gruppeName.toUpper() + QStringLiteral(" Nr. ") + p.belegNummer +
           QStringLiteral(" / ") + p.zeile2 + QStringLiteral(", ") + p.zeile6;
}

Resolution resolveDocumentOrPosition(const DocumentPosition& p, const QString& caption) {
    Resolution r;
    r.record.context.mandantId = p.mandantId;
    r.record.context.linkGruppeId = p.gruppeId;
    r.record.context.linkId = p.belegId;
    vx::ui::SelectRequest q;
    q.headline = QStringLiteral("Womit möchten Sie verknüpfen?");
    q.buttons = {QStringLiteral("&Beleg"), QStringLiteral("&Position"),
                 QStringLiteral("&Abbrechen")};
    q.texts = {QStringLiteral("Verknüpft die ") + caption + QStringLiteral(" mit dem Beleg."),
               QStringLiteral("Verknüpft die ") + caption +
                   QStringLiteral(" mit der aktiven Position des Beleges."),
               QStringLiteral("Funktion abbrechen. Ich habe es mir anders überlegt.")};
    q.helpNumber = 3;
    const vx::ui::DialogResult answer = vx::ui::selectChoice(q);
    const QString beleg = documentCaption(p);
    if (answer == vx::ui::DialogResult::Yes) {
        r.record.context.kind = 30;
        r.record.caption = beleg;
    } else if (answer == vx::ui::DialogResult::No) {
        r.record.context.kind = 31;
        r.record.context.linkBarcode = p.barcode.toInt();
        r.record.caption = QStringLiteral("POSITION Nr. ") + QString::number(p.positionId) +
                           QStringLiteral(" - ") + p.artikelIda + QStringLiteral(" zu ") + beleg;
    } else {
        r.record.context.kind = -1;
        return r;
    }
    r.ok = true;
    return r;
}

TerminKontext terminKontextOf(TDatenModul& dm, QObject* form) {
    TerminKontext k;
    if (!form)
        return k;
    const QString name = form->objectName();
    auto is = [&name](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (name == QLatin1String(n))
                return true;
        return false;
    };
    if (is({"TFormAdressen", "TFormAdresse"})) {
        k.adresseId = intOf(dm.TAdressen, "ID");
        if (name == QLatin1String("TFormAdressen") && dm.TAnsprechpartner &&
            focusedGridTable() == dm.TAnsprechpartner)
            k.ansprechpartnerId = intOf(dm.TAnsprechpartner, "ID");
    } else if (is({"TFormAnsprechpartner"})) {
        k.adresseId = intOf(dm.TAnsprechpartner, "AdresseID");
        k.ansprechpartnerId = intOf(dm.TAnsprechpartner, "ID");
    } else if (is({"TFormBelege", "TFormBeleg", "TFormBelegAdresse", "TFormBelegBemerkung",
                   "TDlgAngebotNachfassen"})) {
        k.adresseId = intOf(dm.TBelege, "AdresseID");
        // The document's field keeps the spelling of the stored tables.
        k.ansprechpartnerId = intOf(dm.TBelege, "AnprechpartnerID");
        k.gruppeId = intOf(dm.TBelege, "GruppeID");
        k.belegId = intOf(dm.TBelege, "ID");
    } else if (is({"TFormOffenePosten", "TFormOffenerPosten"})) {
        k.adresseId = intOf(dm.TOffenePosten, "AdresseID");
        k.gruppeId = 4;
        k.belegId = intOf(dm.TOffenePosten, "BelegID");
    }
    return k;
}

}  // namespace vx::shell
