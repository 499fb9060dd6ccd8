/*
 * Builds a small program installation with one client and sample rows, and points the process at
 * it. The constructor only chooses the folder and sets the environment; start() then writes the
 * settings file, creates the data module, opens client 1, fills the empty tables, sets a password
 * and attaches the client assembly. That order matters, because the samples are meant to go in
 * before the assembly puts its rules on the tables. The destructor takes the objects down in
 * reverse. Sample rows all go through `add`, either on the data module's tables or on a separate
 * cursor.
 */
#include "apps/screens/SampleDatabase.h"

#include "apps/velmarix/ProgramAssembly.h"
#include "core/datamodule/ProgramVersion.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/employees/PasswordHash.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/os/UserRegistry.h"
#include "printforms/OwnCursor.h"

#include <QDate>
#include <cmath>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <cstdio>
#include <exception>
#include <initializer_list>
#include <utility>

namespace vx::screens {

namespace {

using Values = std::initializer_list<std::pair<const char*, QVariant>>;

// Appends one row and posts it. Only the named fields are set, and handlers attached to `t` take
// part in the save, so the table object passed in decides which rules apply.
void add(db::Table& t, Values values) {
    t.append();
    for (const auto& [field, value] : values)
        t.fieldByName(QString::fromLatin1(field)).setValue(value);
    t.post();
}

// The texts are UTF-8 and are read as such, but `plz` is read as Latin-1 and must stay plain
// ASCII. It is text so that a leading zero, as in 01067, is kept.
struct SampleAddress {
    const char* name;
    const char* strasse;
    const char* plz;
    const char* ort;
};

// The order is fixed: entry i gets address ID 1001 + i, so the 15 entries become 1001 to 1015, and
// the status samples find their name by that ID. Add new entries at the end.
constexpr SampleAddress kAddresses[] = {
    {"Jürgen Müller", "Hauptstraße 12", "70173", "Stuttgart"},
    {"Bäckerei Größe GmbH", "Königsallee 3", "40212", "Düsseldorf"},
    {"Sabine Schäfer", "Lindenweg 7", "89073", "Ulm"},
    {"Özlem Yılmaz", "Bahnhofstraße 45", "80335", "München"},
    {"Björn Köhler", "Am Mühlbach 2", "79098", "Freiburg im Breisgau"},
    {"Gärtnerei Fröhlich KG", "Grüner Weg 18", "50667", "Köln"},
    {"Uwe Strauß", "Schloßplatz 1", "01067", "Dresden"},
    {"Käthe Bräuer", "Rosenstraße 9", "04109", "Leipzig"},
    {"Heinz-Günter Weiß", "Marktplatz 5", "90403", "Nürnberg"},
    {"Möbelhaus Lüdenscheid", "Industriestraße 100", "58507", "Lüdenscheid"},
    {"Renate Hübner", "Eichendorffstraße 21", "14467", "Potsdam"},
    {"Dr. Klaus Dürr", "Gartenstraße 4a", "69117", "Heidelberg"},
    {"Schröder & Söhne OHG", "Hafenstraße 33", "20457", "Hamburg"},
    {"Ursula Kühn", "Kirchgasse 8", "55116", "Mainz"},
    {"Fritz Groß", "Überlinger Straße 6", "88662", "Überlingen"},
};

// Stock articles (type 2), so that the stock-taking grid has rows.
struct SampleArticle {
    const char* ida;
    const char* text;
    double vk;
    int typ;
    double bestand;
};

// The codes 1000 and 1001 are also the elements of the sample set, whose labels are looked up from
// these rows, so both have to stay.
constexpr SampleArticle kArticles[] = {
    {"1000", "Schraube M6 × 20, verzinkt", 0.12, 2, 2500},
    {"1001", "Dübel 8 mm, 100 Stück", 4.95, 2, 40},
    {"2000", "Akku-Bohrschrauber 18 V", 129.00, 2, 6},
    {"3000", "Arbeitshandschuhe Größe 10", 3.49, 2, 120},
    {"4711", "Kühlschmierstoff, 5 Liter", 24.90, 2, 15},
};

// An invoice with positions, an offer and a quick letter to the first address; the cursor stays
// on the invoice.
void fillDocuments(TDatenModul& dm) {
    // Writes one document header. netto * 19.0 is the VAT in cents, so it is rounded there and
    // then divided by 100: 233.30 gives 4432.7, rounded 4433, so 44.33 VAT and 277.63 gross. Group
    // 10 gets 0 as its position count and last position number.
    const auto kopf = [&dm](int gruppe, int art, const char* betreff, double netto) {
        add(*dm.TBelege, {{"GruppeID", gruppe},
                          {"ID", 1},
                          {"ArtID", art},
                          {"AdresseID", 1},
                          {"MatchCode", "MÜLLER"},
                          {"Zeile1", "Herrn"},
                          {"Zeile2", "Jürgen Müller"},
                          {"Zeile3", "Hauptstraße 12"},
                          {"Zeile5", "70173 Stuttgart"},
                          {"Belegdatum", QDate(2026, 4, 1)},
                          {"GueltigBis", QDate(2026, 4, 30)},
                          {"Betreff", betreff},
                          {"Kopftext", "Sehr geehrter Herr Müller,\nwir berechnen Ihnen:"},
                          {"Fusstext", "Zahlbar innerhalb von 30 Tagen ohne Abzug."},
                          {"WaehrungIDa", "€"},
                          {"BetragNetto", netto},
                          {"MwStBetrag1", std::round(netto * 19.0) / 100.0},
                          {"MwStProzent1", 19.0},
                          {"Status", 1},
                          {"BetragBrutto", netto + std::round(netto * 19.0) / 100.0},
                          {"LetzteID", gruppe == 10 ? 0 : 3},
                          {"Positionen", gruppe == 10 ? 0 : 3}});
    };
    struct Zeile {
        const char* artikel;
        const char* text;
        double menge, preis;
    };
    // 2 × 24.90 + 1 × 18.50 + 3 × 55.00 = 233.30, the net sum passed to `kopf` below. Nothing here
    // works it out, so a changed line needs that number changed as well.
    constexpr Zeile kZeilen[] = {{"1001", "Schraubendreher-Satz, 6-teilig", 2, 24.90},
                                 {"1002", "Wasserwaage 60 cm", 1, 18.50},
                                 {"2001", "Montage vor Ort (Stunden)", 3, 55.00}};
    kopf(1, 1, "Ihre Anfrage vom 28.03.2026", 233.30);
    kopf(10, 13, "Terminbestätigung", 0);
    kopf(4, 4, "Lieferung vom 31.03.2026", 233.30);
    int id = 0;
    for (const Zeile& z : kZeilen) {
        add(*dm.TBelegPositionen, {{"BelegGruppeID", 4},
                                   {"BelegID", 1},
                                   {"ID", ++id},
                                   {"ArtikelIDa", z.artikel},
                                   {"Bezeichnung", z.text},
                                   {"Menge", z.menge},
                                   {"EinzelPreis", z.preis},
                                   {"MwStSatzID", 1},
                                   {"PreisEinheit", 1},
                                   {"Belegdatum", QDate(2026, 4, 1)},
                                   {"AdresseID", 1}});
    }
    dm.TBelege->locate(QStringLiteral("GruppeID;ID"), {4, 1});
}

}  // namespace

// Writes through a separate cursor on the table of `like`, so `like` itself is not moved; a caller
// that needs the new row there must refresh it.
void addSampleRow(const db::Table& like, Values values) {
    add(*printforms::ownCursor(like), values);
}

// An empty `folder` means a temporary one, held in `temp_`. Nothing is reported from here: whether
// the program folder exists is checked in start().
SampleDatabase::SampleDatabase(const QString& folder) {
    QString root = folder;
    if (root.isEmpty()) {
        temp_.emplace(QDir::tempPath() + QStringLiteral("/vx-screens-XXXXXX"));
        root = temp_->path();
    }
    QDir(root).mkpath(QStringLiteral("Velmarix"));
    programFolder_ = QDir(root).absoluteFilePath(QStringLiteral("Velmarix"));
    pointEnvironmentAt(root);
}

SampleDatabase::~SampleDatabase() {
    // The assembly was built on the data module, so it goes first, and the settings, created
    // before the data module, go last. Another order could leave the assembly with a reference to
    // a destroyed object.
    client_.reset();
    dm_.reset();
    settings_.reset();
    // The user ID and the registry redirection are process-wide and are reset here; the
    // environment variables stay as the constructor set them.
    core::toolsGlobals().CurrentUserID = 0;
    os::redirectUserRegistry({});
}

// Nothing of the run may land in the real user's settings.
void SampleDatabase::pointEnvironmentAt(const QString& root) {
    QDir dir(root);
    for (const char* sub : {"home/.config", "home/.local/share", "home/.cache"})
        dir.mkpath(QString::fromLatin1(sub));
    qputenv("VELMARIX_DIR", programFolder_.toUtf8());
    // With root /tmp/x, HOME becomes /tmp/x/home and XDG_CONFIG_HOME /tmp/x/home/.config. The XDG
    // variables are set too, because values inherited from the real session would win over the
    // defaults below HOME.
    qputenv("HOME", dir.absoluteFilePath(QStringLiteral("home")).toUtf8());
    qputenv("XDG_CONFIG_HOME", dir.absoluteFilePath(QStringLiteral("home/.config")).toUtf8());
    qputenv("XDG_DATA_HOME", dir.absoluteFilePath(QStringLiteral("home/.local/share")).toUtf8());
    qputenv("XDG_CACHE_HOME", dir.absoluteFilePath(QStringLiteral("home/.cache")).toUtf8());
    os::redirectUserRegistry(dir.absoluteFilePath(QStringLiteral("home")));
}

// Returns false at the first step that fails, apart from the client settings, which only give a
// message. What was already created is left to the destructor.
bool SampleDatabase::start() {
    if (programFolder_.isEmpty() || !QDir(programFolder_).exists()) {
        std::fprintf(stderr, "vx_screens: no program folder\n");
        return false;
    }
    // A configured installation, so that the first-start dialogs stay away, with the switches
    // that make windows show all their parts.
    const QString ini = QDir(programFolder_).absoluteFilePath(QStringLiteral("Velmarix.ini"));
    // Written only when missing, so a folder passed in with its own settings file keeps it.
    if (!QFile::exists(ini)) {
        QFile f(ini);
        if (f.open(QIODevice::WriteOnly))
            f.write("[System]\nModus=1\nInit=1\nPaarAnrede=1\nArtikelLose=1\nSprachen=1\nMultiLieferant=1\n"
                    "ExtraFelder=1\nProtokoll=1\nRabatte=1\nVersandDPD=1\nVersandUPS=1\n");
    }
    if (!core::GetProgrammVersion())
        return false;
    core::ToolsGlobals& globals = core::toolsGlobals();
    globals.WindowsUser = core::windowsUserName();
    const QString reportDir = QDir(programFolder_).absoluteFilePath(QStringLiteral("Report"));
    QDir().mkpath(reportDir);
    globals.ReportDir = reportDir + QLatin1Char('/');

    settings_ = std::make_unique<TDatenModulIni>();
    dm_ = std::make_unique<TDatenModul>(programFolder_);
    if (!dm_->DatenModulCreate()) {
        std::fprintf(stderr, "vx_screens: the data module could not be created\n");
        return false;
    }
    // Table work from here on may throw; the handler below turns a standard exception into a
    // message and false.
    try {
        if (!openClient1())
            return false;
        fillSamples();
        setPassword();
        // The sample's employee has the document rights a login gives.
        if (dm_->TBenutzer->locate(QStringLiteral("ID"), {1}))
            core::LoadBelegRechte(*dm_->TBenutzer);
        // The samples go in past the rules; the windows then work under what the program
        // puts on an open client (its first forms too).
        client_ = std::make_unique<app::ClientAssembly>(*dm_);
        // The client's settings as a login loads them: their display formats give prices and
        // amounts the client's decimals.
        if (dm_->TMandanten->locate(QStringLiteral("ID"), {1}) && !dm_->SetEinstellungen())
            std::fprintf(stderr, "vx_screens: the client settings could not be loaded\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vx_screens: sample data: %s\n", e.what());
        return false;
    }
    return true;
}

// On a new database there is no client row, so only the ID is passed on; on an existing one the
// row's directory and its four flags go along, so the client is opened as it was set up.
bool SampleDatabase::openClient1() {
    TDatenModul& dm = *dm_;
    core::MandantOrdnerDaten m;
    m.ID = 1;
    if (dm.TMandanten->locate(QStringLiteral("ID"), {1})) {
        const auto flag = [&dm](const char* f) {
            return dm.TMandanten->fieldByName(QString::fromLatin1(f)).asBoolean();
        };
        m.DatenVerzeichnis = dm.TMandanten->fieldByName(QStringLiteral("DatenVerzeichnis")).value();
        m.EigeneDatenbank = flag("EigeneDatenbank");
        m.EigeneAdressen = flag("EigeneAdressen");
        m.EigeneArtikel = flag("EigeneArtikel");
        m.EigeneMwStSaetze = flag("EigeneMwStSaetze");
    }
    dm.NeuerMandant = true;
    dm.CheckTables(false);
    if (!dm.MandantOeffnen(m)) {
        std::fprintf(stderr, "vx_screens: the tables of client 1 could not be opened\n");
        return false;
    }
    // Set only once the tables are open. Employee 1 is also the one that setPassword() and the
    // loading of rights in start() look for.
    dm.Mandant.ID = 1;
    core::toolsGlobals().CurrentUserID = 1;
    return true;
}

// The program insists on a password for every employee; employee 1 gets a random one, typed
// into the login dialog by the modal answers.
void SampleDatabase::setPassword() {
    db::Table& b = *dm_->TBenutzer;
    if (!b.locate(QStringLiteral("ID"), {1}))
        return;
    // 64 random bits in base 36 give up to 13 digits and lower-case letters. The table gets only
    // the hash; the plain text is kept in `password_` for the login dialog. Without an employee 1
    // this point is not reached and no password is set.
    password_ = QString::number(QRandomGenerator::system()->generate64(), 36);
    // The employee rules would ask about the change; this is set-up, not an edit.
    auto rules = std::move(b.beforePost);
    // A moved-from handler is not guaranteed to be empty, so it is cleared by hand before the
    // edit.
    b.beforePost = nullptr;
    b.edit();
    b.fieldByName(QStringLiteral("Kennung")).setValue(loginName());
    b.fieldByName(QStringLiteral("PasswortHash")).setValue(core::hashPassword(password_));
    b.post();
    // Back in place after the post, so that later saves meet the employee rules again.
    b.beforePost = std::move(rules);
}

// Each group of rows is written only while its table is empty, so a folder filled by an earlier
// run keeps its rows and gets no duplicates. Rows refer to one another by plain keys such as "€",
// "D" or VAT rate 1, so a key changed in one group has to be changed in the others.
void SampleDatabase::fillSamples() {
    TDatenModul& dm = *dm_;
    // The client's number range, so that new documents of every group get their numbers.
    if (dm.TMandantNummern && dm.TMandantNummern->isEmpty())
        add(*dm.TMandantNummern, {{"MandantID", 1},     {"Code", 2},         {"AbDatum", QDate(2026, 1, 1)},
                                  {"Nummer1", 1100},    {"Nummer2", 2100},   {"Nummer3", 3100},
                                  {"Nummer4", 4100},    {"Nummer5", 5100},   {"Nummer6", 6100},
                                  {"Nummer7", 7100},    {"Nummer8", 8100},   {"Nummer9", 9100},
                                  {"Nummer10", 10100},  {"Nummer11", 11100}, {"Nummer12", 12100}});
    if (dm.TAdressen->isEmpty()) {
        // Incremented before use, so the first address is 1001; the status samples below and the
        // collective-invoice pictures rely on that.
        int id = 1000;
        for (const SampleAddress& a : kAddresses)
            add(*dm.TAdressen, {{"ID", ++id},
                                {"Name1", QString::fromUtf8(a.name)},
                                {"Strasse", QString::fromUtf8(a.strasse)},
                                {"LandIDa", QStringLiteral("D")},
                                {"WaehrungIDa", QStringLiteral("€")},
                                {"SpracheIDa", QStringLiteral("D")},
                                {"Plz", QString::fromLatin1(a.plz)},
                                {"Ort", QString::fromUtf8(a.ort)}});
        dm.TAdressen->first();
    }
    if (dm.TArtikel->isEmpty()) {
        // A new article's text goes into documents and its price is per unit, as its rules make
        // it; the samples go past them.
        for (const SampleArticle& a : kArticles)
            add(*dm.TArtikel, {{"IDa", QString::fromLatin1(a.ida)},
                               {"Bezeichnung", QString::fromUtf8(a.text)},
                               {"SuchBegriff", QString::fromUtf8(a.text).left(30)},
                               {"ArtikelTyp", a.typ},
                               {"Bestand", a.bestand},
                               {"VKNetto", a.vk},
                               {"TextInBeleg", 1},
                               {"PreisEinheit", 1},
                               {"WaehrungIDa", QStringLiteral("€")},
                               {"SpracheIDa", QStringLiteral("D")},
                               {"MwStSatzID", 1}});
        // A set of two elements, for the editor's and the list's set pages.
        if (dm.TBaugruppen) {
            // The set is added in the same step as the articles, so the lookups below find its
            // elements 1000 and 1001.
            add(*dm.TArtikel, {{"IDa", QStringLiteral("5000")},
                               {"Bezeichnung", QStringLiteral("Montage-Set Regal")},
                               {"SuchBegriff", QStringLiteral("Montage-Set Regal")},
                               {"ArtikelTyp", 5},
                               {"VKNetto", 9.90},
                               {"TextInBeleg", 1},
                               {"PreisEinheit", 1}});
            int position = 0;
            // The first pair names the type, so the second can be plain braces. The set holds 20
            // of article 1000 and 1 of article 1001, at positions 1 and 2.
            for (const auto& [element, menge] : {std::pair{"1000", 20.0}, {"1001", 1.0}}) {
                // If the article is not found and the list is empty, v.value(0) gives an empty
                // variant instead of reading past its end.
                const QVariantList v = dm.TArtikel->lookup(
                    QStringLiteral("IDa"), {QString::fromLatin1(element)},
                    QStringLiteral("Bezeichnung"));
                // The label is cut to 25 characters, the text is not: the 26 characters of article
                // 1000 lose their last letter in Beschriftung only.
                add(*dm.TBaugruppen, {{"ArtikelIDa", QStringLiteral("5000")},
                                      {"Position", ++position},
                                      {"UnterArtikelIDa", QString::fromLatin1(element)},
                                      {"ArtikelTyp", 0},
                                      {"Beschriftung", v.value(0).toString().left(25)},
                                      {"Bezeichnung", v.value(0)},
                                      {"SuchCode", false},
                                      {"Drucken", true},
                                      {"Druck", 255},
                                      {"Menge", menge}});
            }
        }
        dm.TArtikel->first();
    }
    // The VAT rates the sample's positions name, for the sums the editor and the wizard work out.
    if (dm.TMwStSaetze && dm.TMwStSaetze->isEmpty()) {
        // Rate 1 is the one the articles and positions name in MwStSatzID, and its 19.0 has to
        // agree with the 19 per cent that fillDocuments() writes into the headers.
        add(*dm.TMwStSaetze, {{"ID", 1}, {"MwStSatzAlt", 19.0}});
        add(*dm.TMwStSaetze, {{"ID", 2}, {"MwStSatzAlt", 7.0}});
    }
    // Product groups with and without a levy, and one price-finding scheme, for their lists.
    if (dm.TWarengruppen->isEmpty()) {
        add(*dm.TWarengruppen, {{"IDa", "GETR"},
                                {"Bezeichnung", QStringLiteral("Getränke")},
                                {"ArtID", 0},
                                {"AbgabeCode", 7},
                                {"AbgabeWert", 0.25}});
        add(*dm.TWarengruppen, {{"IDa", "ELEK"},
                                {"Bezeichnung", QStringLiteral("Elektrogeräte")},
                                {"ArtID", 0},
                                {"AbgabeCode", 3},
                                {"AbgabeWert", 2.0}});
        add(*dm.TWarengruppen,
            {{"IDa", "WERKZ"}, {"Bezeichnung", "Werkzeug"}, {"ArtID", 0}, {"AbgabeCode", 0}});
    }
    // This table may be there without being open, so isOpen() is asked before isEmpty().
    if (dm.TPreisfindung && dm.TPreisfindung->isOpen() && dm.TPreisfindung->isEmpty())
        add(*dm.TPreisfindung, {{"IDa", "HANDEL"},
                                {"Bezeichnung", "Handelsware mit Mengenstaffel"},
                                {"BasisNetto", 1},
                                {"FaktorNetto", 1.4},
                                {"BasisBrutto", 3},
                                {"FaktorBrutto", 1.0},
                                {"Code1", 2},
                                {"Basis1", 3},
                                {"Faktor1", 0.95},
                                {"Code2", 3},
                                {"Menge2", 10.0},
                                {"Basis2", 3},
                                {"Faktor2", 0.9}});
    if (dm.TAnreden->isEmpty()) {
        add(*dm.TAnreden,
            {{"IDa", "H"}, {"Anrede", "Herrn"}, {"Briefanrede", "Sehr geehrter Herr"}});
        add(*dm.TAnreden, {{"IDa", "F"}, {"Anrede", "Frau"}, {"Briefanrede", "Sehr geehrte Frau"}});
        add(*dm.TAnreden,
            {{"IDa", "FA"}, {"Anrede", "Firma"}, {"Briefanrede", "Sehr geehrte Damen und Herren"}});
        // The only row with a second letter greeting; the PaarAnrede switch in the settings file
        // goes with it.
        add(*dm.TAnreden, {{"IDa", "EL"},
                           {"Anrede", "Eheleute"},
                           {"PaarAnrede", true},
                           {"Briefanrede", "Sehr geehrte Frau"},
                           {"Briefanrede2", "Sehr geehrter Herr"}});
    }
    if (dm.TWaehrungen->isEmpty()) {
        // The key is the sign itself, not the ISO code; addresses, articles and documents name the
        // currency by that same text.
        add(*dm.TWaehrungen, {{"IDa", "€"},
                              {"Bezeichnung", "Euro"},
                              {"InternationalIDa", "EUR"},
                              {"Umrechnung", 1.0},
                              {"NachkommaStellen", 2}});
        add(*dm.TWaehrungen, {{"IDa", "CHF"},
                              {"Bezeichnung", "Schweizer Franken"},
                              {"InternationalIDa", "CHF"},
                              {"Umrechnung", 0.95},
                              {"NachkommaStellen", 2}});
    }
    if (dm.TLaender->isEmpty()) {
        // Key D is the LandIDa of the sample addresses, and the refused-save window for a
        // duplicate country counts on it being here.
        add(*dm.TLaender, {{"IDa", "D"},
                           {"Bezeichnung", "Deutschland"},
                           {"WaehrungIDa", "€"},
                           {"EGLand", true},
                           {"ISO2", "DE"},
                           {"ISO3", "DEU"}});
        add(*dm.TLaender, {{"IDa", "A"},
                           {"Bezeichnung", "Österreich"},
                           {"WaehrungIDa", "€"},
                           {"EGLand", true},
                           {"ISO2", "AT"},
                           {"ISO3", "AUT"}});
        add(*dm.TLaender, {{"IDa", "CH"},
                           {"Bezeichnung", "Schweiz"},
                           {"WaehrungIDa", "CHF"},
                           {"ISO2", "CH"},
                           {"ISO3", "CHE"}});
    }
    if (dm.TZahlungsbedingungen->isEmpty()) {
        add(*dm.TZahlungsbedingungen,
            {{"IDa", "N30"}, {"Bezeichnung", "30 Tage netto"}, {"NettoTage", 30}});
        add(*dm.TZahlungsbedingungen, {{"IDa", "S14"},
                                       {"Bezeichnung", "14 Tage 2 % Skonto, 30 Tage netto"},
                                       {"SkontoProzent", 2.0},
                                       {"SkontoTage", 14},
                                       {"NettoTage", 30}});
    }
    if (dm.TBelege->isEmpty()) {
        fillDocuments(dm);
        // Offers and invoices in every status level, written past the document rules.
        const struct {
            int gruppe, id, adresse, status, statusGruppe;
            double brutto;
        } belege[] = {{1, 101, 1001, 1, 1, 119.00},  {1, 102, 1002, 3, 1, 2380.00},
                      {1, 103, 1003, 19, 4, 59.50},  {4, 201, 1001, 1, 1, 357.00},
                      {4, 202, 1002, 8, 4, 1190.00}, {4, 203, 1003, 4, 1, 47.60},
                      {4, 204, 1001, 19, 4, 833.00}, {4, 205, 1002, 20, 4, 0.00}};
        // This second table object has none of the handlers attached to dm.TBelege, and moving it
        // does not move that table off the invoice fillDocuments() chose.
        db::Table own(*dm.database());
        own.setFolder(dm.TBelege->folder());
        own.setTableName(QStringLiteral("Belege"));
        own.open();
        int n = 0;
        for (const auto& b : belege) {
            // Turns the address ID back into an index: 1002 - 1001 = 1, the second entry. The
            // remainder keeps larger IDs inside the array; IDs have to start at 1001, as the
            // addresses do.
            const SampleAddress& a = kAddresses[(b.adresse - 1001) % std::size(kAddresses)];
            // n++ gives the eight documents the dates 2 to 9 March 2026; more than 30 entries
            // would run past 31 March and give invalid dates.
            add(own, {{"GruppeID", b.gruppe},
                      {"ID", b.id},
                      {"ArtID", b.gruppe},
                      {"AdresseID", b.adresse},
                      {"MatchCode", QString::fromUtf8(a.name).left(12).toUpper()},
                      {"Zeile2", QString::fromUtf8(a.name)},
                      {"Belegdatum", QDate(2026, 3, 2 + n++)},
                      {"Status", b.status},
                      {"StatusGruppe", b.statusGruppe},
                      {"BetragBrutto", b.brutto},
                      {"WaehrungIDa", QStringLiteral("€")}});
        }
        // The rows came in through the other cursor, so the data module's table has to read them
        // again.
        dm.TBelege->refresh();
    }
}

}  // namespace vx::screens
