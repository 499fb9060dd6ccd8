// The include direction of the layers: platform, core, the subsystems' data code, their windows,
// the programs. A lower layer or a lower subsystem never includes a higher one, data code never
// includes windows or Qt Widgets, and the folders include each other without cycles.
#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <algorithm>
#include <functional>

namespace {

// Subsystems in the order of building; a subsystem builds on those before it.
const QStringList kSubsystems = {
    QStringLiteral("core"),       QStringLiteral("shell"),      QStringLiteral("addresses"),
    QStringLiteral("articles"),   QStringLiteral("documents"),  QStringLiteral("document_editor"),
    QStringLiteral("printforms"), QStringLiteral("accounting"), QStringLiteral("stock"),
    QStringLiteral("calendar"),   QStringLiteral("batch"),      QStringLiteral("worktime"),
    QStringLiteral("shipping"),   QStringLiteral("production"), QStringLiteral("updater")};

// Includes against the direction that other work removes; each entry is "from -> to" with
// folders, and goes when that work has landed.
const QSet<QString> kAllowed = {
    // The program's wiring hands the data module what the subsystems above offer; it belongs
    // with the programs.
    QStringLiteral("shell/forms -> documents"),
};

// Folder cycles that other work breaks with a small interface (none at present).
const QSet<QString> kAllowedCycles = {};

enum class Layer { Platform, Data, Forms, App, Other };

struct Place {
    Layer layer = Layer::Other;
    int subsystem = -1;  // index in kSubsystems
    QString folder;      // the file's folder, from the root
};

Place placeOf(const QString& path) {
    Place p;
    p.folder = path.section(QLatin1Char('/'), 0, -2);
    const QStringList parts = path.split(QLatin1Char('/'));
    const QString top = parts.value(0);
    if (top == u"platform")
        p.layer = Layer::Platform;
    else if (top == u"apps")
        p.layer = Layer::App;
    else if ((p.subsystem = int(kSubsystems.indexOf(top))) >= 0)
        p.layer = parts.contains(QStringLiteral("forms")) ? Layer::Forms : Layer::Data;
    return p;
}

// Files whose Qt Widgets and Qt PrintSupport includes are in place.
bool mayUseWidgets(const QString& path) {
    return path.startsWith(u"platform/ui/") || path.startsWith(u"platform/print/") ||
           path.startsWith(u"apps/") || path.contains(u"/forms/");
}

QString layerName(const Place& p) {
    switch (p.layer) {
        case Layer::Platform:
            return QStringLiteral("platform");
        case Layer::Data:
            return kSubsystems[p.subsystem] + QStringLiteral(" data");
        case Layer::Forms:
            return kSubsystems[p.subsystem] + QStringLiteral(" windows");
        case Layer::App:
            return QStringLiteral("the programs");
        default:
            return QStringLiteral("other");
    }
}

// Why `from` may not include `to`; empty when it may.
QString violation(const Place& from, const Place& to) {
    if (from.layer == Layer::Other || to.layer == Layer::Other || from.layer == Layer::App)
        return {};
    if (to.layer == Layer::App)
        return QStringLiteral("includes a program");
    if (from.layer == Layer::Platform)
        return to.layer == Layer::Platform ? QString()
                                           : QStringLiteral("platform includes ") + layerName(to);
    if (to.layer == Layer::Platform)
        return {};
    if (to.subsystem > from.subsystem)
        return QStringLiteral("a lower subsystem includes ") + layerName(to);
    if (from.layer == Layer::Data && to.layer == Layer::Forms)
        return QStringLiteral("data code includes windows");
    return {};
}

struct Include {
    QString file;
    int line;
    QString target;
    bool quoted;
};

// The source files of the layers; tests, test support and benchmarks are left out.
QStringList sourceFiles(const QDir& root) {
    QStringList files;
    QDirIterator it(root.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString rel = root.relativeFilePath(it.next());
        const QString top = rel.section(QLatin1Char('/'), 0, 0);
        if (rel.contains(u"/tests/") || top == u"tests" || top == u"testsupport" ||
            top == u"bench" || top == u"build" || top.startsWith(QLatin1Char('.')))
            continue;
        files << rel;
    }
    files.sort();
    return files;
}

std::vector<Include> includesOf(const QDir& root, const QString& file) {
    static const QRegularExpression re(QStringLiteral(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])"));
    std::vector<Include> out;
    QFile f(root.filePath(file));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    QTextStream in(&f);
    int line = 0;
    while (!in.atEnd()) {
        ++line;
        const QRegularExpressionMatch m = re.match(in.readLine());
        if (m.hasMatch())
            out.push_back({file, line, m.captured(2), m.captured(1) == u"\""});
    }
    return out;
}

// The headers of a Qt module, by their bare names ("QWidget") and with the module
// ("QtWidgets/QWidget").
QSet<QString> moduleHeaders(const QString& dir) {
    QSet<QString> names;
    const QString module = QDir(dir).dirName();
    for (const QString& n : QDir(dir).entryList(QDir::Files)) {
        names << n << module + QLatin1Char('/') + n;
    }
    return names;
}

QString where(const Include& i) {
    return i.file + QLatin1Char(':') + QString::number(i.line) + QStringLiteral(": ") + i.target;
}

class LayerTest : public ::testing::Test {
protected:
    QDir root{QStringLiteral(VX_SOURCE_DIR)};
};

}  // namespace

TEST_F(LayerTest, NoIncludeAgainstTheDirection) {
    QStringList wrong;
    QSet<QString> allowedSeen;
    for (const QString& file : sourceFiles(root)) {
        const Place from = placeOf(file);
        for (const Include& i : includesOf(root, file)) {
            if (!i.quoted || !QFileInfo::exists(root.filePath(i.target)))
                continue;
            const Place to = placeOf(i.target);
            const QString why = violation(from, to);
            if (why.isEmpty())
                continue;
            const QString pair = from.folder + QStringLiteral(" -> ") + to.folder;
            if (kAllowed.contains(pair)) {
                allowedSeen << pair;
                continue;
            }
            wrong << where(i) + QStringLiteral(" (") + why + QLatin1Char(')');
        }
    }
    EXPECT_TRUE(wrong.isEmpty()) << qPrintable(wrong.join(QLatin1Char('\n')));
    // An entry that no include needs any more is taken out.
    for (const QString& pair : kAllowed)
        EXPECT_TRUE(allowedSeen.contains(pair)) << "no longer needed: " << qPrintable(pair);
}

TEST_F(LayerTest, WidgetsOnlyInWindowCode) {
    QSet<QString> widgets = moduleHeaders(QStringLiteral(VX_QT_WIDGETS_DIR));
    widgets.unite(moduleHeaders(QStringLiteral(VX_QT_PRINTSUPPORT_DIR)));
    ASSERT_TRUE(widgets.contains(QStringLiteral("QWidget")));
    QStringList wrong;
    for (const QString& file : sourceFiles(root)) {
        if (mayUseWidgets(file))
            continue;
        for (const Include& i : includesOf(root, file)) {
            if (!i.quoted && widgets.contains(i.target))
                wrong << where(i);
        }
    }
    EXPECT_TRUE(wrong.isEmpty()) << qPrintable(wrong.join(QLatin1Char('\n')));
}

TEST_F(LayerTest, FoldersIncludeEachOtherWithoutCycles) {
    // A folder belongs to the nearest one with its own CMakeLists.txt; windows are their own.
    const auto unitOf = [this](QString folder) {
        while (folder.contains(QLatin1Char('/')) && !folder.endsWith(u"/forms") &&
               !QFileInfo::exists(root.filePath(folder + QStringLiteral("/CMakeLists.txt"))))
            folder = folder.section(QLatin1Char('/'), 0, -2);
        return folder;
    };
    QHash<QString, QSet<QString>> edges;
    for (const QString& file : sourceFiles(root)) {
        const QString from = unitOf(placeOf(file).folder);
        for (const Include& i : includesOf(root, file)) {
            if (!i.quoted || !QFileInfo::exists(root.filePath(i.target)))
                continue;
            const QString to = unitOf(placeOf(i.target).folder);
            if (to != from)
                edges[from] << to;
        }
    }
    // Tarjan's strongly connected components over the folders.
    QHash<QString, int> index, low;
    QStringList stack;
    QSet<QString> onStack;
    QStringList cycles;
    int next = 0;
    std::function<void(const QString&)> visit = [&](const QString& v) {
        index[v] = low[v] = next++;
        stack << v;
        onStack << v;
        for (const QString& w : edges.value(v)) {
            if (!index.contains(w)) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.contains(w)) {
                low[v] = std::min(low[v], index[w]);
            }
        }
        if (low[v] != index[v])
            return;
        QStringList component;
        QString w;
        do {
            w = stack.takeLast();
            onStack.remove(w);
            component << w;
        } while (w != v);
        if (component.size() > 1) {
            component.sort();
            cycles << component.join(QLatin1Char(' '));
        }
    };
    QStringList folders = edges.keys();
    folders.sort();
    for (const QString& f : folders) {
        if (!index.contains(f))
            visit(f);
    }
    QStringList wrong;
    for (const QString& c : cycles) {
        if (!kAllowedCycles.contains(c))
            wrong << c;
    }
    EXPECT_TRUE(wrong.isEmpty()) << "folders including each other: "
                                 << qPrintable(wrong.join(QStringLiteral("; ")));
}
